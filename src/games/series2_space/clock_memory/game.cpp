// Six cards lie face down in the space station: turn two at a time, and find the three pairs of alarm clocks.
#include "kit/kit.h"
#include "question.h"

namespace QN_Yuzhoushijianzhan_1_0 {

using namespace kit;

/// Each option is a card with a "back" and a "picture", and has a "found" marker beside it.
class YZSJZ_Controller : public TimedQuiz {
public:
    std::vector<PicturePtr> naozhong_sprite_list;  // the alarm clocks
    ClipPtr _clip_da;                              // a card being turned

    void GuiLvFanPaiBtnClick(Ref<Node> _obj) {
        if (std::ranges::count(click_obj_list, _obj) || !TakePick()) return;
        _audio->Play(_clip_da);
        Play(Turn(_obj, true));
        click_obj_list.push_back(_obj);

        if (click_obj_list.size() == 1) return OpenInput();
        if (PictureOf(click_obj_list[0]).picture != PictureOf(_obj).picture) return Judge(false, _obj);
        --pairs_left_ > 0 ? Begin(GoOnLooking()) : Judge(true, _obj);
    }

private:
    void InitView() override {
        const std::vector<PicturePtr> clocks = Deal(Dice(), naozhong_sprite_list);
        for (int slot = 0; const auto& card : Options()) {
            PictureOf(card).picture = clocks.at(slot++);
            ShowSide(card, false);
            card->Show();
            MarkerOf(card)->Hide();
        }
        pairs_left_ = static_cast<int>(clocks.size()) / 2;
        click_obj_list.clear();
    }

    Task<> DelayQiPao() override { co_await Seconds(0.3); }

    Task<> GoTrue() {
        co_await Seconds(0.4);
        for (const auto& card : std::exchange(click_obj_list, {})) {
            card->Hide();
            MarkerOf(card)->Show();
        }
        co_await Seconds(1);
        false_click = 0;
    }

    Task<> GoOnLooking() {
        co_await GoTrue();
        OpenInput();
    }

    Task<> DoTrue(Ref<Node>) override {
        co_await GoTrue();
        mascot->Trigger("true");
        co_await Seconds(1.5);
    }

    Task<> DoFalse(Ref<Node> second) override {
        co_await Seconds(0.5);
        click_obj_list.front()->Get<Animator>().Trigger("doudong");
        co_await Refuse(second);
        if (!NeedsHelp()) co_await Encourage(1);
    }

    Task<> ClearTry() override {
        Sequence both;
        for (const auto& card : std::exchange(click_obj_list, {})) both.Join(Turn(card, false));
        co_await both;
    }

    /// The card goes edge on and comes back with its other side, so a clock is never seen mirrored.
    static Tween Turn(Ref<Node> card, bool face_up) {
        return Sequence()
            .Append(FlipTo(card, 90, 0.1f))
            .Call([card, face_up] { ShowSide(card, face_up); })
            .Append(FlipTo(card, 0, 0.1f));
    }

    static void ShowSide(Ref<Node> card, bool face_up) {
        card->Child("picture")->SetActive(face_up);
        card->Child("back")->SetActive(!face_up);
    }

    static Ref<Node> MarkerOf(Ref<Node> card) { return card->Parent()->Child("found"); }

    std::vector<Ref<Node>> click_obj_list;  // the cards turned in this try
    int pairs_left_ = 0;
};

COMPONENT(YZSJZ_Controller, TimedQuiz) {
    FIELD(naozhong_sprite_list);
    FIELD(_clip_da);
    METHOD(GuiLvFanPaiBtnClick);
}

}  // namespace QN_Yuzhoushijianzhan_1_0
