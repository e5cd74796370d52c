// The login and the per-account values: first against the real server, then against one that fails to order.
#include "server/server.h"
#include "server/testing/scan_qr.h"
#include "services/cache_helper.h"
#include "services/testing/scripted_server.h"
#include "services/testing/services_fixture.h"

namespace {

using namespace CacheHelper;
using namespace engine;
using namespace testing;

/// A grown-up's phone: it scans the code, and keeps the server's cookie.
class Phone {
public:
    // Takes the port and path from the scanned link but always connects to 127.0.0.1. The picture
    // must be readable: an empty scan leaves `stoi` no digits, and it throws.
    void Confirm(const PicturePtr& code) {
        const std::string link = littlesums::ScanQr(code->Pixels().EncodePng());
        const size_t port = link.rfind(':') + 1, path = link.find('/', port);
        httplib::Client browser("127.0.0.1", std::stoi(link.substr(port)));
        // Opens the page, then confirms on the same path; a cookie given in reply to the GET
        // already goes out with the POST.
        for (const char* method : {"GET", "POST"}) {
            httplib::Request request;
            request.method = method;
            request.path = link.substr(path);
            request.set_header("Cookie", cookie_);
            const std::string given = browser.send(request)->get_header_value("Set-Cookie");
            // Only the name and value are kept, without the attributes after the semicolon. A
            // reply that sets no cookie leaves the old one in place.
            if (!given.empty()) cookie_ = given.substr(0, given.find(';'));
        }
    }

private:
    // Lasts between confirmations, which is how the server finds the same account when this phone
    // logs in a second TV.
    std::string cookie_;
};

class RealAccountTest : public ServicesTest {
protected:
    void StartTv(const std::string& tv) { StartApp(tv, server.Url()); }

    /// Returns the account.
    int LogIn(Phone& phone) {
        PicturePtr code;
        // The login runs beside the test, because it can finish only after the phone has
        // confirmed. The code must have arrived by the end of `Pass(3)`, since `Confirm` uses the
        // picture at once.
        const ScopedRoutine login = AppOwner().Run(Login([&](PicturePtr picture) { code = picture; }));
        Pass(3);
        EXPECT_FALSE(IsLoggedIn());
        phone.Confirm(code);
        Finish(login);
        return Await(GetAccountInfo(Freshness::Fetch)).value().account_id;
    }

    std::string Stars() { return Await(LoadData("stars", Freshness::FetchIfMissing)); }

    // One server lasts for the whole test, so its accounts and values survive each `StartTv`.
    littlesums::Server server{{.data_folder = folder / "server", .content_folder = folder / "content"}};
    Phone mother, neighbour;
};

TEST_F(RealAccountTest, AQrLoginLastsUntilTheLogoutAndNoTokenIsLogged) {
    StartTv("tv");
    const int account = LogIn(mother);
    std::vector<std::string> secrets = {GetCredential().token, *State().s_session_token};

    // Starting again under the same name keeps the stored credential but not the login, so
    // `ReLogin` has to trade the token for a new session, which joins the secrets to look for.
    StartTv("tv");
    EXPECT_FALSE(IsLoggedIn());
    Await(ReLogin());
    EXPECT_EQ(Await(GetAccountInfo(Freshness::FetchIfMissing)).value().account_id, account);
    secrets.push_back(*State().s_session_token);

    Logout();
    EXPECT_FALSE(State().s_account_info);
    // The restart shows that the logout removed the credential from the device too, not just from
    // memory.
    StartTv("tv");
    EXPECT_EQ(FailureOf(ReLogin()), "no credential");

    // Proves that the log did record the login; without this, the absence of the secrets would
    // prove nothing.
    ASSERT_TRUE(log.Has("ReLogin: 200"));
    for (const std::string& secret : secrets) EXPECT_FALSE(log.Has(secret));
}

TEST_F(RealAccountTest, StarsFollowTheAccount) {
    StartTv("living room");
    const int account = LogIn(mother);
    Await(SaveData("stars", R"({"第一课":3})"));

    StartTv("bedroom");
    // The second phone has a cookie of its own, so it gets another account, which must not see the
    // stars saved from the living room.
    EXPECT_NE(LogIn(neighbour), account);
    EXPECT_EQ(Stars(), "");
    Await(SaveData("stars", "the neighbour's"));
    Logout();
    EXPECT_EQ(Stars(), "");
    EXPECT_EQ(LogIn(mother), account);
    EXPECT_EQ(Stars(), R"({"第一课":3})");

    StartApp("bedroom");
    EXPECT_EQ(Stars(), R"({"第一课":3})") << "the mirror serves while there is no server";
}

class ScriptedAccountTest : public ServicesTest {
protected:
    // Each test starts with a stored login for account 7, without any request for it. Replies are
    // handed out in the order given to `Will`, and `TakeRequests` also clears what it returns, so
    // later counts start from zero.
    ScriptedAccountTest() {
        ServerAddress::Set(server.Url());
        SaveCredential(7, "stored", "session");
    }

