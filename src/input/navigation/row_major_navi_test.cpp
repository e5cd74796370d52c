#include "input/navigation/row_major_navi.h"

#include "engine/ui/button.h"
#include "input/testing/hub_fixture.h"

namespace input {
namespace {

using namespace engine;

class RowMajorNaviTest : public HubTest {
protected:
    /// The grid as "ab/cd".
    static std::string Rows(RowMajorNavi& navi) {
        std::string rows;
        const int most = static_cast<int>(navi._targets.size());
        for (int row = 0; row < most; ++row) {
            for (int col = 0; col < most; ++col) {
                navi.SetPos(row, col);
                const std::string& name = navi.Focused()->name;
                if (rows.find(name) == std::string::npos) rows += (col == 0 && row > 0 ? "/" : "") + name;
            }
        }
        return rows;
    }
};

TEST_F(RowMajorNaviTest, FindsTheRows) {
    const struct {
        const char* what;
        std::vector<Vec2> places;
        int rows;
        const char* grid;
    } cases[] = {
        {"one line, sorted by x", {{200, 0}, {0, 0}, {400, 0}}, 0, "bac"},
        {"two lines, the upper first", {{0, 0}, {200, 0}, {0, 300}, {200, 300}}, 0, "cd/ab"},
        {"a few pixels are noise", {{0, 0}, {200, 4}, {400, -3}}, 0, "abc"},
        {"gaps of 300, 280, 12 and 0", {{0, 300}, {200, 0}, {0, -12}, {0, -292}, {200, -292}}, 0, "a/cb/de"},
        {"told one row", {{0, 300}, {200, 0}, {400, -300}}, 1, "abc"},
        {"told two rows: the widest gap", {{0, 300}, {200, 100}, {400, -300}}, 2, "ab/c"},
        {"told two rows of one line", {{200, 0}, {0, 0}, {400, 0}}, 2, "a/bc"},
        {"told more rows than targets", {{0, 0}, {0, 200}, {0, 400}}, 6, "c/b/a"},
    };
    for (const auto& [what, places, rows, grid] : cases) {
        const auto navi = Attach<RowMajorNavi>(Targets(places));
        navi->_auto_navi_rows = rows;
        navi->Reload();
        EXPECT_EQ(Rows(*navi), grid) << what;
    }
}

TEST_F(RowMajorNaviTest, AMissingTargetIsSkippedOrEndsAManualRow) {
    const auto t = Targets({{400, 0}, {200, 0}, {0, 0}, {600, 0}});
    const auto navi = Attach<RowMajorNavi>({nullptr, t[0], t[1], t[3], nullptr, t[2], nullptr});
    t[3]->DestroyNow();
    navi->Reload();
    EXPECT_EQ(Rows(*navi), "cba");

    navi->_auto_navi = false;
    navi->Reload();
    EXPECT_EQ(Rows(*navi), "ab/c");
}

TEST_F(RowMajorNaviTest, ArrowsWalkAndWrap) {
    // a b c
    //  d e
    // f g h
    const auto navi = Attach<RowMajorNavi>(
        Targets({{-300, 200}, {0, 200}, {300, 200}, {-150, 0}, {150, 0}, {-300, -200}, {0, -200}, {300, -200}}));
    EXPECT_EQ(Walk(">>>>>>>>"), "bcdefgha");
    EXPECT_EQ(Walk("<<<<<<<"), "hgfedcb");
    EXPECT_EQ(Walk("^v"), "gb");
    EXPECT_EQ(Walk("vvv"), "dfa") << "of two equally near, the left";
    navi->SetPos(0, 2);
    EXPECT_EQ(Walk("v"), "e");
}

TEST_F(RowMajorNaviTest, SurvivesAGridThatHasShrunkOrEmptied) {
    const auto targets = Targets({{0, 200}, {200, 200}, {0, 0}, {200, 0}, {400, 0}});
    const auto navi = Attach<RowMajorNavi>(targets);
    for (const std::string_view arrow : {"^", "v", "<", ">"}) {
        navi->_targets = targets;
        navi->Reload();
        navi->SetPos(9, 9);
        ASSERT_EQ(Focus(), "e");
        navi->_targets.resize(2);
        navi->Reload();
        EXPECT_EQ(Walk(arrow), "b") << arrow;
    }

    navi->_targets.clear();
    navi->Reload();
    navi->SetPos(targets[0]);
    EXPECT_EQ(Walk("^v<>"), "bbbb");
}

TEST_F(RowMajorNaviTest, AimsAtTheCursorPositionAsItWasAtTheRebuild) {
    const auto targets = Targets({{0, 0}, {110, 0}});
    Square("cursorposition", {-45, 0}, targets[1]);
    Square("cursorposition", {-45, -45}, targets[0]);
    const auto navi = Attach<RowMajorNavi>(targets);
    targets[1]->position.y = 300;

    navi->SetPos(targets[1]);
    EXPECT_THAT(hub->GetPos() - kScreenSize / 2.f, IsAt(65, 0));
    navi->SetPos(kScreenSize / 2.f + Vec2(-200, 0));
    EXPECT_THAT(hub->GetPos() - kScreenSize / 2.f, IsAt(-45, -45));
}

TEST_F(RowMajorNaviTest, TheArrowsLeaveOutADisabledTargetButAFocusedOneKeepsTheFocus) {
    const auto t = Targets({{0, 200}, {200, 200}, {400, 200}, {0, 0}, {250, 0}});
    const auto navi = Attach<RowMajorNavi>(t);
    t[1]->Get<Button>().interactable = false;
    EXPECT_EQ(Walk(">>>^"), "cdec") << "up from e goes to the nearest that can be reached";

    t[2]->Get<Button>().interactable = false;
    navi->Focus(t[2]);
    EXPECT_EQ(Focus(), "c") << "a game may rest a button against a double press";
    EXPECT_EQ(Walk("<<"), "ae");
    navi->SetPos(ScreenPosition(*t[1]));
    EXPECT_EQ(Focus(), "a");

    t[1]->Get<Button>().interactable = true;
    EXPECT_EQ(Walk(">"), "b");
}

}  // namespace
}  // namespace input
