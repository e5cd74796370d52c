// What a game's test needs. It says how to read the game's question; the two scripts here do the playing.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "tests/players/player.h"

namespace players {

using engine::Random;
using testing::AllOf, testing::AnyOf, testing::Contains, testing::Each, testing::ElementsAre, testing::Ge, testing::Le,
    testing::Not, testing::UnorderedElementsAre;

/// Which wrong tries on one question bring the help.
enum class Help { FromFourthOn, EveryFourth, Never, NoWrongAnswers };

struct Game {
    std::string scene;
    Help help = Help::FromFourthOn;
    /// The control to confirm now. Asked at every turn, so a question may take several picks.
    std::function<Ref<Node>(Player&)> right;
    /// Gives one wrong answer, with all the picks that takes. By default it chooses an option other than the right one.
    std::function<void(Player&)> miss;
    /// The op that the parent taps. By default each of those offered in turn.
    std::function<std::string(Player&)> tap;
    /// Checks, at the child's next turn, that the game has done what that op asked.
    std::function<void(Player&, const std::string& op)> after_tap;
};

/// By remote: eight wrong tries with the help where it is due, ask-again if there is one, then right answers, star by
/// star, until the answer panel has shown and exactly the next part has come.
void PlayAlone(const Game& game);
/// With a phone: pairing, ops that were not offered, reloads, leaving and coming back, then right answers to the end.
void PlayWithPhone(const Game& game);
/// Enters play-together and loads the page on the phone.
void Pair(Player& child);

/// For `Game::right`: the option that shows the value of the sum written on that node.
std::function<Ref<Node>(Player&)> WorkOut(std::string node);

/// Runs a check of drawn questions ten thousand times, or until it fails.
void ForManyDraws(const std::function<void(Random&)>& check);
/// There are `count` different options from `least` to `most`, and the answer is one of them.
testing::AssertionResult OffersOnce(const std::vector<int>& options, int answer, size_t count, int least, int most);

}  // namespace players
