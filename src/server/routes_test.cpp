// The rules of the routes, without sockets and on a clock that the test moves.
#include "server/routes.h"

#include <gmock/gmock.h>

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/base/log.h"
#include "engine/storage/database.h"
#include "server/testing/scan_qr.h"

namespace littlesums::server {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::ReadFile;
using engine::WriteFile;
using nlohmann::json;
using testing::HasSubstr;

constexpr char kPhone[] = "13800000000";

// Each test gets a fresh folder and so an empty store. Requests go straight to `Routes`, and time
// stands still until a test moves `now`.
class RoutesTest : public testing::Test {
protected:
    Reply PostText(const std::string& path, const std::string& body) {
        return routes.Answer({.post = true, .path = path, .body = body, .origin = "http://tv", .time = now});
    }
    Reply Post(const std::string& path, const json& body) { return PostText(path, body.dump()); }
    Reply Get(const std::string& path) { return routes.Answer({.path = path, .origin = "http://tv", .time = now}); }
    // A reply that is no JSON, such as an empty body, makes the parser throw and fails the test
    // there.
    json Ask(const std::string& path, const json& body) { return json::parse(Post(path, body).body); }

    /// The reply for the TV, and the path of the link in its picture as "page".
    json StartQr() {
        json code = Ask("/ott/v1/get_wxpublic_code", json::object());
        // The proxy takes the picture's address from the "url" member of the code itself. The
        // scanned link starts with the phone origin given to `routes` below, and cutting those 10
        // characters leaves a path that `Get` and `Confirm` can use.
        code["page"] = ScanQr(Post("/ott/v1/proxy", code).body).substr(std::strlen("http://lan"));
        return code;
    }
    // This is the press of the button: a POST to the page's path through `AnswerPhone`, while a
    // GET of the same path shows the page. Empty cookies stand for a phone that the server has not
    // met.
    Reply Confirm(const json& code, const std::string& cookies = "") {
        return routes.AnswerPhone({.post = true, .path = code["page"], .cookies = cookies, .time = now});
    }
    Reply Poll(const json& code) { return Post("/ott/v1/get_wxpublic_code_result", code); }

    Status AskForCode(const std::string& phone) {
        return Post("/auth/demo1/send_verify_code", {{"phone", phone}, {"is_voice", false}}).status;
    }
    // A line of the outbox reads "number code". With an 11-digit number at position 0 the code
    // starts at 0 + 11 + 1 = 12 and is 6 characters long. The first line with the number is the
    // one taken.
    std::string SendCode(const std::string& phone) {
        EXPECT_EQ(AskForCode(phone), kAccepted);
        const std::string outbox = ReadFile(folder / "data/outbox.txt");
        return outbox.substr(outbox.find(phone) + phone.size() + 1, 6);
    }
    Reply TryCode(const std::string& phone, const std::string& code) {
        return Post("/auth/demo1/login", {{"phone", phone}, {"verify_code", code}});
    }
    // The login reply has one character ahead of its JSON, which `substr(1)` drops.
    json LogIn(const std::string& phone) { return json::parse(TryCode(phone, SendCode(phone)).body.substr(1)); }

    // One body serves both setting and getting. The app tag and key are fixed, so two accounts
    // that use it differ in their session token alone.
    static json Stars(const json& login, const std::string& data = "") {
        return {{"session_token", login["session_token"]}, {"app_tag", "KAT1"}, {"key", "stars"}, {"data", data}};
    }

