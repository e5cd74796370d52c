/*
 * Drives the event functions and the host bridge, then checks both ends: the bodies that a
 * scripted server received and the calls that a recording host noted. Uploads start more than
 * three seconds apart, hence the waits of 3.5. Uploaded takes the requests off the server, so each
 * call sees only what came since the one before.
 */
#include <fmt/format.h>

#include "engine/scene/world.h"
#include "json/json_mapper.h"
#include "server/server.h"
#include "services/communication_app_to_android.h"
#include "services/testing/scripted_server.h"
#include "services/testing/services_fixture.h"
#include "services/trace_helper.h"

namespace {

namespace bridge = CommunicationAppToAndroid;
using namespace engine;
using namespace testing;
using namespace TraceHelper;

// Keeps each notification as one line, the method and then its arguments, such as "Login Weixin
// 7"; video calls are not recorded.
struct RecordingHost : Component, HostActivity {
    void PlayVideo(const std::string&) override {}
    void PauseVideo(const std::string&) override {}
    void ContinueVideo(const std::string&) override {}
    void HideView() override {}
    void Notify(const std::string& method, const std::vector<std::string>& arguments) override {
        calls.push_back(fmt::format("{} {}", method, fmt::join(arguments, " ")));
    }

    std::vector<std::string> calls;
};

class AnalyticsTest : public ServicesTest {
protected:
    AnalyticsTest() {
        ServerAddress::Set(server.Url());
        bridge::SetHost(host);
    }

    /// The one bundle that has been uploaded since the last call.
    json::JsonData Uploaded() {
        Step();
        const auto requests = server.TakeRequests();
        // A wrong count does not stop the test here; with no request at all, at(0) throws instead
        // of reading an element that does not exist.
        EXPECT_THAT(requests, SizeIs(1));
        return json::JsonMapper::ToObject<json::JsonData>(requests.at(0).body);
    }

    static std::vector<std::string> Tags(const json::JsonData& bundle) {
        std::vector<std::string> tags;
        for (const auto& record : bundle["traces"].ArrayValue) tags.push_back(record["tags"].StringValue);
        return tags;
    }

    ScriptedServer server;
    RecordingHost& host = Node::Create("host")->Add<RecordingHost>();
};

TEST_F(AnalyticsTest, RecordsWaitUntilTheServerHasTakenThem) {
    server.Will({{503}, {200}, {200}});
    TraceNoHost("early");
    Pass(3.5);
    TraceNoHost("refused");
    EXPECT_THAT(Tags(Uploaded()), ElementsAre("early", "refused"));

    TraceNoHost("too soon");
    Pass(3.5);
    TraceNoHost("due");
    TraceNoHost("meanwhile");
    // The upload begun by "due" is still running, so this starts no second one, and "meanwhile"
    // stays out of the body already built.
    Flush();
    const json::JsonData taken = Uploaded();
    EXPECT_THAT(Tags(taken), ElementsAre("early", "refused", "too soon", "due"));
    EXPECT_THAT(taken["device_info"].StringValue, StartsWith("DM:"));
    EXPECT_EQ(taken["app_info"].StringValue, "KAT1;1.2.1;Ruvelle;OTT");

    Flush();
    const json::JsonData rest = Uploaded();
    EXPECT_THAT(Tags(rest), ElementsAre("meanwhile"));
    // The 200 before this has cleared the device lines; the earlier 503 had left them in place.
    EXPECT_EQ(rest["device_info"].StringValue, "");
    EXPECT_THAT(host.calls, IsEmpty());
}

TEST_F(AnalyticsTest, ALoginEventNamesItsUserOrIsDropped) {
    // The text "seven" fails the integer check before the record is queued, so neither the server
    // nor the host hears of this event.
    Trace("page_login", {{"account_id", "seven"}});
    Pass(3.5);
    Trace("page_login", {{"from", {}}, {"account_id", 7}});
    const auto records = Uploaded()["traces"].ArrayValue;
    ASSERT_THAT(records, SizeIs(1));
    EXPECT_EQ(records[0]["user_id"].IntegerValue, 7);
    EXPECT_EQ(records[0]["msg"].StringValue, R"({"from":null,"account_id":7})");
    EXPECT_THAT(records[0]["create_time"].StringValue, MatchesRegex("....-..-..T..:..:..Z"));
    EXPECT_THAT(host.calls, ElementsAre("Login Weixin 7", EndsWith(R"("userid":"7","from":"","account_id":"7"})")));
}

TEST_F(AnalyticsTest, LeavingAPartClosesItsPhaseAndFailsTheLevel) {
    const littlesums::Server real({.data_folder = folder / "server"});
    ServerAddress::Set(real.Url());
    SetLocationSource([] { return std::vector{2, 1}; });
    ClassIn();
    EnterPlayTogether();
    Pass(3.5);
    // Index 2 gives type 2 and closes the part: the open phase ends first, then the level fails,
    // as only type 1 finishes it. The ClassOut(1) that follows finds no part and just warns.
    TraceCECRA(2);
    ClassOut(1);
    EXPECT_THAT(host.calls,
                ElementsAre("StartLevel class_03_02", HasSubstr(" class_enter "), HasSubstr(" play_together "),
                            ContainsRegex(R"( exit_play_together .*"time":"3\.[45])"), "FailLevel class_03_02",
                            HasSubstr(" class_out "), EndsWith(R"("classid":"class_03_02","type":"2"})")));
    EXPECT_TRUE(log.Has("ClassOut no current class"));
    Step();
    EXPECT_TRUE(log.Has("UploadTraceBundle: 200"));
}

TEST_F(AnalyticsTest, BackEventsComeLastFirst) {
    for (const char* page : {"outer", "inner", "cancelled"}) TraceWhenBack(page);
    CancelTraceWhenBack();
    // Three backs for two events: the third finds the stack empty and reports nothing.
    for (int i = 0; i < 3; ++i) TraceNaviBack();
    EXPECT_THAT(host.calls, ElementsAre(HasSubstr(" inner "), HasSubstr(" outer ")));
}

TEST_F(AnalyticsTest, TheBridgeAddsTheUserAndGivesTheUnitOnce) {
    bridge::EventMap map{{"b", "1"}};
    bridge::OnEventOneParameterAndJson("click_intro", map);
    bridge::OnEventOneParameterAndJson("other", map);
    // Both events were given the same map, but "click_intro" goes out without the userid that
    // "other" gains.
    EXPECT_THAT(host.calls, ElementsAre(EndsWith(R"({"b":"1"})"), EndsWith(R"({"b":"1","userid":"-1"})")));

    host.index = 4;
    EXPECT_EQ(bridge::GetUnit(), 4);
    EXPECT_EQ(bridge::GetUnit(), -1);
}

TEST_F(AnalyticsTest, TheStopwatchRestartsAndEndsWithItsScene) {
    bridge::StartTime();
    Pass(1);
    bridge::StopTime();
    // Starting again drops the first second, and clearing the scene ends the count, so the result
    // is 2, not 3 or 4.
    bridge::StartTime();
    Pass(2);
    World::Get().ClearScene();
    Pass(1);
    EXPECT_NEAR(bridge::State().du_time, 2, 0.1);
}

}  // namespace
