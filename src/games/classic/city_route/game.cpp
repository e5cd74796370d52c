// The car follows spoken directions, junction by junction, along five routes. A parent may choose the route.
#include "kit/kit.h"

using namespace kit;

/// In the order of the four buttons.
enum class Heading { Up, Left, Right, Down };
ENUM(Heading, "up", "left", "right", "down")

struct CityRoute {
    /// The junction where it starts, counted in blocks from the middle of the map.
    Vec2 start{0};
    std::vector<Heading> steps;
    ClipPtr errand;
};

class CSTX_Controller : public TimedQuiz {
public:
    std::vector<CityRoute> routes;
    std::vector<std::string> _path_blocks;  // the routes' pictures on the phone
    Vec2 block{0};                          // from one junction to the next
    Ref<Node> qiche, goal;                  // the car, and the flag where it is going
    Ref<Node> texiao;
    std::vector<ClipPtr> tigan_clip_list;  // the instructions, by heading
    ClipPtr _clip_yidong, _clip_success;   // the car driving; a route completed

    void Steer(Ref<Node> button) {
        if (!TakePick()) return;
        const bool right = button->Index() == static_cast<int>(Step());
        if (right && true_index_click + 1 < std::ssize(route_.steps)) return Begin(DriveOn(button));
        Judge(right, button);
    }

private:
    static constexpr Vec2 kWays[] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};

    void SetUp() override {
        UseAskAgain();
        UsePhone(Together::GameDriven);
    }

    PhonePage Choices() override { return PhonePage::PictureFiles("b9x4", "chengshitanxian", _path_blocks); }

    void InitData() override { random_index_list_Now = Dice().Shuffled(Numbers(0, kQuestions - 1)); }

    void InitView() override {
        route_ = routes.at(parent_choice ? parent_choice->index : random_index_list_Now.at(ti_index));
        true_index_click = 0;
        goal->position = qiche->position = route_.start * block;
        for (Heading step : route_.steps) goal->position += kWays[static_cast<int>(step)] * block;
        goal->Reshow();
    }

    Task<> DelayQiPao() override {
        co_await PlayFor(route_.errand, 1);
        co_await Instruct();
    }

    Task<> Double_Model_DelayAudioChuTi() override {
        co_await PlayFor(_clip_dati, 2.5f);
        co_await DelayQiPao();
    }

    Task<> Instruct() {
        _audio->Play(tigan_clip_list.at(static_cast<int>(Step())));
        co_await Seconds(1);
    }

    Task<> AskAgain() override {
        co_await Seconds(0.4);
        co_await Instruct();
    }

    Task<> Drive(Ref<Node> button) {
        LightOnly(Options(), button);
        co_await PlayFor(_clip_good, 1);
        const Vec2 way = kWays[static_cast<int>(Step())];
        if (way.x != 0) qiche->scale.x = -way.x;
        Play(MoveLocalTo(qiche, qiche->position + way * block, 0.5f).With(Ease::Linear));
        co_await PlayFor(_clip_yidong, 1);
        _audio->Stop();
        LightOnly(Options(), nullptr);
    }

    Task<> DriveOn(Ref<Node> button) {
        co_await Drive(button);
        ++true_index_click;
        co_await Seconds(1);
        co_await Instruct();
        OpenInputAtFirst();
    }

    Task<> DoTrue(Ref<Node> button) override {
        co_await Drive(button);
        texiao->Reshow();
        co_await PlayFor(_clip_success, 2);
    }

    Task<> DoFalse(Ref<Node>) override { return Refuse(qiche); }

    // This game counts the wrong tries of all its routes together.
    bool NeedsHelp() const override { return misses >= kTriesBeforeHelp; }

    Heading Step() const { return route_.steps.at(true_index_click); }

    std::vector<int> random_index_list_Now;  // the routes, in driving order
    CityRoute route_;
    int true_index_click = 0;  // the step within it
};

RECORD(CityRoute) {
    FIELD(start);
    FIELD(steps);
    FIELD(errand);
}

COMPONENT(CSTX_Controller, TimedQuiz) {
    FIELD(routes);
    FIELD(_path_blocks);
    FIELD(block);
    FIELD(qiche);
    FIELD(goal);
    FIELD(texiao);
    FIELD(tigan_clip_list);
    FIELD(_clip_yidong);
    FIELD(_clip_success);
    METHOD(Steer);
}
