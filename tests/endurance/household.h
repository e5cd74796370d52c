// A TV that has been in use: it may hold an account, and the tests ask what has become of its stars.
#pragma once

#include <ctime>
#include <map>

#include "engine/storage/prefs.h"
#include "json/json_mapper.h"
#include "kit/quiz/answer_record.h"
#include "server/store.h"
#include "services/cache_helper.h"
#include "tests/menu/menu_fixture.h"

class HouseholdTest : public MenuTest {
protected:
    /// By unit, from "0".
    using Stars = std::map<std::string, int>;

    /// Unit 5 begins with its video and this game.
    static constexpr int kUnit = 4, kGame = 1;
    static constexpr char kGameScene[] = "picture_sums", kFailPanel[] = "下载失败了";

    /// Gives the running app an account of the server with that data folder.
    void SignIn(const std::string& server_data) {
        littlesums::server::Store store(server_data);
        const auto login = store.LogIn(store.AccountOf("the family", "", std::time(nullptr)), std::time(nullptr));
        CacheHelper::SaveCredential(static_cast<int>(login.account_id), login.token, login.session_token);
    }

    /// As the end of a quiz does, in the unit that is open. Runs until they are saved, or that has failed.
    void WinStars(int count) {
        const std::string before = engine::Prefs::GetString("key_data:stars");
        const int failures = log.Count("the stars wait on this device");
        kit::SaveBestStars(count);
        app->StepUntil([&] {
            return engine::Prefs::GetString("key_data:stars") != before ||
                   log.Count("the stars wait on this device") > failures;
        });
    }

    /// The account's when it is signed in, else the TV's own.
    Stars StoredStars() {
        std::string record;
        const engine::ScopedRoutine loading = engine::AppOwner().Run([&]() -> engine::Task<> {
            record = co_await CacheHelper::LoadData("stars", CacheHelper::Freshness::Fetch);
        });
        app->StepUntil([&] { return !loading.Running(); });
        return json::JsonMapper::TryToObject<Stars>(record).value_or(Stars());
    }
};
