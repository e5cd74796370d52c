// Phone_Login: a panel that logs in with a phone number and the code (yanzhengma) that the server issues for it.
#pragma once

#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/ui/input_field.h"
#include "json/json_mapper.h"

namespace RootScene {

struct UpDownLogin {
    std::string session_token;
    int account_id = 0;
    std::string token, user_info, expiration;
    JSON_MEMBERS(session_token, account_id, token, user_info, expiration)
};

class Phone_Login : public engine::Component {
public:
    engine::Ref<engine::Node> login_Panel;
    /// The number and the code.
    engine::Ref<engine::InputField> username_InputFild, password_InputFild;
    engine::Ref<engine::Button> login_Btn, yanzhengma_Btn;
    engine::Ref<engine::Text> tishi_Text;  // the tip line
    /// Asks for a voice call in place of a text message.
    bool isVoice = false;
    engine::Ref<engine::AudioSource> _audio;
    engine::ClipPtr _clip_da;  // the buttons' click
    /// Raised when `downlogin_data` holds a new login.
    engine::Event<> on_logged_in;

    /// The last login of any panel.
    static const UpDownLogin& downlogin_data();

    void YanZhengMaBtnClick();
    /// Also gives up any request that is still under way.
    void LoginBtnClick();
    /// The user agreement is accepted (jieshou), or no longer.
    void JieShouToggleEvent(bool istrue) { is_jie = istrue; }
    void YongHuXieYiBtnClick() { _audio->Play(_clip_da); }

protected:
    void OnStart() override;
    void OnEnabled() override { tishi_Text->Self()->Hide(); }
    void OnUpdate() override;

private:
    engine::Task<> RequestCode();
    engine::Task<> LogIn(std::string username, std::string password);
    /// Logs a status that was not the expected one, and tells the user `tip` if the server gave it.
    void Refused(int status, const std::string& tip);
    void ShowTip(const std::string& tip);

    bool is_jie = false;
    /// When another code may be asked for. A time rather than a count, so that it runs on while the panel is hidden.
    std::optional<double> resend_at_;
    engine::ScopedRoutine tip_timer_;
};

}  // namespace RootScene
