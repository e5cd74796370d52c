/*
 * Turns a spoken clue into the one button it means. The clue yields a direction and an animal, the
 * animal's picture gives the starting place, and the button is looked for in that direction.
 */
#include "tests/players/places.h"

#include <algorithm>
#include <map>

#include "engine/engine.h"

namespace players {

using namespace engine;

namespace {

template <class T>
T NamedLast(const std::string& clue, const std::map<std::string, T>& meanings) {
    // Searching from the end finds the word named last: in 猫住在狗的左边 the dog is met before the cat,
    // and the dog is the landmark.
    for (size_t at = clue.size(); at-- > 0;) {
        for (const auto& [word, meaning] : meanings) {
            if (clue.compare(at, word.size(), word) == 0) return meaning;
        }
    }
    throw Error("'{}' is no clue", clue);
}

}  // namespace

Ref<Node> OptionBeside(Player& child, const std::string& group, const std::string& clue) {
    const Vec2 side = NamedLast<Vec2>(clue, {{"左", {-1, 0}}, {"右", {1, 0}}, {"上", {0, 1}}, {"下", {0, -1}}});
    const std::string animal = NamedLast<std::string>(
        clue, {{"猫", "cat"}, {"狗", "dog"}, {"兔", "rabbit"}, {"熊", "bear"}, {"猪", "pig"}, {"猴", "monkey"}});
    auto is_animal = [&](const std::string& picture) { return picture.find(animal) != picture.npos; };

    for (const auto& place : child.Find(group)->Children()) {
        if (std::ranges::none_of(PicturesOn(place), is_animal)) continue;
        return child.Option([&](Ref<Node> option) {
            // The limit allows about 8 degrees off the axis at any distance: 100 across and 10 up
            // gives 0.995 and fits, 100 and 20 gives 0.981 and does not.
            return glm::dot(glm::normalize(option->WorldPosition() - place->WorldPosition()), side) > 0.99f;
        });
    }
    throw Error("'{}' names an animal that cannot be seen", clue);
}

}  // namespace players
