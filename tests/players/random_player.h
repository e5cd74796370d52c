// A child who presses keys at random, confirms twice in a row, opens the pause panel and plays with the phone.
#pragma once

#include "drive/driver.h"
#include "engine/base/random.h"
#include "tests/players/phone.h"

namespace players {

class RandomPlayer {
public:
    RandomPlayer(drive::Driver& app, uint64_t seed) : app_(app), phone_(app), random_(seed) {}

    /// Does one thing, for some frames.
    void Act();
    /// Acts until another part has begun. Throws on a fault, or when that takes unreasonably long.
    void FinishPart();

private:
    bool FocusIs(std::string_view name) const;
    void Confirm();
    void Pause();
    void UsePhone();

    drive::Driver& app_;
    Phone phone_;
    engine::Random random_;
    /// Each change of mode starts a game over, so they are rationed.
    int mode_changes_left_ = 0;
    double paused_at_ = 0;
};

}  // namespace players
