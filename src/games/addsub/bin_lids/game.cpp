// The lid that shows the result closes the bin. A parent may choose the bin.
#include "kit/kit.h"

namespace OTT_Zizhilajixiang_1_0 {

using namespace kit;

// InitView draws a round and keeps the board's text up to the equals sign in stem_; DoTrue
// completes it with the result.
class ZZLJT_Controller : public TimedQuiz {
public:
    Ref<Image> che_Image;  // the bin
    Ref<Text> label;
    /// The bins, the lid of each, and the names by which the phone knows them.
    std::vector<PicturePtr> lajitong_sprite_list, gaizi_sprite_list;
    std::vector<std::string> _path_blocks;
    Ref<Node> gaizi_pos;  // where a lid sits on the bin
    Ref<Node> texiao;

private:
    void SetUp() override {
        UsePhone(Together::GameDriven);
        UseAskAgain();
        UseDeveloperKeys();
    }

    PhonePage Choices() override { return PhonePage::PictureFiles("b4x6", "lajitong", _path_blocks); }

    // InitView runs this as well, because DoTrue leaves the right lid on the bin at another scale
    // and without its number.
    void ClearForParent() override {
        label->Set("");
        for (const auto& lid : Options()) {
            lid->position = Vec2(0);
            lid->scale = Vec2(1);
            LabelOf(lid).Set("");
        }
    }

    void InitView() override {
        ClearForParent();
        // Range leaves out its end, so a free draw picks 0, 1 or 2. The same index serves both
        // picture lists, which must therefore be in the same order.
        const int bin = parent_choice ? parent_choice->index : Dice().Range(0, 3);
        che_Image->picture = lajitong_sprite_list.at(bin);
        // All lids look alike, so only their numbers tell them apart.
        for (const auto& lid : Options()) PictureOf(lid).picture = gaizi_sprite_list.at(bin);

        // 0 to 10, the same span from which the options are taken.
        daan_index = Dice().Range(0, 11);
        stem_ = DrawChain(Dice(), daan_index).Text() + "=";
        Reveal(label, stem_ + "?");
        Label(Options(), OptionsWith(Dice(), daan_index, Numbers(0, 10), 3));
    }

    Task<> DelayQiPao() override { co_await Seconds(0.3); }

    Task<> DoTrue(Ref<Node> lid) override {
        // A board of "3+4-2=?" becomes "3+4-2=5".
        label->Set(stem_ + std::to_string(daan_index));
        LabelOf(lid).Set("");
        texiao->Reshow();
        // Not awaited, so the lid moves and grows or shrinks to its place while the clip below
        // plays.
        Play(Sequence()
                 .Append(MoveTo(lid, gaizi_pos, 0.5f).With(Ease::Linear))
                 .Join(ScaleTo(lid, gaizi_pos->scale, 0.5f)));
        co_await PlayFor(_clip_good, 1);
        label->Set("");
        co_await Seconds(2);
    }

    Task<> DoFalse(Ref<Node> lid) override { return Refuse(lid); }

    std::string stem_;
};

COMPONENT(ZZLJT_Controller, TimedQuiz) {
    FIELD(che_Image);
    FIELD(label);
    FIELD(lajitong_sprite_list);
    FIELD(gaizi_sprite_list);
    FIELD(_path_blocks);
    FIELD(gaizi_pos);
    FIELD(texiao);
}

}  // namespace OTT_Zizhilajixiang_1_0
