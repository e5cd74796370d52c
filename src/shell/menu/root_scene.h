// The course menu: a strip of unit cards, the buttons above it, and the ways to its sub-pages.
// Its scene is content/shell/menu/RootScene.scene.yaml.
#pragma once

#include <string>
#include <vector>

#include "input/navigation/dynamic_navi.h"
#include "shell/menu/unit_card.h"
#include "shell/pages/navigator_stacker.h"
#include "shell/pages/scroll_to_selection.h"

namespace RootScene {

class RootScene : public engine::Component {
public:
    /// Its first child is the account button, whose children are its face without a login and with one.
    engine::Ref<engine::Node> menu_buttons;
    /// Each says its name when the focus comes to it.
    std::vector<engine::Ref<input::CursorEvent>> menuCursorEvents;
    /// The strip, which gets a copy of `card` for every unit.
    engine::Ref<engine::Node> selectioncontent;
    engine::Template card;
    engine::Ref<ScrollToSelection> _items_scroll;
    engine::Ref<NavigatorStacker> stacker;
    engine::Ref<engine::Text> userid;

    // Following the account.

    void SyncButtons();
    /// Reads the stars again; the cards show them when they have come.
    void SyncUnits() { star_sync_ = Run(ShowStars()); }
    /// Fetches the account record, then does both.
    void ShowAllUnit() { Run(RefreshAccount()); }
    void ShowAllUnitNameAndHideGray() { ShowAllUnit(); }

    // What the scene's controls call (root_scene_pages.cpp).

    /// Closes the top page, or on the cards asks whether to leave.
    void NaviBack();
    /// Closes everything above the cards.
    void ClosePages();
    void ClickLoginFace();
    /// Opens the QR login; `from` is for analytics.
    void ClickLogin(const std::string& from);
    /// Makes the login of the phone-number panel the app's own.
    void TakePhoneLogin();
    void OpenIntroduction();
    void YongHuXieYi() { stacker->NavigateTo("用户协议"); }  // the user agreement
    void ShowTip(const std::string& text, engine::ClipPtr pangbai);
    /// Records a press of the menu button `label` as the analytics event `event`.
    void RecordPress(const std::string& label, const std::string& event);
    void QuitAccount();
    void QuitGame();
    void ClickAiPlay(const std::string& classid, int du);

protected:
    void OnStart() override;

private:
    void InitSelectionContent();
    void SelectCard(int index);
    void OpenUnit(int index);
    void FocusLastUnit();
    void OpenUnitOfHost();
    engine::Task<> ShowStars();
    engine::Task<> RefreshAccount();
    engine::Task<> FollowLogin();
    /// Speaks a clip of the common bundle.
    void Say(const std::string& name);
    input::DynamicNavi& Selection() const { return stacker->GetNavi<input::DynamicNavi>("selection"); }

    std::vector<engine::Ref<UnitCard>> cards_;
    engine::ScopedRoutine star_sync_;
};

}  // namespace RootScene
