// What the server answers to each request.
#pragma once

#include "server/content.h"
#include "server/message.h"
#include "server/phone_codes.h"
#include "server/qr_logins.h"
#include "server/server.h"
#include "server/store.h"

namespace littlesums::server {

/// Safe from any thread. Never throws: a refusal becomes its status, any other failure a logged 500.
class Routes {
public:
    /// Where a phone reaches `AnswerPhone`, given a TV's request for a QR code.
    using PhoneOrigin = std::function<std::string(const Request&)>;

    /// `clock` gives the time as the requests carry it: what expires without a request goes by it.
    Routes(const ServerOptions& options, PhoneOrigin phone_origin, PhoneCodes::Clock clock);

    /// Everything the server offers.
    Reply Answer(const Request& request);
    /// The confirmation page and nothing else.
    Reply AnswerPhone(const Request& request);

private:
    using Route = Reply (Routes::*)(const Request&);

    static Route Find(const Request& request);
    Reply Run(Route route, const Request& request);

    Reply ContentFile(const Request& request);
    Reply AssetInfo(const Request& request);
    Reply DeveloperAssetInfo(const Request& request);
    Reply DescribeAsset(const std::string& asset_path, const Request& request);
    Reply UpdateNotice(const Request& request);

    Reply StartQrLogin(const Request& request);
    Reply QrPicture(const Request& request);
    Reply ConfirmPage(const Request& request);
    Reply QrLoginResult(const Request& request);
    Reply SendPhoneCode(const Request& request);
    Reply PhoneLogin(const Request& request);
    Reply ReLogin(const Request& request);

    Reply AccountInfo(const Request& request);
    Reply SetKeyData(const Request& request);
    Reply GetKeyData(const Request& request);
    Reply UploadTraces(const Request& request);

    const ServerOptions options_;
    const PhoneOrigin phone_origin_;
    Store store_;
    Content content_;
    QrLogins qr_logins_;
    PhoneCodes phone_codes_;
};

}  // namespace littlesums::server