    // The order of these three matters. `routes` is built from the folder and reads `now` through
    // its clock, so it must be built after both and destroyed before both. `now` is atomic because
    // the clock may be read from another thread while a test moves it.
    engine::TempFolder folder;
    std::atomic<int64_t> now = 1'800'000'000;
    Routes routes{{.data_folder = folder / "data", .content_folder = folder / "content"},
                  [](const Request&) { return "http://lan"; },
                  [this] { return now.load(); }};
};

TEST_F(RoutesTest, ALinkIsConfirmedByItsButtonOnceAndCollectedOnce) {
    const json code = StartQr();
    EXPECT_THAT(Get(code["page"]).body, HasSubstr("确认登录"));
    EXPECT_EQ(Poll(code).status, kAccepted);

    // The cookie marks the phone that confirmed. Without it the same link is gone, and with it a
    // second tap still gets the success page, even after the TV has collected the login.
    const std::string cookie = Confirm(code).headers.at("Set-Cookie");
    EXPECT_EQ(Confirm(code).status, kGone) << "another phone";
    EXPECT_EQ(Poll(code).status, kOk);
    EXPECT_THAT(Confirm(code, cookie).body, HasSubstr("登录成功")) << "a second tap";
    EXPECT_EQ(Poll(code).status, kUnauthorized);
}

TEST_F(RoutesTest, ALinkLastsFiveMinutes) {
    const json in_time = StartQr(), late = StartQr();
    // Confirming works at 299 seconds and no longer at 300. The login confirmed in time can still
    // be collected at 300, when the unconfirmed one is refused.
    now += 299;
    EXPECT_EQ(Confirm(in_time).status, kOk);
    now += 1;
    EXPECT_EQ(Confirm(late).status, kGone);
    EXPECT_EQ(Poll(late).status, kUnauthorized);
    EXPECT_EQ(Poll(in_time).status, kOk);
}

TEST_F(RoutesTest, EachPhoneKeepsItsOwnAccount) {
    const auto account = [&](std::string& cookie) {
        const json code = StartQr();
        // A browser sends its cookies in one header, so the server must find its own behind a
        // foreign one. On a phone's first visit `cookie` is still empty, and the reply fills it
        // for the next.
        cookie = Confirm(code, "other=1; " + cookie).headers.at("Set-Cookie");
        return json::parse(Poll(code).body).at("account_id").get<int>();
    };
    std::string mother, neighbour;
    const int first = account(mother);
    EXPECT_GT(first, 0);
    EXPECT_NE(account(neighbour), first);
    // The second visit brings the mother's cookie back and gets her account again, though the QR
    // code is a new one.
    EXPECT_EQ(account(mother), first);
}

TEST_F(RoutesTest, TheProxyGivesOnlyThePicturesOfThisServer) {
    const std::string path = StartQr()["url"].get<std::string>().substr(std::strlen("http://tv"));
    EXPECT_THAT(ScanQr(Get(path).body), HasSubstr("http://lan/confirm/"));
    // The first address has the path of a real picture on another host, so matching the path alone
    // would not be enough.
    for (const std::string& url : {"http://elsewhere" + path, std::string("file:///etc/passwd")}) {
        EXPECT_EQ(Post("/ott/v1/proxy", {{"url", url}}).status, kNotFound) << url;
    }
}

TEST_F(RoutesTest, APhoneCodeIsPrivateAndWorksOnce) {
    const std::string code = SendCode(kPhone);
    EXPECT_EQ(fs::status(folder / "data/outbox.txt").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // A try with another number is refused and does not use the code up: the right number still
    // gets in on the next line.
    EXPECT_EQ(TryCode("13900000000", code).status, kUnauthorized);
    const json login = json::parse(TryCode(kPhone, code).body.substr(1));
    // The clock stands at 1,800,000,000, which is 2027-01-15T08:00:00Z, and 90 days later is 15
    // April at the same hour.
    EXPECT_EQ(login.at("expiration"), "2027-04-15T08:00:00Z");
    EXPECT_EQ(TryCode(kPhone, code).status, kUnauthorized);
    EXPECT_EQ(LogIn(kPhone)["account_id"], login["account_id"]);
}

TEST_F(RoutesTest, AReaderOfTheOutboxSeesEveryCodeWhileOthersAreAsked) {
    // This code is sent first and the clock does not move, so its line must be in the outbox at
    // each read below, however often the file is written anew.
    const std::string family = SendCode(kPhone);
    std::atomic<bool> asking = true;
    int reads = 0, lacking = 0;
    // The reader thread just counts, and the test judges the counts after `join`, so plain
    // integers are enough.
    std::thread reader([&] {
        while (asking) {
            ++reads;
            try {
                lacking += ReadFile(folder / "data/outbox.txt").find(fmt::format("{} {}\n", kPhone, family)) ==
                           std::string::npos;
            } catch (const engine::Error&) {
                ++lacking;  // It shrank while it was read.
            }
        }
    });
    // The 600 requests go to 14 numbers, 13900000000 to 13900000013, about 43 each. Their statuses
    // are ignored, since some may be refused as too many.
    for (int i = 0; i < 600; ++i) AskForCode(fmt::format("1390000{:04}", i % 14));
    // The flag must fall before `join`, or the reader would never leave its loop.
    asking = false;
    reader.join();
    EXPECT_EQ(lacking, 0) << "of " << reads << " reads";
    EXPECT_EQ(fs::status(folder / "data/outbox.txt").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Lists whatever in the data folder has a name that starts with "outbox", so a temporary file
    // left beside the real one would show.
    const auto beside_the_outbox = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder / "data")) {
            if (entry.path().filename().string().starts_with("outbox")) names.push_back(entry.path().filename());
        }
        return names;
    };
    EXPECT_THAT(beside_the_outbox(), testing::ElementsAre("outbox.txt"));

