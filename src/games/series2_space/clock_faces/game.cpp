// Each gap in the pipe is mended by finding the clock that shows its hour. The whole pipe blows up a balloon.
#include "kit/kit.h"
#include "question.h"

namespace QN_Xiuguandao_1_0 {

using namespace kit;

class XGD_Controller : public TimedQuiz {
public:
    /// One for each question, with a "label", a "shadow" and a "piece" of pipe.
    Ref<Node> gaps;
    Ref<Node> balloon;
    /// The hours 1 to 12, on a clock and spoken.
    std::vector<PicturePtr> faces;
    std::vector<ClipPtr> _shijian_clip_list;
    ClipPtr _clip_guangdang, _clip_dianliu;  // a piece fitting, and the pump
    Color open_color, solved_color;          // of a label

    void AgainClick() { AgainBtnClick(); }

private:
    static constexpr int kPuffs = 4;
    static constexpr float kLimpBalloon = 0.4f;

    void InitData() override {
        daan_index_list = DrawHours(Dice());
        for (const auto& gap : gaps->Children()) {
            Text& label = LabelOf(gap);
            label.Set(fmt::format("{} 时", daan_index_list.at(gap->Index())));
            label.color = open_color;
            gap->Child("label")->Hide();
            gap->Child("piece")->Hide();
            gap->Child("shadow")->Show();
        }
        balloon->scale = Vec2(kLimpBalloon);
    }

    void InitView() override {
        daan_index = daan_index_list.at(ti_index);
        xuanxiang_index_list = DrawClocks(Dice(), daan_index);
        for (const auto& clock : Options()) {
            PictureOf(clock).picture = faces.at(xuanxiang_index_list[clock->Index()] - 1);
            clock->Reshow();
        }
        LightOnly(Options(), nullptr);
    }

    Task<> DelayQiPao() override {
        co_await Seconds(1.5);
        Gap()->Child("label")->Show();
        co_await Seconds(0.5);
        co_await PlayFor(_clip_ber, 0.5f);
    }

    bool IsRight(Ref<Node> clock) override { return xuanxiang_index_list[clock->Index()] == daan_index; }

    Task<> DoTrue(Ref<Node> clock) override {
        LightOnly(Options(), clock);
        mascot->Trigger("true");
        co_await PlayFor(_clip_good, 1);
        co_await PlayFor(_shijian_clip_list.at(daan_index - 1), 1);
        LabelOf(Gap()).color = solved_color;
        Gap()->Child("label")->Get<Animator>().SetBool("green", true);
        Gap()->Child("piece")->Show();
        co_await Seconds(0.6);
        Gap()->Child("shadow")->Hide();
        co_await PlayFor(_clip_guangdang, 1);
    }

    Task<> DoFalse(Ref<Node> clock) override {
        mascot->Trigger("false");
        return Refuse(clock, NeedsHelp() ? 1 : 2);
    }

    Task<> DelayNext() override {
        co_await PlayFor(_clip_dianliu, 1);
        for (int puff = 1; puff <= kPuffs; ++puff) {
            Play(ScaleTo(balloon, std::lerp(kLimpBalloon, 1.f, 1.f * puff / kPuffs), 0.6f).With(Ease::OutBack));
            co_await PlayFor(_clip_dianliu, 1);
        }
        co_await TimedQuiz::DelayNext();
    }

    Ref<Node> Gap() const { return gaps->Child(ti_index); }

    /// The hours of the five questions, and of the three clocks.
    std::vector<int> daan_index_list, xuanxiang_index_list;
};

COMPONENT(XGD_Controller, TimedQuiz) {
    FIELD(gaps);
    FIELD(balloon);
    FIELD(faces);
    FIELD(_shijian_clip_list);
    FIELD(_clip_guangdang);
    FIELD(_clip_dianliu);
    FIELD(open_color);
    FIELD(solved_color);
    METHOD(AgainClick);
}

}  // namespace QN_Xiuguandao_1_0
