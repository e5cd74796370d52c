#include "server/routes.h"

#include <fmt/chrono.h>

#include <charconv>
#include <filesystem>
#include <ranges>

#include "engine/assets/downloads.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/net/url.h"
#include "server/confirm_page.h"
#include "server/json_body.h"

namespace littlesums::server {
namespace {

constexpr std::string_view kContentPath = "/content/";

nlohmann::ordered_json ToJson(const Login& login) {
    return {{"account_id", login.account_id}, {"token", login.token}, {"session_token", login.session_token}};
}

Reply TextOrNothing(const std::string& text) { return {text.empty() ? kNoContent : kOk, text}; }

/// The numbers of the last dotted run of digits: "KAT1_1.0" is 1.0. None in a text without digits.
std::optional<std::vector<int64_t>> VersionNumbers(const std::string& text) {
    const size_t last = text.find_last_of("0123456789");
    if (last == text.npos) return {};
    const size_t first = text.find_last_not_of("0123456789.", last) + 1;
    std::vector<int64_t> numbers;
    for (const auto part : std::views::split(std::string_view(text).substr(first, last + 1 - first), '.')) {
        int64_t number = 0;
        std::from_chars(part.data(), part.data() + part.size(), number);
        numbers.push_back(number);
    }
    while (numbers.size() > 1 && numbers.back() == 0) numbers.pop_back();  // 1.3 is 1.3.0.
    return numbers;
}

/// An app whose version cannot be read is told, as is every app when the newest version cannot be read.
bool IsOlder(const std::string& version, const std::string& newest) {
    const auto app = VersionNumbers(version), notice = VersionNumbers(newest);
    return !app || !notice ? version != newest : *app < *notice;
}

std::string Trimmed(const std::string& text) {
    constexpr char kBlank[] = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlank);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

}  // namespace

Routes::Routes(const ServerOptions& options, PhoneOrigin phone_origin, PhoneCodes::Clock clock)
    : options_(options),
      phone_origin_(std::move(phone_origin)),
      store_(options.data_folder, options.keep_free),
      content_(options.content_folder),
      phone_codes_(options.data_folder + "/outbox.txt", std::move(clock)) {}

Reply Routes::Answer(const Request& request) { return Run(Find(request), request); }

Reply Routes::AnswerPhone(const Request& request) {
    const Route route = Find(request);
    return Run(route == &Routes::ConfirmPage ? route : nullptr, request);
}

Routes::Route Routes::Find(const Request& request) {
    static constexpr std::pair<std::string_view, Route> kPosts[] = {
        {"/ott/v2/get_asset_info2", &Routes::AssetInfo},
        {"/ott/v1/get_asset_info", &Routes::DeveloperAssetInfo},
        {"/ott/v2/check_new", &Routes::UpdateNotice},
        {"/ott/v1/check_new", &Routes::UpdateNotice},
        {"/ott/v1/get_wxpublic_code", &Routes::StartQrLogin},
        {"/ott/v1/proxy", &Routes::QrPicture},
        {"/ott/v1/get_wxpublic_code_result", &Routes::QrLoginResult},
        {"/auth/demo1/send_verify_code", &Routes::SendPhoneCode},
        {"/auth/demo1/login", &Routes::PhoneLogin},
        {"/ott/v1/login", &Routes::ReLogin},
        {"/ott/v1/get_account_info", &Routes::AccountInfo},
        {"/ott/v1/set_key_data", &Routes::SetKeyData},
        {"/ott/v1/get_key_data", &Routes::GetKeyData},
        {"/tracer/v1/upload2_h", &Routes::UploadTraces},
    };
    if (request.path.starts_with(QrLogins::kPagePath)) return &Routes::ConfirmPage;
    if (!request.post && request.path.starts_with(QrLogins::kPicturePath)) return &Routes::QrPicture;
    if (!request.post && request.path.starts_with(kContentPath)) return &Routes::ContentFile;
    for (const auto& [path, route] : kPosts) {
        if (request.post && request.path == path) return route;
    }
    return nullptr;
}

Reply Routes::Run(Route route, const Request& request) {
    if (!route) return {kNotFound, "no such request"};
    try {
        return (this->*route)(request);
    } catch (const Refusal& refusal) {
        return {refusal.status, refusal.what()};
    } catch (const std::exception& error) {
        // Without the path, which may be a login link.
        engine::Log::Error("server: {}", error.what());
        return {kServerError, "the server failed; its log says why"};
    }
}

// Content

Reply Routes::ContentFile(const Request& request) {
    return content_.Serve(request.path.substr(kContentPath.size()), request.range);
}

Reply Routes::AssetInfo(const Request& request) { return DescribeAsset(JsonBody(request).Text("asset_path"), request); }

/// The developer downloader names a file by an address that ends in its asset path, on a development host or as
/// the `url` of a record: "http://dev/ott/v2/sx05.ab", "https://tv:4430/content/ott/v2/sx05.ab".
Reply Routes::DeveloperAssetInfo(const Request& request) {
    std::string path = JsonBody(request).Text("asset_path");
    if (const size_t scheme = path.find("://"); scheme != path.npos) {
        path = engine::UrlDecode(std::string_view(path).substr(std::min(path.find('/', scheme + 3), path.size())));
        // The longest end of it that names a download.
        for (size_t slash = path.find('/'); slash != path.npos; slash = path.find('/', slash + 1)) {
            if (engine::Downloads::IsDownload(std::string_view(path).substr(slash + 1))) {
                path.erase(0, slash + 1);
                break;
            }
        }
    }
    return DescribeAsset(path, request);
}

Reply Routes::DescribeAsset(const std::string& asset_path, const Request& request) {
    const Content::Info info = content_.Describe(asset_path);
    std::string url = options_.content_url.empty() ? request.origin + std::string(kContentPath) : options_.content_url;
    if (url.ends_with('/')) url.pop_back();
    for (const auto& part : std::filesystem::path(asset_path)) url += '/' + engine::UrlEncode(part.native());
    return JsonReply({{"url", url}, {"md5", info.md5}, {"size", info.size}});
}

/// notice.txt holds the newest version on its first line, then the notice for every app of an older version.
Reply Routes::UpdateNotice(const Request& request) {
    const JsonBody body(request);
    const std::string version = body.Text(body.Has("version") ? "version" : "app_version");
    const std::string path = options_.data_folder + "/notice.txt";
    const std::string text = std::filesystem::exists(path) ? engine::ReadFile(path) : "";
    const size_t line_end = std::min(text.find('\n'), text.size());
    return TextOrNothing(IsOlder(version, Trimmed(text.substr(0, line_end))) ? Trimmed(text.substr(line_end)) : "");
}

// Logins

Reply Routes::StartQrLogin(const Request& request) {
    const QrLogin login = qr_logins_.Start(request.origin, phone_origin_(request), request.peer, request.time);
    return JsonReply({{"url", login.picture_url}, {"session", login.session}});
}

/// The login page asks through the proxy; the old login scene fetches the address itself.
Reply Routes::QrPicture(const Request& request) {
    const std::string url = request.post ? JsonBody(request).Text("url") : request.origin + request.path;
    return {kOk, qr_logins_.Picture(url, request.time), "image/png", {{"Cache-Control", "no-store"}}};
}

Reply Routes::ConfirmPage(const Request& request) { return AnswerConfirmPage(qr_logins_, request); }

Reply Routes::QrLoginResult(const Request& request) {
    const auto browser = qr_logins_.Collect(JsonBody(request).Text("session"), request.time);
    if (!browser) return {kAccepted};
    return JsonReply(
        ToJson(store_.LogIn(store_.AccountOf("browser:" + *browser, request.peer, request.time), request.time)));
}

Reply Routes::SendPhoneCode(const Request& request) {
    phone_codes_.Send(JsonBody(request).Text("phone"), request.peer, request.time);
    return {kAccepted};
}

Reply Routes::PhoneLogin(const Request& request) {
    const JsonBody body(request);
    const std::string phone = body.Text("phone");
    phone_codes_.Redeem(phone, body.Text("verify_code"), request.peer, request.time);

    const Login login = store_.LogIn(store_.AccountOf("phone:" + phone, request.peer, request.time), request.time);
    auto record = ToJson(login);
    record["user_info"] = "";
    record["expiration"] = fmt::format("{:%FT%TZ}", fmt::gmtime(login.session_expires));
    Reply reply = JsonReply(record);
    reply.body.insert(0, " ");  // The phone panel skips the first character.
    return reply;
}

Reply Routes::ReLogin(const Request& request) {
    const JsonBody body(request);
    return JsonReply(ToJson(store_.LogInAgain(body.Integer("account_id"), body.Text("token"), request.time)));
}

// An account's data

Reply Routes::AccountInfo(const Request& request) {
    return JsonReply({{"account_id", store_.AccountOfSession(JsonBody(request).Text("session_token"), request.time)}});
}

Reply Routes::SetKeyData(const Request& request) {
    const JsonBody body(request);
    const AccountId account = store_.AccountOfSession(body.Text("session_token"), request.time);
    store_.SetValue(account, body.Text("app_tag"), body.Text("key"), body.Text("data", JsonBody::kLongText));
    return {kOk};
}

Reply Routes::GetKeyData(const Request& request) {
    const JsonBody body(request);
    const AccountId account = store_.AccountOfSession(body.Text("session_token"), request.time);
    return TextOrNothing(store_.Value(account, body.Text("app_tag"), body.Text("key")));
}

// Traces

Reply Routes::UploadTraces(const Request& request) {
    const JsonBody body(request);
    TraceBundle bundle{body.Text("device_id"), body.Text("device_info", JsonBody::kLongText), body.Text("app_info")};
    for (const JsonBody& record : body.Objects("traces")) bundle.records.push_back(record.Json());
    store_.AddTraces(bundle);
    return {kOk};
}

}  // namespace littlesums::server
