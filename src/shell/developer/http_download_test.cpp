#include "shell/developer/http_download.h"

#include "services/testing/scripted_server.h"
#include "services/testing/services_fixture.h"

namespace {

using namespace engine;

class HttpDownLoadTest : public ServicesTest {
protected:
    using Reply = ScriptedServer::Reply;

    HttpDownLoadTest() { ServerAddress::Set(server.Url()); }

    Reply Address() const { return {200, fmt::format(R"({{"url":"{}/file","size":10}})", server.Url())}; }
    void Start() {
        download.DownLoad("a.scene", folder.Path(), "a.scene", [](float) {});
    }
    void AwaitEnd() const {
        while (download.Running()) std::this_thread::yield();
    }

    ScriptedServer server;
    HttpDownLoad download;
};

TEST_F(HttpDownLoadTest, GoesOnFromWhatTheFileHolds) {
    const struct {
        const char *what, *before;
        Reply reply;
        const char *range, *after;
        bool done;
    } cases[] = {
        {"from nothing", "", {206, "0123456789"}, "bytes=0-", "0123456789", true},
        {"the rest only", "0123", {206, "456789"}, "bytes=4-", "0123456789", true},
        {"the range is ignored", "0123", {200, "0123456789"}, "bytes=4-", "0123456789", true},
        {"complete already", "0123456789", {500}, "", "0123456789", true},
        {"the line breaks", "01", {206, "23456789", 3}, "bytes=2-", "01234", false},
        {"too short", "01", {206, "23"}, "bytes=2-", "0123", false},
        {"an error page", "01", {404, "not here"}, "bytes=2-", "01", false},
    };
    for (const auto& [what, before, reply, range, after, done] : cases) {
        WriteFile(folder / "a.scene", before);
        server.Will({Address(), reply});
        Start();
        AwaitEnd();
        EXPECT_EQ(server.TakeRequests().back().range, range) << what;
        EXPECT_EQ(ReadFile(folder / "a.scene"), after) << what;
        EXPECT_EQ(download.isDone(), done) << what;
    }
}

TEST_F(HttpDownLoadTest, FailsWithoutAnAddress) {
    for (const Reply& reply : {Reply{404}, Reply{200, "{}"}, Reply{200, "<html>"}}) {
        server.Will({reply});
        Start();
        AwaitEnd();
        EXPECT_FALSE(download.isDone()) << reply.body;
    }
    EXPECT_EQ(log.Count("cannot download"), 3);
}

TEST_F(HttpDownLoadTest, IgnoresASecondStartAndStopsEvenWhileTheServerIsSilent) {
    std::atomic<int> asked = 0;
    std::atomic<bool> silent = true;
    const TestWebServer slow([&](const auto&, auto&) { ++asked, silent.wait(true); });
    ServerAddress::Set(slow.Url());
    Start();
    while (asked == 0) std::this_thread::yield();
    Start();
    download.Close();
    AwaitEnd();
    silent = false;
    silent.notify_all();

    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(download.isDone());
    EXPECT_FALSE(log.Has("cannot download"));
}

}  // namespace
