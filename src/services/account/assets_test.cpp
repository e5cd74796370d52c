// Downloads, with the real server's records. The bytes come from it too, or from a content host that misbehaves.
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "engine/base/digest.h"
#include "engine/storage/prefs.h"
#include "server/server.h"
#include "services/cache_helper.h"
#include "services/testing/scripted_server.h"
#include "services/testing/services_fixture.h"

namespace {

using namespace CacheHelper;
using namespace engine;
using namespace testing;
namespace fs = std::filesystem;

const std::string kAsset = "ott/v2/sx01.ab";
// kHalf is written out again as 100000 in the from_half range below, so the two must change
// together.
constexpr int kSize = 200'000, kHalf = kSize / 2;

// Two sources play against each other: `server` issues real records and can serve the content
// itself, while `host` gives scripted replies, either as the content host or, once ServerAddress
// points to it, in place of the server.
class DownloadTest : public ServicesTest {
protected:
    DownloadTest() { WriteFile(folder / ("content/" + kAsset), whole); }

    // May be called again within a test: emplace destroys the running server before it builds the
    // next, which frees its port. If the new one throws, `server` is left empty. The address is
    // set each time because the port can differ.
    void StartServer(littlesums::ServerOptions options = {}) {
        options.data_folder = folder / "server";
        options.content_folder = folder / "content";
        server.emplace(options);
        ServerAddress::Set(server->Url());
    }

    Task<std::string> Download(const std::string& asset = kAsset) {
        return DownloadAsset(asset, [this](int loaded, int) { progress.push_back(loaded); });
    }

    static std::string Local(const std::string& asset = kAsset) { return Paths::Cache() + "/" + asset; }

    // Initialised before the constructor's body writes it to the content folder. The tests rely on
    // its being kSize characters long.
    const std::string whole = RandomToken(kSize / 2);
    std::vector<int> progress;
    ScriptedServer host;
    std::optional<littlesums::Server> server;
};

TEST_F(DownloadTest, EndsInTheVerifiedFileOrItsError) {
    const std::string first = whole.substr(0, kHalf), rest = whole.substr(kHalf), damaged = "!" + whole.substr(1);
    const std::string from_start = "bytes=0-", from_half = "bytes=100000-";
    // Each case puts `before` on disk, scripts the content host's replies in order, and states the
    // Range headers it must see, the start of the error and the file's final content.
    const struct {
        const char* name;
        std::string before;
        // A third value in a reply is the number of body bytes sent before the connection drops:
        // {206, rest, 1} adds one byte to the half on disk, hence first + rest[0].
        std::vector<ScriptedServer::Reply> replies;
        std::vector<std::string> ranges;
        std::string error, after;
    } cases[] = {
        {"already there", whole, {}, {}, "", whole},
        {"there with a tail", whole + "tail", {}, {}, "", whole},
        {"damaged on disk", damaged, {{206, whole}}, {from_start}, "", whole},
        {"cut", "", {{206, whole, kHalf}, {206, rest}}, {from_start, from_half}, "", whole},
        {"cut twice",
         "",
         {{206, whole, kHalf}, {206, rest, 1}},
         {from_start, from_half},
         "transfer closed",
         first + rest[0]},
        {"busy once", first, {{503, "busy"}, {206, rest}}, {from_half, from_half}, "", whole},
        {"busy", first, {{503, "busy"}, {503, "busy"}}, {from_half, from_half}, "DownloadAsset/download", first},
        {"no ranges", first, {{200, whole}, {200, whole}}, {from_half, from_start}, "", whole},
        {"damaged once", "", {{206, damaged}, {206, whole}}, {from_start, from_start}, "", whole},
        {"damaged", "", {{206, damaged}, {206, damaged}}, {from_start, from_start}, "DownloadAsset/md5", damaged},
        {"too long",
         "",
         {{200, whole + whole}, {200, whole + whole}},
         {from_start, from_start},
         "DownloadAsset/size",
         whole + whole[0]},
    };
    StartServer({.content_url = host.Url()});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture; without this, the cache size counted for one case would
        // carry over into the next.
        Prefs::DeleteAll();
        WriteFile(Local(), c.before);
        host.Will(c.replies);

        const std::string error = FailureOf(Download());
        // The network's own errors may go on after the expected words, so only the start is
        // compared. An expected success compares the full text, since a prefix of length 0 would
        // match any error.
        EXPECT_EQ(c.error.empty() ? error : error.substr(0, c.error.size()), c.error);
        // A plain comparison under EXPECT_TRUE keeps a failure from printing 200000 characters
        // twice.
        EXPECT_TRUE(ReadFile(Local()) == c.after);
        std::vector<std::string> ranges;
        for (const auto& request : host.TakeRequests()) ranges.push_back(request.range);
        EXPECT_EQ(ranges, c.ranges);
        // The whole size counts even when only a half was fetched, as in "busy once"; a file that
        // was already whole, or a failed download, counts nothing.
        EXPECT_EQ(AllCacheSize(), c.error.empty() && !c.ranges.empty() ? kSize : 0);
    }
}

