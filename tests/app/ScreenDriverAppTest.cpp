// The screen driver on the running application against the emulated
// peers: a small screen signs in through the facade and shows the answer
// as a toast, and raises alerts whose buttons are pressed by title.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "core/services/TAVOAlertPresenter.h"
#include "core/services/TAVOToastPresenter.h"
#include "management/account/TAVOZARAdapter.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/ui/AlertView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "tests/support/screen/AppFixture.h"

namespace keelbox::test {
namespace {

// Two fields and a button that sign in through the facade, the answer told
// as a toast; a second button asks, in an alert, whether to sign out.
class SignInProbe : public ui::ViewController {
public:
    using ui::ViewController::ViewController;
    // create goes through ViewController::make rather than a bare constructor; the button targets
    // and the observers' weak pointer both come from self<SignInProbe>(), which the code below
    // calls on the finished probe.
    static std::shared_ptr<SignInProbe> create() { return ui::ViewController::make<SignInProbe>(); }

    // Lays the screen out top to bottom at fixed heights: name 100, password 140, Sign in 190,
    // Sign out 240, status label 290. status_ is made after the Sign out button, but that button's
    // action reads status_ only when it is pressed, so the order does not matter.
    void viewDidLoad() override {
        view()->setBackgroundColor(ui::Color::whiteColor());
        name_ = field("User name", 100, false);
        password_ = field("Password", 140, true);
        button("Sign in", 190, [this] {
            // Editing ends before the fields are read, so the text typed last is what reaches the
            // facade.
            view()->endEditing(true);
            // login hands back an optional refusal. When it holds a message, that message is shown
            // at once as a warning. When it is empty, the outcome arrives later through one of the
            // two notifications observed below.
            if (auto refused = TAVOAccountManager::shareInstance()->login(name_->text(), password_->text()))
                toast(*refused, TAVOToastTypeWarning);
        });
        button("Sign out", 240, [this] {
            // Cancel's action does nothing, and Sign out only writes the status label. The second
            // test tells the two buttons apart by whether "Signed out" appears.
            TAVOAlertPresenter::shared()->showAlert(
                "Sign out?", "The router list is kept.",
                {{"Cancel", TAVOAlertButtonTypeCancel, [] {}},
                 {"Sign out", TAVOAlertButtonTypeDefault, [this] { status_->setText("Signed out"); }}});
        });
        status_ = ui::Label::create(cg::RectMake(20, 290, 280, 30));
        view()->addSubview(status_);

        // The closures capture a weak pointer, so being registered in the default center does not
        // keep the probe alive. Each closure stops at weak.lock() once the probe is gone.
        std::weak_ptr<SignInProbe> weak = self<SignInProbe>();
        auto center = ns::NotificationCenter::defaultCenter();
        // On success the toast is type 0 and names the current account. It is skipped if
        // currentAccountData is empty, so a success with no account shows nothing.
        okObserver_ = ns::ScopedObserver(center, center->addObserverForName(kZARLoginOKNotification, {}, nullptr, [weak](const ns::NotificationPtr&) {
            auto account = TAVOAccountManager::shareInstance()->currentAccountData();
            if (auto probe = weak.lock(); probe && account) probe->toast("Signed in as " + account->username(), 0);
        }));
        // On failure the toast text is the notification's "msg" entry. The first test expects
        // "Wrong user name or password." to arrive here as a warning.
        failedObserver_ = ns::ScopedObserver(center, center->addObserverForName(kZARLoginNGNotification, {}, nullptr, [weak](const ns::NotificationPtr& n) {
            if (auto probe = weak.lock()) probe->toast(n->userInfo()["msg"].stringValue(), TAVOToastTypeWarning);
        }));
    }

private:
    // A secure field also clears when editing begins. The test types into the password field
    // twice, and this clearing keeps "wrong" from prefixing the demo password.
    std::shared_ptr<ui::TextField> field(const std::string& placeholder, double y, bool secure) {
        auto f = ui::TextField::create(cg::RectMake(20, y, 280, 30));
        f->setPlaceholder(placeholder);
        f->setSecureTextEntry(secure);
        f->clearsOnBeginEditing = secure;
        view()->addSubview(f);
        return f;
    }
    // The plain action is wrapped to fit the control handler's signature. The probe itself is the
    // target and the title serves as the action's key.
    void button(const std::string& title, double y, std::function<void()> action) {
        auto b = ui::Button::create(cg::RectMake(20, y, 280, 40));
        b->setTitle(title, ui::ControlStateNormal);
        b->addTarget(self<SignInProbe>(), title, [action](ui::Control&) { action(); }, ui::ControlEventTouchUpInside);
        view()->addSubview(b);
    }
    // Each toast lasts 1.5 seconds, which is shorter than the 2-second wait the first test uses to
    // see it gone.
    void toast(const std::string& text, int type) { TAVOToastPresenter::shared()->showToast(text, type, 1.5, nullptr); }