    // An outbox that cannot be replaced leaves nothing half written beside it.
    fs::remove(folder / "data/outbox.txt");
    fs::create_directory(folder / "data/outbox.txt");
    // A folder with something in it can be neither replaced by renaming a file over it nor removed
    // by a plain delete, so writing the outbox must fail.
    fs::create_directory(folder / "data/outbox.txt/held");
    // The number has not been asked for before, so no quota can refuse it ahead of the failed
    // write.
    EXPECT_EQ(AskForCode("13700000000"), kServerError);
    EXPECT_THAT(beside_the_outbox(), testing::ElementsAre("outbox.txt"));
}

TEST_F(RoutesTest, APhoneCodeLastsFiveTriesAndFiveMinutes) {
    // Asks for the code again before each wrong try. This shows that a repeated request neither
    // replaces the first code nor gives back the tries already spent.
    const auto after_wrong_tries = [&](int tries) {
        const std::string code = SendCode(kPhone);
        for (int i = 0; i < tries; ++i) {
            SendCode(kPhone);
            TryCode(kPhone, "wrong");
        }
        return TryCode(kPhone, code).status;
    };
    // After four wrong tries the right code is the fifth and still works. After five it comes too
    // late.
    EXPECT_EQ(after_wrong_tries(4), kOk);
    EXPECT_EQ(after_wrong_tries(5), kUnauthorized);
    // The eleven requests before this one were accepted (1 + 4, then 1 + 5). This one comes while
    // the second code has spent its tries, and 300 seconds later a request is accepted again.
    EXPECT_EQ(AskForCode(kPhone), kTooManyRequests);

    now += 300;
    const std::string code = SendCode(kPhone);
    now += 300;
    EXPECT_EQ(TryCode(kPhone, code).status, kUnauthorized);
}

TEST_F(RoutesTest, TheOutboxDropsACodeWithinASecondOfItsExpiryUnasked) {
    const std::string first = SendCode(kPhone);
    // The two codes are 100 seconds apart, so at second 300 the first has run out and the second
    // has 200 seconds left.
    now += 100;
    const std::string second = SendCode("13900000000");
    // Moves the test's clock, then rereads the file for up to 1.5 seconds of real time until the
    // first number is gone. No request is sent meanwhile, so the removal has to happen by itself.
    const auto outbox_after = [&](int64_t seconds) {
        now += seconds;
        // The clock has moved at once, and a second passes before the list is looked at again.
        const auto start = std::chrono::steady_clock::now();
        std::string outbox = ReadFile(folder / "data/outbox.txt");
        while (outbox.find(kPhone) != outbox.npos && std::chrono::steady_clock::now() - start < 1500ms) {
            std::this_thread::sleep_for(10ms);
            outbox = ReadFile(folder / "data/outbox.txt");
        }
        return outbox;
    };
    // At second 299 both lines must outlast the whole wait, which shows that nothing is dropped
    // early.
    EXPECT_EQ(outbox_after(199), fmt::format("{} {}\n13900000000 {}\n", kPhone, first, second));
    EXPECT_EQ(outbox_after(1), fmt::format("13900000000 {}\n", second));
    EXPECT_EQ(TryCode(kPhone, first).status, kUnauthorized);
}

