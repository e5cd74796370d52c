// I say, you find: the teacher names a solid, and the child finds it on the table.
#include "kit/kit.h"
#include "question.h"

namespace OTT_Woshuonizhao_1_0 {

using namespace kit;

// Draws all its questions beforehand and works through them with `solved` as the index. Showing,
// speaking, repeating and judging all go through `Pick`, so they agree as long as `solved` stays
// the same within a question. Solids are numbers that index the pictures, names and voices alike,
// so the three lists must share one order.
class GameLogic : public AwaitedFlow {
public:
    /// One of each for every solid.
    std::vector<PicturePtr> solids;
    std::vector<std::string> names;
    std::vector<ClipPtr> voices;
    Ref<Text> board;

private:
    void SetUp() override {
        UseAskAgain();
        pause_between = 1;
    }

    void PrepareData() override { data = DrawQuestions(Dice()); }

    const Data& Pick() const { return data.at(solved); }

    Task<> Ask() override {
        const auto options = Options();
        for (size_t i = 0; i < options.size(); ++i) PictureOf(options[i]).picture = solids.at(Pick().cores.at(i));
        // The pictures pop in while the question is already being spoken, as only the voice is
        // returned to be awaited.
        Play(PopIn(options, 0.3f));
        Reveal(board, names.at(Pick().answer));
        return AskAgain();
    }

    Task<> AskAgain() override { return voice->PlayToEnd(voices.at(Pick().answer)); }

    // The index is a place on the table and has to be turned into a solid first: with cores 3, 0,
    // 4, 2 and answer 0, only index 1 is right.
    bool IsRight(int index) override { return Pick().cores.at(index) == Pick().answer; }

    Task<> DoRight(int index) override {
        const Ref<Node> option = Options()[index];
        option->Get<Animator>().Trigger("right");
        option->Child("sfx")->Reshow();
        return AwaitedFlow::DoRight(index);
    }

    Task<> BeforeHelp(int index) override {
        co_await Refuse(index);
        co_await Seconds(1);
    }

    std::vector<Data> data;
};

COMPONENT(GameLogic, AwaitedFlow) {
    FIELD(solids);
    FIELD(names);
    FIELD(voices);
    FIELD(board);
}

}  // namespace OTT_Woshuonizhao_1_0
