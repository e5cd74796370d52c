#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/async/scheduler.h"
#include "engine/base/global.h"
#include "engine/base/time.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_state.h"

namespace engine {
namespace {

Global<std::vector<std::shared_ptr<TweenState>>> playing;

constexpr double kSlack = 1e-4;

float DurationOf(const TweenState& tween) {
    return tween.loops < 0 ? INFINITY : tween.delay + tween.length * static_cast<float>(tween.loops);
}

bool IsPlaying(const TweenState& tween) { return tween.owner && !tween.ended; }

float FractionAt(const TweenState& tween, double time, bool over) {
    if (over || tween.length <= 0) return tween.back_and_forth && tween.loops % 2 == 0 ? 0 : 1;
    const double laps = std::max(time, 0.0) / tween.length;
    const auto fraction = static_cast<float>(laps - std::floor(laps));
    return tween.back_and_forth && static_cast<int64_t>(laps) % 2 == 1 ? 1 - fraction : fraction;
}

/// Brings `tween` to `time` on its own timeline. Any callback may stop `outermost` or destroy its owner.
void Seek(TweenState& tween, double time, const TweenState& outermost) {
    if (tween.ended || time + kSlack < tween.delay) return;
    const bool over = time + kSlack >= DurationOf(tween);
    time -= tween.delay;

    if (tween.begin && (tween.target || !tween.has_target)) {
        if (!tween.apply) tween.apply = tween.begin();
        tween.apply(Eased(tween.ease, FractionAt(tween, time, over)));
    }
    for (size_t i = 0; i < tween.items.size() && IsPlaying(outermost); ++i) {
        Seek(*tween.items[i].tween, over ? INFINITY : time - tween.items[i].start, outermost);
    }
    if (!over || !IsPlaying(outermost)) return;
    tween.ended = true;
    for (const auto& action : std::exchange(tween.at_end, {})) Guard(action);
}

template <class F>
void ForEachMotion(TweenState& tween, const Ref<Node>& node, F visit) {
    if (tween.ended) return;
    if (tween.target && tween.target == node) visit(tween);
    for (const auto& item : tween.items) ForEachMotion(*item.tween, node, visit);
}

}  // namespace

Tween::Tween() : state_(std::make_shared<TweenState>()) {}

Tween Tween::With(Ease ease) const {
    state_->ease = ease;
    return *this;
}

Tween Tween::After(float delay_seconds) const {
    state_->delay = delay_seconds;
    return *this;
}

Tween Tween::Loops(int count, bool back_and_forth) const {
    if (!state_->items.empty()) throw Error("a sequence cannot loop; loop in a task instead");
    state_->loops = count;
    state_->back_and_forth = back_and_forth;
    return *this;
}

Tween Tween::Then(std::function<void()> action) const {
    state_->at_end.push_back(std::move(action));
    return *this;
}

float Tween::Duration() const { return DurationOf(*state_); }

bool Tween::Playing() const { return IsPlaying(*state_); }

void Tween::Stop() const { state_->ended = true; }

Task<> Tween::operator co_await() const {
    return [](Tween tween) -> Task<> {
        struct StopWithTask {
            const Tween* tween;
            ~StopWithTask() {
                if (tween) tween->Stop();
            }
        } guard{tween.state_->started ? nullptr : &tween};
        Tweens::Start(CurrentOwner(), tween);
        co_await Until([&] { return !tween.Playing(); });
    }(*this);
}

Sequence& Sequence::Append(const Tween& tween) {
    state_->last_start = state_->length;
    return Join(tween);
}

Sequence& Sequence::Join(const Tween& tween) { return Insert(state_->last_start, tween); }

Sequence& Sequence::Insert(float at_seconds, const Tween& tween) {
    // A tween that already plays is taken over.
    tween.state_->owner = nullptr;
    tween.state_->started = true;
    auto& items = state_->items;
    items.insert(std::ranges::upper_bound(items, at_seconds, {}, &TweenState::Item::start), {at_seconds, tween.state_});
    state_->length = std::max(state_->length, at_seconds + tween.Duration());
    return *this;
}

Sequence& Sequence::Pause(float seconds) { return Append(Tween().After(seconds)); }

Sequence& Sequence::Call(std::function<void()> action) { return Append(Tween().Then(std::move(action))); }

bool IsTweening(Ref<Node> node) {
    bool found = false;
    for (const auto& tween : *playing) {
        if (IsPlaying(*tween)) ForEachMotion(*tween, node, [&](TweenState&) { found = true; });
    }
    return found;
}

void StopTweening(Ref<Node> node) {
    for (const auto& tween : *playing) ForEachMotion(*tween, node, [](TweenState& motion) { motion.ended = true; });
}

void Tweens::Start(Component& owner, const Tween& tween) {
    if (std::exchange(tween.state_->started, true)) return;
    tween.state_->owner = owner;
    playing->push_back(tween.state_);
}

void Tweens::StopAll(const Component& owner) {
    for (const auto& tween : *playing) {
        if (tween->owner.Get() == &owner) tween->ended = true;
    }
}

void Tweens::Advance(float seconds) {
    // A tween that a callback starts waits for the next frame.
    for (size_t i = 0, count = playing->size(); i < count; ++i) {
        const std::shared_ptr<TweenState> tween = (*playing)[i];
        if (!IsPlaying(*tween) || tween->owner->Halted()) continue;
        Time::StayAwake();
        try {
            Seek(*tween, tween->elapsed += seconds, *tween);
        } catch (...) {
            tween->ended = true;
            ReportFault(std::current_exception());
        }
    }
    std::erase_if(*playing, [](const auto& tween) { return !IsPlaying(*tween); });
}

int Tweens::Count() {
    return static_cast<int>(std::ranges::count_if(*playing, [](const auto& tween) { return IsPlaying(*tween); }));
}

}  // namespace engine
