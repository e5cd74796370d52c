// What one device on the network can take from the others, and what it can make the server keep.
#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <variant>

#include "engine/base/digest.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/storage/database.h"
#include "server/routes.h"
#include "server/server.h"
#include "server/testing/device.h"
#include "server/testing/scan_qr.h"

namespace littlesums {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using server::Reply;
using server::Request;
using testing::HasSubstr;

constexpr char kTv[] = "127.0.0.3", kStranger[] = "127.0.0.2";

// Eleven digits, within the seven to fifteen that a phone number may have. The prefix keeps these
// numbers apart from 13800000000, which the tests use for a family. The generators have a fixed
// seed, so a failing run can be repeated.
std::string RandomPhone(std::mt19937& random) {
    return fmt::format("139{:08}", std::uniform_int_distribution(0, 99'999'999)(random));
}

/// The six digits that the outbox holds for `phone`.
std::string CodeOf(const std::string& outbox, const std::string& phone) {
    // The space ends the number, so a longer number that begins with the same digits does not
    // match. An empty result means that no code is listed, which some tests expect.
    const size_t line = outbox.find(phone + ' ');
    return line == outbox.npos ? "" : outbox.substr(line + phone.size() + 1, 6);
}

// Opens the file on a connection of its own, beside the server's, and so sees what has been
// committed. It reads the first row without a check: the query must give one, as COUNT(*) does
// even over an empty table.
int64_t Count(const std::string& database_path, const std::string& query) {
    return engine::Database(database_path).Run(query).front().Int(0);
}

// The routes alone, on a clock that the tests move.

class QuotasTest : public testing::Test {
protected:
    // Stamps the request with the tests' clock and the given peer, the two things that the quotas
    // go by. No real time passes between requests unless a test moves `now`.
    Reply Post(const std::string& peer, const std::string& path, const json& body) {
        return routes.Answer(
            {.post = true, .path = path, .body = body.dump(), .origin = "http://tv", .peer = peer, .time = now});
    }
    json Ask(const std::string& peer, const std::string& path, const json& body) {
        const Reply reply = Post(peer, path, body);
        EXPECT_EQ(reply.status, server::kOk) << path << ": " << reply.body;
        // The comparison counts as 0 or 1, so a body that starts with a space loses that one
        // character and another is parsed whole.
        return json::parse(reply.body.substr(reply.body.starts_with(' ')));
    }

    json StartQr(const std::string& peer) { return Ask(peer, "/ott/v1/get_wxpublic_code", json::object()); }
    /// The path of the link in the code's picture.
    std::string PageOf(const std::string& peer, const json& code) {
        return ScanQr(Post(peer, "/ott/v1/proxy", code).body).substr(std::strlen("http://lan"));
    }
    // Without `confirm` the page is just looked at, and the login goes on waiting. The request
    // carries no cookie, so each confirmation comes from a browser that the server has not seen.
    Reply Page(const std::string& peer, const std::string& page, bool confirm = false) {
        return routes.AnswerPhone({.post = confirm, .path = page, .peer = peer, .time = now});
    }
    // Accepted while no phone has confirmed, OK once one has, Unauthorized when the login is gone.
    // OK comes once: the same poll again is refused, since it has collected the login.
    server::Status Poll(const std::string& peer, const json& code) {
        return Post(peer, "/ott/v1/get_wxpublic_code_result", code).status;
    }
    /// A whole QR login, confirmed by a phone never seen before: the status of the TV's collecting poll.
    server::Status NewAccount(const std::string& peer) {
        const json code = StartQr(peer);
        Page(peer, PageOf(peer, code), true);
        return Poll(peer, code);
    }

    server::Status AskForCode(const std::string& peer, const std::string& phone) {
        return Post(peer, "/auth/demo1/send_verify_code", {{"phone", phone}, {"is_voice", false}}).status;
    }
    // The outbox can be read at once, as Send writes it before the request is answered. The login
    // uses the code up, so the next call for the same number gets a new one and may come in the
    // same second.
    json PhoneLogIn(const std::string& peer, const std::string& phone) {
        EXPECT_EQ(AskForCode(peer, phone), server::kAccepted);
        const std::string code = CodeOf(engine::ReadFile(folder / "data/outbox.txt"), phone);
        return Ask(peer, "/auth/demo1/login", {{"phone", phone}, {"verify_code", code}});
    }
    server::Status SessionWorks(const std::string& session) {
        return Post(kTv, "/ott/v1/get_account_info", {{"session_token", session}}).status;
    }
    int64_t Rows(const std::string& query) { return Count(folder / "data/server.db", query); }

