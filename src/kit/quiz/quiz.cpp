// The quiz that ends a unit's games: eight questions against the clock, then a balloon with the stars.
#include <cmath>

#include "framework/tools/resources.h"
#include "kit/quiz/picture_pair.h"
#include "kit/quiz/unit_content.h"
#include "shell/navigator/navigator.h"

namespace OTT_Math_Dati_1_0 {

using namespace engine;
using namespace kit;

namespace {

constexpr int kSecondsToAnswer = 5;
constexpr float kTickingVolume = 0.6f;

/// The unit's questions, each with its right picture on a side drawn by lot. None when the unit has no whole quiz.
std::vector<QuizQuestion> DrawQuestions(const UnitFiles& unit) {
    const auto file = OrvaneEngine::Tools::LoadResourceByPath<TextAsset>(kQuizTextsFile);
    const auto units = json::JsonMapper::ToObject<std::vector<QuizTexts>>(file ? file->text : "[]");
    if (unit.number > std::ssize(units) || std::ssize(units[unit.number - 1].list) < kQuizQuestions) return {};

    std::vector<QuizQuestion> questions;
    for (int i = 0; i < kQuizQuestions; ++i) {
        const bool on_the_left = Random::Shared().Coin();
        questions.push_back({units[unit.number - 1].list[i], unit.QuizPictureName(i, true),
                             unit.QuizPictureName(i, on_the_left), unit.QuizPictureName(i, !on_the_left)});
    }
    return questions;
}

}  // namespace

class DT_Controller : public PicturePair {
public:
    ClipPtr _clip_tiaozhan;              // "the challenge begins"
    ClipPtr _clip_du, _clip_bu;          // a beep, and the last beep
    ClipPtr _clip_xingxing;              // a star
    Ref<Node> daojishi_Panel, daojishi;  // the countdown and its figure
    Ref<Animator> daojishi_anim;
    Ref<Node> naozhong;       // the alarm clock
    Ref<Node> mengban_Panel;  // the dimming layer
    Ref<Node> reqiqiu;        // the balloon
    Ref<Node> zhanshi_Panel;  // the result
    Ref<Image> shuzi_image;   // its number
    std::vector<PicturePtr> shuzi_sprite_list;

private:
    void Begin() override {
        questions_ = DrawQuestions(CurrentUnit());
        if (questions_.empty()) {
            Log::Error("{} has no quiz for {}", kQuizTextsFile, Navigator::Param());
            return Navigator::Next();
        }
        InitView();
        Run(DelayDaoJiShi());
    }

    void InitView() { Show(_ti_index + 1, questions_[_ti_index]); }

    void ShowSeconds(float seconds) { naozhong->GetBelow<Text>().Set(static_cast<int>(std::lround(seconds))); }

    Task<> Beep(int times) {
        for (int i = 1; i <= times; ++i) {
            _audio->Play(i < times ? _clip_du : _clip_bu);
            co_await Seconds(1);
        }
    }

    /// The countdown.
    Task<> DelayDaoJiShi() {
        _audio->Play(_clip_tiaozhan);
        co_await Seconds(2);
        daojishi_anim->SetEnabled(true);
        co_await Beep(3);
        daojishi_Panel->Hide();
        daojishi->Hide();
        Run(DelayChuTiAudio());
    }

    /// A question from its voice until time is up. An answer ends it before that.
    Task<> DelayChuTiAudio() {
        ShowSeconds(kSecondsToAnswer);
        co_await NextFrame();
        co_await Ask(_ti_index);
        Run(DelayNaoZhong());
        for (float jishi_time = kSecondsToAnswer; jishi_time >= 0;) {
            ShowSeconds(jishi_time);
            co_await NextFrame();
            // A child cannot answer while the pause panel or the rest reminder has the remote.
            if (rowMajorNavi->IsActive()) jishi_time -= Time::Delta();
        }
        CloseInput();
        Record(false);
        co_await Seconds(1);
        co_await DoFanKui();
    }

    /// The ticking.
    Task<> DelayNaoZhong() {
        _audio->volume = kTickingVolume;
        co_await NextFrame();
        co_await Beep(kSecondsToAnswer);
        _audio->volume = 1;
    }

    Task<> Answered(Ref<Node> option, bool right) override {
        ShowMark(option, right);
        Record(right);
        co_await DoFanKui();
    }

    void Record(bool right) {
        ShowSeconds(kSecondsToAnswer);
        answer_Record.Add(questions_[_ti_index], right);
    }

    /// The pause after an answer, and what follows it.
    Task<> DoFanKui() {
        co_await Seconds(1);
        if (++_ti_index == kQuizQuestions) co_return co_await Finish();
        InitView();
        Run(DelayChuTiAudio());
    }

    Task<> Finish() {
        const int true_index = answer_Record.RightAnswers(), stars = StarsFor(true_index);
        ShowSeconds(0);
        answer_Record.Save(CurrentUnit().RecordKey());
        Log::Debug("答完了");
        co_await Seconds(0.5);
        mengban_Panel->Show();
        reqiqiu->Show();
        co_await Seconds(1);

        zhanshi_Panel->Show();
        shuzi_image->picture = shuzi_sprite_list.at(true_index);
        for (int i = 0; i < stars; ++i) {
            reqiqiu->Child("stars")->Child(i)->Child("won")->Show();
            After(0.3 * (i + 1), [this] { _audio->Play(_clip_xingxing); });
        }
        SaveBestStars(stars);
        co_await Seconds(7);
        Navigator::Next();
    }

    std::vector<QuizQuestion> questions_;
    int _ti_index = 0;  // the current question
    AnswerRecord answer_Record;
};

COMPONENT(DT_Controller, PicturePair) {
    FIELD(_clip_tiaozhan);
    FIELD(_clip_du);
    FIELD(_clip_bu);
    FIELD(_clip_xingxing);
    FIELD(daojishi_Panel);
    FIELD(daojishi);
    FIELD(daojishi_anim);
    FIELD(naozhong);
    FIELD(mengban_Panel);
    FIELD(reqiqiu);
    FIELD(zhanshi_Panel);
    FIELD(shuzi_image);
    FIELD(shuzi_sprite_list);
}

}  // namespace OTT_Math_Dati_1_0
