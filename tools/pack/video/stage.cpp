/*
 * Holds the actors and works out which of them a name in the script means. An Id is an index into
 * actors_, which only grows until TakeActors takes it, so ids stay good after an actor leaves.
 * Enter fills on_show_ and groups_; Find reads both, and Around and CheckSeen measure the actors
 * behind such ids.
 */
#include "pack/video/stage.h"

#include <algorithm>
#include <cstdio>

namespace pack {
namespace {

// Y grows upwards; the room ends at -370 below but 500 above, which leaves the caption its strip.
constexpr Stage::Bounds kRoom{{-880, -370}, {880, 500}};
/// The teacher stands to the left of and below this point.
constexpr Point kTeachersCorner{-580, -120};

}  // namespace

std::vector<Stage::Id> Stage::Group::All() const {
    std::vector<Id> all = plates;
    all.insert(all.end(), things.begin(), things.end());
    return all;
}

Stage::Id Stage::Add(Actor actor) {
    actors_.push_back(std::move(actor));
    return actors_.size() - 1;
}

void Stage::Enter(const Source& name, const Group& group) {
    for (const Id id : group.All()) on_show_.push_back(id);
    if (name) groups_[name.Text()] = group;
}

// The successor takes the old id's position, so rabbits.2 still means the second thing.
void Stage::Replace(Id old, Id successor) {
    std::ranges::replace(on_show_, old, successor);
    for (auto& [name, group] : groups_) std::ranges::replace(group.things, old, successor);
}

// The group keeps the id, so the numbers of the others do not shift.
void Stage::Leave(Id id) { std::erase(on_show_, id); }

bool Stage::IsOnShow(Id id) const { return std::ranges::count(on_show_, id) > 0; }

Stage::Group Stage::Find(const Source& names) const {
    Group found;
    for (const Source& name : names.IsList() ? names.Items() : std::vector{names}) FindOne(name, found);
    if (found.things.empty()) names.Fail("name at least one thing");
    return found;
}

void Stage::FindOne(const Source& name, Group& found) const {
    const std::string& text = name.Text();
    const size_t dot = text.find('.');
    const auto entry = groups_.find(text.substr(0, dot));
    if (entry == groups_.end()) name.Fail("nothing called {} has been shown; name it with `as`", text.substr(0, dot));
    const Group& group = entry->second;

    const int count = int(group.things.size());
    int first = 1, last = count;
    if (dot == std::string::npos) {
        found.plates.insert(found.plates.end(), group.plates.begin(), group.plates.end());
    } else {
        // Reads .2 as one number and .2..4 as two; four characters at most keep each within int.
        const int numbers = std::sscanf(&text[dot], ".%4d..%4d", &first, &last);
        if (numbers == 1) last = first;
        if (numbers < 1 || std::min(first, last) < 1 || std::max(first, last) > count) {
            name.Fail("there is no {}: its things are numbered 1..{}", text, count);
        }
    }
    const size_t before = found.things.size();
    const int step = first <= last ? 1 : -1;
    // A range may run backwards: 4..2 gives 4, 3, 2. Things that have left are skipped, and it
    // fails only if none remains.
    for (int number = first; number != last + step; number += step) {
        if (IsOnShow(group.things[number - 1])) found.things.push_back(group.things[number - 1]);
    }
    if (found.things.size() == before) name.Fail("{} is no longer on show", text);
}

// `ids` must not be empty. Place is the middle of an actor: at [100, 0] and 200 x 80 it reaches
// from [0, -40] to [200, 40].
Stage::Bounds Stage::Around(const std::vector<Id>& ids) const {
    const Point start = actors_[ids.front()].Place();
    Bounds bounds{start, start};
    for (const Id id : ids) {
        const Point half = actors_[id].Size() * 0.5f;
        const Point low = actors_[id].Place() - half, high = actors_[id].Place() + half;
        bounds.low = {std::min(bounds.low.x, low.x), std::min(bounds.low.y, low.y)};
        bounds.high = {std::max(bounds.high.x, high.x), std::max(bounds.high.y, high.y)};
    }
    return bounds;
}

void Stage::CheckSeen(const std::vector<Id>& ids, const Source& blame) const {
    for (const Id id : ids) {
        const auto [low, high] = Around({id});
        const std::string place = fmt::format("{} reaches from [{:.0f}, {:.0f}] to [{:.0f}, {:.0f}]",
                                              actors_[id].drawing.name, low.x, low.y, high.x, high.y);
        if (low.x < kRoom.low.x || low.y < kRoom.low.y || high.x > kRoom.high.x || high.y > kRoom.high.y) {
            blame.Fail("{}; keep it within [{}, {}] and [{}, {}]", place, kRoom.low.x, kRoom.low.y, kRoom.high.x,
                       kRoom.high.y);
        }
        // The teacher's corner is open to the left and downwards, so testing the low corner finds
        // every overlap: [-600, -200] fails, [-600, -100] passes.
        if (low.x < kTeachersCorner.x && low.y < kTeachersCorner.y) {
            blame.Fail("{}, behind the teacher; keep it right of x {} or above y {}", place, kTeachersCorner.x,
                       kTeachersCorner.y);
        }
    }
}

}  // namespace pack
