// Animals come to the bus stop one by one, and each says beside or above whom it wants to sit.
#include "kit/kit.h"
#include "question.h"

namespace OTT_ShangChe_1_0 {

using namespace kit;

class GameLogic : public QuestionMachine {
public:
    // The animal at index i belongs in seat i, so _right_index names both the right seat and the
    // passenger.
    std::vector<Ref<Node>> _objpool_actors;  // by seat
    Ref<Node> _platform, _bus;
    std::vector<ClipPtr> _audio_quests;  // by row of _quests
    ClipPtr _ae_car;

private:
    void SetUp() override { UseAskAgain(); }

    // Someone has to be aboard before the first question, because DrawQuest() takes only rows
    // whose neighbour is seated. With seat 4 taken, the rows for seats 5, 3 and 1 are open.
    void DoStart() override { Seat(kFirstPassenger); }

    Task<> Ask() override {
        _quest = DrawQuest(Dice(), _finished);
        // Set before Passenger() is used, which looks the animal up by this index.
        _right_index = _quests[_quest].seat;
        Passenger()->SetParent(_platform);
        Play(PopIn(Passenger(), 0.4f));
        co_await AskAgain();
    }

    Task<> AskAgain() override { co_await Sound(_audio_quests.at(_quest), 1); }

    std::vector<Ref<Node>> Targets() override {
        std::vector<Ref<Node>> seats = _options->Children();
        // Index() is the seat's place among all the options, so it still matches _finished while
        // the list shrinks.
        std::erase_if(seats, [this](Ref<Node> seat) { return _finished[seat->Index()]; });
        return seats;
    }

    Task<> RightFeedback(int seat) override {
        _audio_source->PlayOneShot(_ae_right);
        co_await JumpTo(Passenger(), Place(seat)->WorldPosition(), 1.5f, 1, 0.5f);
        // Seated only after the jump, since Seat() changes the parent and puts the animal at its
        // place at once.
        Seat(seat);
        Passenger()->Get<Animator>().Trigger("right");
        co_await Seconds(0.5f);
    }

    Task<> WrongFeedback(int) override {
        _audio_source->PlayOneShot(_ae_wrong);
        Passenger()->Get<Animator>().Trigger("wrong");
        co_await Seconds(0.5f);
    }

    Task<> Finish() override {
        co_await Sequence()
            .Pause(1)
            .Append(Sound(_ae_car))
            .Append(MoveLocalXTo(_bus, 3000, 1.5f).With(Ease::InSine))
            .Pause(1);
    }

    void Seat(int seat) {
        const Ref<Node> animal = _objpool_actors.at(seat);
        animal->SetParent(Place(seat));
        // Relative to the new parent, so the animal sits exactly on the place whatever its
        // position was before.
        animal->position = Vec2(0);
        _options->Child(seat)->Get<Button>().interactable = false;
        // This also opens further rows for DrawQuest(): taking seat 5 allows {2, 5}, and taking
        // seat 3 allows {0, 3}.
        _finished[seat] = true;
    }

    Ref<Node> Place(int seat) const { return _options->Child(seat)->Child("place"); }
    Ref<Node> Passenger() const { return _objpool_actors.at(_right_index); }

    // Starts all false; Seat() marks the first passenger before any question is drawn.
    Taken _finished{};
    int _quest = 0;
};

COMPONENT(GameLogic, QuestionMachine) {
    FIELD(_objpool_actors);
    FIELD(_platform);
    FIELD(_bus);
    FIELD(_audio_quests);
    FIELD(_ae_car);
}

}  // namespace OTT_ShangChe_1_0
