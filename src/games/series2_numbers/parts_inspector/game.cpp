// Boxes of toys come down the belt. Each is stamped once the child has counted what is in it.
#include "kit/kit.h"
#include "question.h"

namespace QN_Xiaoxiaojianyanyuan_1_0 {

using namespace kit;

class XXJYY_Controller : public TimedQuiz {
public:
    std::vector<PicturePtr> wanju_sprite_list;  // the toys
    /// Four for full boxes, and the last for a short one.
    std::vector<PicturePtr> box_pictures;
    Ref<Image> box;
    Ref<Node> parts, count_tag, stamp;
    Ref<Node> liwustartPos, luwumiddlePos, liwuendPos;  // where a box enters, stops and leaves
    Ref<Node> yanwu_texiao;                             // the stamping's effect
    ClipPtr _clip_chuansongdai, _clip_shaushua;         // the belt, the stamp

private:
    void InitData() override {
        daan_int_list = DrawCounts(Dice());
        wanju_sprite_list = Dice().Shuffled(wanju_sprite_list);
        full_boxes_ = Dice().Shuffled(std::vector(box_pictures.begin(), box_pictures.end() - 1));
    }

    void InitView() override {
        daan_index = daan_int_list.at(ti_index);
        box->picture = daan_index == kFullBox ? Cycle(full_boxes_) : box_pictures.back();
        box->Self()->position = liwustartPos->position;
        ShowFirst(parts, daan_index);
        for (const auto& part : parts->Children()) part->Get<Image>().picture = wanju_sprite_list.at(ti_index);
        count_tag->Hide();
        stamp->Hide();
        Label(Options(), OptionsWith(Dice(), daan_index, Numbers(1, kFullBox), 3));
    }

    Task<> DelayQiPao() override {
        co_await RunBelt(luwumiddlePos);
        co_await Seconds(0.5);
    }

    Task<> DoTrue(Ref<Node>) override {
        co_await Seconds(0.4);
        mascot->Trigger("true");
        co_await PlayFor(_clip_good, 1);
        LabelOf(count_tag).Set(daan_index);
        count_tag->Show();
        co_await Seconds(1);
        yanwu_texiao->Reshow();
        co_await PlayFor(_clip_shaushua, 1);
        stamp->Show();
        co_await Seconds(1);
        co_await RunBelt(liwuendPos);
    }

    Task<> DoFalse(Ref<Node> option) override {
        co_await Seconds(0.5);
        co_await Refuse(option);
        if (!NeedsHelp()) co_await Encourage(1);
    }

    Task<> RunBelt(Ref<Node> to) {
        _audio->Play(_clip_chuansongdai);
        co_await MoveTo(box->Self(), to, 1).With(Ease::InQuad);
        _audio->Stop();
    }

    std::vector<int> daan_int_list;  // how many each box holds
    std::vector<PicturePtr> full_boxes_;
};

COMPONENT(XXJYY_Controller, TimedQuiz) {
    FIELD(wanju_sprite_list);
    FIELD(box_pictures);
    FIELD(box);
    FIELD(parts);
    FIELD(count_tag);
    FIELD(stamp);
    FIELD(liwustartPos);
    FIELD(luwumiddlePos);
    FIELD(liwuendPos);
    FIELD(yanwu_texiao);
    FIELD(_clip_chuansongdai);
    FIELD(_clip_shaushua);
}

}  // namespace QN_Xiaoxiaojianyanyuan_1_0
