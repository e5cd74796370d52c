// Chance. Code that draws questions takes a Random&, so that a test can run it apart from any scene.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) : state_(seed) {}
    /// The app's generator, seeded at start.
    static Random& Shared();

    /// An integer from `low` up to but not including `high`; `low` when there is none.
    int Range(int low, int high);
    /// A real number from `low` to `high`.
    float Real(float low = 0, float high = 1);
    bool Coin() { return Range(0, 2) == 1; }

    template <class T>
    T Pick(const std::vector<T>& items) {
        return items.at(Range(0, static_cast<int>(items.size())));
    }
    template <class T>
    std::vector<T> Shuffled(std::vector<T> items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) std::swap(items[i], items[Range(0, i + 1)]);
        return items;
    }
    /// `count` of the items, each at most once, in random order; all of them when there are fewer.
    template <class T>
    std::vector<T> Sample(std::vector<T> items, size_t count) {
        items = Shuffled(std::move(items));
        if (items.size() > count) items.erase(items.begin() + count, items.end());
        return items;
    }

private:
    uint64_t Next();

    uint64_t state_;
};

}  // namespace engine
