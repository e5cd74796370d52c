/*
 * Runs the transport against a scripted local server to show that a 404 is returned as data while
 * a failed connection throws. The reply parser and the escape decoder are checked on fixed texts.
 */
#include "services/net/network_helper.h"
#include "services/net/request_util.h"
#include "services/testing/scripted_server.h"
#include "services/testing/services_fixture.h"

namespace {

using namespace testing;
using NetworkHelperTest = ServicesTest;

TEST_F(NetworkHelperTest, AnyStatusIsDataAndOnlyTheNetworkFails) {
    ScriptedServer server;
    server.Will({{404, "not here"}, {200, "streamed"}});
    const auto request = NetworkHelper::CreateRequest(server.Url(), "GET");
    const ResponseData reply = Await(NetworkHelper::GetResponse(request));
    EXPECT_THAT(reply, FieldsAre(404, "text/plain", "not here"));

    std::vector<ResponseEvent> events;
    EXPECT_EQ(
        Await(NetworkHelper::GetResponse(request, false, [&](const auto& event) { events.push_back(event); })).data,
        "");
    // Without a request body the upload is complete at 0 of 0 bytes and comes first. The 8 bytes
    // of "streamed" are handed over before the event that counts them.
    EXPECT_THAT(events, ElementsAre(VariantWith<UploadEvent>(FieldsAre(true, 0, 0)),
                                    VariantWith<DataEvent>(FieldsAre("streamed", 200)),
                                    VariantWith<DownloadEvent>(FieldsAre(true, 8, 8))));
    EXPECT_FALSE(log.Has("NetworkHelper: "));

    // The fixture's default server is port 1 of this machine, where the connection is expected to
    // fail, and that failure must be logged.
    EXPECT_THAT(FailureOf(NetworkHelper::GetResponse({.url = ServerAddress::Url("/")})), HasSubstr("connect"));
    EXPECT_TRUE(log.Has("NetworkHelper: "));
}

TEST(RequestUtil, ReadsRepliesWithOrWithoutAStrayFirstCharacter) {
    using Map = std::map<std::string, int>;
    // The stray character is absent, one byte long, or three bytes long in UTF-8.
    for (const char* text : {R"({"a":1})", R"(x{"a":1})", "\uFEFF{\"a\":1}"}) {
        EXPECT_EQ(RequestUtil::ParseText<Map>(text), (Map{{"a", 1}})) << text;
    }
    EXPECT_THROW(RequestUtil::ParseText<Map>(""), engine::Error);
}

TEST(RequestUtil, TurnsEscapesIntoCharacters) {
    // In order: a unit escape, a raw character, a surrogate pair, a newline, an escaped backslash
    // that keeps u0041 as text, and a lone backslash at the end.
    EXPECT_EQ(RequestUtil::UnicodeToString(R"(\u4f60好\ud83d\ude00\n\\u0041\)"), "你好😀\n\\u0041\\");
}

}  // namespace
