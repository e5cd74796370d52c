/*
 * Walks through a script once, turning its steps into actors with timed changes and into calls on
 * the soundtrack. `beat_` is the clock: say, count, wait, clear and backdrop begin at or after its
 * end and put a new beat in its place, while actions join the current beat and may prolong it.
 * Open must come first, as it makes the teacher, the backdrop and the title that later steps
 * change. Since the soundtrack reports how long each line takes, speech decides the pace of the
 * pictures.
 */
#include "pack/video/director.h"

#include <algorithm>
#include <utility>

#include "pack/picture/values.h"
#include "pack/video/actions.h"

namespace pack {
namespace {

constexpr Point kTeacherPlace{-730, -315}, kTitlePlace{0, 110};
constexpr float kCaptionY = -440, kCaptionLeft = -560, kCaptionRight = 880;
constexpr float kBreath = 0.45f, kCountingPace = 0.8f, kFadeSeconds = 0.4f, kClosingSeconds = 1.5f;

class Director {
public:
    Director(const Pictures& pictures, Soundtrack& sound) : props_(pictures), sound_(sound) {}

    Film Run(const Source& script) {
        script.Allow({"title", "picture", "backdrop", "steps"});
        Open(script);
        for (const Source& entry : script.Required("steps").Items()) Perform(entry);
        return {stage_.TakeActors(), beat_.End() + kClosingSeconds};
    }

private:
    void Open(const Source& script) {
        const Source title = script.Required("title");
        backdrop_ = stage_.Add({props_.Backdrop(script.Required("backdrop")), Layer::Backdrop, {}});
        // Two drawings of the teacher lie on the same spot, and SetMouth shows one or the other.
        listening_ = stage_.Add({props_.Teacher(script, false), Layer::Front, kTeacherPlace});
        talking_ = stage_.Add({props_.Teacher(script, true), Layer::Front, kTeacherPlace});
        title_ = stage_.Add({props_.TitleCard(title, script["picture"]), Layer::Things, kTitlePlace});
        stage_.CheckSeen({*title_}, title);
        stage_[backdrop_].Switch(0, true);
        stage_[listening_].Switch(0, true);
        stage_[*title_].PopIn(0.2f);
        beat_ = Speak(title, 0.7f);
    }

    // The first verb found decides what the entry does, steps before actions. The names passed
    // over on the way are gathered for the complaint at the end.
    void Perform(const Source& entry) {
        using Step = void (Director::*)(const Source&);
        using Action = void (Actions::*)(const Source&, Beat&);
        static constexpr std::pair<std::string_view, Step> kSteps[] = {{"say", &Director::Say},
                                                                       {"count", &Director::Count},
                                                                       {"wait", &Director::Wait},
                                                                       {"backdrop", &Director::ChangeBackdrop}};
        static constexpr std::pair<std::string_view, Action> kActions[] = {
            {"show", &Actions::Show},   {"move", &Actions::Move},   {"hide", &Actions::Hide},
            {"change", &Actions::Swap}, {"pulse", &Actions::Pulse}, {"point", &Actions::PointAt},
            {"ring", &Actions::Ring},   {"sound", &Actions::Play}};

        if (entry.IsScalar() && entry.Text() == "clear") return Clear();
        // The title makes room for the first thing shown. Dismiss empties `title_`, so later shows
        // leave it alone.
        if (entry["show"]) Dismiss(title_, beat_.Start());
        std::string verbs = "clear";
        for (const auto& [verb, step] : kSteps) {
            if (entry[verb]) return (this->*step)(entry);
            verbs += fmt::format(" {}", verb);
        }
        for (const auto& [verb, action] : kActions) {
            if (entry[verb]) return (actions_.*action)(entry, beat_);
            verbs += fmt::format(" {}", verb);
        }
        entry.Fail("{} does nothing; it needs one of: {}", entry.Flow(), verbs);
    }

    void Say(const Source& step) {
        step.Allow({"say"});
        const float time = NextStep();
        // The numbers stay for one line after a count, the one that says how many.
        if (!std::exchange(just_counted_, false)) actions_.DropMarks(time);
        ShowCaption(step["say"], time);
        beat_ = Speak(step["say"], time);
    }

