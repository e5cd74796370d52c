// The actors of a video, and the names by which its script knows the things on show.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pack/video/actor.h"

namespace pack {

class Stage {
public:
    using Id = size_t;

    struct Bounds {
        Point low, high;

        Point Centre() const { return (low + high) * 0.5f; }
        Point Size() const { return high - low; }
    };

    /// What one `show` brought on: its things, and the card that they lie on.
    struct Group {
        std::vector<Id> things;
        std::vector<Id> plates;

        std::vector<Id> All() const;
    };

    Id Add(Actor actor);
    Actor& operator[](Id id) { return actors_[id]; }
    std::vector<Actor> TakeActors() { return std::move(actors_); }

    /// Puts a group on show, under a name unless `name` is nothing.
    void Enter(const Source& name, const Group& group);
    /// From now on the script's name for `old` means `successor`.
    void Replace(Id old, Id successor);
    void Leave(Id id);
    std::vector<Id> OnShow() const { return on_show_; }

    /// What "rabbits", "rabbits.2", "rabbits.2..4" or a list of such names means. Fails on what is not on show.
    Group Find(const Source& names) const;
    /// The box round these actors once they have come to rest.
    Bounds Around(const std::vector<Id>& ids) const;
    /// Fails at `blame` if one of them would come to rest off the screen, or under the teacher or the caption.
    void CheckSeen(const std::vector<Id>& ids, const Source& blame) const;

private:
    bool IsOnShow(Id id) const;
    void FindOne(const Source& name, Group& found) const;

    std::vector<Actor> actors_;
    std::vector<Id> on_show_;
    std::map<std::string, Group> groups_;
};

}  // namespace pack
