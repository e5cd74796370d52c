// How long is the thing on the ruler? A parent may choose the things on the phone.
#include "kit/kit.h"
#include "question.h"

namespace OTT_Changduanliangyiliang_1_0 {

using namespace kit;

class GameLogic : public AwaitedFlow {
public:
    std::vector<Ref<Node>> sps;       // the things; each one's name also names its picture on the phone
    std::vector<std::string> values;  // their lengths

private:
    void SetUp() override {
        pause_between = 1;
        UsePhone(Together::ShellDriven);
    }

    void PrepareData() override { order_ = Dice().Shuffled(Numbers(0, std::ssize(values) - 1)); }

    PhonePage Choices() override {
        std::vector<std::string> urls;
        for (const auto& thing : sps) urls.push_back(fmt::format("liangyiliang/{}.png", thing->name));
        return PhonePage::Pictures("", urls, values);
    }

    void ClearForParent() override { LayOnRuler(nullptr); }

    Task<> Ask() override {
        const int thing = parent_choice ? parent_choice->index : order_.at(solved);
        const std::vector<std::string> list = DrawOptions(Dice(), values, values[thing]);
        right_index_ = IndexOf(list, values[thing]);
        Label(Options(), list);
        LayOnRuler(sps.at(thing));
        co_await Seconds(0.3);
    }

    bool IsRight(int index) override { return index == right_index_; }

    Task<> DoRight(int index) override {
        LightOnly(Options(), Options()[index]);
        anim->PlayState(kCheer);
        return voice->PlayToEnd(right);
    }

    Task<> DoWrong(int index) override { return Refuse(index); }
    Task<> BeforeHelp(int index) override { return Refuse(index); }

    /// With nothing to measure there are no options either.
    void LayOnRuler(Ref<Node> shown) {
        for (const auto& thing : sps) thing->SetActive(thing == shown);
        content->SetActive(!!shown);
        LightOnly(Options(), nullptr);
    }

    std::vector<int> order_;
    int right_index_ = 0;
};

COMPONENT(GameLogic, AwaitedFlow) {
    FIELD(sps);
    FIELD(values);
}

}  // namespace OTT_Changduanliangyiliang_1_0
