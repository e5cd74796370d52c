/*
 * Puts one unit's data and its earned stars on a menu card. The two are separate because the menu
 * fills the cards at once, while the stars come later and may be reloaded.
 */
#include "shell/menu/unit_card.h"

#include "framework/tools/resources.h"
#include "services/net/request_util.h"

namespace RootScene {

using namespace engine;

COMPONENT(UnitCard, Component) {
    FIELD(button);
    FIELD(portrait);
    FIELD(num);
    FIELD(title);
    FIELD(intro);
    FIELD(quality);
    FIELD(numbers);
    FIELD(tile);
    FIELD(tints);
    FIELD(quality_lit);
    FIELD(stars_lit);
}

void UnitCard::Fill(int index, const UnitInfo& unit) {
    Self()->name = fmt::format("M{}", index + 1);
    // The colours repeat: with three tints, index 4 takes tints[1]. The list must not be empty, as
    // it is the divisor.
    tile->color = tints[index % tints.size()];
    portrait->picture = OrvaneEngine::Tools::LoadResourceByPath<Picture>("common/unitPic/" + unit.unitPic + ".png");
    num->picture = index < std::ssize(numbers) ? numbers[index] : nullptr;
    title->Set(unit.unitName);
    intro->Set(std::string(RequestUtil::WithoutFirstCharacter(unit.unitIntro)));
    quality->Set(unit.quality);
}

void UnitCard::ShowStars(int count) {
    quality_lit->SetActive(count > 0);
    // A count of 2 lights the first two stars and turns off the others, so a lower count also
    // corrects an earlier one.
    for (int k = 0; k < std::ssize(stars_lit); ++k) stars_lit[k]->SetActive(k < count);
}

}  // namespace RootScene
