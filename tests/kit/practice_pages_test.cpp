/*
 * Plays the posture, writing and star-flight scenes through a Player and checks what their nodes
 * hold afterwards; the phone's part is played by plain HTTP requests, with no browser. The writing
 * tests follow one loop: a pull tells the current sheet number, a push carries that number back
 * with a whole drawing, and the strokes are then counted among the children of "lines". The sheet
 * changes with the digit, so a test has to ask for it again after choosing another one.
 */
#include <nlohmann/json.hpp>

#include "engine/net/http.h"
#include "engine/net/http_listener.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/polyline.h"
#include "engine/ui/text.h"
#include "tests/players/scripts.h"

namespace {

using namespace players;

// Gives one point count per stroke, in child order, so {3, 2} is a stroke of three points followed
// by one of two, and an empty list is blank paper.
std::vector<size_t> Strokes(Player& child) {
    std::vector<size_t> lengths;
    for (const auto& line : child.Find("lines")->Children())
        lengths.push_back(line->Get<engine::Polyline>().points.size());
    return lengths;
}

// Leaves the scene, so it belongs at the end of a test. Only the second number of the location may
// change, and by one: from {4, 2} the app must arrive at {4, 3}.
void ExpectNextMovesOn(Player& child) {
    const std::vector<int> start = child.app.Location();
    child.Choose(child.Find("next"));
    child.app.AwaitScene();
    EXPECT_EQ(child.app.Location(), (std::vector{start[0], start[1] + 1}));
}

TEST(Posture, AThumbnailZoomsInSpeaksAndGetsTheFocusBack) {
    Player child("posture");
    ASSERT_TRUE(child.AwaitTurn());
    child.app.Step(0.1);
    child.Shot("1-thumbnails");
    child.Choose(child.Find("options/1"));
    ASSERT_TRUE(child.AwaitTurn());
    child.Shot("2-popup");
    EXPECT_EQ(child.app.Focus(), child.Find("close"));
    EXPECT_THAT(child.Heard(), ElementsAre(testing::StartsWith("眼睛离书本")));

    child.Choose(child.Find("close"));
    ASSERT_TRUE(child.AwaitTurn());
    // The focus has to return to the thumbnail that opened the popup, not merely to some
    // thumbnail.
    EXPECT_EQ(child.app.Focus(), child.Find("options/1"));
    ExpectNextMovesOn(child);
}

/// What the TV told the phone last: what to write, and its sheet.
std::pair<std::string, int> Sheet(Player& child) {
    // The body is a JSON array whose entries are strings that hold JSON themselves, hence the
    // second parse below. With nothing pushed, the result is an empty text and sheet 0.
    const nlohmann::json pushed = nlohmann::json::parse(child.phone.Request("pull").body);
    if (pushed.empty()) return {};
    const nlohmann::json told = nlohmann::json::parse(pushed.back().get<std::string>());
    return {told.at("writing"), told.at("sheet")};
}

TEST(Writing, ShowsThePhonesStrokesUntilAnotherDigitIsChosen) {
    Player child("writing");
    ASSERT_TRUE(child.AwaitTurn());
    child.app.Key("ok");
    ASSERT_TRUE(child.app.Node("MenuCanvas/playmode/QRCodePanel")->Showing());
    const engine::Text& steps = child.app.Node("MenuCanvas/playmode/QRCodePanel/steps")->Get<engine::Text>();
    EXPECT_THAT(steps.text, testing::HasSubstr("手机当写字板"));
    child.app.Step(0.5);
    child.Shot("2-pairing");
    EXPECT_THAT(child.phone.Request("").body, testing::HasSubstr("draw.js"));
    EXPECT_EQ(child.app.Focus(), child.Find("paper"));
    EXPECT_THAT(steps.text, testing::HasSubstr("出题")) << "the other games' pairing panel says what this one said";
    const auto [one, first] = Sheet(child);
    EXPECT_EQ(one, "1");

    const std::string on_first = fmt::format("push?sheet={}", first);
    child.phone.Request(on_first, "[[[0.15,0.7],[0,0],[-0.15,-0.7]],[[-0.8,-0.8],[-0.6,-0.8]]]");
    child.Shot("1-strokes");
    // Each of these carries the right sheet number, so only its content can get it turned down: no
    // JSON, a point with one coordinate, an object in place of a list. The two good strokes must
    // survive all three.
    for (const char* rubbish : {"not json", "[[[0,0],[1]]]", "{}"}) child.phone.Request(on_first, rubbish);
    EXPECT_THAT(Strokes(child), ElementsAre(3, 2));

    child.Choose(child.Find("labels/4"));
    ASSERT_TRUE(child.AwaitTurn());
    child.Shot("3-five");
    EXPECT_THAT(Strokes(child), ElementsAre());
    EXPECT_EQ(PictureOn(child.Find("model")), "digit5");
    const auto [five, second] = Sheet(child);
    EXPECT_EQ(five, "5");
    EXPECT_NE(second, first);

    child.phone.Request(on_first, "[[[0,0],[0.5,0.5]]]");
    EXPECT_THAT(Strokes(child), ElementsAre()) << "a stroke drawn for the last digit came back";
    child.phone.Request(fmt::format("push?sheet={}", second), "[[[0,0],[0.5,0.5],[0.5,0]]]");
    EXPECT_THAT(Strokes(child), ElementsAre(3));
    // Two points replace the three from before instead of joining them: a push is the whole
    // drawing, not an addition to it.
    child.phone.Request("push", "[[[0,0],[0.5,0.5]]]");
    EXPECT_THAT(Strokes(child), ElementsAre(2)) << "a page that knows no sheets draws on the one shown";
    ExpectNextMovesOn(child);
}

/// `strokes` strokes of `points` points each, all at x = `x`.
std::string Drawing(int strokes, int points, float x) {
    nlohmann::json drawing = nlohmann::json::array();
    for (int i = 0; i < strokes; ++i) {
        nlohmann::json stroke = nlohmann::json::array();
        // The y values alternate, so Drawing(1, 3, 0.25) gives one stroke through (0.25, -0.5),
        // (0.25, 0.5) and (0.25, -0.5). With no points, each stroke is an empty list.
        for (int point = 0; point < points; ++point) stroke.push_back({x, point % 2 ? 0.5 : -0.5});
        drawing.push_back(stroke);
    }
    return drawing.dump();
}

TEST(Writing, AFrameDrawsOnlyItsNewestDrawingAndNoMorePointsThanThePhoneKeeps) {
    Player child("writing");
    ASSERT_TRUE(child.AwaitTurn());
    const std::string url = *child.app.Phone() + fmt::format("push?sheet={}", Sheet(child).second);
    // Each case sends `drawings` drawings before a single frame, then expects `shown` strokes with
    // `points_shown` points in the first. The last four cases all end at 2000 points: 20 times
    // 100, 1000 times 2, 1500 strokes cut to 1000, and one stroke of 3000 points cut to 2000.
    const struct {
        int drawings, strokes, points;
        size_t shown, points_shown;
    } cases[] = {
        {4, 1000, 0, 0, 0},     // empty strokes, as a stranger might send
        {4, 1000, 1, 0, 0},     // dots without a line
        {3, 20, 100, 20, 100},  // the phone page's most
        {4, 1000, 2, 1000, 2},  // as many points, in the smallest strokes
        {2, 1500, 2, 1000, 2},  // more than the page keeps: its newest
        {1, 1, 3000, 1, 2000},
    };
    for (const auto& [drawings, strokes, points, shown, points_shown] : cases) {
        std::vector<engine::HttpRequest> sent;
        // One after the other, so that the last is the newest.
        for (int i = 0; i < drawings; ++i) {
            // The x value marks which drawing this is: of four, the newest lies at 0.75.
            sent.emplace_back(engine::HttpOptions{
                .url = url, .method = "POST", .body = Drawing(strokes, points, 0.25f * static_cast<float>(i))});
            // Only the network is polled here and no frame runs, so the requests pile up in the
            // listener and the one frame below meets them all at once.
            for (int wait = 0; wait < 10'000 && engine::HttpListener::Waiting() <= i; ++wait) engine::Http::Poll(0.001);
            ASSERT_EQ(engine::HttpListener::Waiting(), i + 1);
        }

        // Counting the nodes made, not just those left, shows that older drawings are never built:
        // three drawings of 20 strokes may cost 20 nodes, not 60.
        const uint64_t made = engine::Node::Made();
        child.app.Frames(1);
        EXPECT_EQ(engine::Node::Made() - made, shown) << strokes << " strokes of " << points;
        const std::vector<size_t> lengths = Strokes(child);
        ASSERT_EQ(lengths.size(), shown);
        if (!lengths.empty()) {
            EXPECT_EQ(lengths.front(), points_shown);
            EXPECT_FLOAT_EQ(child.Find("lines")->Children().front()->Get<engine::Polyline>().points.front().x,
                            0.25f * static_cast<float>(drawings - 1));
        }
        child.app.StepUntil([&] { return std::ranges::all_of(sent, &engine::HttpRequest::Done); }, 5);
        // Drawings that were passed over for a newer one are answered with 200 as well.
        for (engine::HttpRequest& request : sent) EXPECT_EQ(request.Status(), 200);
    }
}

TEST(StarFlight, TheLastStarSendsThemAllIntoTheBigOne) {
    Player developer("StarFlight");
    auto click = [&](const std::string& name) { developer.Find(name)->Get<engine::Button>().Click(); };
    click("light2");
    EXPECT_THAT(PicturesOn(developer.Find("stars")), Contains("star").Times(2));
    developer.Shot("1");
    click("light3");
    // Two looks at the same flight: after 0.4 all three stars are under way, and after 0.8 they
    // are gone and the big one shows.
    developer.app.Step(0.4);
    EXPECT_EQ(developer.Find("flying")->ChildCount(), 3);
    developer.app.Step(0.4);
    EXPECT_TRUE(Visible(developer.Find("big")) && developer.Find("flying")->ChildCount() == 0);
    click("five");
    EXPECT_EQ(CountOn(developer.Find("stars")), 5);
}

}  // namespace