TEST_F(RoutesTest, AnAccountReachesOnlyItsOwnData) {
    const json ours = LogIn(kPhone), theirs = LogIn("13900000000");
    // The second value takes the place of the first under the same key, so the next line reads
    // back the newer one.
    for (const char* stars : {"old", "三颗星"}) EXPECT_EQ(Post("/ott/v1/set_key_data", Stars(ours, stars)).status, kOk);
    EXPECT_EQ(Post("/ott/v1/get_key_data", Stars(ours)).body, "三颗星");
    EXPECT_EQ(Post("/ott/v1/get_key_data", Stars(theirs)).status, kNoContent);
    EXPECT_EQ(Ask("/ott/v1/get_account_info", theirs)["account_id"], theirs["account_id"]);

    // A token counts only together with its own account number.
    EXPECT_EQ(Post("/ott/v1/login", {{"account_id", ours["account_id"]}, {"token", theirs["token"]}}).status,
              kUnauthorized);
    // The lasting token is no session token: it has to be exchanged at "/ott/v1/login" first.
    for (const char* path : {"/ott/v1/get_account_info", "/ott/v1/get_key_data", "/ott/v1/set_key_data"}) {
        EXPECT_EQ(Post(path, Stars({{"session_token", ours["token"]}})).status, kUnauthorized) << path;
    }
}

TEST_F(RoutesTest, ASessionExpiresAndTheTokenRenewsIt) {
    const json login = LogIn(kPhone);
    // Ninety days is the lifetime that a login reports as its expiration. At that very second the
    // session is refused, while the token still opens a new one.
    now += 90 * 24 * 3600;
    EXPECT_EQ(Post("/ott/v1/get_account_info", login).status, kUnauthorized);
    // With the account number as text, as the old login scene sends it.
    const json again = Ask("/ott/v1/login", {{"token", login["token"]}, {"account_id", login["account_id"].dump()}});
    EXPECT_EQ(Post("/ott/v1/get_account_info", again).status, kOk);
}

TEST_F(RoutesTest, NoSecretIsStoredOrLogged) {
    // The capture starts before the login, so that lines logged on the way are searched too.
    const engine::Log::Capture log;
    const json login = LogIn(kPhone);
    std::string stored;
    // The outbox lies in this folder as well, so the number must also be gone from there once its
    // code has been used.
    for (const auto& file : fs::directory_iterator(folder / "data")) stored += ReadFile(file.path());
    for (const std::string secret : {login["token"], login["session_token"], json(kPhone)}) {
        EXPECT_EQ(stored.find(secret), stored.npos);
        EXPECT_FALSE(log.Has(secret));
    }
}

TEST_F(RoutesTest, AValueThatCannotBeStoredIsNotReportedAsSaved) {
    // A folder in the database's place keeps it from being opened. `routes` already exists at this
    // point, so the test relies on the database being opened no sooner than a request needs it.
    fs::create_directories(folder / "data/server.db");
    // The session token is made up, yet the answer is a server error and not a refusal: without
    // the database nobody can tell whether a session is valid.
    EXPECT_EQ(Post("/ott/v1/set_key_data", Stars({{"session_token", "any"}})).status, kServerError);
}

TEST_F(RoutesTest, BadBodiesAreRefused) {
    // Brackets nested 100,000 deep would exhaust the stack of code that recurses once per level.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    const std::string bundle = R"({"device_id":"d","device_info":"","app_info":"a","traces":)";
    // A fraction is refused as an account number, not rounded, and an overlong token has a status
    // of its own. A line break inside a phone number would split its line in the outbox.
    const std::tuple<const char*, std::string, Status> cases[] = {
        {"/ott/v1/login", "", kBadRequest},
        {"/ott/v1/login", "[]", kBadRequest},
        {"/ott/v1/login", R"({"account_id":1,"token":null})", kBadRequest},
        {"/ott/v1/login", R"({"account_id":1.5,"token":"t"})", kBadRequest},
        {"/ott/v1/login", R"({"account_id":1,"token":")" + std::string(2000, 't') + "\"}", kTooLarge},
        {"/auth/demo1/send_verify_code", R"({"phone":"1380000\n0000"})", kBadRequest},
        {"/tracer/v1/upload2_h", bundle + "[1]}", kBadRequest},
        {"/tracer/v1/upload2_h", bundle + R"([{"msg":)" + deep + "}]}", kBadRequest},
        {"/ott/v1/unknown", "{}", kNotFound},
    };
    // The message shows 80 characters at most, as one of the bodies is over 200,000 long.
    for (const auto& [path, body, status] : cases) EXPECT_EQ(PostText(path, body).status, status) << body.substr(0, 80);
}

