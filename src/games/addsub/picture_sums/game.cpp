// The monkey has found two heaps of apples: which picture shows as many as both together?
#include "kit/kit.h"
#include "question.h"

namespace OTT_Bangmangzhaoshiwu_1_0 {

using namespace kit;

class BMZSW_Controller : public TimedQuiz {
public:
    std::vector<PicturePtr> xiangjiao_sprite_list;  // heaps of 1 to 5
    Ref<Node> qipao_obj, qipao_UI;                  // the speech bubble, and the question in it
    Ref<Image> first, second;
    Ref<Text> daan_Text;  // "?", then the answer

private:
    void InitData() override { daan_index_list = DrawTotals(Dice()); }

    void InitView() override {
        daan_index = daan_index_list.at(ti_index);
        question_ = DrawQuestion(Dice(), daan_index);
        qipao_obj->Hide();
        qipao_UI->Hide();
        first->ShowAtNativeSize(Heap(question_.first));
        second->ShowAtNativeSize(Heap(question_.second));
        daan_Text->Set("?");
        for (const auto& option : Options()) PictureOf(option).picture = Heap(question_.options[option->Index()]);
    }

    Task<> DelayQiPao() override {
        co_await NextFrame();
        qipao_obj->Show();
        co_await PlayFor(_clip_ber, 0.5f);
        qipao_UI->Show();
    }

    bool IsRight(Ref<Node> option) override { return question_.options[option->Index()] == daan_index; }

    Task<> DoTrue(Ref<Node> option) override {
        daan_Text->Set(daan_index);
        daan_Text->Self()->Get<Animator>().Trigger("reveal");
        option->Get<Animator>().Trigger("right");
        co_await TimedQuiz::DoTrue(option);
    }

    PicturePtr Heap(int count) const { return xiangjiao_sprite_list.at(count - 1); }

    std::vector<int> daan_index_list;  // the five totals
    Question question_;
};

COMPONENT(BMZSW_Controller, TimedQuiz) {
    FIELD(xiangjiao_sprite_list);
    FIELD(qipao_obj);
    FIELD(qipao_UI);
    FIELD(first);
    FIELD(second);
    FIELD(daan_Text);
}

}  // namespace OTT_Bangmangzhaoshiwu_1_0
