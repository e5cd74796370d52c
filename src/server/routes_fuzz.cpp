// No request may crash the server or end in a 500. The first byte picks the path; the rest is the body of a POST, or
// the end of the path of a GET.
#include <cstdlib>

#include "engine/base/files.h"
#include "server/routes.h"

using namespace littlesums::server;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr const char* kPaths[] = {
        "/content/",
        "/qr/",
        "/confirm/",
        "/ott/v2/get_asset_info2",
        "/ott/v1/get_asset_info",
        "/ott/v2/check_new",
        "/ott/v1/proxy",
        "/ott/v1/get_wxpublic_code_result",
        "/ott/v1/login",
        "/ott/v1/set_key_data",
        "/auth/demo1/send_verify_code",
        "/auth/demo1/login",
        "/tracer/v1/upload2_h",
    };
    static const engine::TempFolder folder;
    static Routes routes = [] {
        engine::WriteFile(folder / "content/a", "some bytes");
        return Routes({.data_folder = folder / "data", .content_folder = folder / "content"},
                      [](const Request& request) { return request.origin; });
    }();
    if (size == 0) return 0;

    const std::string path = kPaths[data[0] % std::size(kPaths)];
    const std::string rest(data + 1, data + size);
    const Request request = path.ends_with('/')
                                ? Request{.path = path + rest, .cookies = rest, .range = ByteRange{data[0] / 16}}
                                : Request{.post = true, .path = path, .body = rest};
    if (routes.Answer(request).status == kServerError) std::abort();
    return 0;
}
