// A clown hides in one of four boxes: the one with the shape that the voice names.
#include "kit/kit.h"
#include "question.h"

namespace QN_Xiaochouxiazi_1_0 {

using namespace kit;

class XCXZ_Controller : public TimedQuiz {
public:
    /// The shapes, the question of each, and its picture's file for the phone.
    std::vector<PicturePtr> _sprite_tigan_list;
    std::vector<ClipPtr> _clip_tigan_list;
    std::vector<std::string> _path_blocks;
    /// The boxes, one behind each option. Each has a "lid", a "clown", "sparkles" and "fireworks".
    Ref<Node> xiangzi_Group;
    std::vector<PicturePtr> clowns;
    ClipPtr _clip_tanhuang, _clip_xiaochouxiao;  // the spring, and the clown's laugh

private:
    void SetUp() override {
        UseAskAgain();
        UsePhone(Together::GameDriven);
    }

    PhonePage Choices() override { return PhonePage::PictureFiles("", "xiaochouxiazi", _path_blocks); }

    void InitData() override { random_index_list = DrawShapes(Dice(), static_cast<int>(_sprite_tigan_list.size())); }

    void ClearForParent() override {
        xuanxiang_Group->Hide();
        for (const auto& box : xiangzi_Group->Children()) {
            box->Child("lid")->Get<Animator>().SetBool("kai", false);
            box->Child("clown")->Hide();
        }
    }

    void InitView() override {
        ClearForParent();
        daan_index = parent_choice ? parent_choice->index : random_index_list.at(ti_index);
        const auto shapes = OptionsWith(Dice(), _sprite_tigan_list.at(daan_index), _sprite_tigan_list, 4);
        for (const auto& option : Options()) PictureOf(option).picture = shapes[option->Index()];
    }

    Task<> DelayQiPao() override {
        xuanxiang_Group->Show();
        co_await PlayFor(_clip_tigan_list.at(daan_index), 1);
    }

    Task<> Double_Model_DelayAudioChuTi() override {
        co_await TimedQuiz::Double_Model_DelayAudioChuTi();
        co_await DelayQiPao();
    }

    Task<> AskAgain() override { return PlayFor(_clip_tigan_list.at(daan_index), 1.5f); }

    bool IsRight(Ref<Node> option) override { return PictureOf(option).picture == _sprite_tigan_list.at(daan_index); }

    Task<> DoTrue(Ref<Node> option) override {
        const Ref<Node> box = xiangzi_Group->Child(option->Index()), clown = box->Child("clown");
        box->Child("sparkles")->Reshow();
        co_await PlayFor(_clip_good, 1);
        box->Child("lid")->Get<Animator>().SetBool("kai", true);
        co_await Seconds(0.3);

        clown->Get<Image>().picture = Dice().Pick(clowns);
        clown->Show();
        mascot->Trigger("true");
        box->Child("fireworks")->Reshow();
        co_await PlayFor(_clip_tanhuang, 1);
        co_await PlayFor(_clip_xiaochouxiao, 2);
    }

    Task<> DoFalse(Ref<Node> option) override {
        mascot->Trigger("false");
        return Refuse(option);
    }

    std::vector<int> random_index_list;  // the shape of each question
};

COMPONENT(XCXZ_Controller, TimedQuiz) {
    FIELD(_sprite_tigan_list);
    FIELD(_clip_tigan_list);
    FIELD(_path_blocks);
    FIELD(xiangzi_Group);
    FIELD(clowns);
    FIELD(_clip_tanhuang);
    FIELD(_clip_xiaochouxiao);
}

}  // namespace QN_Xiaochouxiazi_1_0
