// Every pit holds the same number of seeds. They sprout when the child has counted them all.
#include "kit/kit.h"
#include "question.h"

namespace QN_PlantTheSeed_1_0 {

using namespace kit;

/// What goes into one pit.
struct SeedAttribute {
    int seedNumber = 0;
    PicturePtr seeds, sprouts;
};

class GameCtrl : public TimedQuiz {
public:
    /// How many pits each row has.
    std::vector<int> pitArr;
    std::vector<SeedAttribute> seedArr;
    /// Its children are the pits.
    Ref<Node> field;
    Ref<Node> texiao;
    ClipPtr clipYe;  // the cheer

private:
    void InitData() override { selectPitList = Dice().Shuffled(pitArr); }

    void InitView() override {
        const int pits = selectPitList.at(ti_index);
        sown_ = seedArr.at(SeedKind(pits));
        daan_index = pits * sown_.seedNumber;
        ShowFirst(field, pits);
        Fill(sown_.seeds);
        Label(Options(), DrawOptions(Dice(), pits, sown_.seedNumber));
    }

    Task<> DelayQiPao() override { co_await Seconds(0.3); }

    Task<> DoTrue(Ref<Node> option) override {
        option->Get<Animator>().Trigger("right");
        co_await Seconds(0.4);
        texiao->Reshow();
        co_await PlayFor(_clip_good, 1);
        Fill(sown_.sprouts);
        mascot->Trigger("true");
        co_await PlayFor(clipYe, 2.5f);
    }

    Task<> DoFalse(Ref<Node> option) override {
        co_await Refuse(option);
        co_await Encourage(1.5f);
    }

    void Fill(const PicturePtr& picture) {
        for (const auto& pit : field->Children()) {
            PictureOf(pit).picture = picture;
            PictureOf(pit).Self()->Reshow();
        }
    }

    std::vector<int> selectPitList;  // the rows, in asking order
    SeedAttribute sown_;
};

RECORD(SeedAttribute) {
    FIELD(seedNumber);
    FIELD(seeds);
    FIELD(sprouts);
}

COMPONENT(GameCtrl, TimedQuiz) {
    FIELD(pitArr);
    FIELD(seedArr);
    FIELD(field);
    FIELD(texiao);
    FIELD(clipYe);
}

}  // namespace QN_PlantTheSeed_1_0