    engine::TempFolder folder;
    // Atomic, since a clock may be read from another thread, as PhoneCodes does in its sweeper,
    // while a test moves it. It stands before `routes`, whose clock refers to it, so that it is
    // there first and goes last; the same holds for `folder`.
    std::atomic<int64_t> now = 1'800'000'000;
    server::Routes routes{{.data_folder = folder / "data", .content_folder = folder / "content"},
                          [](const Request&) { return "http://lan"; },
                          [this] { return now.load(); }};
};

TEST_F(QuotasTest, AFloodFromOneDeviceLeavesAnotherAbleToLogIn) {
    const json tv = StartQr(kTv);
    const std::string page = PageOf(kTv, tv);
    const json first_of_flood = StartQr(kStranger);
    json last_of_flood;
    // The stranger's 33rd login pushes out its first, and from then on it holds 32. With the TV's
    // one that makes 33 in all, so the ceiling of 1,000 plays no part here.
    for (int i = 0; i < 1000; ++i) last_of_flood = StartQr(kStranger);
    EXPECT_EQ(Poll(kTv, tv), server::kAccepted);
    EXPECT_EQ(Page(kTv, page).status, server::kOk);
    EXPECT_EQ(Poll(kStranger, first_of_flood), server::kUnauthorized) << "the flood's own oldest made way";
    EXPECT_EQ(Poll(kStranger, last_of_flood), server::kAccepted);
    Page(kTv, page, true);
    EXPECT_EQ(Poll(kTv, tv), server::kOk);

    std::mt19937 random(23);
    int accepted = 0;
    // Sixteen numbers fill the address's quota. A number drawn twice while its code still waits is
    // accepted again, so the count may pass sixteen a little, and the bound leaves room for that.
    for (int i = 0; i < 1000; ++i) accepted += AskForCode(kStranger, RandomPhone(random)) == server::kAccepted;
    EXPECT_LT(accepted, 100);
    EXPECT_EQ(AskForCode(kStranger, RandomPhone(random)), server::kTooManyRequests);
    EXPECT_EQ(PhoneLogIn(kTv, "13800000000").count("session_token"), 1) << "a phone never seen";
    // A code whose end equals the present second counts as expired, so exactly five minutes free
    // all sixteen places.
    now += 5 * 60;
    EXPECT_EQ(AskForCode(kStranger, RandomPhone(random)), server::kAccepted) << "once its codes have expired";
}

TEST_F(QuotasTest, TheGlobalCeilingsStayALastLine) {
    // Many devices at once: the one that holds least keeps its login.
    const json light = StartQr("10.0.0.1");
    // Forty devices ask for 1,280 logins, so the ceiling of 1,000 is reached on the way. A full
    // list shared by at most 41 addresses has one that holds 25 or more, so the choice never falls
    // on the address with a single login.
    for (int device = 2; device < 42; ++device) {
        for (int i = 0; i < 32; ++i) StartQr(fmt::format("10.0.0.{}", device));
    }
    EXPECT_EQ(Poll("10.0.0.1", light), server::kAccepted);

    // Phone codes are never taken back, as that would renew their tries: past the ceiling, no new number gets one.
    std::mt19937 random(23);
    // Ten numbers to a device stay below its own sixteen, so the refusals come from the ceiling:
    // about a hundred devices fill the 1,000 places. The last request comes from a fresh address,
    // whose own quota cannot be what refuses it.
    for (int device = 0; device < 200; ++device) {
        for (int i = 0; i < 10; ++i) AskForCode(fmt::format("10.0.1.{}", device), RandomPhone(random));
    }
    EXPECT_EQ(AskForCode("10.0.2.1", RandomPhone(random)), server::kTooManyRequests);
}

TEST_F(QuotasTest, ATokenKeepsItsNewestSessionsAndAnAccountItsLatestUsedTokens) {
    const json login = PhoneLogIn(kTv, "13800000000");
    std::vector<std::string> sessions = {login["session_token"]};
    for (int i = 0; i < 20; ++i) sessions.push_back(Ask(kTv, "/ott/v1/login", login)["session_token"]);
    // The phone login and the 20 token logins make 21 sessions of one token. The newest eight
    // stay, so indices 0 to 12 are refused and 13 to 20 work.
    for (size_t i = 0; i < sessions.size(); ++i) {
        EXPECT_EQ(SessionWorks(sessions[i]), i < 13 ? server::kUnauthorized : server::kOk) << i;
    }
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM sessions"), 8);

    // Each login leaves a token; a TV that starts now and then keeps its own.
    const json unused = PhoneLogIn(kTv, "13800000000");
    // `login`, `unused` and thirty tokens of the loop fill the 32 places, so the 31st, at i = 30,
    // pushes out the one used longest ago. That is `unused`, as `login` was last used at i = 20.
    // The clock moves at each turn, or the times of last use would not tell the tokens apart.
    for (int i = 0; i < 40; ++i) {
        ++now;
        PhoneLogIn(kTv, "13800000000");
        if (i % 10 == 0) Ask(kTv, "/ott/v1/login", login);
    }
    EXPECT_EQ(Post(kTv, "/ott/v1/login", unused).status, server::kUnauthorized);
    EXPECT_EQ(SessionWorks(unused["session_token"]), server::kUnauthorized) << "gone with its token";
    EXPECT_EQ(Post(kTv, "/ott/v1/login", login).status, server::kOk);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tokens"), 32);
}

TEST_F(QuotasTest, WhatHasExpiredIsPruned) {
    // Two accounts with a token and a session each, made in the same second; from here on just the
    // second one's token is used.
    const json idle = PhoneLogIn(kTv, "13800000000"), used = PhoneLogIn(kTv, "13900000000");
    constexpr int64_t kDay = 24 * 3600;
    now += 300 * kDay;
    const json again = Ask(kTv, "/ott/v1/login", used);
    // The login by token has also cleared away the two sessions of 300 days ago. What is left is
    // the one that it made.
    EXPECT_EQ(Rows(fmt::format("SELECT COUNT(*) FROM sessions WHERE expires <= {}", now.load())), 0);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM sessions"), 1);

    // The first token has now gone unused for 400 days, but the second for 100, since its use at
    // day 300 counts and not its making.
    now += 100 * kDay;
    EXPECT_EQ(Post(kTv, "/ott/v1/login", idle).status, server::kUnauthorized) << "unused for 400 days";
    EXPECT_EQ(Post(kTv, "/ott/v1/login", used).status, server::kOk);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tokens"), 1);
    EXPECT_EQ(SessionWorks(again["session_token"]), server::kUnauthorized) << "90 days old";
}

TEST_F(QuotasTest, ADeviceMakesAtMostTwentyAccountsAnHour) {
    std::vector<server::Status> made;
    // The clock stands still, so all 24 fall within one hour and the last four are refused. They
    // also stay within the 32 QR logins of an address, so none is lost to that limit.
    for (int i = 0; i < 24; ++i) made.push_back(NewAccount(kStranger));
    EXPECT_EQ(std::ranges::count(made, server::kOk), 20);
    EXPECT_EQ(made.back(), server::kTooManyRequests);
    EXPECT_EQ(NewAccount(kTv), server::kOk);
    // Twenty of the stranger and one of the TV: the refused logins left no row behind.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM accounts"), 21);
    // The twenty were made in the same second, so the hour ends for all of them together.
    now += 3600;
    EXPECT_EQ(NewAccount(kStranger), server::kOk);
}

TEST_F(QuotasTest, OnAShortDiskALargeAccountsStarsStillGrowALittle) {
    // A second set of routes over the same data, for which the disk is short from the start: no
    // disk has INT64_MAX bytes free. `routes` goes on without that limit and prepares what a short
    // disk would refuse.
    server::Routes short_disk{
        {.data_folder = folder / "data", .content_folder = folder / "content", .keep_free = INT64_MAX},
        [](const Request&) { return "http://lan"; },
        [this] { return now.load(); }};
    const auto set_on = [&](server::Routes& on, const json& login, const std::string& key, const std::string& data) {
        const json value = {
            {"session_token", login["session_token"]}, {"app_tag", "KAT1"}, {"key", key}, {"data", data}};
        return on.Answer({.post = true, .path = "/ott/v1/set_key_data", .body = value.dump(), .peer = kTv, .time = now})
            .status;
    };
    // Two families whose pictures take them past 16 KiB, before the disk is short.
    const json family = PhoneLogIn(kTv, "13800000000"), other = PhoneLogIn(kTv, "13900000000");
    for (const json& login : {family, other}) {
        // 20,000 characters are more than 16 KiB, which is 16,384, and the stars start at 800: the
        // size from which the growth below is counted.
        ASSERT_EQ(set_on(routes, login, "picture", std::string(20'000, 'p')), server::kOk);
        ASSERT_EQ(set_on(routes, login, "stars", std::string(800, '3')), server::kOk);
    }

    const auto set = [&](const std::string& key, const std::string& data) {
        return set_on(short_disk, family, key, data);
    };
    EXPECT_EQ(set("stars", std::string(801, '3')), server::kOk) << "one more star";
    // Measured from 800 this grows by 1,025, one more than the reserve gives, though from the 801
    // stored just now it is 1,024. Growth thus adds up over the writes.
    EXPECT_EQ(set("stars", std::string(801 + 1024, '3')), server::kInsufficientStorage) << "a jump past the reserve";
    EXPECT_EQ(set("hints", "1"), server::kInsufficientStorage) << "a value that it did not hold";
    // Small writes, each a little larger than the last, take no more than the reserve's share in all.
    size_t stars = 801;
    while (stars < 10'000 && set("stars", std::string(stars + 10, '3')) == server::kOk) stars += 10;
    // From 801 in steps of ten, 1,821 is the last to fit, as 1,831 would pass 800 + 1,024. The
    // loop's own bound of 10,000 ends it if no write is ever refused, and the second check then
    // fails.
    EXPECT_GT(stars, 800u + 1000);
    EXPECT_LE(stars, 800u + 1024);
    EXPECT_EQ(set("stars", std::string(stars, '4')), server::kOk) << "a value that does not grow";
    // A shorter value must not cost the family what it had: after 500 characters, the full length
    // of before is taken again.
    EXPECT_EQ(set("stars", std::string(500, '4')), server::kOk);
    EXPECT_EQ(set("stars", std::string(stars, '4')), server::kOk) << "back to what it took";
    EXPECT_EQ(set_on(short_disk, other, "stars", std::string(900, '3')), server::kOk) << "each family has its share";
}

TEST_F(QuotasTest, ADataFileOfAnEarlierVersionStillWorks) {
    {
        // This must run before the first request. The CREATE TABLE statements have no IF NOT
        // EXISTS and would fail if the routes had made their tables by now. The block closes this
        // connection before the routes use the file.
        engine::Database old(folder / "data/server.db");
        old.Execute(R"(
            CREATE TABLE accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, identity_hash TEXT UNIQUE);
            CREATE TABLE tokens (hash TEXT PRIMARY KEY, account INTEGER);
            CREATE TABLE sessions (hash TEXT PRIMARY KEY, account INTEGER, expires INTEGER);
            CREATE TABLE key_data (
                account INTEGER, app_tag TEXT, key TEXT, data TEXT, PRIMARY KEY (account, app_tag, key));
            INSERT INTO accounts (identity_hash) VALUES ('a');
            INSERT INTO key_data VALUES (1, 'KAT1', 'stars', '三颗星');
        )");
        // The tables hold hashes, while the requests below send the plain texts. Account 1 is the
        // row inserted above, as AUTOINCREMENT starts at 1.
        old.Run("INSERT INTO tokens VALUES (?, 1)", {engine::Sha256("old token")});
        old.Run("INSERT INTO sessions VALUES (?, 1, ?)", {engine::Sha256("old session"), now + 1000});
    }
    const json stars = {{"session_token", "old session"}, {"app_tag", "KAT1"}, {"key", "stars"}};
    EXPECT_EQ(Post(kTv, "/ott/v1/get_key_data", stars).body, "三颗星");
    const json login = {{"account_id", 1}, {"token", "old token"}};
    // Ten logins are more than the eight sessions that a token keeps, so some make way. The old
    // session belongs to no token and must not be among them.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Post(kTv, "/ott/v1/login", login).status, server::kOk);
    EXPECT_EQ(SessionWorks("old session"), server::kOk) << "made before sessions counted by token";
}

TEST_F(QuotasTest, WrongCodesCountForADayByAddressAndByNumber) {
    const std::string number = "13800000000";
    // Asks for a code, then sends `count` wrong ones, and returns the status of the asking. The
    // word "wrong" can match no code, as codes are six digits.
    const auto wrong_codes = [&](const std::string& peer, int count) {
        const server::Status asked = AskForCode(peer, number);
        for (int i = 0; i < count; ++i) Post(peer, "/auth/demo1/login", {{"phone", number}, {"verify_code", "wrong"}});
        return asked;
    };
    // Five tries at each code, and ten wrong codes a day, for each address.
    EXPECT_EQ(wrong_codes(kStranger, 5), server::kAccepted);
    // The same code still waits and the stranger has spent its five tries at it, so asking again
    // is refused rather than answered with fresh tries.
    EXPECT_EQ(AskForCode(kStranger, number), server::kTooManyRequests);
    now += 5 * 60;
    EXPECT_EQ(wrong_codes(kStranger, 5), server::kAccepted);
    now += 5 * 60;
    // This time no code waits, so what refuses is the day's count: ten wrong ones from this
    // address. The number itself stands at ten of thirty, so the TV can still log in.
    EXPECT_EQ(AskForCode(kStranger, number), server::kTooManyRequests);
    EXPECT_EQ(PhoneLogIn(kTv, number).count("session_token"), 1);

    // Thirty a day for the number from all addresses together: then the number waits, whoever asks.
    now += 24 * 3600;
    // The day that has passed cleared the earlier ten, so the count starts at none. Six devices
    // with five each make thirty, and the last of these also removes the code. No device has
    // passed its own ten.
    for (int device = 0; device < 6; ++device) EXPECT_EQ(wrong_codes(fmt::format("10.0.0.{}", device), 5), 202);
    EXPECT_EQ(AskForCode("10.0.0.9", number), server::kTooManyRequests);
    EXPECT_EQ(AskForCode(kTv, number), server::kTooManyRequests);
    EXPECT_EQ(AskForCode(kTv, "13900000000"), server::kAccepted) << "another number";
    // One second short of a day the thirty still count. At the full day they go together, as they
    // came in the same second.
    now += 24 * 3600 - 1;
    EXPECT_EQ(AskForCode(kTv, number), server::kTooManyRequests);
    now += 1;
    EXPECT_EQ(PhoneLogIn(kTv, number).count("session_token"), 1) << "a day after the first of them";
}

// A real server, with devices at several loopback addresses.

int PortOf(const std::string& url) { return std::stoi(url.substr(url.rfind(':') + 1)); }

// Here the server runs by real time on threads of its own, so these tests cannot wait for anything
// to expire. They look at it from outside: through answers, the outbox and the database file.
class DevicesTest : public testing::Test {
protected:
    struct Qr {
        json code;
        // Taken from the link and not assumed to be the TV's port, since the confirmation page may
        // be served by another listener.
        int page_port = 0;
        std::string page;
    };
    // Goes the way of a real TV and phone: the link is read out of the picture. Cut before its
    // path, it ends in the port, which is what PortOf needs.
    Qr ShowQr(Device& tv) {
        const json code = json::parse(tv.Post(port, "/ott/v1/get_wxpublic_code", "").body);
        const std::string link = ScanQr(tv.Post(port, "/ott/v1/proxy", code.dump()).body);
        return {code, PortOf(link.substr(0, link.find("/confirm/"))), link.substr(link.find("/confirm/"))};
    }
    int Poll(Device& tv, const Qr& qr) {
        return tv.Post(port, "/ott/v1/get_wxpublic_code_result", qr.code.dump()).status;
    }

    /// A whole QR login, confirmed by a phone never seen before: the status of the TV's collecting poll.
    int NewAccount(const std::string& address) {
        Device tv(address);
        const Qr qr = ShowQr(tv);
        // The phone has the TV's address, so the account counts against `address` whichever of the
        // two the server goes by. It sends no cookie and so is a new browser.
        Device(address).Post(qr.page_port, qr.page, "");
        return Poll(tv, qr);
    }
    std::string Outbox() const { return engine::ReadFile(folder / "data/outbox.txt"); }
    /// The login, or the status that refused it.
    std::variant<json, int> PhoneLogIn(Device& tv, const std::string& number) {
        EXPECT_EQ(tv.Post(port, "/auth/demo1/send_verify_code", json{{"phone", number}}.dump()).status, 202);
        const json code = {{"phone", number}, {"verify_code", CodeOf(Outbox(), number)}};
        const Device::Answer login = tv.Post(port, "/auth/demo1/login", code.dump());
        if (login.status != 200) return login.status;
        // The body of this route has one character before its JSON, the space that QuotasTest::Ask
        // also allows for.
        return json::parse(login.body.substr(1));
    }

    std::string Database() const { return folder / "data/server.db"; }
    ServerOptions Options() const { return {.data_folder = folder / "data", .content_folder = folder / "content"}; }
    // What the server held in memory, such as codes and QR logins, is lost, and what stands in the
    // folder goes on. The new server may listen elsewhere, so the port is read again, and a Qr
    // from before is of no more use.
    void Restart(const ServerOptions& options) {
        server.reset();
        server.emplace(options);
        port = PortOf(server->Url());
    }

    // The order matters: the server opens its data in the folder, and the port is asked of the
    // server. At the end the server goes before the folder is deleted.
    engine::TempFolder folder;
    std::optional<Server> server{std::in_place, Options()};
    int port = PortOf(server->Url());
};

TEST_F(DevicesTest, AFloodOfCodesFromOneDeviceLocksNoOtherOut) {
    Device tv(kTv), phone(kTv), stranger(kStranger);
    const Qr qr = ShowQr(tv);
    // As in the test on the routes alone, the stranger's logins push out one another and its codes
    // stop at its own quota. Here the requests also pass the server's connections, with the TV
    // waiting beside them.
    for (int i = 0; i < 1000; ++i) stranger.Post(port, "/ott/v1/get_wxpublic_code", "");
    std::mt19937 random(23);
    for (int i = 0; i < 1000; ++i) {
        stranger.Post(port, "/auth/demo1/send_verify_code", json{{"phone", RandomPhone(random)}}.dump());
    }

    EXPECT_EQ(Poll(tv, qr), 202);
    EXPECT_EQ(phone.Get(qr.page_port, qr.page).status, 200);
    EXPECT_EQ(phone.Post(qr.page_port, qr.page, "").status, 200);
    EXPECT_EQ(Poll(tv, qr), 200);

    EXPECT_TRUE(std::holds_alternative<json>(PhoneLogIn(tv, RandomPhone(random))));
}

TEST_F(DevicesTest, LoginLoopsFromOneDeviceLeaveTheTablesBounded) {
    Device stranger(kStranger), tv(kTv);
    // Returns what the TV collected and the cookie that the phone was given. A refused collection
    // gives a null credential, so the loops can go on past the quota.
    const auto log_in = [&](const std::string& cookie) {
        const Qr qr = ShowQr(stranger);
        const auto page = stranger.Post(qr.page_port, qr.page, "", cookie.empty() ? "" : "Cookie: " + cookie + "\r\n");
        const auto collected = stranger.Post(port, "/ott/v1/get_wxpublic_code_result", qr.code.dump());
        return std::pair(collected.status == 200 ? json::parse(collected.body) : json(), page.Header("set-cookie"));
    };
    // The same phone, each time.
    auto [credential, cookie] = log_in("");
    // Set-Cookie has attributes after the first semicolon; a phone sends back just the name and
    // value before it.
    cookie = cookie.substr(0, cookie.find(';'));
    // With the first that makes 37 logins to one account, five more than the 32 tokens it may
    // keep.
    for (int i = 0; i < 36; ++i) log_in(cookie);
    const std::string of_account = fmt::format("WHERE account = {}", credential["account_id"].get<int>());
    EXPECT_LE(Count(Database(), "SELECT COUNT(*) FROM tokens " + of_account), 32);
    // A phone never seen, each time.
    for (int i = 0; i < 24; ++i) log_in("");
    EXPECT_LE(Count(Database(), "SELECT COUNT(*) FROM accounts"), 20);

    // Works although the stranger may make no more accounts, since the cookie leads to one that
    // exists.
    credential = log_in(cookie).first;
    std::string newest;
    // With the session that came with the credential, the token makes 31 and keeps the newest
    // eight, so that first one must be gone while the last one works.
    for (int i = 0; i < 30; ++i) {
        newest = json::parse(stranger.Post(port, "/ott/v1/login", credential.dump()).body)["session_token"];
    }
    EXPECT_LE(Count(Database(), "SELECT COUNT(*) FROM sessions " + of_account), 8 * 32);
    EXPECT_EQ(stranger.Post(port, "/ott/v1/get_account_info", json{{"session_token", newest}}.dump()).status, 200);
    EXPECT_EQ(stranger.Post(port, "/ott/v1/get_account_info", credential.dump()).status, 401) << "the oldest session";

    EXPECT_EQ(NewAccount(kTv), 200) << "another device still makes its account";
}

TEST_F(DevicesTest, TheQrPictureHoldsUpNoOtherRoute) {
    Device tv(kTv), phone(kTv);
    const Qr qr = ShowQr(tv);
    const auto median_time = [&](const std::function<void()>& ask) {
        std::vector<std::chrono::steady_clock::duration> times;
        for (int i = 0; i < 15; ++i) {
            const auto start = std::chrono::steady_clock::now();
            ask();
            times.push_back(std::chrono::steady_clock::now() - start);
        }
        // The middle of 15 times, so up to seven slow rounds on a busy machine do not change which
        // side of the bound the result falls on.
        std::ranges::nth_element(times, times.begin() + times.size() / 2);
        return times[times.size() / 2];
    };
    // What one picture takes to draw, with its request.
    Device stranger(kStranger);
    const json drawn = json::parse(stranger.Post(port, "/ott/v1/get_wxpublic_code", "").body);
    const auto start = std::chrono::steady_clock::now();
    // The first request for this picture, and so the one that draws it: later ones are given the
    // stored copy. ASSERT returns from the test on failure, which is why it stands before the
    // threads start; a thread that was never joined would end the whole process.
    ASSERT_EQ(stranger.Post(port, "/ott/v1/proxy", drawn.dump()).status, 200);
    const auto drawing = std::chrono::steady_clock::now() - start;

    std::atomic<bool> flooding = true;
    std::vector<std::thread> flood;
    for (int i = 0; i < 8; ++i) {
        // Each thread has a Device and so a connection of its own, all at the stranger's address.
        // `flooding` is atomic as eight threads read it while this one writes it.
        flood.emplace_back([&] {
            Device one(kStranger);
            while (flooding) one.Post(port, "/ott/v1/proxy", drawn.dump());
        });
    }
    std::this_thread::sleep_for(100ms);
    // These fifteen and the one on show make 16 logins of the TV's address. That is below 32, so
    // the page asked for next has not made way.
    const auto code = median_time([&] { EXPECT_EQ(tv.Post(port, "/ott/v1/get_wxpublic_code", "").status, 200); });
    const auto page = median_time([&] { EXPECT_EQ(phone.Get(qr.page_port, qr.page).status, 200); });
    flooding = false;
    // The threads use locals of this test by reference, so they must end before it returns.
    for (auto& thread : flood) thread.join();
    EXPECT_LT(code, drawing) << "the code route waited for pictures";
    EXPECT_LT(page, drawing) << "the confirmation page waited for pictures";
}

TEST_F(DevicesTest, UnfinishedBodiesPushOutOnlyTheirOwnAddresssRequests) {
    Device tv(kTv);
    // The login is made before the buffers fill, so what is measured below is the TV's writes
    // alone.
    const std::string session = std::get<json>(PhoneLogIn(tv, "13800000000"))["session_token"];
    const json value = {
        {"session_token", session}, {"app_tag", "KAT1"}, {"key", "k"}, {"data", std::string(2000, '3')}};

    // Bodies kept under way and never ended, each on a connection of its own, fill all but 1,000 bytes of what the
    // server buffers for all (the heads are read and let go): from one device, then from eight.
    for (const auto [devices, each] : {std::pair(1, 17), std::pair(8, 4)}) {
        SCOPED_TRACE(fmt::format("{} devices", devices));
        // About 3.95 million bytes each for one device with 17 bodies, and 2.1 million for eight
        // with four. Both are less than the 4,000,000 that the head promises, so no body is ever
        // whole and the server has to go on holding it.
        const size_t share = ((64 << 20) - 1000) / (devices * each);
        const std::string head = "POST /ott/v1/set_key_data HTTP/1.1\r\nContent-Length: 4000000\r\n\r\n";
        const std::string request = head + std::string(share, '3');
        std::vector<std::unique_ptr<engine::Descriptor>> unfinished;
        for (int i = 0; i < each; ++i) {
            for (int device = 0; device < devices; ++device) {
                // Held by pointer, so the reference stays good as the vector grows. The vector
                // ends with each round, which closes the sockets and lets the next round start
                // with no bodies under way.
                auto& socket = *unfinished.emplace_back(
                    std::make_unique<engine::Descriptor>(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)));
                sockaddr_in source{.sin_family = AF_INET}, server{.sin_family = AF_INET, .sin_port = htons(port)};
                inet_pton(AF_INET, fmt::format("127.0.1.{}", device + 1).c_str(), &source.sin_addr);
                inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
                // Bound before it connects, or the system would choose the source address and the
                // server would see one device instead of eight. The port stays zero, so that a
                // free one is chosen.
                ASSERT_EQ(bind(*socket, reinterpret_cast<sockaddr*>(&source), sizeof source), 0);
                ASSERT_EQ(connect(*socket, reinterpret_cast<sockaddr*>(&server), sizeof server), 0);
                // The result is not looked at, since the server may refuse or cut the connection
                // midway. MSG_NOSIGNAL makes that an error and not a SIGPIPE, which would end the
                // test process.
                send(*socket, request.data(), request.size(), MSG_NOSIGNAL);
            }
        }
        // The server reads them all within moments; past a device's share, it is told so.
        int refused = 0;
        std::vector<bool> told(unfinished.size());
        const auto start = std::chrono::steady_clock::now();
        // One device's round waits up to two seconds for its refusals; once 13 are in, it goes on
        // as soon as 300 ms have passed. Eight devices stay within their shares, so that round
        // just gives the server 300 ms to read.
        while (std::chrono::steady_clock::now() - start < (devices == 1 && refused < 13 ? 2s : 300ms)) {
            std::this_thread::sleep_for(20ms);
            for (size_t i = 0; i < unfinished.size(); ++i) {
                // The thirteenth byte stays zero and ends the text. Twelve are read, the length of
                // "HTTP/1.1 503", and without waiting, as a body still held gets no answer.
                char reply[13] = {};
                if (!told[i] && recv(**unfinished[i], reply, 12, MSG_DONTWAIT) == 12) {
                    told[i] = true;
                    refused += std::string_view(reply) == "HTTP/1.1 503";
                }
            }
        }
        if (devices == 1) EXPECT_GE(refused, 13) << "the device past its share, which keeps four";
        int stored = 0;
        // Each body is over 2,000 bytes, more than the thousand or so left in the second round.
        // The first must therefore push out a large one, as Hold describes, and must not be
        // refused itself.
        for (int i = 0; i < 85; ++i) stored += tv.Post(port, "/ott/v1/set_key_data", value.dump()).status == 200;
        EXPECT_EQ(stored, 85);
    }
}

TEST_F(DevicesTest, ARefusedValueLogsOnlyTheStartOfItsKey) {
    Device tv(kTv);
    const std::string session = std::get<json>(PhoneLogIn(tv, "13800000000"))["session_token"];
    json value = {{"session_token", session}, {"app_tag", "KAT1"}, {"data", std::string(250'000, '3')}};
    // Fills the account with a million characters, so the next value of that size is refused and
    // gives the log something to say.
    for (const char* key : {"a", "b", "c", "d"}) {
        value["key"] = key;
        ASSERT_EQ(tv.Post(port, "/ott/v1/set_key_data", value.dump()).status, 200);
    }
    // Starts after the writes that succeed, so the lines it holds are about the refusal.
    const engine::Log::Capture log;
    // The line break in the middle is followed by text that looks like a log line of the server.
    // The runs of 480 on both sides show whether the key was cut, from whichever end.
    value["key"] = std::string(480, 'k') + "\nserver: a line of the client's own" + std::string(480, 'k');
    EXPECT_EQ(tv.Post(port, "/ott/v1/set_key_data", value.dump()).status, 413);
    // Without this the loop below would pass over an empty log and prove nothing.
    ASSERT_TRUE(log.Has("refused"));
    for (const std::string& line : log.Lines()) {
        EXPECT_LT(line.size(), 300u) << line;
        EXPECT_THAT(line, testing::Not(HasSubstr("\n"))) << line;
        EXPECT_THAT(line, testing::Not(HasSubstr(std::string(100, 'k')))) << line;
    }
}

TEST_F(DevicesTest, AStrangerWhoTriesAFamilysCodeLocksOutOnlyItself) {
    const std::string number = "13800000000";
    const auto ask = [&](Device& device) {
        return device.Post(port, "/auth/demo1/send_verify_code", json{{"phone", number}}.dump()).status;
    };
    const auto right = [&] { return CodeOf(Outbox(), number); };
    const auto wrong = [&] {
        std::string code = right();
        // Changes the first digit and keeps the length: 123456 gives 223456, and 934567 gives
        // 034567. It is thus never the right code, but needs one to be listed.
        code[0] = code[0] == '9' ? '0' : code[0] + 1;
        return code;
    };
    const auto try_code = [&](Device& device, const std::string& code) {
        return device.Post(port, "/auth/demo1/login", json{{"phone", number}, {"verify_code", code}}.dump()).status;
    };
    Device stranger(kStranger), family(kTv);
    ASSERT_EQ(ask(stranger), 202);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(try_code(stranger, wrong()), 401);
    EXPECT_EQ(ask(stranger), 429);
    // MayTry comes before the comparison, so even the right digits fail. The code itself stays,
    // and the family uses that same one up in the next lines.
    EXPECT_EQ(try_code(stranger, right()), 401) << "its tries are used up";
    EXPECT_EQ(ask(family), 202);
    EXPECT_EQ(try_code(family, right()), 200);

    // Only devices at six addresses together use up the number's day; its code is then no longer listed.
    ASSERT_EQ(ask(stranger), 202);
    // Both are kept now, since the outbox lists nothing for this number once it is locked.
    const std::string code = right(), wrong_code = wrong();
    // The stranger's five wrong codes still count for the day. Five more devices add 25, and the
    // thirtieth removes the code from the list at once.
    for (int device = 10; device < 15; ++device) {
        Device other(fmt::format("127.0.0.{}", device));
        EXPECT_EQ(ask(other), 202) << device;
        // Asking from another address brings the same code again and no new one, which would renew
        // everybody's tries.
        EXPECT_EQ(right(), code);
        for (int i = 0; i < 5; ++i) try_code(other, wrong_code);
    }
    EXPECT_EQ(right(), "") << Outbox();
    EXPECT_EQ(ask(family), 429);
    EXPECT_EQ(try_code(family, code), 401);
    EXPECT_TRUE(std::holds_alternative<json>(PhoneLogIn(family, "13900000000"))) << "another number";
}

TEST_F(DevicesTest, TheAccountsOfTheHourAreCountedAcrossRestarts) {
    // Twelve and eight fill the hour's twenty with a restart between them, so the count must come
    // from the data file; one kept in memory would begin again at zero. The second restart shows
    // that the refusal lasts as well.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(NewAccount(kStranger), 200);
    Restart(Options());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(NewAccount(kStranger), 200);
    Restart(Options());
    EXPECT_EQ(NewAccount(kStranger), 429);
    EXPECT_EQ(NewAccount(kTv), 200);
    EXPECT_EQ(Count(Database(), "SELECT COUNT(*) FROM accounts"), 21);
}

TEST_F(DevicesTest, TheOutboxListsNoCodeOfAServerThatHasStopped) {
    Device tv(kTv);
    const std::string number = "13800000000";
    ASSERT_EQ(tv.Post(port, "/auth/demo1/send_verify_code", json{{"phone", number}}.dump()).status, 202);
    const std::string code = CodeOf(Outbox(), number);
    ASSERT_FALSE(code.empty());
    Restart(Options());
    EXPECT_EQ(Outbox(), "");
    // The code was known to the memory of the stopped server, so it is refused even though it was
    // never used.
    EXPECT_EQ(tv.Post(port, "/auth/demo1/login", json{{"phone", number}, {"verify_code", code}}.dump()).status, 401);

    // A server that is killed leaves its list behind.
    server.reset();
    // Written while no server runs, so that none can replace it. It takes the place of a list that
    // had no chance to be emptied.
    engine::WriteFile(folder / "data/outbox.txt", "13900000000 123456\n");
    Restart(Options());
    EXPECT_EQ(Outbox(), "");
    using std::filesystem::perms;
    // The empty list is a new private file renamed over the old one, so the mode with which the
    // old one was written does not matter.
    EXPECT_EQ(std::filesystem::status(folder / "data/outbox.txt").permissions(),
              perms::owner_read | perms::owner_write);
    EXPECT_TRUE(std::holds_alternative<json>(PhoneLogIn(tv, number)));
}

TEST_F(DevicesTest, OnAShortDiskLoginsTakeThePlaceOfOlderOnes) {
    // Before the disk is short: a family with two TVs, and accounts that a stranger made.
    Device tv(kTv), other_tv(kTv), stranger(kStranger);
    const std::string family = "13800000000";
    // Two logins of one number give the family two tokens with a session each, one pair to a TV.
    const json first = std::get<json>(PhoneLogIn(tv, family)), second = std::get<json>(PhoneLogIn(other_tv, family));
    const std::vector<std::string> strangers = {"13900000001", "13900000002", "13900000003"};
    for (const std::string& number : strangers) ASSERT_TRUE(std::holds_alternative<json>(PhoneLogIn(stranger, number)));
    ServerOptions options = Options();
    options.keep_free = INT64_MAX;  // more than any disk has free
    Restart(options);
    const auto rows = [&] {
        return Count(Database(), "SELECT (SELECT COUNT(*) FROM sessions) + (SELECT COUNT(*) FROM tokens)");
    };
    // Counted after the restart, so that anything the start itself clears away is not taken for
    // the work of the logins.
    const int64_t rows_before = rows();

    // The stranger logs in again and again, by phone and then by token: each account gains at most two tokens, with
    // a session each.
    for (int round = 0; round < 5; ++round) {
        // Fifteen phone logins and sixty by token would add 15 tokens and 75 sessions if none made
        // way. The bound below is 3 accounts * 2 tokens * 2 rows = 12.
        for (const std::string& number : strangers) {
            const json login = std::get<json>(PhoneLogIn(stranger, number));
            for (int i = 0; i < 4; ++i) ASSERT_EQ(stranger.Post(port, "/ott/v1/login", login.dump()).status, 200);
        }
    }
    EXPECT_LE(rows(), rows_before + std::ssize(strangers) * 2 * 2);
    // SQLite's own count of the file's pages. By now the accounts have taken what they may, so
    // another round has to fit into the space that the replaced rows leave.
    const int64_t pages = Count(Database(), "PRAGMA page_count");
    for (const std::string& number : strangers) {
        const json login = std::get<json>(PhoneLogIn(stranger, number));
        for (int i = 0; i < 4; ++i) ASSERT_EQ(stranger.Post(port, "/ott/v1/login", login.dump()).status, 200);
    }
    EXPECT_EQ(Count(Database(), "PRAGMA page_count"), pages) << "the store grew";

    // However often the family's first TV starts, or logs in by phone, its login is taken and its stars grow; the
    // other TV stays logged in.
    const auto stars = [&](Device& device, const json& login, const std::string& data) {
        const json value = {
            {"session_token", login["session_token"]}, {"app_tag", "KAT1"}, {"key", "stars"}, {"data", data}};
        return device.Post(port, "/ott/v1/set_key_data", value.dump()).status;
    };
    std::string got = "3";
    // `got` is one character longer at each write, so each is a growth that the short disk has to
    // let through. The login repeats the token of `first`, which must therefore outlive the phone
    // logins in between.
    for (int i = 0; i < 12; ++i) {
        const Device::Answer again = tv.Post(port, "/ott/v1/login", first.dump());
        ASSERT_EQ(again.status, 200);
        EXPECT_EQ(stars(tv, json::parse(again.body), got += "3"), 200);
        if (i % 4 == 0) {
            const auto by_phone = PhoneLogIn(tv, family);
            ASSERT_TRUE(std::holds_alternative<json>(by_phone));
            EXPECT_EQ(stars(tv, std::get<json>(by_phone), got += "3"), 200);
        }
    }
    // This session was made before the disk was short and has not been used since, so nothing but
    // its own account's rules has kept it.
    EXPECT_EQ(stars(other_tv, second, got += "3"), 200) << "the other TV's session";
    EXPECT_EQ(other_tv.Post(port, "/ott/v1/login", second.dump()).status, 200) << "the other TV's token";
}

TEST_F(DevicesTest, PastTheFreeSpaceToKeepOnlyTheAccountsAlreadyThereGoOn) {
    Device tv(kTv), stranger(kStranger);
    const json family = std::get<json>(PhoneLogIn(tv, "13800000000"));
    const auto value = [](const json& login, const std::string& key, const std::string& data) {
        return json{{"session_token", login["session_token"]}, {"app_tag", "KAT1"}, {"key", key}, {"data", data}}
            .dump();
    };
    ASSERT_EQ(tv.Post(port, "/ott/v1/set_key_data", value(family, "stars", R"({"0":1})")).status, 200);
    const json full = std::get<json>(PhoneLogIn(stranger, "13900000000"));
    // Makes this a large account, while the family's few bytes stay small; the two are treated
    // differently below.
    ASSERT_EQ(stranger.Post(port, "/ott/v1/set_key_data", value(full, "a", std::string(200'000, 'a'))).status, 200);
    // One row of totals over what the refused requests might have written, so that a single
    // comparison shows that none left a trace.
    const auto stored = [&] {
        return engine::Database(Database())
            .Run(
                "SELECT (SELECT COUNT(*) FROM accounts), (SELECT COUNT(*) FROM accounts_made), "
                "(SELECT COUNT(*) FROM traces), (SELECT COUNT(*) FROM devices), (SELECT SUM(length(data)) FROM "
                "key_data)")
            .front()
            .columns;
    };

    ServerOptions options = Options();
    options.keep_free = INT64_MAX;  // more than any disk has free
    Restart(options);
    const auto before = stored();
    const engine::Log::Capture log;
    const std::string traces =
        json{{"device_id", "tv"}, {"device_info", "TV"}, {"app_info", "KAT1"}, {"traces", {{{"tags", "page"}}}}}.dump();
    // Five ways to grow, each refused: traces, a new account by QR code, one by phone, a new key
    // in a large account, and a small account's jump to 20,000 characters.
    EXPECT_EQ(tv.Post(port, "/tracer/v1/upload2_h", traces).status, 507);
    EXPECT_EQ(NewAccount(kStranger), 507);
    // std::get throws when the variant holds a login instead, which fails the test.
    EXPECT_EQ(std::get<int>(PhoneLogIn(stranger, "13700000000")), 507);
    EXPECT_EQ(stranger.Post(port, "/ott/v1/set_key_data", value(full, "b", "b")).status, 507) << "a large account";
    EXPECT_EQ(tv.Post(port, "/ott/v1/set_key_data", value(family, "stars", std::string(20'000, '3'))).status, 507);
    EXPECT_EQ(stored(), before);
    // Five requests were refused, but the log tells of the short disk once.
    EXPECT_EQ(log.Count("MiB kept free"), 1);

    // An account that exists can still log in, by token and by phone, and its stars may grow by a
    // few characters, here from 7 to 13.
    const json again = json::parse(tv.Post(port, "/ott/v1/login", family.dump()).body);
    EXPECT_TRUE(std::holds_alternative<json>(PhoneLogIn(tv, "13800000000")));
    EXPECT_EQ(tv.Post(port, "/ott/v1/set_key_data", value(again, "stars", R"({"0":3,"1":2})")).status, 200);
    EXPECT_EQ(tv.Post(port, "/ott/v1/get_key_data", value(again, "stars", "")).body, R"({"0":3,"1":2})");
    // The large account may still replace a value with a shorter one, since that takes no space.
    EXPECT_EQ(stranger.Post(port, "/ott/v1/set_key_data", value(full, "a", "smaller")).status, 200);

    // The same data with the usual limit again: the refusals were not written down anywhere that
    // outlives a restart.
    Restart(Options());
    EXPECT_EQ(NewAccount(kStranger), 200) << "with room again";
}

}  // namespace
}  // namespace littlesums