TEST_F(DownloadTest, GoesOnWhereAKilledAppLeftOff) {
    StartServer({.content_url = host.Url()});
    host.Will({{206, whole, kHalf}});
    // The statement runs in a child process, whose file the parent then finds. SIGKILL runs no
    // destructors, so the bytes on disk are those that Append had flushed.
    EXPECT_EXIT(Await(DownloadAsset(kAsset, [](int, int) { raise(SIGKILL); })), KilledBySignal(SIGKILL), "");
    ASSERT_EQ(fs::file_size(Local()), kHalf);

    StartServer();
    instant_network = false;
    EXPECT_TRUE(ReadFile(Await(Download())) == whole);
    // Progress includes the half from before the kill and stays below the total. Each also holds
    // for an empty list, hence Not(IsEmpty()).
    EXPECT_THAT(progress, AllOf(Not(IsEmpty()), Each(AllOf(Gt(kHalf), Lt(kSize)))));
}

TEST_F(DownloadTest, FetchesNothingThatIsUnknownOrNotOnTheWeb) {
    StartServer();
    EXPECT_EQ(FailureOf(Download("ott/v2/none.ab")), "GetAssetInfo");
    // The record is refused before a Download exists to create the file.
    EXPECT_FALSE(fs::exists(Local("ott/v2/none.ab")));

    ServerAddress::Set(host.Url());
    // Size and MD5 are right, so only the scheme of the address can stop this download.
    host.Will({{200, fmt::format(R"({{"url":"file://{}","md5":"{}","size":{}}})", folder / ("content/" + kAsset),
                                 Md5(whole), kSize)}});
    EXPECT_THAT(FailureOf(Download()), HasSubstr("only https"));
    // The file exists because it is opened before the transfer; being empty, it shows that nothing
    // was copied.
    EXPECT_EQ(ReadFile(Local()), "");
}

TEST_F(DownloadTest, ARecordThatCannotDescribeTheFileLeavesItAsItWas) {
    const std::string md5 = Md5(whole), url = host.Url() + "/" + kAsset;
    // After the first, each record spoils one member and keeps the other two right, so a check
    // missing from FaultOf shows up under its own record.
    const std::string records[] = {
        R"({"url":"x"})",
        fmt::format(R"({{"md5":"{}","size":{}}})", md5, kSize),
        fmt::format(R"({{"url":"","md5":"{}","size":{}}})", md5, kSize),
        fmt::format(R"({{"url":"{}","md5":"{}"}})", url, md5),
        fmt::format(R"({{"url":"{}","md5":"{}","size":0}})", url, md5),
        fmt::format(R"({{"url":"{}","md5":"{}","size":-1}})", url, md5),
        fmt::format(R"({{"url":"{}","size":{}}})", url, kSize),
        fmt::format(R"({{"url":"{}","md5":"{}","size":{}}})", url, md5.substr(1), kSize),
        fmt::format(R"({{"url":"{}","md5":"{}","size":{}}})", url, md5 + "0", kSize),
        fmt::format(R"({{"url":"{}","md5":"{}","size":{}}})", url, "g" + md5.substr(1), kSize),
        fmt::format(R"({{"url":"{}","md5":null,"size":{}}})", url, kSize),
    };
    ServerAddress::Set(host.Url());
    WriteFile(Local(), whole);
    for (const std::string& record : records) {
        SCOPED_TRACE(record);
        host.Will({{200, record}});
        EXPECT_EQ(FailureOf(Download()), "GetAssetInfo");
        // The one request is for the record; the content was never asked for.
        EXPECT_THAT(host.TakeRequests(), SizeIs(1));
        EXPECT_TRUE(ReadFile(Local()) == whole);
    }
    // The control: with all three members right the same file is accepted, and since it is whole,
    // no content reply needs scripting.
    host.Will({{200, fmt::format(R"({{"url":"{}","md5":"{}","size":{}}})", url, md5, kSize)}});
    EXPECT_EQ(Await(Download()), Local());
}

