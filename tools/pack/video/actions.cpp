/*
 * Carries out the verbs of a script by adding actors to the stage and recording timed changes on
 * them. A verb first checks its keys, then finds or lays out its things, asks the beat for their
 * times, and records the changes. Things are handled by id, and a group holds them together with
 * the plates behind them. Marks are tracked apart, in marks_, so that Move, Hide and Clear can
 * take them off first. Nothing is drawn here: the changes are evaluated later for a given moment.
 */
#include "pack/video/actions.h"

#include <algorithm>

#include "pack/picture/values.h"

namespace pack {
namespace {

constexpr Point kDefaultPlace{0, 100};
constexpr float kGap = 24, kRepeatedHeight = 160, kPlateMargin = 36, kRingMargin = 22, kHopHeight = 110;
constexpr float kPointingSeconds = 1.2f;

/// The way to a side that things come from or leave by.
Point Towards(const Source& side) {
    return Choose<Point>(side, {{"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, 1}}, {"down", {0, -1}}}) * 520;
}

// The margin goes on both sides: 100 by 50 with a margin of 36 becomes 172 by 122.
Point WithMargin(Point size, float margin) { return size + Point{margin, margin} * 2; }

/// The drawings of a `show`, all scaled alike so that the tallest is `size` high.
std::vector<Drawing> DrawThings(const Props& props, const Source& action) {
    std::vector<Drawing> things;
    for (const Source& picture : ReadOneOrMore(action.Required("show"))) {
        // Copies of one picture stay together: a and b with `times: 2` give a, a, b, b.
        things.insert(things.end(), action["times"] ? ReadInt(action["times"], 1, 100) : 1, props.Thing(picture));
    }
    // Must come before the search for the tallest, which is undefined for an empty list.
    if (things.empty()) action.Fail("there is nothing to show");
    const float tallest = std::ranges::max(things, {}, &Drawing::height).height;
    const float height = ReadSize(action["size"], {0, action["times"] ? kRepeatedHeight : tallest}).y;
    // One factor for all keeps their proportions: heights 200 and 100 with a size of 50 become 50
    // and 25.
    for (Drawing& thing : things) thing = Scaled(thing, height / tallest);
    return things;
}

}  // namespace

// Lays the things out in rows from an arbitrary origin, then shifts them all so that the centre of
// the whole lands on `at`. Five things in two columns make rows of 2, 2 and 1, the last one
// starting at the left like the others.
std::vector<Stage::Id> Actions::LayOut(const Source& action) {
    const std::vector<Drawing> things = DrawThings(props_, action);
    const size_t columns = action["columns"] ? ReadInt(action["columns"], 1, 100) : things.size();
    const float gap = action["gap"].Number(kGap);
    const float row_height = std::ranges::max(things, {}, &Drawing::height).height + gap;

    std::vector<Stage::Id> ids;
    Point pen;
    for (const Drawing& thing : things) {
        // Up is positive, so a new row lies lower by the tallest height plus the gap. The column
        // count is never zero here, as DrawThings refuses an empty list.
        if (ids.size() % columns == 0) pen = {0, pen.y - row_height};
        ids.push_back(stage_.Add({thing, Layer::Things, {pen.x + thing.width / 2, pen.y}}));
        pen.x += thing.width + gap;
    }
    const Point shift = ReadPoint(action["at"], kDefaultPlace) - stage_.Around(ids).Centre();
    for (const Stage::Id id : ids) stage_[id].first.at = stage_[id].first.at + shift;
    return ids;
}

void Actions::Show(const Source& action, Beat& beat) {
    action.Allow({"show", "on", "as", "at", "times", "columns", "size", "gap", "card", "from"});
    Stage::Group group{LayOut(action)};
    const Source side = action["from"];
    // The last argument leaves room for the entrance: a slide takes 0.8 s, a pop 0.35 s. The loops
    // below rely on getting at least one time and no more times than things.
    const std::vector<float> times =
        beat.Schedule(action["on"], group.things.size(), side ? 0 : 0.18f, side ? 0.8f : 0.4f);
    const auto bring_on = [&](Stage::Id id, float time) {
        side ? stage_[id].SlideIn(time, Towards(side)) : stage_[id].PopIn(time);
    };
    for (size_t i = 0; i < times.size(); ++i) {
        bring_on(group.things[i], times[i]);
        // Things that arrive almost together share one sound. The gap is measured from the
        // previous thing, not the previous sound, so arrivals at 0, 0.08 and 0.16 s pop once.
        if (i == 0 || times[i] - times[i - 1] > 0.1f) Pop(action, times[i]);
    }
    if (action["card"]) {
        const Stage::Bounds bounds = stage_.Around(group.things);
        const Drawing plate = props_.Plate(action["card"], WithMargin(bounds.Size(), kPlateMargin));
        group.plates = {stage_.Add({plate, Layer::Plates, bounds.Centre()})};
        // A popping plate starts 0.1 s ahead, to be there when the first thing lands on it; a
        // sliding one starts with the first thing and travels along.
        bring_on(group.plates[0], times[0] - (side ? 0 : 0.1f));
    }
    stage_.CheckSeen(group.All(), action);
    // Without `as`, a single picture goes by its own name. A list has no such name, so it passes
    // on an empty `as`.
    stage_.Enter(action["as"] || !action["show"].IsScalar() ? action["as"] : action["show"], group);
}

void Actions::Move(const Source& action, Beat& beat) {
    action.Allow({"move", "on", "to", "by", "hop", "seconds"});
    // Equal truth values mean that both were given or neither.
    if (bool(action["to"]) == bool(action["by"])) action.Fail("a move needs either `to` or `by`");
    const Stage::Group group = stage_.Find(action["move"]);
    // `to` is where the centre of the things goes, plates not counted. It becomes one offset for
    // all, which keeps their arrangement: from a centre of (0, 100) to (200, 100) each moves by
    // (200, 0).
    const Point by =
        action["by"] ? ReadPoint(action["by"]) : ReadPoint(action["to"]) - stage_.Around(group.things).Centre();
    const float hop = action["hop"].Bool(false) ? kHopHeight : 0;
    const float seconds = ReadSize(action["seconds"], {0.8f}).x;
    const std::vector<float> times = beat.Schedule(action["on"], group.things.size(), 0, seconds);
    DropMarks(times[0]);
    for (size_t i = 0; i < times.size(); ++i) stage_[group.things[i]].Move(times[i], by, seconds, hop);
    for (const Stage::Id plate : group.plates) stage_[plate].Move(times[0], by, seconds, hop);
    stage_.CheckSeen(group.All(), action);
}

void Actions::Hide(const Source& action, Beat& beat) {
    action.Allow({"hide", "on", "to"});
    const Stage::Group group = stage_.Find(action["hide"]);
    const Source side = action["to"];
    const std::vector<float> times = beat.Schedule(action["on"], group.things.size(), 0, side ? 0.8f : 0.3f);
    const auto take_off = [&](Stage::Id id, float time) {
        side ? stage_[id].SlideOut(time, Towards(side)) : stage_[id].PopOut(time);
        stage_.Leave(id);
    };
    DropMarks(times[0]);
    for (size_t i = 0; i < times.size(); ++i) take_off(group.things[i], times[i]);
    // Plates wait for the last thing, so that none is left standing without its card.
    for (const Stage::Id plate : group.plates) take_off(plate, times.back());
}

void Actions::Swap(const Source& action, Beat& beat) {
    action.Allow({"change", "on", "to", "size"});
    const std::vector<Stage::Id> things = stage_.Find(action["change"]).things;
    const Drawing picture = props_.Thing(action.Required("to"));
    const std::vector<float> times = beat.Schedule(action["on"], things.size(), 0.18f, 0.45f);
    for (size_t i = 0; i < times.size(); ++i) {
        const Stage::Id old = things[i];
        const float height = ReadSize(action["size"], stage_[old].Size()).y;
        // The newcomer takes the old thing's height unless `size` is given: a picture 400 high
        // replacing one of 160 is scaled by 0.4.
        const Stage::Id successor =
            stage_.Add({Scaled(picture, height / picture.height), Layer::Things, stage_[old].Place()});
        // Both switches fall on the same instant and take no time, so there is neither a gap nor a
        // moment with both in view.
        stage_[old].Switch(times[i], false);
        stage_[successor].Switch(times[i], true);
        stage_[successor].Pulse(times[i]);
        stage_.Replace(old, successor);
        stage_.CheckSeen({successor}, action);
        Pop(action, times[i]);
    }
}

void Actions::Pulse(const Source& action, Beat& beat) {
    action.Allow({"pulse", "on"});
    const std::vector<Stage::Id> things = stage_.Find(action["pulse"]).things;
    const std::vector<float> times = beat.Schedule(action["on"], things.size(), 0, 0.45f);
    for (size_t i = 0; i < times.size(); ++i) stage_[things[i]].Pulse(times[i]);
}

void Actions::PointAt(const Source& action, Beat& beat) {
    action.Allow({"point", "on"});
    const std::vector<Stage::Id> things = stage_.Find(action["point"]).things;
    const float time = beat.Schedule(action["on"], 1, 0, kPointingSeconds)[0];
    // The hand is still sliding in at this point; the pulse comes slightly late to look like its
    // effect.
    for (const Stage::Id thing : things) stage_[thing].Pulse(time + 0.15f);

    const Stage::Bounds bounds = stage_.Around(things);
    // The hand rests a little right of the centre and below the lower edge, coming from the lower
    // right. It gets no name on the stage and leaves by itself after 1.2 s.
    Actor hand(props_.Hand(action), Layer::Marks, {bounds.Centre().x + 45, bounds.low.y - 35});
    hand.SlideIn(time, {50, -80});
    hand.PopOut(time + kPointingSeconds);
    stage_.Add(std::move(hand));
}

void Actions::Ring(const Source& action, Beat& beat) {
    action.Allow({"ring", "on", "as", "color"});
    // Plates count here, so a ring around things on a card encloses the card.
    const Stage::Bounds bounds = stage_.Around(stage_.Find(action["ring"]).All());
    const Source color = action["color"] ? action["color"] : action.MakeScalar("coral");
    Actor ring(props_.Ring(color, WithMargin(bounds.Size(), kRingMargin)), Layer::Things, bounds.Centre());
    const float time = beat.Schedule(action["on"], 1, 0, 0.45f)[0];
    ring.Fade(time, true, 0.2f);
    ring.Pulse(time);
    Pop(action, time);
    // The ring forms a group of its own. Moving or hiding what it surrounds leaves it where it is,
    // so a script needs `as` to address it later.
    stage_.Enter(action["as"], {{stage_.Add(std::move(ring))}});
}

void Actions::Play(const Source& action, Beat& beat) {
    action.Allow({"sound", "on"});
    sound_.Play(action.Required("sound"), beat.Schedule(action["on"], 1, 0, 0.3f)[0], 0.6f);
}

// The thing's final place is used, so marks fit even if it is still on its way. For a thing 100
// high at y = 100 the badge sits at y = 176.
void Actions::Mark(Stage::Id thing, int number, float time, const Source& where) {
    stage_[thing].Pulse(time);
    const Point place = stage_[thing].Place(), size = stage_[thing].Size();
    Actor glow(props_.Glow(where, WithMargin(size, 8)), Layer::Plates, place);
    Actor badge(props_.Badge(where, number), Layer::Marks, place + Point{0, size.y / 2 + 26});
    for (Actor* mark : {&glow, &badge}) {
        mark->PopIn(time);
        marks_.push_back(stage_.Add(*mark));
    }
}

void Actions::DropMarks(float time) {
    for (const Stage::Id mark : marks_) stage_[mark].PopOut(time);
    // Forgetting the ids matters: changes add up, so a second PopOut would take opacity and scale
    // below their end values.
    marks_.clear();
}

void Actions::Clear(float time) {
    DropMarks(time);
    for (const Stage::Id id : stage_.OnShow()) {
        stage_[id].PopOut(time);
        stage_.Leave(id);
    }
}

// The name is made from the action, so a complaint about the sound can point at the action's line.
void Actions::Pop(const Source& where, float time) { sound_.Play(where.MakeScalar("pop"), time, 0.3f); }

}  // namespace pack
