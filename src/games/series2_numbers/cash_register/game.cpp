// Pay the price with exactly three coins or notes.
#include "kit/kit.h"

namespace QN_Shouyintai_1_0 {

using namespace kit;

// tray_ holds the payment as option indexes, and the pictures, the total and the reset button are
// all worked out from it. Each change before the third piece goes through GoOnPaying, which
// redraws the tray and reopens the input; the third piece goes to Judge instead.
class SYT_Controller : public TimedQuiz {
public:
    std::vector<PicturePtr> shangpin_sprite_list;  // the goods
    std::vector<int> shangpin_qian_list;           // the prices
    std::vector<int> qian_index_list;              // what each option is worth
    Ref<Image> product;
    Ref<Text> price, showqian_text;                      // the tag, and the register's display
    Ref<Node> qianParent;                                // the tray: its three children show the pieces
    Ref<Node> chouti, chouti_start_pos, chouti_end_pos;  // the drawer: open, and shut
    Ref<Node> reset_button;                              // shows while a payment has been begun
    Ref<Node> texiao;
    ClipPtr _clip_da, _clip_guanchouti, _clip_ding;  // a piece put down, the drawer, the bell

    void XuanXiangBtnClick(int option) {
        if (!TakePick()) return;
        tray_.push_back(option);
        // The first two pieces are never judged, even if they already reach or exceed the price.
        if (tray_.size() < kPieces) return Begin(GoOnPaying());
        ShowTray();
        const bool exact = Paid() == daan_index;
        showqian_text->Set(fmt::format("{}元", Paid()));
        showqian_text->color = Color::Hex(exact ? 0x00AE00 : 0xFF0000);
        Judge(exact, qianParent);
    }

    void TakeBack(int slot) {
        if (!TakePick()) return;
        // The pieces behind it move up: taking slot 0 from {4, 1} leaves {1}, which is then drawn
        // in slot 0. The slot must hold a piece.
        tray_.erase(tray_.begin() + slot);
        Begin(GoOnPaying());
    }

    /// Takes every piece back.
    void ResetBtnClick() {
        if (!TakePick()) return;
        tray_.clear();
        Begin(GoOnPaying());
    }

private:
    static constexpr size_t kPieces = 3;

    void InitData() override {
        // Goods and prices are shuffled separately, so any goods can carry any price. Both lists
        // are then read at ti_index, and so must be long enough for all questions.
        shangpin_sprite_list = Dice().Shuffled(shangpin_sprite_list);
        shangpin_qian_list = Dice().Shuffled(shangpin_qian_list);
    }

    void InitView() override {
        daan_index = shangpin_qian_list.at(ti_index);
        product->picture = shangpin_sprite_list.at(ti_index);
        product->Self()->Reshow();
        price->Set(fmt::format("{}元", daan_index));
        // DoTrue leaves the drawer shut, so it is opened again for each question.
        chouti->position = chouti_start_pos->position;
        ClearTray();
    }

    Task<> DelayQiPao() override { co_await Seconds(0.6); }

    std::vector<Ref<Node>> Targets() override {
        std::vector<Ref<Node>> targets = Options();
        // Slots and the reset button follow the options, so the options keep their own indexes at
        // the front of the list.
        for (const auto& slot : qianParent->Children()) targets.push_back(slot);
        targets.push_back(reset_button);
        return targets;
    }

    Task<> GoOnPaying() {
        ShowTray();
        // The tray is redrawn before the sound, and the input opens only after it, so the next
        // pick meets an up-to-date tray.
        KeepCursor();
        co_await PlayFor(_clip_da, 0.3f);
        OpenInput();
    }

    Task<> DoTrue(Ref<Node>) override {
        texiao->Reshow();
        co_await PlayFor(_clip_good, 1);
        _audio->Play(_clip_guanchouti);
        co_await MoveTo(chouti, chouti_end_pos, 0.5f).With(Ease::InQuad);
        co_await PlayFor(_clip_ding, 1);
    }

    Task<> DoFalse(Ref<Node> tray) override { return Refuse(tray); }

    // Nothing here waits; co_return is needed only to make this a coroutine that yields a Task.
    Task<> ClearTry() override {
        ClearTray();
        co_return;
    }

    int Paid() const {
        int paid = 0;
        // The tray stores which option was picked, not its worth. With worths {1, 5, 10}, a tray
        // of {2, 2, 0} pays 21; the same option may be used more than once.
        for (int option : tray_) paid += qian_index_list.at(option);
        return paid;
    }

    void ShowTray() {
        ShowFirst(qianParent, static_cast<int>(tray_.size()));
        // Hidden when there is nothing to take back, and also when the tray is full, because that
        // payment is already being judged.
        reset_button->SetActive(!tray_.empty() && tray_.size() < kPieces);
        // Pieces fill the slots in the order in which they were put down.
        for (int slot = 0; int option : tray_)
            PictureOf(qianParent->Child(slot++)).picture = PictureOf(Options()[option]).picture;
    }

    void ClearTray() {
        // Must come before ShowTray, which draws whatever tray_ holds.
        tray_.clear();
        showqian_text->Set("");
        ShowTray();
    }

    /// The options whose pieces have been put down, in order.
    std::vector<int> tray_;
};

COMPONENT(SYT_Controller, TimedQuiz) {
    FIELD(shangpin_sprite_list);
    FIELD(shangpin_qian_list);
    FIELD(qian_index_list);
    FIELD(product);
    FIELD(price);
    FIELD(showqian_text);
    FIELD(qianParent);
    FIELD(chouti);
    FIELD(chouti_start_pos);
    FIELD(chouti_end_pos);
    FIELD(reset_button);
    FIELD(texiao);
    FIELD(_clip_da);
    FIELD(_clip_guanchouti);
    FIELD(_clip_ding);
    METHOD(XuanXiangBtnClick);
    METHOD(TakeBack);
    METHOD(ResetBtnClick);
}

}  // namespace QN_Shouyintai_1_0
