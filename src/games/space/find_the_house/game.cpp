// The duck has a letter to deliver, and three doors are shut: a spoken clue tells behind which the animal lives.
#include "kit/kit.h"
#include "question.h"

namespace OTT_Miludefangzi_1_0 {

using namespace kit;

class MLDFZ_Controller : public TimedQuiz {
public:
    std::vector<int> qian_index_list, hou_index_list;  // the houses of the front row, and of the back row
    // By clue: its voice, its house, and its picture on the phone.
    std::vector<ClipPtr> _clip_tigan_list;
    std::vector<int> index_tigan_list;
    std::vector<std::string> _path_blocks;
    Ref<Node> tigan_image;  // the bubble that shows whom the letter is for
    Ref<Node> letter;

private:
    void SetUp() override {
        UseAskAgain();
        UsePhone(Together::GameDriven);
        UseDeveloperKeys();
    }

    PhonePage Choices() override { return PhonePage::PictureFiles("b4x6", "fangzi", _path_blocks); }

    void InitData() override { random_index_list_Now = Dice().Shuffled(Numbers(0, kQuestions - 1)); }

    void InitView() override {
        clip_index = parent_choice ? parent_choice->index : random_index_list_Now.at(ti_index);
        daan_index = index_tigan_list.at(clip_index);
        xuanxiang_index_list_Now = Candidates(daan_index, qian_index_list, hou_index_list);
        for (const auto& house : Options()) Shut(house, IndexOf(xuanxiang_index_list_Now, house->Index()) >= 0);
        PictureOf(tigan_image).picture = PictureOf(xuanxiang_Group->Child(daan_index)).picture;
        ClearForParent();
    }

    void ClearForParent() override {
        tigan_image->Hide();
        letter->position = Vec2(0);
        letter->scale = Vec2(1);
    }

    std::vector<Ref<Node>> Targets() override {
        std::vector<Ref<Node>> houses;
        for (int house : xuanxiang_index_list_Now) houses.push_back(xuanxiang_Group->Child(house));
        return houses;
    }

    Task<> DelayQiPao() override {
        tigan_image->Show();
        co_await PlayFor(_clip_ber, 1);
        co_await SayClue();
    }

    Task<> Double_Model_DelayAudioChuTi() override {
        co_await PlayFor(_clip_dati, 2.5f);
        co_await DelayQiPao();
        co_await Seconds(0.5f);
    }

    Task<> AskAgain() override {
        co_await Seconds(0.4f);
        co_await SayClue();
    }

    bool IsRight(Ref<Node> house) override { return house->Index() == daan_index; }

    Task<> DoTrue(Ref<Node> house) override {
        Shut(house, false);
        house->Child("texiao")->Reshow();
        tigan_image->Hide();
        mascot->Trigger("true");
        Play(Sequence().Append(JumpTo(letter, house->WorldPosition(), 1.5f, 1, 0.9f)).Append(ShrinkAway(letter, 0.4f)));
        co_await PlayFor(_clip_good, 2);
    }

    Task<> DoFalse(Ref<Node>) override {
        co_await Seconds(0.4f);
        co_await Refuse(tigan_image);
    }

    Task<> SayClue() { return PlayFor(_clip_tigan_list.at(clip_index), 4); }

    static void Shut(Ref<Node> house, bool shut) {
        house->Child("picture")->SetActive(!shut);
        house->Child("door")->SetActive(shut);
        house->Get<Button>().interactable = shut;
    }

    std::vector<int> random_index_list_Now;     // the order of the clues
    std::vector<int> xuanxiang_index_list_Now;  // the houses that can be picked
    int clip_index = 0;                         // the current clue
};

COMPONENT(MLDFZ_Controller, TimedQuiz) {
    FIELD(qian_index_list);
    FIELD(hou_index_list);
    FIELD(_clip_tigan_list);
    FIELD(index_tigan_list);
    FIELD(_path_blocks);
    FIELD(tigan_image);
    FIELD(letter);
}

}  // namespace OTT_Miludefangzi_1_0
