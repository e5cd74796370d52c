#include "engine/storage/prefs.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>

#include "engine/base/files.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/storage/database.h"
#include "engine/storage/paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class PrefsTest : public testing::Test {
protected:
    PrefsTest() { Restart(); }
    ~PrefsTest() override { ResetGlobals(); }

    void Restart() {
        ResetGlobals();
        Paths::Configure({.data = folder / "data"});
    }

    TempFolder folder;
};

TEST_F(PrefsTest, ChangesSurviveBeingKilled) {
    const auto change_and_die = [] {
        Prefs::SetInt("gone", 1);
        Prefs::DeleteKey("gone");
        Prefs::SetInt("unit", -3);
        Prefs::SetString("digits", "12");
        Prefs::SetString("name", "小\0猴"s);
        raise(SIGKILL);
    };
    EXPECT_EXIT(change_and_die(), testing::KilledBySignal(SIGKILL), "");

    EXPECT_FALSE(Prefs::HasKey("gone"));
    EXPECT_EQ(Prefs::GetInt("unit"), -3);
    EXPECT_EQ(Prefs::GetString("name"), "小\0猴"s);
    EXPECT_EQ(Prefs::GetInt("digits", 7), 7);
}

TEST_F(PrefsTest, ADamagedStoreIsSetAside) {
    WriteFile(folder / "data/prefs.db", std::string(4096, '?'));
    Prefs::SetInt("unit", 2);
    Restart();
    EXPECT_EQ(Prefs::GetInt("unit"), 2);
    EXPECT_EQ(ReadFile(folder / "data/prefs.db.damaged"), std::string(4096, '?'));
}

TEST_F(PrefsTest, WithoutAFolderValuesLastForTheRun) {
    WriteFile(folder / "data", "a file where the folder should be");
    const Log::Capture log;
    Prefs::SetInt("unit", 2);
    Prefs::Save();
    EXPECT_EQ(Prefs::GetInt("unit"), 2);
    EXPECT_EQ(log.Count("prefs.db"), 1);
}

TEST_F(PrefsTest, SecretsArePrivateAndLeaveNoTrace) {
    ProtectedStore::SetString("token", "sesame");
    Prefs::DeleteAll();
    Restart();
    EXPECT_EQ(ProtectedStore::GetString("token"), "sesame");

    ProtectedStore::DeleteKey("token");
    ProtectedStore::Save();
    for (const auto& file : fs::directory_iterator(folder / "data")) {
        EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << file;
        EXPECT_THAT(ReadFile(file.path()), testing::Not(testing::HasSubstr("sesame"))) << file;
    }
}

TEST(Database, AFailedTransactionLeavesNothing) {
    const TempFolder folder;
    Database database(folder / "test.db");
    database.Execute("CREATE TABLE units (number INTEGER UNIQUE)");
    const auto add_twice = [&] {
        for (int i = 0; i < 2; ++i) database.Run("INSERT INTO units VALUES (?)", {1});
    };
    EXPECT_THAT([&] { database.Transaction(add_twice); }, testing::ThrowsMessage<Error>(testing::HasSubstr("test.db")));
    EXPECT_EQ(database.Run("SELECT count(*) FROM units")[0].Int(0), 0);
}

}  // namespace
}  // namespace engine