    std::shared_ptr<ui::TextField> name_, password_;
    std::shared_ptr<ui::Label> status_;
    // Both registrations are assigned in viewDidLoad, because the closures need
    // self<SignInProbe>(), which is not available while the probe is being constructed.
    ns::ScopedObserver okObserver_;
    ns::ScopedObserver failedObserver_;
};

TEST(ScreenDriverOnTheApplication, TheAnswerToASignInShowsAsAToast) {
    AppFixture app;
    ASSERT_TRUE(app.launch());
    app.push(SignInProbe::create());
    auto& screen = app.screen();
    // The empty name field is found by its placeholder text.
    ASSERT_TRUE(screen.tapText("User name"));
    ASSERT_TRUE(screen.type(EmulatedPeers::kDemoUser));
    // Once typed into, the field shows bullets rather than its placeholder.
    const auto password = screen.viewWithText("Password");

    // type is an optional so it compares directly with the type of the toast the screen reports.
    struct Case {
        const char* password;
        std::string toast;
        std::optional<int> type;
    };
    // The wrong password runs first, so the demo password is then typed into the same field after
    // a refusal.
    const std::vector<Case> cases{
        {"wrong", "Wrong user name or password.", TAVOToastTypeWarning},
        {EmulatedPeers::kDemoPassword, "Signed in as demo", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        // Tapping the secure field empties it, so each case's password stands alone.
        ASSERT_TRUE(screen.tap(password));
        ASSERT_TRUE(screen.type(c.password));
        EXPECT_FALSE(screen.viewWithText(c.password)) << "a password shows as bullets";
        ASSERT_TRUE(screen.tapText("Sign in"));
        // Polls until a toast appears. On a timeout, describe() prints the screen so the failure
        // shows what was up instead.
        ASSERT_TRUE(screen.waitUntil([&] { return screen.toast().has_value(); })) << screen.describe();
        EXPECT_EQ(screen.toast()->text, c.toast);
        EXPECT_EQ(screen.toast()->type, c.type);
        // Two seconds outlasts the 1.5-second toast, so the next case cannot mistake the previous
        // toast for its own.
        screen.wait(2.0);
        EXPECT_FALSE(screen.toast()) << "gone after its time";
    }
    // The last call the emulated account service recorded is the login, which shows the facade
    // reached the peer and did not answer locally.
    EXPECT_EQ(app.peers().accounts().calls().back().method, "UserIntf.login");
}

TEST(ScreenDriverOnTheApplication, AnAlertsButtonsArePressedByTheirTitles) {
    AppFixture app;
    ASSERT_TRUE(app.launch());
    app.push(SignInProbe::create());
    auto& screen = app.screen();
    ASSERT_TRUE(screen.tapText("Sign out"));
    // Exactly one alert is up. A second press or a stale alert would change this count.
    ASSERT_EQ(screen.alerts().size(), 1u);
    auto alert = screen.alert();
    EXPECT_EQ(alert->title(), "Sign out?");
    EXPECT_EQ(alert->message(), "The router list is kept.");
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"Cancel", "Sign out"}));
    // The alert is modal: the screen's own "Sign out" is out of reach.
    ASSERT_TRUE(screen.viewWithText("Sign out"));
    // The first view titled "Sign out" shares the alert's window, so the lookup finds the alert's
    // button ahead of the screen's own button.
    EXPECT_EQ(screen.viewWithText("Sign out")->window(), alert->view()->window());

    bool pressed = true;
    // EXPECT_NONFATAL_FAILURE checks that pressing an absent title records a failure containing
    // that text. pressed starts true, so the next line proves the call actually returned false.
    EXPECT_NONFATAL_FAILURE(pressed = screen.pressAlertButton("OK"), "has no button \"OK\"");
    EXPECT_FALSE(pressed);
    // Cancel's empty action leaves the status label blank.
    EXPECT_TRUE(screen.pressAlertButton("Cancel"));
    EXPECT_FALSE(screen.viewWithText("Signed out"));
    EXPECT_FALSE(screen.alert()) << "it leaves at once";
    // The wait lets the alert's departure finish on the clock before the screen underneath is
    // tapped again.
    screen.wait(1.0);

    ASSERT_TRUE(screen.tapText("Sign out")) << "the screen is reachable again";
    ASSERT_TRUE(screen.alert());
    // The Sign out action runs during the press, so the label is already set on the next line.
    EXPECT_TRUE(screen.pressAlertButton("Sign out"));
    EXPECT_TRUE(screen.viewWithText("Signed out"));
    screen.wait(1.0);
    EXPECT_FALSE(screen.alert());
}

// The platform's alert with a text field, as kits raise it for input.
TEST(ScreenDriverOnTheApplication, AnAlertsTextFieldIsFilledBeforeItsButtonIsPressed) {
    AppFixture app;
    ASSERT_TRUE(app.launch());
    // On a click the delegate records "title:text of field 0". The test reads that string after
    // pressing a button.
    struct Heard : ui::AlertViewDelegate {
        void clickedButtonAtIndex(ui::AlertView& alert, long index) override {
            heard = alert.buttonTitleAtIndex(index) + ":" + alert.textFieldAtIndex(0)->text();
        }
        std::string heard;
    };
    auto delegate = std::make_shared<Heard>();
    // "Cancel" is the cancel title and "Save" is the only other button.
    auto raised = ui::AlertView::create("Rename", "", delegate, std::string("Cancel"), {"Save"});
    // The plain-text-input style gives the alert exactly one field, at index 0.
    raised->setAlertViewStyle(ui::AlertViewStyle::PlainTextInput);
    raised->show();
    auto alert = app.screen().alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->textFieldCount(), 1u);
    // Index 1 is out of range, so the fill is refused and returns false.
    EXPECT_FALSE(alert->fillTextField(1, "no such field"));
    EXPECT_TRUE(alert->fillTextField(0, "Study"));
    // A second fill replaces the first, so the delegate hears "Office", not "StudyOffice".
    EXPECT_TRUE(alert->fillTextField(0, "Office"));
    // Pressing by title reaches the delegate with Save's index, and the field still holds "Office"
    // at that moment.
    EXPECT_TRUE(app.screen().pressAlertButton("Save"));
    EXPECT_EQ(delegate->heard, "Save:Office");
}

}  // namespace
}  // namespace keelbox::test
