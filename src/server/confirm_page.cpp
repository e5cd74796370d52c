/*
 * Answers a phone that opens a login link with one of three cards, chosen by the state that
 * QrLogins reports. BrowserOf takes the phone's secret from its cookie or draws a new one; that
 * same value goes to Look or Confirm and then back to the phone in Set-Cookie, which is how the
 * next request is tied to this one. The page is `kHead` followed by `kCard` with the card's parts
 * filled in.
 */
#include "server/confirm_page.h"

#include <fmt/core.h>

#include "engine/base/digest.h"

namespace littlesums::server {
namespace {

// The equals sign belongs to it, so that the value starts right behind the match and the same text
// can open the Set-Cookie header.
constexpr std::string_view kCookie = "littlesums_phone=";
constexpr int kCookieSeconds = 400 * 24 * 3600;  // The longest that browsers allow; each visit renews it.
// A shorter value in the cookie is replaced. What RandomToken returns must reach this length, or
// the phone would become a new one on each visit.
constexpr size_t kShortestSecret = 16;

// Put before the formatted part and never passed to fmt, so the braces of its CSS stay single. In
// `kCard` a brace marks a placeholder.
constexpr char kHead[] = R"(<!doctype html>
<html lang="zh-CN">
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>小小算术 · 扫码登录</title>
<style>
  body { margin: 0; min-height: 100vh; display: flex; flex-direction: column; align-items: center;
    justify-content: center; color: #3B3561; text-align: center;
    font: 18px/1.6 "Noto Sans CJK SC", "PingFang SC", sans-serif;
    background: radial-gradient(95% 30% at 80% 100%, #7DD181 99.5%, transparent),
                radial-gradient(90% 36% at 10% 100%, #A5E39B 99.5%, transparent), linear-gradient(#8FD8FF, #D5F0FF) }
  header { font-size: 40px; font-weight: bold }
  main { box-sizing: border-box; width: min(86vw, 380px); margin: 20px 0 12vh; padding: 16px 16px 24px;
    border-radius: 30px; background: #FFF9EC; box-shadow: 0 8px #3B356126 }
  svg { display: block; border-radius: 20px; background: #FFE59A }
  h1 { margin: 20px 0 6px; font-size: 26px }
  p { margin: 0; color: #6B6594 }
  small { display: block; margin-top: 20px; font-size: 14px; color: #6B6594 }
  button { width: 100%; margin-top: 20px; padding: 14px; border: 0; border-radius: 40px; font: inherit;
    font-size: 22px; font-weight: bold; color: inherit; background: #FFC93C; box-shadow: 0 5px #E0A417 }
  button:active { transform: translateY(4px); box-shadow: 0 1px #E0A417 }
</style>
<header>小小算术</header>
)";

// A TV with {screen} on it, above the words.
constexpr char kCard[] = R"(<main>
<svg viewBox="0 0 300 190" aria-hidden="true" stroke-linecap="round" stroke-linejoin="round">
  <path d="M128 20l22 22 22-22M108 154l-8 16M192 154l8 16" fill="none" stroke="#3B3561" stroke-width="7"/>
  <rect x="66" y="46" width="168" height="108" rx="18" fill="{colour}" stroke="#3B3561" stroke-width="9"/>
  <g fill="none" stroke="#FFF9EC" stroke-width="11">{screen}</g>
</svg>
{words}
</main>
</html>
)";

// The strings go into the page unescaped, so they may hold markup but must not hold text from a
// request.
struct Card {
    const char *colour, *screen, *words;
};

// The form names no action, so the browser posts to the address of the page itself and Confirm
// gets the same path as Look did.
constexpr Card kAsk{"#4DB5F0", R"(<path d="M122 82v8M178 82v8M126 114q24 22 48 0"/>)",
                    R"(<h1>在电视上登录？</h1><p>登录后，孩子得到的星星<br>会保存在您的账号里。</p>
<form method="post"><button>确认登录</button></form>
<small>请只确认自家电视上的二维码。<br>下次用同一个应用扫码，就能回到这个账号。</small>)"};
constexpr Card kDone{"#58C47A", R"(<path d="M120 101l21 21 40-43"/>)",
                     "<h1>登录成功！</h1><p>请回到电视前，<br>和孩子一起玩吧。</p>"};
constexpr Card kExpired{"#FF7B6B", R"(<path d="M150 74v30M150 126v1"/>)",
                        "<h1>二维码已失效</h1><p>请在电视上按返回键，<br>重新打开“登录”后再扫一次。</p>"};

/// The secret in the phone's cookie, or a new one.
std::string BrowserOf(const Request& request) {
    const size_t name = request.cookies.find(kCookie);
    if (name == std::string::npos) return engine::RandomToken();
    const size_t start = name + kCookie.size();
    // Without a further ';' the count is still larger than what is left, and substr takes the
    // rest: "a=1; littlesums_phone=abc" gives "abc", which is then too short to keep.
    const std::string secret = request.cookies.substr(start, request.cookies.find(';', start) - start);
    return secret.size() >= kShortestSecret ? secret : engine::RandomToken();
}

}  // namespace

Reply AnswerConfirmPage(QrLogins& logins, const Request& request) {
    using enum QrLogins::State;
    const std::string browser = BrowserOf(request);
    const auto state = request.post ? logins.Confirm(request.path, browser, request.time)
                                    : logins.Look(request.path, browser, request.time);
    const Card& card = state == Waiting ? kAsk : state == Confirmed ? kDone : kExpired;
    // A dead link gets a full page too, so that the person reads what to do next. With no-store, a
    // later visit asks for the state again instead of showing an old card.
    Reply reply{.status = state == Gone ? kGone : kOk,
                .body = kHead + fmt::format(kCard, fmt::arg("colour", card.colour), fmt::arg("screen", card.screen),
                                            fmt::arg("words", card.words)),
                .content_type = "text/html; charset=utf-8",
                .headers = {{"Cache-Control", "no-store"}, {"X-Frame-Options", "DENY"}}};
    // Not for a dead link: another site could post to one, without the cookie, and so have it replaced.
    if (state != Gone) {
        // Sent on each live visit, which starts the cookie's age anew. Secure is added only under
        // https, since browsers refuse such a cookie over plain http.
        reply.headers["Set-Cookie"] =
            fmt::format("{}{}; Path={}; Max-Age={}; HttpOnly; SameSite=Lax{}", kCookie, browser, QrLogins::kPagePath,
                        kCookieSeconds, request.origin.starts_with("https:") ? "; Secure" : "");
    }
    return reply;
}

}  // namespace littlesums::server
