// The course as data: its units and their parts, from "Json/lessioninfo.json".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "json/json_mapper.h"

namespace Navigator {

/// One part of a unit.
struct GameParam {
    int unit = 0;     // from 1
    int section = 0;  // 1 video, 2 games, 3 quiz, 4 review, 5 extension and preview
    std::string ID;   // its scene
    /// The intro dialog's texts, then the names of clips and a picture in the unit's bundle.
    std::string dialog, title, titleAudio, dialogAudio, errorAudio, answerAudio, answerPic;
    JSON_MEMBERS(unit, section, ID, dialog, title, titleAudio, dialogAudio, errorAudio, answerAudio, answerPic)
};

}  // namespace Navigator

namespace RootScene {

struct UnitInfo {
    /// `quality` is the card's label; `unitPic` names its picture and is the prefix of the unit's resources.
    std::string unitID, unitName, unitIntro, unitAudio, quality, unitPic;
    std::vector<Navigator::GameParam> playingGames;
    JSON_MEMBERS(unitID, unitName, unitIntro, unitAudio, quality, unitPic, playingGames)
};

/// The units in course order. The first call reads them and builds the navigator's lesson table.
const std::vector<UnitInfo>& Units();

/// What the shell and the kit know of the unit entered last and the part being played.
struct Lesson {
    std::string unitName, unitID, unitPrefix;
    /// The part's identifier for analytics; "" outside a part.
    std::string last_scene;
};
Lesson& Current();

/// Makes a unit the current one and jumps to one of its parts; both count from 0.
void EnterUnit(int unit, int part = 0);

enum class SceneKind { NONE, GAMEPART, SELECTION, COMMONPART };
/// The scenes outside any lesson, and those that every unit shares. All are built in.
inline constexpr std::string_view LocalRootScenes[] = {"Login", "Logo", "RootScene"};
inline constexpr std::string_view CommonPartList[] = {"VideoPart", "CommonGame", "CommonGameResult", "ExpandingPart",
                                                      "NextEpisode"};
/// The developer's pages count as outside any lesson too, and so get no intro dialog.
inline constexpr std::string_view DeveloperPages[] = {"SceneLauncher", "SceneManager2", "BundleTest", "JsonTest",
                                                      "TestCard",      "StarFlight",    "Widgets",    "DragWidgets",
                                                      "TempEventTest", "INIT"};
SceneKind KindOf(std::string_view scene);

}  // namespace RootScene
