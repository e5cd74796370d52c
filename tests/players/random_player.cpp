#include "tests/players/random_player.h"

#include "engine/base/time.h"

namespace players {

using namespace engine;

namespace {

constexpr double kLongestPart = 3 * 3600;
// Back twice in this time stays well below what quits the app.
constexpr double kBetweenPauses = 7;

/// What a page left open from another game sends, or a stranger.
std::string Rubbish(Random& random) {
    return random.Pick<std::string>(
        {"rubbish", "", "-1", "0", "7", "101", "2147483647", "99999999999", "1.5", "1,", "1+", "0-1", "[]", "\xff"});
}

}  // namespace

bool RandomPlayer::FocusIs(std::string_view name) const {
    const Ref<Node> focus = app_.Focus();
    return focus && focus->name == name && focus->Path().starts_with("MenuCanvas/");
}

void RandomPlayer::Confirm() {
    // The second of two presses may come after the unit has ended, and would open its card again.
    if (app_.Location().empty()) return;
    if ((FocusIs("double") || FocusIs("single")) && mode_changes_left_-- <= 0) return;
    app_.Key("ok");
}

void RandomPlayer::Pause() {
    if (Time::Now() - paused_at_ < kBetweenPauses) return;
    paused_at_ = Time::Now();
    app_.Key("back");
    if (app_.Paused()) app_.Key("left");
    if (app_.Paused()) app_.Key("back");
}

void RandomPlayer::UsePhone() {
    // The part, and its server, may end at any moment.
    try {
        if (phone_.Ops().empty() || random_.Range(0, 5) == 0) phone_.Load();
        const std::vector<std::string> ops = phone_.Ops();
        phone_.Tap(ops.empty() || random_.Range(0, 6) == 0 ? Rubbish(random_) : random_.Pick(ops));
    } catch (const Error&) {
        if (app_.Phone() && !app_.Loading()) throw;
    }
}

void RandomPlayer::Act() {
    const bool wants_phone = FocusIs("single") || FocusIs("switch");
    const int roll = random_.Range(0, 200);
    if (app_.Phone() && roll < (wants_phone ? 40 : 1)) return UsePhone();
    if (roll < 90) return app_.Key(random_.Pick<std::string>({"up", "down", "left", "right"}));
    if (roll < 140) return Confirm();
    if (roll < 160) return Confirm(), Confirm();
    if (roll < 163) return Pause();
    app_.Step(random_.Real(0, 1.5f));
}

void RandomPlayer::FinishPart() {
    const std::vector<int> part = app_.Location();
    const std::string scene = app_.Scene();
    mode_changes_left_ = 3;
    for (const double end = Time::Now() + kLongestPart; app_.Location() == part; Act()) {
        if (const auto faults = TakeFaults(); !faults.empty()) throw Error("a fault in {}: {}", scene, faults.front());
        if (Time::Now() > end) throw Error("{} does not end", scene);
    }
}

}  // namespace players