    void Count(const Source& step) {
        step.Allow({"count", "from", "by", "words"});
        float time = NextStep();
        actions_.DropMarks(time);
        int number = step["from"] ? ReadInt(step["from"], 0, 100) : 1;
        for (const Stage::Id thing : stage_.Find(step["count"]).things) {
            // Checked only when there is a thing left to number: counting two things from 1 by -1
            // gives 1 and 0, and the -1 that follows does no harm.
            if (number < 0) step.Fail("this count goes below zero");
            // Without `words`, the number is spoken alone.
            std::string words = step["words"].Text("_");
            if (words.find('_') == std::string::npos) step.Fail("`words` needs a _ where the number goes");
            ReplaceAll(words, "_", std::to_string(number));
            actions_.Mark(thing, number, time, step);
            beat_ = Speak(step.MakeScalar(words), time);
            // A number spoken in 0.4 s is followed by the next after 0.8 s; one that takes 1 s
            // holds the next back until 1.2 s.
            time = std::max(time + kCountingPace, beat_.End() + 0.2f);
            number += step["by"] ? ReadInt(step["by"], -10, 10) : 1;
        }
        just_counted_ = true;
    }

    void Wait(const Source& step) {
        step.Allow({"wait"});
        Rest(beat_.End() + ReadSize(step["wait"]).x);
    }

    void Clear() {
        // A child needs a moment with the finished picture.
        const float time = NextStep() + kBreath;
        actions_.Clear(time);
        Dismiss(title_, time);
        Dismiss(caption_, time);
        Rest(time);
    }

    void ChangeBackdrop(const Source& step) {
        step.Allow({"backdrop"});
        const float time = beat_.End();
        // The old backdrop stays until the new one, which lies on top, has faded in fully.
        // Otherwise the canvas would be uncovered during the fade. This must come before
        // `backdrop_` is given its new value.
        stage_[backdrop_].Switch(time + kFadeSeconds, false);
        backdrop_ = stage_.Add({props_.Backdrop(step["backdrop"]), Layer::Backdrop, {}});
        stage_[backdrop_].Fade(time, true, kFadeSeconds);
        Rest(time + kFadeSeconds);
    }

    float NextStep() const { return beat_.End() + kBreath; }

    // A beat without a line: what follows starts from `until`, and an action that names a word in
    // `on` fails.
    void Rest(float until) { beat_ = Beat(until); }

    /// The teacher opens her mouth on each syllable.
    Beat Speak(const Source& line, float time) {
        Timing timing = sound_.Say(line, time);
        for (size_t i = 0; i < timing.syllables.size(); ++i) {
            const float start = timing.syllables[i];
            // The last syllable lasts until the line ends.
            const float end = i + 1 < timing.syllables.size() ? timing.syllables[i + 1] : timing.seconds;
            SetMouth(time + start, true);
            // The mouth shuts before the next syllable opens it again: after 0.2 s in a syllable
            // of 0.5 s, but after 0.12 s in one of 0.2 s.
            SetMouth(time + start + std::min(0.2f, (end - start) * 0.6f), false);
        }
        // The beat searches WordsOf(line) and not the raw text, because `timing.bytes` is indexed
        // by its bytes.
        return Beat(time, WordsOf(line), std::move(timing));
    }

    void SetMouth(float time, bool open) {
        stage_[talking_].Switch(time, open);
        stage_[listening_].Switch(time, !open);
    }

    void ShowCaption(const Source& line, float time) {
        if (caption_) stage_[*caption_].Switch(time, false);
        const Drawing pill = props_.Caption(line);
        if (pill.width > kCaptionRight - kCaptionLeft) line.Fail("this line is too long for its caption; make it two");
        // Captions up to 1120 wide are centred. Wider ones start at the left limit and grow to the
        // right: one of 1300 is centred at 90 and spans -560 to 740. The check above keeps the
        // right end within 880.
        caption_ = stage_.Add({pill, Layer::Front, {std::max(0.f, kCaptionLeft + pill.width / 2), kCaptionY}});
        stage_[*caption_].Switch(time, true);
    }

    // Leaving begins 0.2 s before `time`. An empty `id` is fine, and emptying it here keeps a
    // thing from being dismissed twice.
    void Dismiss(std::optional<Stage::Id>& id, float time) {
        if (id) stage_[*id].PopOut(time - 0.2f);
        id.reset();
    }

    Props props_;
    Soundtrack& sound_;
    Stage stage_;
    // Must be declared after the three members that it is built from, since members are
    // initialised in order of declaration.
    Actions actions_{stage_, props_, sound_};
    Beat beat_{0};
    Stage::Id backdrop_ = 0, listening_ = 0, talking_ = 0;
    std::optional<Stage::Id> title_, caption_;
    bool just_counted_ = false;
};

}  // namespace

// Each call has a Director of its own, so directing a script again starts from a clean stage.
Film Direct(const Source& script, const Pictures& pictures, Soundtrack& sound) {
    return Director(pictures, sound).Run(script);
}

}  // namespace pack
