// The password and free-text alerts driven as a person would: the error
// shown in the field and cleared by tapping into it, the lift clear of
// the keyboard, the field's geometry on the panel, which answers close the
// alert, and another alert waiting behind one that stays up.
#include <gtest/gtest.h>

#include "core/app/TAVOLocalizedString.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ViewAnimation.h"
#include "tests/uikit/AlertTestSupport.h"
#include "widgets/MAPasswordAlertView.h"
#include "widgets/MATextFieldAlertView.h"

namespace keelbox::test {
namespace {

// The field's ordinary text colour, which replaces the error colour once the person taps in.
const ui::Color kFieldGrey = ui::Color::white(0.2);

// The last recorded animation that changed the view's frame.
const ui::ViewAnimationRecord* lastFrameAnimation() {
    // Scans the records newest first and returns the first one that animated position, frame or
    // bounds; returns null when none did.
    const auto& records = ui::ViewAnimation::records();
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        for (const auto& key : it->keyPaths)
            if (key == "position" || key == "frame" || key == "bounds") return &*it;
    return nullptr;
}

class PasswordAlertTest : public AlertTest {
protected:
    // As the USB storage screen uses it: "confirm" accepts only the right
    // password and otherwise answers with the text to show.
    MAPasswordAlertViewPtr usbDeletePrompt() {
        auto alert = MAPasswordAlertView::create("Keelbox-5G");
        // Cancel dismisses its alert and returns no error text.
        alert->addButtonWithTitle("cancel", MAAlertViewButtonTypeCancel, [](const MAPasswordAlertViewPtr& a) {
            a->dismissAnimated(true);
            return std::string();
        });
        alert->addButtonWithTitle("connect", MAAlertViewButtonTypeDefault, [this](const MAPasswordAlertViewPtr& a) {
            // Every press is recorded before any check, so the test can see what password() held
            // each time.
            tried.push_back(a->password());
            // While the error shows, the field holds the error text rather than a password, so
            // that text is refused the same way as an empty field.
            if (a->password().empty() || a->showErrorInfo()) return TAVOLocalizedString("psw is null");
            // A returned text is the error put in the field and keeps the alert up. Only the right
            // password dismisses the alert and returns nothing.
            if (a->password() != "admin") return std::string("Wrong password");
            a->dismissAnimated(true);
            return std::string();
        });
        return alert;
    }

    // Each password the connect handler saw, in the order of the presses.
    std::vector<std::string> tried;
};

TEST_F(PasswordAlertTest, AnErrorShowsReadableInTheFieldUntilThePersonTapsIntoIt) {
    auto alert = usbDeletePrompt();
    alert->show();
    advance(kSettle);
    const auto& field = alert->psw();
    EXPECT_TRUE(field->isSecureTextEntry());
    EXPECT_EQ(field->placeholder(), TAVOLocalizedString("placeholder for input password"));

    ASSERT_TRUE(screen.pressAlertButton("connect"));
    advance(kSettle);
    EXPECT_EQ(tried, (std::vector<std::string>{""}));
    ASSERT_TRUE(screen.alert()) << "the alert stays up";
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(alert->showErrorInfo());
    EXPECT_EQ(field->text(), TAVOLocalizedString("psw is null"));
    // Secure entry is off while the error shows, so the displayed text equals the field's text.
    EXPECT_EQ(field->displayedText(), field->text()) << "readable, not dotted";
    EXPECT_EQ(field->textColor(), MAPasswordAlertView::errorTextColor());

    // Connect again without touching the field: the error text is no password.
    ASSERT_TRUE(screen.pressAlertButton("connect"));
    // password() returns whatever the field holds, here the error text, which the handler refuses
    // through its showErrorInfo check.
    EXPECT_EQ(tried.back(), TAVOLocalizedString("psw is null"));
    EXPECT_TRUE(alert->showErrorInfo());

    ASSERT_TRUE(screen.tap(field));
    EXPECT_TRUE(field->isEditing());
    // Tapping in clears the error text and brings back secure entry and the grey colour.
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->isSecureTextEntry());
    EXPECT_EQ(field->textColor(), kFieldGrey);
    EXPECT_FALSE(alert->showErrorInfo());

