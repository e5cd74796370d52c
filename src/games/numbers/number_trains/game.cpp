// Couple the three missing cars, from the left, so that the train counts up or down. Then it drives off.
#include "kit/kit.h"
#include "question.h"

namespace OTT_Yunsongqiqudan_1_0 {

using namespace kit;

// The hidden cars are themselves the record of progress: Ask hides three, Couple shows one again,
// and FirstGap looks for the first still hidden. DoResult reopens the input until none is left,
// and only then solves the question.
class GameLogic : public AwaitedFlow {
public:
    Ref<Node> huoche;          // the train
    Ref<Node> content_huoche;  // its cars
    Ref<Node> cur_huoche;      // the marker on the current gap
    Ref<AudioSource> huoche_au;
    std::vector<PicturePtr> sprites;
    Ref<Node> sfx;

private:
    static constexpr float kOffScreen = 1958, kDriveSeconds = 5;

    // Read before any drive moves the train, since DriveIn needs this place to return to.
    void SetUp() override { home_x_ = huoche->position.x; }

    Task<> Ask() override {
        data_ = DrawTrain(Dice());
        const std::vector<PicturePtr> up_sp = Dice().Shuffled(sprites);
        const auto paint = [&](Ref<Node> node, int car) {
            PictureOf(node).picture = up_sp.at(car);
            LabelOf(node).Set(data_.up_v[car]);
            node->Show();
        };
        // All five cars are painted and shown before any is hidden, which closes the gaps of the
        // last train. Each button then gets the number and picture of its car: with down_index {3,
        // 0, 2}, button 0 looks like car 3.
        for (int car = 0; car < kCars; ++car) paint(content_huoche->Child(car), car);
        for (int button = 0; int gap : data_.down_index) {
            paint(Options()[button++], gap);
            content_huoche->Child(gap)->Hide();
        }
        Mark(FirstGap());
        // The first train already stands at the station. Later ones drive in without being
        // awaited, so Ask finishes while the train is still rolling.
        if (solved > 0) Run(DriveIn());
        co_return;
    }

    // A button for a later gap is wrong for now, even though its car is missing too.
    bool IsRight(int index) override { return CarOf(index) == FirstGap(); }

    Task<> DoResult(int index) override {
        if (!IsRight(index)) co_return co_await Miss(index);
        co_await Couple(index);
        if (!FirstGap()) co_return co_await Solve(index);
        // Wrong picks at one gap are not carried over to the next.
        wrong_tries = 0;
        OpenInputAtFirst();
    }

    Task<> Couple(int index) {
        const Ref<Node> car = CarOf(index);
        cur_huoche->Hide();
        Options()[index]->Hide();
        car->Show();
        voice->Play(right);
        co_await PunchScale(car, Vec2(1.1f), 0.8f, 2);
        // After the last car FirstGap is null, which Mark cannot take, so the marker stays on the
        // car just coupled.
        Mark(FirstGap() ? FirstGap() : car);
        co_await Seconds(1);
    }

    Task<> DoRight(int) override {
        sfx->Reshow();
        cur_huoche->Hide();
        co_await Seconds(2);
        co_await DriveTo(-kOffScreen);
    }

    Task<> DoWrong(int index) override { return Refuse(index); }

    Task<> BeforeHelp(int index) override {
        co_await Refuse(index);
        co_await Seconds(1);
    }

    Task<> DriveIn() {
        // Trains start at 1958, stop at home_x_ and leave for -1958, so they keep one direction
        // throughout.
        huoche->position.x = kOffScreen;
        return DriveTo(home_x_);
    }

    Task<> DriveTo(float x) {
        Animator& engine = huoche->Get<Animator>();
        huoche_au->Play();
        engine.PlayState("126_huoche1_kai");
        co_await MoveLocalXTo(huoche, x, kDriveSeconds);
        huoche_au->Stop();
        engine.PlayState("126_huoche1_idle");
    }

    Ref<Node> CarOf(int button) const { return content_huoche->Child(data_.down_index[button]); }

    /// Empty when the train is whole.
    Ref<Node> FirstGap() const {
        // The children are in the order of the numbers, so the first hidden one is the next to be
        // coupled.
        for (const auto& car : content_huoche->Children()) {
            if (!car->Active()) return car;
        }
        return nullptr;
    }

    void Mark(Ref<Node> car) {
        cur_huoche->SetWorldPosition(car->WorldPosition());
        cur_huoche->Show();
    }

    Data data_;
    float home_x_ = 0;  // where the train stands at the station
};

COMPONENT(GameLogic, AwaitedFlow) {
    FIELD(huoche);
    FIELD(content_huoche);
    FIELD(cur_huoche);
    FIELD(huoche_au);
    FIELD(sprites);
    FIELD(sfx);
}

}  // namespace OTT_Yunsongqiqudan_1_0
