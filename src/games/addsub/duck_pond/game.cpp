// Ducklings come to the pond or swim away. Which equation tells the story?
#include "kit/kit.h"
#include "question.h"

namespace OTT_Chitanglidexiaoyazi_1_0 {

using namespace kit;

/// One story, on the node that pictures it.
class Dic : public Component {
public:
    std::string op;  // its equation, without spaces
    ClipPtr au;      // its narration
};

COMPONENT(Dic, Component) {
    FIELD(op);
    FIELD(au);
}

class GameLogic : public AwaitedFlow {
public:
    std::vector<Ref<Dic>> stories;

private:
    void SetUp() override {
        pause_between = 1;
        UseAskAgain();
    }

    // Shuffled once; Story() then walks this order by the number of questions solved, so no story
    // is told twice.
    void PrepareData() override { stories = Dice().Shuffled(stories); }

    Task<> Ask() override {
        // options_ and the labels must keep the same order, because IsRight looks up the picked
        // index in options_.
        options_ = DrawOptions(Dice(), Story().op);
        Label(Options(), options_);
        // Puts out the option that DoRight left lit on the question before.
        LightOnly(Options(), nullptr);
        content->Show();
        return AskAgain();
    }

    Task<> AskAgain() override {
        // Hides every story first, since the one before is still on show when a new question is
        // asked.
        for (const auto& story : stories) story->Self()->Hide();
        Story().Self()->Show();
        anim->PlayState("speek=1");
        co_await voice->PlayToEnd(Story().au);
        anim->PlayState(kIdle);
    }

    // Compares texts, not positions, as the equation lands anywhere in the shuffled options.
    bool IsRight(int index) override { return options_[index] == Story().op; }

    Task<> DoRight(int index) override {
        LightOnly(Options(), Options()[index]);
        anim->PlayState(kCheer);
        co_await voice->PlayToEnd(right);
    }

    Task<> DoWrong(int index) override { return Refuse(index); }
    Task<> BeforeHelp(int index) override { return Refuse(index); }

    // at() throws if the scene holds fewer stories than there are questions.
    Dic& Story() const { return *stories.at(solved); }

    std::vector<std::string> options_;
};

COMPONENT(GameLogic, AwaitedFlow) { FIELD(stories); }

}  // namespace OTT_Chitanglidexiaoyazi_1_0
