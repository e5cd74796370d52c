// The roller coaster rides once the subtraction on its cart is solved.
#include "kit/kit.h"
#include "question.h"

using namespace kit;

class FKGSC_Controller : public TimedQuiz {
public:
    Ref<Node> tigan_parent;  // the cart with the subtraction
    Ref<Text> question, daan_Text;
    Ref<Node> cheStartPos, cheEndPos;
    /// The same cart seen far off, on the hills of the track; its "dong" makes it ride.
    Ref<Animator> _che_Anim;
    ClipPtr _clip_guoshanche;  // the ride

private:
    void SetUp() override { daan_index = -1; }

    void InitView() override {
        const roller_coaster::Question drawn = roller_coaster::DrawQuestion(Dice(), daan_index);
        daan_index = drawn.answer;
        tigan_parent->position = cheStartPos->position;
        question->Set(fmt::format("{}-{}=", drawn.answer + drawn.taken, drawn.taken));
        daan_Text->Set("?");
        Label(Options(), drawn.options);
    }

    Task<> DelayQiPao() override {
        tigan_parent->Reshow();
        co_await PlayFor(_clip_ber, 1);
    }

    Task<> DoTrue(Ref<Node> card) override {
        card->Get<Animator>().Trigger("right");
        co_await PlayFor(_clip_good, 1);
        Reveal(daan_Text, daan_index);
        co_await PlayFor(_clip_ber, 1);
        Play(MoveTo(tigan_parent, cheEndPos, 2).With(Ease::InQuad));
        co_await PlayFor(_clip_guoshanche, 3);
        _che_Anim->SetBool("dong", true);
        co_await PlayFor(_clip_guoshanche, 2);
        _che_Anim->SetBool("dong", false);
        co_await Seconds(1);
    }

    Task<> DoFalse(Ref<Node> card) override { return Refuse(card); }
};

COMPONENT(FKGSC_Controller, TimedQuiz) {
    FIELD(tigan_parent);
    FIELD(question);
    FIELD(daan_Text);
    FIELD(cheStartPos);
    FIELD(cheEndPos);
    FIELD(_che_Anim);
    FIELD(_clip_guoshanche);
}
