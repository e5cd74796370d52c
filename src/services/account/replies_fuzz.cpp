// Whatever the server replies, a call gives its result or fails with an exception that its callers catch. The input
// picks the call and then scripts the replies, each a good one with edits or bytes of its own.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "engine/base/digest.h"
#include "engine/base/files.h"
#include "engine/net/http.h"
#include "engine/runtime.h"
#include "engine/storage/paths.h"
#include "services/cache_helper.h"
#include "services/net/server_address.h"
#include "services/testing/scripted_server.h"

namespace {

using namespace engine;
using namespace CacheHelper;

constexpr char kContent[] = "the file";

/// One text that every call takes for a good reply. The address is not open to edits, so traffic stays on loopback.
std::string EditedReply(FuzzedDataProvider& input, const std::string& server) {
    std::string members = fmt::format(R"("md5":"{}","size":8,"session":"s","account_id":1,"token":"t",)"
                                      R"("session_token":"s")",
                                      Md5(kContent));
    while (input.ConsumeBool()) {
        const auto at = input.ConsumeIntegralInRange<size_t>(0, members.size());
        members.replace(at, input.ConsumeIntegralInRange(0, 8), input.ConsumeRandomLengthString(16));
    }
    return fmt::format(R"({{{},"url":"{}/file"}})", members, server);
}

std::vector<ScriptedServer::Reply> Replies(FuzzedDataProvider& input, const std::string& server) {
    std::vector<ScriptedServer::Reply> replies;
    while (input.remaining_bytes() > 0 && replies.size() < 6) {
        ScriptedServer::Reply& reply = replies.emplace_back(input.PickValueInArray({200, 202, 204, 206, 302, 404}));
        const int kind = input.ConsumeIntegralInRange(0, 2);
        reply.body = kind == 0 ? EditedReply(input, server) : kind == 1 ? kContent : input.ConsumeRandomLengthString();
        if (input.ConsumeBool()) reply.cut_after = input.ConsumeIntegral<uint8_t>();
    }
    return replies;
}

Task<> MakeCall(int which) try {
    if (which == 0) co_await Login([](PicturePtr code) { code->Pixels(); });
    if (which == 1) co_await ReLogin();
    if (which == 2) co_await GetAccountInfo(Freshness::Fetch);
    if (which == 3) co_await LoadData("stars", Freshness::Fetch);
    if (which == 4) co_await CheckNewVersion();
    if (which == 5) co_await DownloadAsset("file", [](int, int) {});
} catch (const Error&) {  // NOLINT(bugprone-empty-catch): the right answer to a bad reply
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScriptedServer server;
    FuzzedDataProvider input(data, size);
    const int which = input.ConsumeIntegralInRange(0, 5);
    server.Will(Replies(input, server.Url()));

    const TempFolder folder;
    Runtime runtime;
    // No values can be stored there, which saves each run the wait for the disk.
    Paths::Configure({.data = "/dev/null", .cache = folder.Path()});
    ServerAddress::Set(server.Url());
    SaveCredential(1, "t", "s");
    for (const ScopedRoutine call = AppOwner().Run(MakeCall(which)); call.Running(); runtime.Frame(1)) Http::Poll(0.01);

    server.TakeRequests();
    if (!TakeFaults().empty()) std::abort();
    return 0;
}
