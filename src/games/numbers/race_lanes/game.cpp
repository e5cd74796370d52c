// The runners line up in the order of their numbers, lane by lane, and then they race.
#include "kit/kit.h"
#include "question.h"

namespace OTT_Saipaozhunbei_1_0 {

using namespace kit;

// Lane 0 is filled from the start and the cards fill lanes 1 to 4. paodao_index and daan_index,
// the lane and its number, move on together in FillLane, while runners_ collects everyone who will
// race.
class SPZB_Controller : public TimedQuiz {
public:
    Ref<Node> paodao_Group;  // the lanes
    Ref<Node> first_runner;
    Ref<Node> texiao;      // the celebration
    ClipPtr _clip_shaozi;  // the whistle

    /// Only the card of the last lane solves the question.
    void PickCard(Ref<Node> card) {
        if (!TakePick()) return;
        const bool right = IsRight(card);
        // A right card for lanes 1 to 3 just moves the game on. The one for lane 4, and a wrong
        // card for any lane, go to Judge.
        if (right && paodao_index < kLanes - 1) return Begin(GoOnToNextLane(card));
        Judge(right, card);
    }

private:
    void InitView() override {
        const Race race = DrawRace(Dice());
        daan_index = race.first_num + 1;
        paodao_index = 1;
        Label(Options(), race.cards);
        for (const auto& card : Options()) {
            // FillLane moves the card and its animal separately, so both must be put back.
            card->position = AnimalOf(card)->position = Vec2(0);
            card->Show();
        }
        for (const auto& lane : paodao_Group->Children()) lane->Child("number")->Hide();
        NumberLane(0, race.first_num);
        first_runner->position = Vec2(0);
        runners_ = {first_runner};
        // No lane has index -1, so this puts out all markers until DelayQiPao lights the first
        // one.
        MarkLane(-1);
    }

    Task<> DelayQiPao() override {
        co_await Seconds(0.5);
        MarkLane(paodao_index);
    }

    Task<> FillLane(Ref<Node> card) {
        const Ref<Node> lane = paodao_Group->Child(paodao_index), animal = AnimalOf(card);
        runners_.push_back(animal);
        _audio->Play(_clip_good);
        co_await Sequence()
            .Join(MoveTo(card, lane->Child("number"), 0.5f).With(Ease::InQuad))
            .Join(MoveTo(animal, lane->Child("start"), 0.5f).With(Ease::InQuad));
        card->Hide();
        MarkLane(-1);
        // Both values are used first and raised afterwards. With first_num 7, lane 1 gets 8 and
        // the next target is lane 2 with 9. After the last lane the index is 5, past the end,
        // until InitView resets it.
        NumberLane(paodao_index++, daan_index++);
        co_await Seconds(0.5);
    }

    Task<> GoOnToNextLane(Ref<Node> card) {
        co_await FillLane(card);
        MarkLane(paodao_index);
        // Input opens last, when the lane and number to be filled next are already in place.
        OpenInput();
    }

    Task<> DoTrue(Ref<Node> card) override {
        co_await FillLane(card);
        texiao->Reshow();
        co_await PlayFor(_clip_good, 2);
        for (const auto& runner : runners_) {
            runner->Get<Animator>().Trigger("run");
            // These moves are not awaited, so all runners go at once and their random times spread
            // them out. The slowest needs 0.3 + 1.6 = 1.9 seconds, which fits into the two seconds
            // of the whistle below.
            Play(MoveYTo(runner, kOffScreen, Dice().Real(1.2f, 1.6f)).With(Ease::InQuad).After(0.3f));
        }
        co_await PlayFor(_clip_shaozi, 2);
    }

    Task<> DoFalse(Ref<Node> card) override {
        co_await Seconds(0.4);
        AnimalOf(card)->Get<Animator>().Trigger("doudong");
        co_await Refuse(card);
        // The encouragement is left out when help is due.
        if (!NeedsHelp()) co_await Encourage(1);
    }

    void NumberLane(int lane, int number) {
        const Ref<Node> plate = paodao_Group->Child(lane)->Child("number");
        LabelOf(plate).Set(number);
        plate->Show();
    }

    void MarkLane(int marked) {
        for (const auto& lane : paodao_Group->Children()) lane->Child("marker")->SetActive(lane->Index() == marked);
    }

    // The animal hangs under the card's parent, not under the card, so it stays visible when
    // FillLane hides the card.
    static Ref<Node> AnimalOf(Ref<Node> card) { return card->Parent()->Child("stand/animal"); }

    static constexpr float kOffScreen = -7.5f;

    int paodao_index = 1;  // the lane to be filled
    std::vector<Ref<Node>> runners_;
};

COMPONENT(SPZB_Controller, TimedQuiz) {
    FIELD(paodao_Group);
    FIELD(first_runner);
    FIELD(texiao);
    FIELD(_clip_shaozi);
    METHOD(PickCard);
}

}  // namespace OTT_Saipaozhunbei_1_0
