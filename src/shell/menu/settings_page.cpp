/*
 * Fills and runs the settings page. SyncSettings() is the one place that copies state to the
 * controls, and it runs when the page opens and after the cache is cleared. The open dropdown
 * counts as a page of its own on the menu's stack, with its own grid, so DropdownClick() and
 * Dropdownback() have to keep the stack in step with the list.
 */
#include "shell/menu/settings_page.h"

#include <algorithm>
#include <cmath>

#include "framework/app_config.h"
#include "input/navigation/row_major_navi.h"
#include "services/cache_helper.h"
#include "services/communication_app_to_android.h"
#include "shell/overlay/watchers.h"

namespace RootScene {

using namespace engine;
using input::RowMajorNavi;

COMPONENT(SettingsPage, Component) {
    FIELD(rootScene);
    FIELD(timelimit);
    FIELD(setting_login_btn_list);
    FIELD(setting_nologin_btn_list);
    FIELD(dangqianbanben_text);
    FIELD(mbyte_Cache_Text);
    FIELD(cleared_clip);
    METHOD(Open);
    METHOD(ClearCache);
    METHOD(SetTimeLimit);
    METHOD(DropdownClick);
    METHOD(Dropdownback);
}

namespace {
// By the dropdown's entry.
constexpr int kRestMinutes[] = {20, 40, 60};
}  // namespace

// Whole kilobytes first, then megabytes to two places: 1300000 bytes are 1269 KB, or 1.239 MB,
// shown as 1.24. Less than 1024 bytes shows as 0.
std::string GetCacheSizeNum(int64_t size) {
    const int64_t kilobytes = size / 1024;
    return fmt::format("占用了{}MB空间", std::round(static_cast<double>(kilobytes) / 1024 * 100) / 100);
}

void SettingsPage::Open() {
    SyncSettings();
    // The node's name doubles as the page's name on the stack, so renaming one means renaming the
    // other.
    rootScene->stacker->NavigateTo(Self()->name);
}

void SettingsPage::SyncSettings() {
    dangqianbanben_text->Set(AppConfig::Get().Version);
    mbyte_Cache_Text->Set(GetCacheSizeNum(CacheHelper::AllCacheSize()));
    // Minutes that are not among the entries leave the dropdown as it was.
    if (const int* entry = std::ranges::find(kRestMinutes, RestReminder::tr()); entry != std::end(kRestMinutes)) {
        timelimit->value = static_cast<int>(entry - kRestMinutes);
    }

    const bool signed_in = CacheHelper::IsLoggedIn();
    const auto& shown = signed_in ? setting_login_btn_list : setting_nologin_btn_list;
    for (const auto& control : signed_in ? setting_nologin_btn_list : setting_login_btn_list) {
        // A control may be in both lists; it is then left showing rather than hidden and shown
        // again.
        if (!std::ranges::count(shown, control)) control->Hide();
    }
    for (const auto& control : shown) control->Show();
    RowMajorNavi& grid = Self()->Get<RowMajorNavi>();
    // The page's group and its grid get the same list, so that hidden controls cannot be reached
    // through either.
    grid._targets = Self()->Get<NavigatorGroup>().targets = shown;
    grid.Reload();
}

void SettingsPage::ClearCache() {
    CacheHelper::ClearCache(true);
    // The rest minutes, and the stars of a child without a login, have gone with it.
    SyncSettings();
    rootScene->SyncUnits();
    rootScene->ShowTip(cleared_clip->Words(), cleared_clip);
}

void SettingsPage::SetTimeLimit(int value) {
    // Entry 1 sets 40 minutes. An index out of range changes nothing, and the event below then
    // reports the minutes still in force.
    if (value >= 0 && value < std::ssize(kRestMinutes)) RestReminder::Set_tr(kRestMinutes[value]);
    Log::Debug("============设置时间=============");
    CommunicationAppToAndroid::RecordEvent("eyecare", {{"which_time", std::to_string(RestReminder::tr())}});
}

void SettingsPage::DropdownClick() {
    RowMajorNavi& grid = timelimit->Self()->Get<RowMajorNavi>();
    grid._targets = timelimit->Entries();
    grid.Reload();
    // The list opens with the focus on the current choice, which must be a valid index or at()
    // throws.
    grid.Focus(timelimit->Entries().at(timelimit->value));
    rootScene->stacker->Push({{this, [this] { timelimit->Close(); }}, grid});
}

void SettingsPage::Dropdownback() {
    // When Back closes the list, its entry is already gone from the stack; without this check the
    // settings page would be closed along with it.
    if (rootScene->stacker->Top() == timelimit->Self()) rootScene->stacker->NavigateBack();
}

}  // namespace RootScene
