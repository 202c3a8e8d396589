// The two web pages the application sends people to, served by the
// emulator so that both open against scripts/run: the account service's
// password-recovery page and the router's own set-up page. Plain HTML with
// an inline style sheet, in the application's look.
#pragma once

#include <string>

#include "emulator/HttpServer.h"

namespace emulator {

class WebPages {
public:
    WebPages() = delete;

    static constexpr const char* kPasswordRecoveryPath = "/findpwd/";
    static constexpr const char* kRouterSetupPath = "/";

    static const std::string& passwordRecoveryPage();
    static const std::string& routerSetupPage();
    // Adds the page's GET route to a server.
    static void addPasswordRecoveryPage(HttpServer& server);
    static void addRouterSetupPage(HttpServer& server);
};

}  // namespace emulator
