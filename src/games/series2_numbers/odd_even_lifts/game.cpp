// Odd numbers take the left lift and even numbers the right.
#include "kit/kit.h"

namespace QN_TakeTheLift_1_0 {

using namespace kit;

// InitView puts the passenger back and shows a number, IsRight matches its parity to a lift, and
// DoTrue walks the passenger in and shuts the doors.
class ZDT_InitGame : public TimedQuiz {
public:
    Ref<Node> player, oldPos_Player;
    Ref<Node> bubble;
    Ref<Text> showNumber;
    /// The numbers 1 to 10 as dots in pairs, and what is said of each.
    Ref<Image> pairs;
    std::vector<PicturePtr> pair_pictures;
    std::vector<ClipPtr> _clip_tigan_list;
    ClipPtr _clip_diantisheng;  // the lift's bell

private:
    static constexpr int kBehindDoors = 1, kInFront = 3;

    // Sampling all the numbers at once keeps any from being asked twice in a game.
    void InitData() override { appearNumList = Dice().Sample(Numbers(1, 10), kQuestions); }

    void InitView() override {
        daan_index = appearNumList.at(ti_index);
        showNumber->Set(daan_index);
        // Pictures and spoken clips are stored from 0, so number 1 uses entry 0.
        pairs->picture = pair_pictures.at(daan_index - 1);
        bubble->Hide();
        // Undoes the walk, the shrinking and the drawing order that DoTrue leaves behind.
        player->position = oldPos_Player->position;
        player->scale = Vec2(1);
        player->Get<SortingGroup>().order = kInFront;
    }

    Task<> DelayQiPao() override {
        bubble->Show();
        co_await PlayFor(_clip_ber, 1);
    }

    // Both sides must agree: 7 is odd and needs the left lift, while for 4 both sides are false at
    // the right lift, which is a match.
    bool IsRight(Ref<Node> lift) override { return (lift->name == "LiftDoor_Left") == (daan_index % 2 == 1); }

    Task<> DoTrue(Ref<Node> lift) override {
        co_await Seconds(0.4);
        co_await PlayFor(_clip_good, 1);
        co_await PlayFor(_clip_tigan_list.at(daan_index - 1), 2);
        co_await SlideDoors(lift, true);
        bubble->Hide();
        mascot->SetInteger("walk", 51);
        // Joined, so the passenger shrinks while walking in.
        co_await Sequence().Append(MoveTo(player, lift->Child("inside"), 2)).Join(ScaleTo(player, 0.7f, 2));
        mascot->SetInteger("walk", 0);
        // Must come before the doors close, or the passenger would be drawn over them.
        player->Get<SortingGroup>().order = kBehindDoors;
        co_await SlideDoors(lift, false);
        co_await Seconds(0.5);
    }

    Task<> DoFalse(Ref<Node> lift) override { return Refuse(lift); }

    // Rings the bell at once, for opening and closing alike, and returns the movement for the
    // caller to await.
    Tween SlideDoors(Ref<Node> lift, bool open) {
        _audio->Play(_clip_diantisheng);
        const Ref<Node> left = lift->Child("doors/left"), right = lift->Child("doors/right");
        // Doors 120 wide open to -120 and 120, and close to 0.
        const float gap = open ? right->size.x : 0;
        return Sequence()
            .Append(MoveLocalXTo(left, -gap, 1).With(Ease::InOutCirc))
            .Join(MoveLocalXTo(right, gap, 1).With(Ease::InOutCirc));
    }

    std::vector<int> appearNumList;  // the five numbers
};

COMPONENT(ZDT_InitGame, TimedQuiz) {
    FIELD(player);
    FIELD(oldPos_Player);
    FIELD(bubble);
    FIELD(showNumber);
    FIELD(pairs);
    FIELD(pair_pictures);
    FIELD(_clip_tigan_list);
    FIELD(_clip_diantisheng);
}

}  // namespace QN_TakeTheLift_1_0