    ScriptedServer server;
};

TEST_F(ScriptedAccountTest, AFailedReLoginTriesThreeTimesAndChangesNothing) {
    // Three different failures: a reply without its fields, a refusal, and JSON cut off inside the
    // token. The last one checks that the error text does not quote the reply, which would leak
    // "sesame".
    server.Will({{200, "{}"}, {401}, {200, R"({"account_id":7,"token":"sesame)"}});
    EXPECT_THAT(FailureOf(ReLogin()), AllOf(Not(IsEmpty()), Not(HasSubstr("sesame"))));
    EXPECT_NEAR(Time::Now(), 6, 0.3);
    EXPECT_THAT(server.TakeRequests(),
                AllOf(SizeIs(3), Each(Field(&ScriptedServer::Request::body, R"({"account_id":7,"token":"stored"})"))));
    EXPECT_EQ(GetCredential().token, "stored");
}

TEST_F(ScriptedAccountTest, ThePollEndsAtItsThirdFailureOrWithItsOwner) {
    const ScriptedServer::Reply code{200, R"({"url":"u","session":"s"})"}, no_picture{200, "?"};
    // The 202 replies between the failures do not reset their count, so the third 500 ends the
    // login. The five polls have four waits between them, 3 seconds after a 500 and 1 after a 202,
    // which makes 8.
    server.Will({code, no_picture, {500}, {202}, {500}, {202}, {500}});
    Vec2 size;
    EXPECT_EQ(FailureOf(Login([&](PicturePtr picture) { size = picture->Size(); })), "Login/2");
    EXPECT_EQ(size, Vec2(2));
    EXPECT_NEAR(Time::Now(), 3 + 1 + 3 + 1, 0.5);
    EXPECT_THAT(server.TakeRequests(), SizeIs(7));

    // The page owns this login, so hiding it must stop the polling. Only the code, the picture and
    // one poll are requested; the second 202 stays unused even though five more seconds pass.
    server.Will({code, no_picture, {202}, {202}});
    const auto page = Node::Create("login page");
    page->Add<Component>().Run(Login([](PicturePtr) {}));
    Pass(0.5);
    page->Hide();
    Pass(5);
    EXPECT_THAT(server.TakeRequests(), SizeIs(3));
}

TEST_F(ScriptedAccountTest, AValueIsCachedForTenMinutesThenRefreshedInTheBackground) {
    // An empty answer is not kept as a value, so the second load asks again and gets "old".
    server.Will({{204}, {202, "old"}, {200, "new"}});
    EXPECT_EQ(Await(LoadData("stars", Freshness::FetchIfMissing)), "");
    EXPECT_EQ(Await(LoadData("stars", Freshness::FetchIfMissing)), "old");
    // At 599 seconds nothing may be fetched: a refresh started there would have brought "new" by
    // the next read. At 601 the old value is still returned at once, while the refresh it starts
    // delivers "new" by the following step.
    for (const double seconds : {599, 2}) {
        Pass(seconds);
        EXPECT_EQ(Await(LoadData("stars", Freshness::Cached)), "old");
    }
    Step();
    EXPECT_EQ(Await(LoadData("stars", Freshness::Cached)), "new");

    // With the replies used up, `Fetch` fails rather than fall back on the cached "new". After a
    // start without a server address, the same call gives the stored value.
    EXPECT_EQ(FailureOf(LoadData("stars", Freshness::Fetch)), "LoadData");
    StartApp();
    EXPECT_EQ(Await(LoadData("stars", Freshness::Fetch)), "new");
}

TEST_F(ScriptedAccountTest, AValueTheServerDidNotTakeWaitsOnTheDeviceUntilALoginSendsIt) {
    server.Will({{503}});
    EXPECT_EQ(FailureOf(SaveData("stars", R"({"0":2,"3":1})")), "SaveData");
    EXPECT_EQ(Await(LoadData("stars", Freshness::Cached)), R"({"0":2,"3":1})");
    StartApp("tv", server.Url());
    EXPECT_EQ(Await(LoadData("stars", Freshness::Cached)), R"({"0":2,"3":1})");
    // Succeeds without a request, and is merged with what already waits: {"0":2,"3":1} and
    // {"0":1,"3":2} make {"0":2,"3":2}.
    Await(SaveData("stars", R"({"0":1,"3":2})"));  // before the login
    EXPECT_THAT(server.TakeRequests(), SizeIs(1));

    // Meanwhile another TV has saved: each unit keeps the higher count.
    server.Will(
        {{200, R"({"account_id":7,"token":"stored","session_token":"next"})"}, {200, R"({"0":1,"1":3})"}, {200}});
    // The login sets off the sending in the background: it reads the server's {"0":1,"1":3}, takes
    // the higher count of each unit, and saves {"0":2,"1":3,"3":2}.
    Await(ReLogin());
    Pass(1);
    const auto requests = server.TakeRequests();
    ASSERT_THAT(requests, SizeIs(3));
    EXPECT_EQ(requests[1].path, "/ott/v1/get_key_data");
    EXPECT_EQ(requests[2].body,
              R"({"session_token":"next","app_tag":"KAT1","key":"stars","data":"{\"0\":2,\"1\":3,\"3\":2}"})");
    EXPECT_EQ(Await(LoadData("stars", Freshness::Cached)), R"({"0":2,"1":3,"3":2})");

    // A new credential is what triggers the sending, so this would resend anything still marked as
    // waiting.
    SaveCredential(7, "stored", "once more");
    Pass(1);
    EXPECT_THAT(server.TakeRequests(), IsEmpty()) << "nothing waits any more";
}

TEST_F(ScriptedAccountTest, TheNextSaveTakesWhatWaitsWithoutLoweringTheServersValue) {
    // The replies answer four requests: the failed save, then a read and a save for the second
    // call, and a single save for the third. Once the merged value is accepted nothing waits, so
    // the third call needs no read first.
    server.Will({{500}, {200, R"({"0":3})"}, {200}, {200}});
    EXPECT_EQ(FailureOf(SaveData("stars", R"({"0":2})")), "SaveData");
    Await(SaveData("stars", R"({"0":2,"1":1})"));
    Await(SaveData("stars", R"({"0":3,"1":2})"));
    const auto requests = server.TakeRequests();
    ASSERT_THAT(requests, SizeIs(4));
    EXPECT_EQ(requests[1].path, "/ott/v1/get_key_data");
    EXPECT_THAT(requests[2].body, HasSubstr(R"("data":"{\"0\":3,\"1\":1}")"));
    EXPECT_THAT(requests[3].body, HasSubstr(R"("data":"{\"0\":3,\"1\":2}")")) << "sent as it stands";
}

TEST_F(ScriptedAccountTest, ALogoutLeavesNothingOfTheAccountToSend) {
    server.Will({{503}});
    EXPECT_EQ(FailureOf(SaveData("stars", R"({"0":2})")), "SaveData");
    Logout();
    EXPECT_EQ(Await(LoadData("stars", Freshness::Cached)), "");
    // Another account's login would send whatever still waited, and so put the first account's
    // stars into the neighbour's. The count stays at the one refused save.
    SaveCredential(8, "the neighbour's", "theirs");
    Pass(1);
    EXPECT_THAT(server.TakeRequests(), SizeIs(1));

    server.Will({{503}});
    std::string refused;
    const ScopedRoutine save = AppOwner().Run([&]() -> Task<> {
        try {
            co_await SaveData("stars", R"({"0":1})");
        } catch (const Error& error) {
            refused = error.what();
        }
    });
    // Falls between the start of the save and its refusal. The caller must still get the error,
    // but the refused value must not be put back on the device to wait.
    Logout();
    Finish(save);
    EXPECT_EQ(refused, "SaveData");
    EXPECT_EQ(Await(LoadData("stars", Freshness::Cached)), "") << "refused after the logout";
}

TEST_F(ScriptedAccountTest, AReplyThatComesAfterTheLogoutIsNotKept) {
    server.Will({{200, R"({"account_id":7})"}, {200, R"({"account_id":7})"}});
    // Both calls return at once and leave their requests running, so the logout comes before the
    // replies are handled. The count below shows that the requests were really made.
    Await(LoadData("stars", Freshness::Cached));
    Await(GetAccountInfo(Freshness::Cached));
    Logout();
    Step();
    EXPECT_THAT(server.TakeRequests(), SizeIs(2));
    EXPECT_FALSE(State().s_account_info);
    EXPECT_EQ(Await(LoadData("stars", Freshness::Cached)), "");
}

TEST_F(ScriptedAccountTest, AddingToASetKeepsEachTextOnce) {
    server.Will({{200, R"(["b","c"])"}, {200}});
    std::vector<std::string> outcomes;
    // The first round reads ["b","c"], adds "a" and "b", and saves the three texts with "b" only
    // once. The second round has no reply left for its save, so it must report through the error
    // callback.
    for (int round = 0; round < 2; ++round) {
        SaveDataByListAdd("set", {"a", "b"}, {AppOwner(), [&] { outcomes.emplace_back("saved"); }},
                          {AppOwner(), [&](const std::string& error) { outcomes.push_back(error); }});
        Pass(1);
    }
    EXPECT_THAT(outcomes, ElementsAre("saved", "SaveData"));
    EXPECT_EQ(server.TakeRequests().at(1).body,
              R"({"session_token":"session","app_tag":"KAT1","key":"set","data":"[\"a\",\"b\",\"c\"]"})");
}

}  // namespace
