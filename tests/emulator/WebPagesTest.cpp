// The two web pages the emulator serves: the router's set-up page on its
// own address and the account service's password recovery over HTTPS.
#include <gtest/gtest.h>
#include <httplib.h>

#include "emulator/AccountService.h"
#include "emulator/EmulatorState.h"
#include "emulator/RouterLocalService.h"
#include "emulator/TestPKI.h"
#include "emulator/WebPages.h"

namespace {

// Both services start on local ports; the start assertions stop the test early, since every later
// request needs a listening server.
TEST(EmulatorWebPagesTest, TheSetUpAndPasswordRecoveryPagesAreServedAsHTML) {
    emulator::RouterLocalService router(emulator::EmulatorState::create());
    emulator::AccountService accounts;
    ASSERT_TRUE(router.start());
    ASSERT_TRUE(accounts.start());
    // The set-up page address is the router's own host at the root path.
    EXPECT_EQ(router.setupPageURL(), "http://" + router.host() + "/");

    // Plain HTTP to the loopback address on the router's port; the body must equal the page
    // WebPages builds, byte for byte, served as UTF-8 HTML.
    httplib::Client plain("127.0.0.1", router.server().port());
    auto setup = plain.Get("/");
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->status, 200);
    EXPECT_EQ(setup->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(setup->body, emulator::WebPages::routerSetupPage());
    EXPECT_NE(setup->body.find("<title>Set up your router</title>"), std::string::npos);

    // The account service answers over HTTPS, so the client is pointed at the test root CA to
    // check the test certificate chain.
    httplib::SSLClient secure("127.0.0.1", accounts.server().port());
    secure.set_ca_cert_path(emulator::TestPKI::path("root-ca", "pem").c_str());
    auto recovery = secure.Get(emulator::WebPages::kPasswordRecoveryPath);
    ASSERT_TRUE(recovery);
    EXPECT_EQ(recovery->body, emulator::WebPages::passwordRecoveryPage());
    // The recovery URL handed out must be the account server's own URL for /findpwd/.
    EXPECT_EQ(accounts.passwordRecoveryURL(), accounts.server().url("/findpwd/"));
}

}  // namespace
