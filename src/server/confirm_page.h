// The page that a phone opens from the login QR code.
#pragma once

#include "server/message.h"
#include "server/qr_logins.h"

namespace littlesums::server {

/// A GET only shows the page, since scanners and chat apps open links unasked; its button confirms with a POST.
/// The phone is known by a cookie. Cookies ignore the port, so it outlasts a restart of the server on another.
Reply AnswerConfirmPage(QrLogins& logins, const Request& request);

}  // namespace littlesums::server