TEST_F(DownloadTest, ACertificateMustVerify) {
    // The certificates are self-signed, so each file also serves as the CA file that trusts it.
    // The address goes into subjectAltName, which is what the client's host check compares.
    const auto make_certificate = [&](const std::string& name, const std::string& address) {
        const littlesums::ServerOptions options{.cert_file = folder / (name + ".pem"),
                                                .key_file = folder / (name + ".key")};
        const std::string command = fmt::format(
            "openssl req -x509 -newkey ed25519 -nodes -subj /CN={} -addext subjectAltName=IP:{} -out '{}' -keyout '{}' "
            "2> /dev/null",
            name, address, options.cert_file, options.key_file);
        EXPECT_EQ(std::system(command.c_str()), 0);
        return options;
    };
    const auto own = make_certificate("own", "127.0.0.1"), other = make_certificate("other", "192.0.2.1");

    // It is restarted on its port below. A port that the system hands out, for port 0 or for a connection, could be
    // taken in between by another program, so the first takes one below that range.
    littlesums::ServerOptions first = own;
    // Starts between 20000 and 29999 by process id, so that parallel runs seldom meet: 12345 gives
    // 22345. A failed start leaves `server` empty and the loop tries the next port. The increment
    // also runs after the successful start, so first.port ends one above the port in use.
    for (first.port = 20000 + getpid() % 10000; !server && first.port < 32768; ++first.port) {
        try {
            StartServer(first);
        } catch (const Error&) {
        }
    }
    ASSERT_TRUE(server);
    EXPECT_THAT(FailureOf(Download()), HasSubstr("certificate"));
    Http::SetCaFile(other.cert_file);
    EXPECT_THAT(FailureOf(Download()), HasSubstr("certificate"));
    Http::SetCaFile(own.cert_file);
    // Must come before the restart: this success is what leaves the client a connection to the
    // first server.
    EXPECT_EQ(FailureOf(Download()), "");

    // Restarted on its port, as a server is: the connection that the client kept from the first is found dead.
    littlesums::ServerOptions restarted = other;
    // Taken from the address because first.port has moved on; the text after the last colon is the
    // port.
    restarted.port = std::stoi(server->Url().substr(server->Url().rfind(':') + 1));
    StartServer(restarted);
    Http::SetCaFile(other.cert_file);
    EXPECT_THAT(FailureOf(Download()), HasSubstr("certificate")) << "trusted, but made out to another host";
    EXPECT_THROW(ServerAddress::Set("http://192.0.2.1:4430"), Error);
}

TEST_F(DownloadTest, AFileThatComesAgainCountsOnce) {
    // The same bytes and size under a second path: the two must still count as two files.
    WriteFile(folder / "content/ott/v2/twin.ab", whole);
    StartServer();
    for (const char* asset : {"ott/v2/twin.ab", "ott/v2/sx01.ab"}) Await(Download(asset));

    fs::remove(Local());
    Await(Download());
    EXPECT_EQ(AllCacheSize(), 2 * kSize);

    // The 200000 bytes on disk are cut to the new size of 5 and fail the MD5 without a request;
    // the second pass empties the file and fetches "newer". The total falls from 400000 to 200005.
    WriteFile(folder / ("content/" + kAsset), "newer");
    Await(Download());
    EXPECT_EQ(AllCacheSize(), kSize + 5);
}

TEST_F(DownloadTest, ClearingDeletesWhatEarlierRunsDownloadedButTheShell) {
    WriteFile(folder / "content/ott/v2/common.ab", "shell");
    StartServer();
    // The repeated asset is found whole the second time, so the total below holds it once, plus 5
    // bytes for "shell".
    for (const char* asset : {"ott/v2/common.ab", "ott/v2/sx01.ab", "ott/v2/sx01.ab"}) Await(Download(asset));
    Prefs::SetInt("progress", 3);
    SaveCredential(7, "token", "session");

    StartApp();
    EXPECT_EQ(AllCacheSize(), kSize + 5);
    ClearCache(true);
    EXPECT_FALSE(fs::exists(Local()));
    EXPECT_TRUE(fs::exists(Local("ott/v2/common.ab")));
    EXPECT_THAT(GetListDown(), IsEmpty());
    EXPECT_FALSE(Prefs::HasKey("progress"));
    EXPECT_EQ(GetCredential().account_id, 7);
}

}  // namespace