TEST_F(RoutesTest, TracesAreKept) {
    const json bundle = {
        {"device_id", "tv"}, {"device_info", ""}, {"app_info", "KAT1"}, {"traces", {{{"tags", "page_login"}}}}};
    EXPECT_EQ(Post("/tracer/v1/upload2_h", bundle).status, kOk);
    std::string stored;
    for (const auto& file : fs::directory_iterator(folder / "data")) stored += ReadFile(file.path());
    // A record is kept as compact JSON text, so it can be found by its exact characters.
    EXPECT_NE(stored.find(R"({"tags":"page_login"})"), stored.npos);
}

TEST_F(RoutesTest, AnAccountHoldsAtMostItsKeysAndBytes) {
    const json login = LogIn(kPhone);
    const auto set = [&](const std::string& key, size_t bytes) {
        json value = Stars(login, std::string(bytes, '3'));
        value["key"] = key;
        return Post("/ott/v1/set_key_data", value).status;
    };
    const auto stored = [&](const std::string& key) {
        json value = Stars(login);
        value["key"] = key;
        return Post("/ott/v1/get_key_data", value).body.size();
    };
    // Four values of 250,000 bytes make 1,000,000. Growing "d" to 260,000 gives 1,010,000, which
    // still fits, and a further 100,000 for "e" would give 1,110,000, which does not.
    for (const char* key : {"a", "b", "c", "d"}) EXPECT_EQ(set(key, 250'000), kOk) << key;
    EXPECT_EQ(set("d", 260'000), kOk) << "in place of the old value, not beside it";
    const engine::Log::Capture log;
    EXPECT_EQ(set("e", 100'000), kTooLarge);
    EXPECT_TRUE(log.Has("refused \"e\""));
    // A refused value leaves nothing behind: the key reads as if it had never been set.
    EXPECT_EQ(stored("e"), 0);
    // Shrinking "a" to 10 bytes brings the total down to 760,010, so the same 100,000 bytes for
    // "e" now fit.
    EXPECT_EQ(set("a", 10), kOk);
    EXPECT_EQ(set("e", 100'000), kOk);
    EXPECT_EQ(stored("e"), 100'000);

    // Five keys, "a" to "e", are already held. Counting from 5 fills the account to exactly
    // `kMaxAccountKeys`, so the next new key is refused while an old one can still be overwritten.
    for (int key = 5; key < Store::kMaxAccountKeys; ++key) EXPECT_EQ(set(std::to_string(key), 1), kOk);
    EXPECT_EQ(set("one too many", 1), kTooLarge);
    EXPECT_EQ(set("a", 1), kOk) << "a value in place of one";
}

TEST_F(RoutesTest, TracesAndDevicesStayWithinTheirBudget) {
    // Three records of 1.2 MB and 250 kB of device information make about 3.85 MB. Each record
    // starts with its bundle and record number, such as "0-2", by which the queries below find it.
    const auto bundle = [](int number) {
        const std::string filler(1'200'000, 'x');
        json traces = json::array();
        for (int record = 0; record < 3; ++record)
            traces.push_back({{"msg", fmt::format("{}-{} {}", number, record, filler)}});
        return json{{"device_id", fmt::format("tv{}", number)},
                    {"device_info", std::string(250'000, 'i')},
                    {"app_info", "KAT1"},
                    {"traces", traces}};
    };
    constexpr int kBundles = 70;  // 270 MB
    for (int number = 0; number < kBundles; ++number) {
        // An assertion stops the test at the first failure instead of sending the rest of the
        // large bundles.
        ASSERT_EQ(Post("/tracer/v1/upload2_h", bundle(number)).status, kOk);
        uintmax_t size = 0;
        // The files of the data folder are added up after each upload, so the limit of 256 MiB, or
        // 268,435,456 bytes, has to hold at each step and not just at the end.
        for (const auto& file : fs::directory_iterator(folder / "data")) size += file.file_size();
        ASSERT_LE(size, 256u << 20) << number;
    }
    engine::Database database(folder / "data/server.db");
    const auto count = [&](const std::string& table, const std::string& match) {
        return database.Run(fmt::format("SELECT COUNT(*) FROM {} WHERE {}", table, match)).front().Int(0);
    };
    // The quote before the number and the dash after it keep the pattern to bundle 0, so that
    // "10-" does not match.
    EXPECT_EQ(count("traces", "record LIKE '{\"msg\":\"0-%'"), 0) << "the oldest made way";
    EXPECT_EQ(count("traces", fmt::format("record LIKE '{{\"msg\":\"{}-%'", kBundles - 1)), 3);
    // Devices make way as well as traces: the first TV's entry is gone and the last one's is
    // there.
    EXPECT_EQ(count("devices", "id = 'tv0'"), 0);
    EXPECT_EQ(count("devices", fmt::format("id = 'tv{}'", kBundles - 1)), 1);
}

TEST_F(RoutesTest, ABundleOfManyTinyRecordsIsQuickAndKeepsItsNewest) {
    json traces = json::array();
    for (int record = 0; record < 50'000; ++record) traces.push_back({{"n", record}});
    const json bundle = {{"device_id", std::string(1000, 'd')},
                         {"device_info", ""},
                         {"app_info", std::string(1000, 'a')},
                         {"traces", traces}};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Post("/tracer/v1/upload2_h", bundle).status, kOk);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

    // Each record would take 2 kB with its device and app: the oldest made way within the upload.
    engine::Database database(folder / "data/server.db");
    // Compares the whole text of a record, `{"n":0}` for 0, so that no longer number can match.
    const auto has = [&](int record) {
        return !database.Run("SELECT 1 FROM traces WHERE record = ?", {fmt::format(R"({{"n":{}}})", record)}).empty();
    };
    // A later place in the array counts as newer, so the last record stays and the first is
    // dropped.
    EXPECT_TRUE(has(49'999));
    EXPECT_FALSE(has(0));
    // All 50,000 records at 2 kB each would come to about 100 MB, so a file under 20 MiB shows
    // that the dropped ones did not swell it either.
    EXPECT_LT(fs::file_size(folder / "data/server.db"), 20u << 20);
}

TEST_F(RoutesTest, ARecordFollowsItsFile) {
    const std::string file = folder / "content/ott/v2/a b.ab";
    WriteFile(file, "abc");
    // The record gives the address with its space as "%20", the MD5 of the bytes "abc" and their
    // count.
    const json record = {
        {"url", "http://tv/content/ott/v2/a%20b.ab"}, {"md5", "900150983cd24fb0d6963f7d28e17f72"}, {"size", 3}};
    EXPECT_EQ(Ask("/ott/v2/get_asset_info2", {{"asset_path", "ott/v2/a b.ab"}}), record);
    // The developer downloader's address may be any that ends in the asset path, the record's own too.
    for (const std::string& address : {std::string("http://localhost:2015/ott/v2/a b.ab"),
                                       std::string("http://dev/x/ott/v2/a%20b.ab"), record["url"].get<std::string>()}) {
        EXPECT_EQ(Ask("/ott/v1/get_asset_info", {{"asset_path", address}}), record) << address;
    }
    // The first has a folder too many before the file's name, the second lacks the folders, and
    // the third has no path at all.
    for (const char* address : {"http://dev/ott/v2/x/a%20b.ab", "http://dev/a%20b.ab", "http://dev"}) {
        EXPECT_EQ(Post("/ott/v1/get_asset_info", {{"asset_path", address}}).status, kNotFound) << address;
    }

    WriteFile(file, "xyz");
    // The new content is as long as the old, so the size does not give the change away. Two writes
    // in quick succession can also carry the same time, so the time is set a second ahead, after
    // the write.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
    EXPECT_EQ(Ask("/ott/v2/get_asset_info2", {{"asset_path", "ott/v2/a b.ab"}})["md5"],
              "d16fb36f0911f878998c136191af705e");
}

TEST_F(RoutesTest, NoPathLeavesTheOfferedContent) {
    // These files really exist, so a "not found" for one of them comes from the rule about what is
    // offered and not from its absence.
    for (const char* file : {"secret", "content/ott/v2/a.ab", "content/builtin/a.ab", "content/streaming/a",
                             "content/ott/v2/x/b.ab", "content/protected.db", "content/server/server.db"}) {
        WriteFile(folder / file, "bytes");
    }
    // The links lead out of the content folder, out of the downloads from within them, to a
    // database beside them and, in the last case, to a file that is offered.
    fs::create_symlink(folder / "secret", folder / "content/link");
    fs::create_symlink(folder / "secret", folder / "content/ott/v2/secret.ab");
    fs::create_symlink(folder / "content/protected.db", folder / "content/ott/v2/protected.ab");
    fs::create_symlink(folder / "content/ott/v2/a.ab", folder / "content/ott/v2/linked.ab");
    const std::string paths[] = {"",
                                 "ott",
                                 "missing",
                                 "../secret",
                                 "ott/../../secret",
                                 "link",
                                 "builtin/a.ab",
                                 "./builtin/a.ab",
                                 folder / "secret",
                                 folder / "content/ott/v2/a.ab",
                                 "streaming/a",
                                 "protected.db",
                                 "server/server.db",
                                 "ott/v2/../../protected.db",
                                 "ott/v2/x/b.ab",
                                 "ott/v2/secret.ab",
                                 "ott/v2/protected.ab",
                                 "ott/v2/missing.ab",
                                 "ott/v2",
                                 {"ott/v2/a\0b.ab", 13}};
    // Each path is tried both ways, through the asset record and as a file. The last one is given
    // with its length, 13, because it holds a zero byte and would otherwise end after "ott/v2/a".
    for (const std::string& path : paths) {
        EXPECT_EQ(Post("/ott/v2/get_asset_info2", {{"asset_path", path}}).status, kNotFound) << path;
        EXPECT_EQ(Get("/content/" + path).status, kNotFound) << path;
    }
    // A link that stays among the downloads is followed.
    for (const char* path : {"ott/v2/a.ab", "ott/v2/linked.ab"}) {
        EXPECT_EQ(Post("/ott/v2/get_asset_info2", {{"asset_path", path}}).status, kOk) << path;
        EXPECT_EQ(Get(std::string("/content/") + path).status, kOk) << path;
    }
}

TEST_F(RoutesTest, OnlyAnOlderAppGetsTheNotice) {
    // Without a notice file there is no notice, whatever the version.
    EXPECT_EQ(Post("/ott/v2/check_new", {{"app_version", "1.2.1"}}).status, kNoContent);
    // The first line is the version that the notice announces and the rest is its text, which is
    // sent without the final line break.
    WriteFile(folder / "data/notice.txt", "1.3.0\n有新版本啦！\n");
    // Versions compare number by number, not as text: 1.2.10 is older than 1.3.0 and 1.10.0 is
    // newer. A missing part counts as zero, so 1.3 equals 1.3.0. In "KAT1_1.0" the part after the
    // underscore counts, and an empty version is taken as older.
    const std::tuple<const char*, std::string, Status> cases[] = {
        {"app_version", "1.2.1", kOk},
        {"app_version", "1.2.10", kOk},
        {"version", "KAT1_1.0", kOk},
        {"app_version", "1.3.0", kNoContent},
        {"app_version", "1.3", kNoContent},
        {"app_version", "1.3.1", kNoContent},
        {"app_version", "1.10.0", kNoContent},
        {"version", "KAT1_2.0", kNoContent},
        {"app_version", "", kOk},
    };
    for (const auto& [member, version, status] : cases) {
        const Reply reply = Post("/ott/v2/check_new", {{member, version}});
        EXPECT_EQ(reply.status, status) << version;
        EXPECT_EQ(reply.body, status == kOk ? "有新版本啦！" : "") << version;
    }
}

}  // namespace
}  // namespace littlesums::server
