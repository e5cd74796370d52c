/*
 * Loads the course's units on first use, expands each into its ordered parts for the navigator,
 * and enters a unit by recording its names before jumping. Units() fills both tables in one pass,
 * so index n means the same unit in each. Current() keeps the names after the lesson is left.
 */
#include "shell/navigator/lesson_table.h"

#include <algorithm>

#include "engine/assets/bundle.h"
#include "engine/base/global.h"
#include "framework/tools/resources.h"
#include "shell/navigator/navigator.h"

namespace RootScene {

using Navigator::GameParam;

namespace {

constexpr char kTableFile[] = "Json/lessioninfo.json";

engine::Global<std::vector<UnitInfo>> units;
engine::Global<Lesson> current;

// A unit with two games gets seven parts: the video at index 0, the games at 1 and 2, then the
// four shared parts at 3 to 6.
std::vector<GameParam> PartsOf(const UnitInfo& info, int number) {
    std::vector<GameParam> parts = {{number, 1, "VideoPart"}};
    for (GameParam game : info.playingGames) {
        game.unit = number;
        game.section = 2;
        parts.push_back(std::move(game));
    }
    parts.insert(parts.end(), {{number, 3, "CommonGame"},
                               {number, 4, "CommonGameResult"},
                               {number, 5, "ExpandingPart"},
                               {number, 5, "NextEpisode"}});
    return parts;
}

}  // namespace

const std::vector<UnitInfo>& Units() {
    if (!units->empty()) return *units;
    const auto file = OrvaneEngine::Tools::LoadResourceByPath<engine::TextAsset>(kTableFile);
    if (!file) throw engine::Error("{} is missing: run scripts/build", kTableFile);
    *units = json::JsonMapper::ToObject<std::vector<UnitInfo>>(file->text);
    auto& table = Navigator::LessonInfo();
    for (const UnitInfo& unit : *units) table.push_back(PartsOf(unit, static_cast<int>(table.size()) + 1));
    return *units;
}

Lesson& Current() { return *current; }

void EnterUnit(int unit, int part) {
    // Units() is called first, so the lesson table exists before it is indexed, and a bad unit
    // stops the test before the index.
    if (unit < 0 || unit >= std::ssize(Units()) || part < 0 || part >= std::ssize(Navigator::LessonInfo()[unit])) {
        throw engine::Error("the course has no part {} in unit {} (both count from 0)", part, unit);
    }
    const UnitInfo& info = Units()[unit];
    current->unitName = info.unitName;
    current->unitID = info.unitID;
    current->unitPrefix = info.unitPic;
    Navigator::JumpTo({unit, part});
}

SceneKind KindOf(std::string_view scene) {
    // A scene in none of the lists counts as a game.
    if (std::ranges::count(LocalRootScenes, scene) || std::ranges::count(DeveloperPages, scene))
        return SceneKind::SELECTION;
    return std::ranges::count(CommonPartList, scene) ? SceneKind::COMMONPART : SceneKind::GAMEPART;
}

}  // namespace RootScene
