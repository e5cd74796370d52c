/*
 * Checks the drawn trains by their numbers and gaps, then plays the scene as a child would, by
 * counting along the visible cars. MarkedCar works out the answer from positions on the screen and
 * serves all the tests that play. The last two tests look at where the train stops and at a click
 * made too early.
 */
#include <cmath>
#include <set>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Yunsongqiqudan_1_0 {
namespace {

using namespace players;

/// Counts on from the cars that show to the place of the marker.
Ref<Node> MarkedCar(Player& child) {
    std::vector<Ref<Node>> cars = child.Find("cars")->Children();
    // Two of the five cars always show, which is just enough to find the direction and the
    // spacing.
    std::erase_if(cars, std::not_fn(Visible));
    const auto x = [](Ref<Node> node) { return node->WorldPosition().x; };
    // Numbers per unit of x, negative when the train counts down. With 7 at x 0 and 9 at x 200 it
    // is 0.01, so a marker at 100 is one car away and stands for 8. Rounding absorbs small errors
    // in the positions.
    const float slope = (NumberOn(cars[1]) - NumberOn(cars[0])) / (x(cars[1]) - x(cars[0]));
    const long cars_away = std::lround(slope * (x(child.Find("marker")) - x(cars[0])));
    return child.OptionShowing(NumberOn(cars[0]) + static_cast<int>(cars_away));
}

TEST(NumberTrains, EveryTrainCountsByOneAndLacksThreeCars) {
    std::set<int> up_from, down_from;
    ForManyDraws([&](Random& random) {
        const auto [numbers, gaps] = DrawTrain(random);
        const int first = numbers[0], step = numbers[1] > first ? 1 : -1;
        ASSERT_THAT(numbers, ElementsAre(first, first + step, first + 2 * step, first + 3 * step, first + 4 * step));
        ASSERT_TRUE(OffersOnce(gaps, gaps[0], 3, 0, 4));
        (step > 0 ? up_from : down_from).insert(first);
    });
    EXPECT_THAT(up_from, testing::ElementsAreArray(kit::Numbers(1, 35)));
    // A down train begins at its least number plus 4, so least numbers 2 to 10 give 6 to 14.
    EXPECT_THAT(down_from, ElementsAre(6, 8, 10, 12, 14));
}

TEST(NumberTrains, IsPlayedByCountingAlongTheTrain) { PlayAlone({.scene = "number_trains", .right = MarkedCar}); }

TEST(NumberTrains, EveryTrainStopsClearOfTheStation) {
    constexpr float kStationWall = 1620;  // the left end of the station's roof, in screen pixels
    Player child("number_trains");
    while (child.AwaitTurn()) {
        // Five seconds is also how long the drive in takes.
        child.app.Step(5);  // for a train that is still coming in
        for (const auto& slot : child.Find("gaps")->Children()) ASSERT_LE(ScreenRect(*slot).max.x, kStationWall);
        child.Choose(MarkedCar(child));
    }
}

TEST(NumberTrains, ASecondRightPickDoesNotCountWhileACarIsBeingCoupled) {
    Player child("number_trains");
    child.AwaitTurn();
    child.Choose(MarkedCar(child));
    // One second in, the marker has moved on to the next gap, but Couple is still in its closing
    // wait and the input is not yet open.
    child.app.Step(1);
    MarkedCar(child)->Get<engine::Button>().Click();
    child.AwaitTurn();
    // One of three buttons is used up; had the early click counted, only one would be left.
    EXPECT_EQ(child.Options().size(), 2);
}

}  // namespace
}  // namespace OTT_Yunsongqiqudan_1_0
