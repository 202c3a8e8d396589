/*
 * Builds two fixed HTML pages and registers them as GET routes on an HttpServer. page() wraps each
 * body in one shared document that holds the style sheet and a bar showing the title. Each page
 * string is built on its accessor's first call, kept in a function-local static, and returned by
 * reference from then on. The add... methods register handlers that fill in the HTML content type
 * and the cached page.
 */
#include "emulator/WebPages.h"

namespace emulator {

namespace {

// Sent as the Content-Type of both pages.
constexpr const char* kHTMLType = "text/html; charset=utf-8";

// One look for both pages: the application's green bar, grey page, dark text.
constexpr const char* kStyle = R"css(
body { margin: 0; background: #f8f8f8; color: #333333; font-family: sans-serif; font-size: 15px; line-height: 1.45; }
.bar { background: #0aa74b; color: #ffffff; padding: 14px 18px; font-size: 19px; font-weight: bold; }
.page { padding: 6px 18px 24px; }
h2 { font-size: 16px; margin: 16px 0 6px; }
ol { padding-left: 22px; margin: 0 0 10px; }
li { margin-bottom: 4px; }
.card { background: #ffffff; border: 1px solid #dddddd; border-radius: 6px; padding: 10px 14px; margin: 12px 0; }
table { border-collapse: collapse; width: 100%; }
td { border-bottom: 1px solid #e4e4e4; padding: 6px 4px; }
td.key { color: #666666; width: 45%; }
.note { color: #666666; font-size: 13px; }
a { color: #0aa74b; }
)css";

std::string page(const std::string& title, const std::string& body) {
    // The title appears twice, in the tab title and in the green bar. The title and body are
    // inserted as given, so callers pass ready HTML.
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
           "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<div class=\"bar\">" + title +
           "</div>\n<div class=\"page\">\n" + body + "</div>\n</body>\n</html>\n";
}

}  // namespace

const std::string& WebPages::passwordRecoveryPage() {
    // Built once on first use; C++ makes this initialisation happen only once, even across
    // threads.
    static const std::string html = page("Reset your password", R"html(
<p>Forgot the password of your Keelbox account? You can choose a new one in a few steps.</p>
<ol>
<li>Tell us the e-mail address or phone number you signed up with.</li>
<li>We send a six-digit code there; it stays valid for ten minutes.</li>
<li>Enter the code and choose a new password of at least eight characters.</li>
</ol>
<div class="card">
<table>
<tr><td class="key">Account</td><td>demo@keelbox.example</td></tr>
<tr><td class="key">Sent by</td><td>e-mail</td></tr>
</table>
</div>
<p class="note">Your routers stay bound to the account while you reset it. Didn't ask for this? Ignore it; nothing changes.</p>
)html");
    // The reference stays valid for the whole program run, because the string is static.
    return html;
}

const std::string& WebPages::routerSetupPage() {
    static const std::string html = page("Set up your router", R"html(
<p>This router has not been set up yet. Three steps and your home network is ready.</p>
<ol>
<li>Choose how the router reaches the internet: automatic, a fixed address or a dial-up account.</li>
<li>Name your Wi-Fi network and give it a password.</li>
<li>Choose the admin password that protects these settings.</li>
</ol>
<div class="card">
<table>
<tr><td class="key">Wi-Fi network</td><td>Keelbox-Home</td></tr>
<tr><td class="key">Router address</td><td>router.keelbox.lan</td></tr>
</table>
</div>
<p class="note">Afterwards, open the Keelbox app again to manage the router from your phone.</p>
)html");
    return html;
}

void WebPages::addPasswordRecoveryPage(HttpServer& server) {
    // The handler ignores the request, so every GET on this path gets the same page.
    server.route("GET", kPasswordRecoveryPath, [](const LoggedRequest&, Reply& reply) {
        reply.contentType = kHTMLType;
        reply.body = passwordRecoveryPage();
    });
}

void WebPages::addRouterSetupPage(HttpServer& server) {
    // Served at the root path, so a plain GET of the server's address lands on the set-up page.
    server.route("GET", kRouterSetupPath, [](const LoggedRequest&, Reply& reply) {
        reply.contentType = kHTMLType;
        reply.body = routerSetupPage();
    });
}

}  // namespace emulator
