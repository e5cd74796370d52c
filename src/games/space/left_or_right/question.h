#pragma once

namespace OTT_WanJuWangGuo_1_0 {

/// As the child sees it; also the index of the slot.
enum Side { kLeft, kRight };

/// Put `toy` on that side of `reference`.
struct Quest {
    int reference, toy;
    Side side;
};

/// Every ordered pair of the three toys, once with each side.
inline constexpr Quest _look_table[] = {
    {0, 2, kLeft}, {0, 2, kRight}, {1, 2, kLeft}, {1, 2, kRight}, {2, 0, kLeft}, {2, 0, kRight},
    {1, 0, kLeft}, {1, 0, kRight}, {2, 1, kLeft}, {2, 1, kRight}, {0, 1, kLeft}, {0, 1, kRight},
};

}  // namespace OTT_WanJuWangGuo_1_0
