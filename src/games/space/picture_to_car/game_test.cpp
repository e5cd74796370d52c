/*
 * Tests the order in which questions come back, then plays the whole game twice from one
 * description, once by ear and once with a parent's phone. The description finds the right picture
 * by looking up the spoken question in the clue table, and after a tap checks that the question
 * fits the button.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_JuYuanTongXingZheng_1_0 {
namespace {

using namespace players;

// In the order of the phone's buttons.
const std::pair<std::string, std::string> kClues[] = {{"天上飞", "airplane"}, {"水上开", "sailboat"},
                                                      {"水果", "banana"},     {"蔬菜", "carrot"},
                                                      {"衣服", "t-shirt"},    {"动物", "dog"}};

const Game kGame = {
    .scene = "picture_to_car",
    .help = Help::EveryFourth,
    .right =
        [](Player& child) {
            const std::string question = child.LastHeard("哪一个");
            return child.Option([&](Ref<Node> option) {
                return std::ranges::any_of(kClues, [&](const auto& clue) {
                    return question.find(clue.first) != question.npos && PictureOn(option) == clue.second;
                });
            });
        },
    .after_tap =
        [](Player& child, const std::string& op) {
            // `op` is the button's number as text, counted from 0: "2" must bring a question with
            // 水果.
            EXPECT_THAT(child.LastHeard("哪一个"), testing::HasSubstr(kClues[std::stoi(op)].first));
        },
};

TEST(PictureToCar, AQuestionComesAgainOnlyAfterAllTheOthers) {
    std::vector order = {4, 0, 3, 1, 5, 2};
    // Taking the head leaves 0, 3, 1, 5, 2, 4. The 3 is then pulled out of the middle, and the
    // others keep their order.
    EXPECT_EQ(TakeQuest(order, std::nullopt), 4);
    EXPECT_EQ(TakeQuest(order, 3), 3);
    EXPECT_THAT(order, ElementsAre(0, 1, 5, 2, 4, 3));
}

TEST(PictureToCar, IsPlayedByListening) { PlayAlone(kGame); }

TEST(PictureToCar, AsksWhatTheParentChooses) { PlayWithPhone(kGame); }

}  // namespace
}  // namespace OTT_JuYuanTongXingZheng_1_0
