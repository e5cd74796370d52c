// The older entry scene, "Login": an opening, then play as a guest or log in by QR code, then the welcome page.
// It keeps a login record of its own, apart from the account service's.
#pragma once

#include <optional>

#include "engine/engine.h"
#include "engine/net/http.h"
#include "json/json_mapper.h"
#include "shell/pages/navigator_stacker.h"

namespace RootScene {

enum class UrlType { LOCAL, ONLINE };
ENUM(UrlType, "LOCAL", "ONLINE")

class Login : public engine::Component {
public:
    struct AccountInfo {
        std::optional<std::string> account_id, token, session_token;
        JSON_MEMBERS(account_id, token, session_token)
    };

    static constexpr const char* app_version = "KAT1-1.0.0";
    /// The base addresses of a development host and of the account server.
    static constexpr const char* localurl = "http://127.0.0.1:3000/";
    static std::string onlineurl();

    /// The stored login; empty when there is none. It holds tokens, so it lives in the protected store.
    static AccountInfo accountInfo();
    static void Set_accountInfo(const AccountInfo& info);

    engine::Ref<engine::AudioSource> biaoti;  // the spoken title
    engine::Ref<engine::Image> wxpublicqrcode;
    /// The status line; its first child is the loading indicator.
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Animator> anim;
    /// Play as a guest, log in, and go on with the stored login.
    engine::Ref<engine::Button> trial, login, start;
    engine::Ref<engine::Node> newVersionBoard;
    UrlType urlType = UrlType::ONLINE;
    engine::Ref<NavigatorStacker> stacker;

    /// Forgets the login and the quiz records, and loads this scene again.
    void ClearAccountInfo();
    void QuitGame();
    void NaviBack();
    void SetMessage(const std::string& msg, bool isloading = false);

protected:
    void OnStart() override;

private:
    engine::Task<engine::HttpRequest> Post(const std::string& endpoint, const json::AnonymousRecord& body = {}) const;
    engine::Task<> RefreshLogin();
    engine::Task<> PlayOpening();
    engine::Task<> ShowVersionNotice();
    engine::Task<> OpenChoices();
    engine::Task<> LogInByQrCode();
    engine::Task<> AskQrResult(std::string session);
    std::vector<engine::Ref<engine::Node>> Choices() const;

    bool isanimdone = false;
    /// Runs until the QR login has passed, or a new code replaces the old.
    engine::ScopedRoutine qr_login_;
};

}  // namespace RootScene