    ASSERT_TRUE(screen.type("wrong"));
    EXPECT_EQ(field->displayedText().find("wrong"), std::string::npos) << "typing is dotted again";
    ASSERT_TRUE(screen.pressAlertButton("connect"));
    // Pressing a button ends the editing. The new error replaces the typed password and the alert
    // stays up.
    EXPECT_FALSE(field->isEditing()) << "the field lets go of the keyboard after a tap";
    EXPECT_EQ(field->text(), "Wrong password");
    EXPECT_TRUE(alert->isVisible());

    ASSERT_TRUE(screen.tap(field));
    ASSERT_TRUE(screen.type("admin"));
    ASSERT_TRUE(screen.pressAlertButton("connect"));
    advance(kSettle);
    EXPECT_EQ(tried.back(), "admin");
    EXPECT_FALSE(screen.alert());
    // With the only alert gone, the shared queue is empty and no alert animation is left running.
    EXPECT_TRUE(MAAlertView::sharedQueue().empty());
    EXPECT_FALSE(MAAlertView::isAnimating());
}

TEST_F(PasswordAlertTest, TheAlertRisesClearOfAKeyboardThatCoversItAndTheFieldSpansTheContent) {
    auto alert = usbDeletePrompt();
    alert->show();
    advance(kSettle);
    const cg::Rect rest = alert->frame();
    const auto& background = alert->fieldBackgroundView();
    EXPECT_EQ(background->frame().size, (cg::Size{242, 40}));
    // The field is inset 10 across and 5 down in its 242 x 40 background: 10 + 232 = 242 and 5 +
    // 30 + 5 = 40.
    EXPECT_EQ(alert->psw()->frame(), cg::RectMake(10, 5, 232, 30));
    ASSERT_TRUE(background->image());
    EXPECT_EQ(background->image()->leftCapWidth(), 7);
    EXPECT_EQ(background->image()->topCapHeight(), 7);
    auto panelBottom = [&] {
        const auto& panel = alert->containerView();
        // Converting to a null view gives window coordinates, so the panel's bottom can be
        // compared with the keyboard's frame.
        return cg::RectGetMaxY(panel->superview()->convertRectToView(panel->frame(), nullptr));
    };
    const double keyboardTop = ui::Keyboard::shownFrame().origin.y;
    // Without this overlap there would be nothing to lift, and the checks below would prove
    // nothing.
    ASSERT_GT(panelBottom() + KeyboardLift::kGap, keyboardTop) << "the keyboard would cover the panel";

    ui::ViewAnimation::clearRecords();
    ASSERT_TRUE(screen.tap(alert->psw()));
    // The lift is just enough to put the panel's bottom kGap above the keyboard's top, and
    // keyboardLift() reports that distance.
    EXPECT_DOUBLE_EQ(panelBottom(), keyboardTop - KeyboardLift::kGap);
    EXPECT_DOUBLE_EQ(alert->keyboardLift(), rest.origin.y - alert->frame().origin.y);
    auto* lift = lastFrameAnimation();
    ASSERT_TRUE(lift);
    EXPECT_EQ(lift->duration, ui::Keyboard::kAnimationDuration) << "it moves with the keyboard";
    // The field is still where a finger finds it, and a second tap keeps it up.
    const cg::Rect lifted = alert->frame();
    ASSERT_TRUE(screen.tap(alert->psw()));
    // A second tap while editing moves nothing, since the panel is already clear of the keyboard.
    EXPECT_EQ(alert->frame(), lifted);

    EXPECT_TRUE(alert->psw()->resignFirstResponder());
    // Giving up the keyboard puts the alert back at its resting frame.
    EXPECT_EQ(alert->frame(), rest);

    // Leaving while editing puts the alert back too, so that it comes up
    // where it belongs the next time.
    ASSERT_TRUE(screen.tap(alert->psw()));
    alert->dismissAnimated(true);
    advance(kSettle);
    EXPECT_EQ(alert->frame(), rest);
}

TEST_F(PasswordAlertTest, WithoutAKeyboardOnTheScreenTheAlertStaysCentred) {
    // With the keyboard off the screen, the field still becomes editable, but the alert has
    // nothing to rise above, so its lift stays 0.
    ui::Keyboard::setOnScreen(false);
    auto alert = usbDeletePrompt();
    alert->show();
    advance(kSettle);
    const cg::Rect rest = alert->frame();
    ASSERT_TRUE(screen.tap(alert->psw()));
    ASSERT_TRUE(ui::Keyboard::isVisible()) << "the field still takes the typing";
    advance(kSettle);
    EXPECT_EQ(alert->frame(), rest);
    EXPECT_EQ(alert->keyboardLift(), 0);
}

TEST_F(PasswordAlertTest, AnAlertShownWhileThePasswordAlertStaysUpWaitsUntilItHasGone) {
    auto alert = usbDeletePrompt();
    alert->show();
    advance(kSettle);
    ASSERT_TRUE(screen.pressAlertButton("connect"));  // empty: stays up with the error
    auto notice = alertWithButtons("Router restarted", {"OK"});
    notice->show();
    advance(kSettle);
    // The password alert refused the empty input and stays up; the notice waits behind it, unseen.
    ASSERT_EQ(screen.alerts().size(), 1u);
    EXPECT_EQ(screen.alert()->title(), "Keelbox-5G");
    EXPECT_FALSE(notice->isVisible());

    ASSERT_TRUE(screen.pressAlertButton("cancel"));
    advance(kSettle);
    ASSERT_TRUE(screen.alert());
    EXPECT_EQ(screen.alert()->title(), "Router restarted");
    // The queue holds the alert on screen, so after the cancel it holds the notice alone.
    EXPECT_EQ(MAAlertView::sharedQueue(), (std::vector<MAAlertViewPtr>{notice}));
}

TEST_F(AlertTest, TheTextFieldAlertClosesOnlyWhenItsHandlerAcceptsTheInput) {
    struct Case {
        const char* name;
        std::string answer;
        bool closes;
    };
    for (const auto& c : {Case{"refused", "Name too long", false}, Case{"accepted", "", true}}) {
        SCOPED_TRACE(c.name);
        auto alert = MATextFieldAlertView::create("Device name");
        std::string seen;
        // The handler reads the typed text at press time, and its answer decides the outcome: a
        // non-empty answer refuses and keeps the alert up, an empty one closes it.
        alert->addButtonWithTitle("sure", MAAlertViewButtonTypeDefault, [&](const MATextFieldAlertViewPtr& a) {
            seen = a->inputView()->text();
            return c.answer;
        });
        alert->show();
        advance(kSettle);
        ASSERT_TRUE(screen.tap(alert->inputView()));
        ASSERT_TRUE(screen.type("Living room TV"));
        ASSERT_TRUE(screen.pressAlertButton("sure"));
        advance(kSettle);
        EXPECT_EQ(seen, "Living room TV");
        EXPECT_EQ(alert->isVisible(), !c.closes);
        EXPECT_EQ(bool(screen.alert()), !c.closes);
        if (!c.closes) {
            // A refusal leaves the input and its grey colour untouched; the text field alert
            // writes no error into its field.
            EXPECT_EQ(alert->inputView()->text(), "Living room TV") << "nothing changes";
            EXPECT_EQ(alert->inputView()->textColor(), kFieldGrey);
            // Another alert waits behind the refusing one.
            auto notice = alertWithButtons("Saved elsewhere", {"OK"});
            notice->show();
            advance(kSettle);
            EXPECT_FALSE(notice->isVisible());
            // Dismissing the refusing alert is what lets the waiting notice show.
            alert->dismissAnimated(true);
            advance(kSettle);
            EXPECT_TRUE(notice->isVisible());
            notice->dismissAnimated(true);
            advance(kSettle);
        }
        EXPECT_FALSE(screen.alert());
    }
}

TEST_F(AlertTest, ATextFieldAlertButtonWithoutAHandlerCloses) {
    auto alert = MATextFieldAlertView::create("Device name");
    // A null handler counts as accepting, so the press closes the alert.
    alert->addButtonWithTitle("cancel", MAAlertViewButtonTypeCancel, nullptr);
    alert->show();
    advance(kSettle);
    ASSERT_TRUE(screen.pressAlertButton("cancel"));
    advance(kSettle);
    EXPECT_FALSE(screen.alert());
    EXPECT_FALSE(MAAlertView::isAnimating());
}

}  // namespace
}  // namespace keelbox::test
