// The pony passes five stone doors, each of which opens to the difference on its sign.
#include "kit/kit.h"

namespace QN_Vozirudavechuangguan_1_0 {

using namespace kit;

// InitView resets the scene and writes the sum, DelayQiPao lets down the sign and brings the pony
// up, and DoTrue opens the doors and sends it through. Walk carries both legs of the journey.
class MXCCG_Controller : public TimedQuiz {
public:
    Ref<Node> pony, start_v3, middle_v3, end_v3;                 // out of sight, before the doors, beyond them
    Ref<Node> shimen1, shimen2;                                  // the doors
    Ref<Node> chutiPanel, chutiPanelstartPos, chutiPanelendPos;  // the sign: up, and let down
    Ref<Text> question, daan_Text;
    Ref<Node> black;
    ClipPtr _clip_shoot, _clip_sou, _clip_zou, _clip_kaishimen, _clip_youhou;  // thud, whoosh, hooves, doors, "hooray"

private:
    void InitView() override {
        // The upper end is excluded, so answers run from 1 to 19, the same numbers the options are
        // drawn from.
        daan_index = Dice().Range(1, 20);
        const int minuend = MinuendWithoutBorrowing(Dice(), daan_index);
        // The answer is drawn first and the sum built around it: answer 7 with minuend 18 gives
        // "18-11=".
        question->Set(fmt::format("{}-{}=", minuend, minuend - daan_index));
        daan_Text->Set("?");
        Label(Options(), OptionsWith(Dice(), daan_index, Numbers(1, 19), 3));
        // Stays hidden until the pony has reached the doors.
        xuanxiang_Group->Hide();
        black->Hide();
        pony->position = start_v3->position;
        pony->scale = Vec2(1);
        // Both doors are shut at local x 0, and DoTrue slides them apart from there.
        shimen1->position.x = shimen2->position.x = 0;
    }

    Task<> DelayQiPao() override {
        co_await MoveTo(chutiPanel, chutiPanelendPos, 1).With(Ease::OutBack);
        co_await PlayFor(_clip_shoot, 1);
        co_await Walk(middle_v3, 1, 1);
        xuanxiang_Group->Show();
        co_await PlayFor(_clip_sou, 0.3f);
    }

    Task<> DoTrue(Ref<Node>) override {
        Reveal(daan_Text, daan_index);
        co_await Seconds(0.4);
        xuanxiang_Group->Hide();
        co_await PlayFor(_clip_good, 1);
        co_await MoveTo(chutiPanel, chutiPanelstartPos, 0.5f).With(Ease::OutBack);
        co_await PlayFor(_clip_sou, 1);
        // Play does not wait, so both doors slide together. Their 1.5 seconds fit within the 2
        // given to the sound, and the pony sets off only once they are open.
        Play(MoveLocalXTo(shimen1, -shimen1->size.x, 1.5f).With(Ease::Linear));
        Play(MoveLocalXTo(shimen2, shimen2->size.x, 1.5f).With(Ease::Linear));
        co_await PlayFor(_clip_kaishimen, 2);
        mascot->Trigger("true");
        co_await PlayFor(_clip_youhou, 2);

        const bool last = ti_index == kQuestions - 1;
        // The walk to the next question lasts 3 seconds, so black covers its final 0.7, and
        // InitView takes it away again. A delay longer than the walk could show black over the
        // next question.
        if (!last) After(2.3, [this] { black->Show(); });
        // After the last door the pony walks for longer, shrinks further and then vanishes, with
        // no black.
        co_await (last ? Walk(end_v3, 0.25f, 5) : Walk(end_v3, 0.375f, 3));
        if (last) pony->Hide();
    }

    Task<> DoFalse(Ref<Node> option) override {
        co_await Seconds(0.5);
        co_await Refuse(option);
        co_await Encourage(1);
    }

    // Scaling and moving share one duration, so awaiting the move covers both.
    Task<> Walk(Ref<Node> to, float scale, float seconds) {
        mascot->SetInteger("walk", 51);
        _audio->loop = true;
        _audio->Play(_clip_zou);
        Play(ScaleTo(pony, scale, seconds).With(Ease::Linear));
        co_await MoveTo(pony, to, seconds).With(Ease::Linear);
        // Looping must end here, or later sounds from this source would repeat.
        _audio->loop = false;
        _audio->Stop();
        mascot->SetInteger("walk", 0);
    }
};

COMPONENT(MXCCG_Controller, TimedQuiz) {
    FIELD(pony);
    FIELD(start_v3);
    FIELD(middle_v3);
    FIELD(end_v3);
    FIELD(shimen1);
    FIELD(shimen2);
    FIELD(chutiPanel);
    FIELD(chutiPanelstartPos);
    FIELD(chutiPanelendPos);
    FIELD(question);
    FIELD(daan_Text);
    FIELD(black);
    FIELD(_clip_shoot);
    FIELD(_clip_sou);
    FIELD(_clip_zou);
    FIELD(_clip_kaishimen);
    FIELD(_clip_youhou);
}

}  // namespace QN_Vozirudavechuangguan_1_0
