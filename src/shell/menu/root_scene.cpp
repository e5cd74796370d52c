/*
 * Builds the course menu and keeps it in step with the account. OnStart() makes one card per unit,
 * then opens the "selection" page and places the focus one step later. After that, changes of the
 * login arrive through SyncButtons(), which redoes the account button and the focus targets, and
 * SyncUnits(), which reloads the stars. Failed fetches are caught in the coroutines and logged, so
 * the menu stays usable without a network.
 */
#include "shell/menu/root_scene.h"

#include <array>
#include <map>

#include "framework/app_config.h"
#include "framework/tools/resources.h"
#include "services/cache_helper.h"
#include "services/communication_app_to_android.h"
#include "shell/overlay/menu_manager.h"

namespace RootScene {

using namespace engine;
using CacheHelper::Freshness;

COMPONENT(RootScene, Component) {
    FIELD(menu_buttons);
    FIELD(menuCursorEvents);
    FIELD(selectioncontent);
    FIELD(card);
    FIELD(_items_scroll);
    FIELD(stacker);
    FIELD(userid);
    METHOD(ShowAllUnit);
    METHOD(ShowAllUnitNameAndHideGray);
    METHOD(NaviBack);
    METHOD(ClickLoginFace);
    METHOD(ClickLogin);
    METHOD(TakePhoneLogin);
    METHOD(OpenIntroduction);
    METHOD(YongHuXieYi);
    METHOD(ShowTip);
    METHOD(RecordPress);
    METHOD(QuitAccount);
    METHOD(QuitGame);
    METHOD(ClickAiPlay);
}

namespace {

// By place in the menu row.
constexpr std::array<std::string_view, 5> menu_Aud_Name = {"PY_tongyong2", "PY_tongyong5", "PY_tongyong4",
                                                           "PY_tongyong6", "OTT_xinzeng02"};
// Before the first card and after the last.
constexpr float kStripMargin = 110;

}  // namespace

void RootScene::OnStart() {
    Log::Debug("start");
    MenuManager::Instance()->back = {this, [this] { NaviBack(); }};
    // The cards must exist before the two syncs: SyncButtons() adds them to the focus targets and
    // ShowStars() writes to them.
    InitSelectionContent();
    SyncButtons();
    SyncUnits();
    if (!CacheHelper::IsLoggedIn()) Run(FollowLogin());
    for (size_t i = 0; i < menuCursorEvents.size(); ++i) {
        // The clip name is looked up when the focus arrives, and at() throws for an entry beyond
        // the names in menu_Aud_Name.
        menuCursorEvents[i]->eventOnSelect.Add(this, [this, i] { Say(fmt::format("menu/{}", menu_Aud_Name.at(i))); });
    }

    stacker->NavigateTo("selection");
    // The navigation stays off until FocusLastUnit() has chosen a card. The host's unit is opened
    // by a later call, so that the focus is set first.
    Selection().SetEnabled(false);
    After(0, [this] { FocusLastUnit(); });
    if (AppConfig::Get().targetPlatform == TargetPlatform::Belvo) After(0, [this] { OpenUnitOfHost(); });
}

void RootScene::InitSelectionContent() {
    // Removed at once, so that the layout below measures the new cards alone.
    selectioncontent->DestroyChildrenNow();
    for (int i = 0; i < std::ssize(Units()); ++i) {
        const Ref<Node> node = card.Instantiate(selectioncontent);
        cards_.emplace_back(node->Get<UnitCard>());
        cards_[i]->Fill(i, Units()[i]);
        cards_[i]->button->on_click.Add(this, [this, i] { OpenUnit(i); });
        node->Get<input::CursorEvent>().eventOnSelect.Add(this, [this, i] { SelectCard(i); });
    }
    Layout& row = selectioncontent->Get<Layout>();
    row.Apply();
    // The margin counts on both sides: cards spanning 1000 make a strip of 1220.
    selectioncontent->size.x = row.Extent().x + 2 * kStripMargin;
}

void RootScene::SelectCard(int index) {
    _items_scroll->BringIntoView(index);
    // Clip names count from 01: index 0 speaks SX01 and index 9 speaks SX10.
    Say(fmt::format("unitAudio/SX{:02}", index + 1));
}

void RootScene::OpenUnit(int index) {
    EnterUnit(index);
    const std::string& id = Units()[index].unitID;
    CommunicationAppToAndroid::State().from_page = id;
    CommunicationAppToAndroid::RecordEvent("click_class",
                                           {{"class", id}, {"timer", CommunicationAppToAndroid::LocalTime()}});
}

void RootScene::FocusLastUnit() {
    // An empty location means that no unit was visited before, and the first card is taken. An
    // index without a card makes at() throw.
    const int index = Navigator::PrevLocation().empty() ? 0 : Navigator::PrevLocation()[0];
    Selection().SetEnabled(true);
    Selection().SetPos(cards_.at(index)->Self());
    SelectCard(index);
}

void RootScene::OpenUnitOfHost() {
    const int index = CommunicationAppToAndroid::GetUnit();
    // A unit outside the course is ignored. Going through the button's click runs the same path as
    // a press by the user, analytics included.
    if (index >= 0 && index < std::ssize(cards_)) cards_[index]->button->Click();
}

void RootScene::SyncButtons() {
    const bool signed_in = CacheHelper::IsLoggedIn();
    const int id = signed_in ? CacheHelper::GetCredential().account_id : -1;
    const Ref<Node> account = menu_buttons->Child(0);
    // Only positive IDs are displayed; both the -1 used without a login and an ID of 0 read as not
    // logged in.
    userid->Set(id > 0 ? std::to_string(id) : "未登录");
    account->Child(0)->SetActive(!signed_in);
    account->Child(1)->SetActive(signed_in);
    account->Child(1)->GetBelow<Text>().Set(userid->text);

    std::vector<Ref<Node>> targets = menu_buttons->Children();
    // With a login the account button stays visible but cannot take the focus.
    std::erase_if(targets, [&](Ref<Node> button) { return !button->Active() || (signed_in && button == account); });
    for (const auto& unit : cards_) targets.push_back(unit->Self());
    // exchange() stores the new list and returns the old one, so the navigation reloads only if
    // they differ. Several paths may sync after the same login, and the repeats then leave it
    // alone.
    if (std::exchange(Selection()._targets, targets) != targets) Selection().Reload();
}

namespace {

// Turns a failure into an empty result, so that a missing account record does not make the Zip()
// in ShowStars() fail and cost the cards their stars.
Task<std::optional<CacheHelper::AccountInfo>> AccountInfoIfAny() try {
    co_return co_await CacheHelper::GetAccountInfo(Freshness::FetchIfMissing);
} catch (const Error& error) {
    Log::Warning("no account record: {}", error.what());
    co_return std::nullopt;
}

}  // namespace

// A sick server costs the cards nothing: the stars that this TV has show then.
Task<> RootScene::ShowStars() try {
    const auto [account, record] =
        co_await Zip(AccountInfoIfAny(), CacheHelper::LoadDataOrLocal("stars", Freshness::FetchIfMissing));
    Log::Debug("stars: {}", record);
    using Stars = std::map<std::string, int>;
    Stars stars = json::JsonMapper::TryToObject<Stars>(record).value_or(Stars());
    // Keys are card indices from 0, written as text. A record of {"0": 3} gives the first card
    // three stars; operator[] yields 0 for cards that are not in it, and an unreadable record
    // counts as empty.
    for (size_t i = 0; i < cards_.size(); ++i) cards_[i]->ShowStars(stars[std::to_string(i)]);
} catch (const Error& error) {
    Log::Warning("cannot read the stars: {}", error.what());
}

Task<> RootScene::RefreshAccount() try {
    // Fetch comes first and may throw, in which case neither sync runs and the menu keeps what it
    // shows.
    co_await CacheHelper::GetAccountInfo(Freshness::Fetch);
    Log::Info("获取用户数据成功");
    SyncButtons();
    SyncUnits();
} catch (const Error&) {
    Log::Warning("网络不好，获取用户数据失败，稍后再试");
}

// The splash does not wait for the stored login, and a login page may be closed just as it succeeds.
Task<> RootScene::FollowLogin() {
    // Started by OnStart() only if there is no login yet, and it ends after the first one.
    co_await Until(CacheHelper::IsLoggedIn);
    SyncButtons();
    SyncUnits();
}

void RootScene::Say(const std::string& name) {
    stacker->Narrate(OrvaneEngine::Tools::LoadResourceByPath<Clip>("common/" + name + ".mp3"));
}

}  // namespace RootScene
