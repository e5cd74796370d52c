// The course menu's page "setting": the rest reminder's minutes, the cache, the version and the account.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/dropdown.h"
#include "shell/menu/root_scene.h"

namespace RootScene {

/// Its node also carries the page's NavigatorGroup and RowMajorNavi.
class SettingsPage : public engine::Component {
public:
    engine::Ref<RootScene> rootScene;
    /// 20, 40 or 60 minutes. Its node carries the RowMajorNavi of the open list.
    engine::Ref<engine::Dropdown> timelimit;
    /// The controls that show with a login, and without one.
    std::vector<engine::Ref<engine::Node>> setting_login_btn_list, setting_nologin_btn_list;
    engine::Ref<engine::Text> dangqianbanben_text;  // "current version"
    engine::Ref<engine::Text> mbyte_Cache_Text;
    engine::ClipPtr cleared_clip;

    void Open();
    void ClearCache();
    /// `value` is the index of the dropdown's entry.
    void SetTimeLimit(int value);
    /// The list has opened: it goes on the page stack, so that Back closes it first.
    void DropdownClick();
    /// The list has closed: it leaves the stack, unless Back has taken it off already.
    void Dropdownback();

private:
    void SyncSettings();
};

/// The cache's size as the page words it, from bytes.
std::string GetCacheSizeNum(int64_t size);

}  // namespace RootScene
