// The safety screens' texts in the fonts they are drawn with, at their
// longest (four-digit counters): each fits its place on one line, clear
// of the arrow, switch or text beside it, so nothing is cut, wrapped
// inside a word or drawn over something else.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/app/TAVOLocalizedString.h"
#include "core/app/TAVORouterPreference.h"
#include "platform/graphics/StringDrawing.h"
#include "screens/safety/TAVOARPProtectViewController.h"
#include "screens/safety/TAVOAntiAccountStealerViewController.h"
#include "screens/safety/TAVOBlockDangerousWebsitesViewController.h"
#include "screens/safety/TAVODNSProtectViewController.h"
#include "screens/safety/TAVOHeartBloodProtectionViewController.h"
#include "screens/safety/TAVONetProtectViewController.h"
#include "screens/safety/TAVOSafeProtectionViewController.h"
#include "screens/safety/TAVOSafeReportViewController.h"
#include "tests/screens/safety/SafetyScreenFixture.h"
#include "uikit/ToggleSwitch.h"
#include "widgets/TAVOSettingSelectCell.h"
#include "widgets/TAVOSettingSwitchCell.h"

namespace keelbox::test {
namespace {

// Large enough to act as no limit at all: measured against it, a text keeps all of its width on
// one line, and it has all the height its explicit lines need.
constexpr double kUnbounded = 1e6;

// Prefers the attributed text of an LXAttributedLabel that has one, and otherwise uses the plain
// text. It is used in failure messages and to check that a label shows the 9999 counter.
std::string textOf(ui::Label& label) {
    if (auto* attributed = dynamic_cast<LXAttributedLabel*>(&label); attributed && attributed->attributedText())
        return attributed->attributedText()->string();
    return label.text();
}

// How wide the label's text is on one line.
double oneLineWidth(ui::Label& label) {
    // The same choice as in textOf. An attributed label measures itself with sizeThatFits, so its
    // attributes count. A plain label is measured in its own single font with ct::sizeWithFont.
    if (auto* attributed = dynamic_cast<LXAttributedLabel*>(&label); attributed && attributed->attributedText())
        return attributed->sizeThatFits({kUnbounded, kUnbounded}).width;
    return ct::sizeWithFont(label.text(), label.font().ctFont()).width;
}

// Passes when the text's natural width is at most the label's width, so an exact fit counts as
// fitting. The message quotes the text, so the failing string can be found in the localisations.
void expectFitsOneLine(ui::Label& label) {
    EXPECT_LE(oneLineWidth(label), label.bounds().size.width) << '"' << textOf(label) << '"';
}

// The button is laid out first, so its title label's bounds match its current title and size
// before they are measured against.
void expectButtonTitleFits(ui::Button& button) {
    button.layoutIfNeeded();
    expectFitsOneLine(*button.titleLabel());
}

// A text of several lines: none of them wraps within the label's width,
// and together they fit its height.
void expectNoLineWraps(LXAttributedLabel& label) {
    // free is the height when no line can wrap. wrapped is the height at the label's own width.
    // Wrapping adds height, so, for example, two lines of 20 that wrap into three give 60 against
    // 40 and fail the first check.
    const cg::Size free = label.sizeThatFits({kUnbounded, kUnbounded});
    const cg::Size wrapped = label.sizeThatFits({label.bounds().size.width, kUnbounded});
    EXPECT_LE(wrapped.height, free.height) << '"' << textOf(label) << "\" wraps";
    // This holds even when nothing wraps: the lines together must not be taller than the label.
    EXPECT_LE(wrapped.height, label.bounds().size.height) << '"' << textOf(label) << "\" is cut";
}

// A row's title ends before its right-aligned status text begins, which
// fits its label (and so stays clear of the arrow after it).
void expectClearRow(TAVOSettingSelectCell& cell) {
    // Laying out first makes the frames of the title and the status label current before they are
    // compared.
    cell.layoutIfNeeded();
    auto& status = *cell.statusLabel();
    // This is the width of the text, not of the label. The status text is right-aligned, so it
    // starts at the label's right edge minus this width. For example, a frame ending at 300 with a
    // text 80 wide starts at 220.
    const double statusWidth = oneLineWidth(status);
    EXPECT_LE(statusWidth, status.bounds().size.width) << '"' << textOf(status) << '"';
    const double titleEnd = cell.settingTitle()->frame().origin.x + oneLineWidth(*cell.settingTitle());
    // The comparison is strict: a title that ends exactly where the status text starts counts as
    // touching it.
    EXPECT_LT(titleEnd, cg::RectGetMaxX(status.frame()) - statusWidth)
        << '"' << textOf(*cell.settingTitle()) << "\" runs into \"" << textOf(status) << '"';
}

// Builds on SafetyScreenFixture, whose changeRouter, setSwitch and pollStatus drive the emulated
// router and the app's view of it.
class TextsFit : public SafetyScreenFixture {
protected:
    // Every protection on, both passwords safe and every counter at 9999:
    // the rows and headlines show their longest counts.
    void everythingOnWithLargeCounters() {
        // The counters dictionary is read out of the model, changed, and then written back as a
        // whole with set. Each of the six counters gets the string "9999", the four-digit worst
        // case.
        changeRouter([](emulator::EmulatedRouter& r) {
            r.model.set("need_permit", "1");
            r.model.set("wifi_pwd_strength", 4);
            ns::Value counters = r.model["counters"];
            for (const char* key : {"stat_anti_freeloader", "stat_anti_hacking", "stat_anti_dnshacking", "stat_intercept",
                                    "stat_anti_heart_bleed", "stat_anti_arp_attack"})
                counters.mutableDictionary().set(key, "9999");
            r.model.set("counters", counters);
        });
        // The switch is set outside the model edit. pollStatus comes last, so the app has taken in
        // every change before any screen is built.
        setSwitch("stat_brute_attack_switch", 1);
        pollStatus();
    }
    // The navigation bar's title shows whole.
    void expectNavTitleFits(const std::string& title) {
        // Finds the view that shows the title and casts it to a label. The result is null if no
        // view shows it or if that view is not a label, and the ASSERT then leaves this helper.
        auto label = std::dynamic_pointer_cast<ui::Label>(app.screen().viewWithText(title));
        ASSERT_TRUE(label) << title;
        expectFitsOneLine(*label);
    }
};

TEST_F(TextsFit, TheProtectionTabsRowsScanPageAndTheReportsCounters) {
    everythingOnWithLargeCounters();
    // The virus library is marked as set up and given a download time, so the texts that depend on
    // the library's state are drawn in that state.
    TAVORouterPreference::shareInstance()->setInitializedVirusLibrary(true);
    router->anvirusLibInfo = ns::Value::dictionary({{"download_time", 1780000000000LL}});
    auto tab = TAVOSafeProtectionViewController::create();
    app.push(tab);
    // Each row must be a select cell whose status shows 9999. The ASSERTs stop the test otherwise,
    // because a fit checked against a shorter count would prove nothing.
    for (long row = 0; row < TAVOSafeProtectionViewController::kRowCount; ++row) {
        SCOPED_TRACE(row);
        auto cell = std::dynamic_pointer_cast<TAVOSettingSelectCell>(tab->tableView()->cellForRowAtIndexPath({0, row}));
        ASSERT_TRUE(cell);
        ASSERT_NE(textOf(*cell->statusLabel()).find("9999"), std::string::npos);
        expectClearRow(*cell);
    }
    // The scan page names every item and its group on one line each.
    auto scan = tab->checkRouterViewController();
    // setSecurityItemBeingScanned puts each item's texts into the two scan labels in turn, so
    // every item is measured in the same labels.
    for (long item = 0; item < scan->securityItemsCount(); ++item) {
        SCOPED_TRACE(item);
        scan->setSecurityItemBeingScanned(item);
        expectFitsOneLine(*scan->parseLabel());
        expectFitsOneLine(*scan->parseSublabel());
    }
    // Both update buttons are checked: the one on the scan page and the one in the tab's header.
    expectButtonTitleFits(*scan->virusLibraryUpdateButton());
    expectButtonTitleFits(*tab->headerView()->virusLibraryUpdateButton());

    auto report = TAVOSafeReportViewController::create();
    app.push(report);
    // Every text label of the report must fit on one line.
    for (const auto& label : report->textLabels()) expectFitsOneLine(*label);
}

// The five protection screens are built through factories typed as their common base,
// TAVOProtectionSwitchViewController, so the same checks run on each of them.
TEST_F(TextsFit, EachProtectionScreensTitleHeadlineAndButtonInEveryState) {
    everythingOnWithLargeCounters();
    using Make = std::function<std::shared_ptr<TAVOProtectionSwitchViewController>()>;
    for (const Make& make : std::vector<Make>{
             [] { return ui::ViewController::make<TAVOAntiAccountStealerViewController>(); },
             [] { return ui::ViewController::make<TAVODNSProtectViewController>(); },
             [] { return ui::ViewController::make<TAVOBlockDangerousWebsitesViewController>(); },
             [] { return ui::ViewController::make<TAVOHeartBloodProtectionViewController>(); },
             [] { return ui::ViewController::make<TAVOARPProtectViewController>(); }}) {
        auto screen = make();
        app.push(screen);
        SCOPED_TRACE(screen->titleForViewController);
        expectNavTitleFits(screen->titleForViewController);
        // The headline must show 9999 before the states are tried, so the worst case is the one
        // that gets measured.
        ASSERT_NE(textOf(*screen->titleLabel()).find("9999"), std::string::npos);
        // Each of the four switcher states redraws the headline and the button text. Both are
        // checked after every state change.
        for (const int state : {TAVOSafeSubViewController::StatusOn, TAVOSafeSubViewController::StatusOff,
                                TAVOSafeSubViewController::StatusTurningOn, TAVOSafeSubViewController::StatusTurningOff}) {
            SCOPED_TRACE(state);
            screen->setSwitcherStatus(state, false);
            expectNoLineWraps(*screen->titleLabel());
            expectButtonTitleFits(*screen->buttonEnable());
        }
        // The rows come from the screen's own securityItems, so the loop covers however many rows
        // that screen has.
        for (long row = 0; row < static_cast<long>(screen->securityItems.size()); ++row) {
            SCOPED_TRACE(row);
            auto cell = std::dynamic_pointer_cast<TAVOSettingSelectCell>(screen->tableView()->cellForRowAtIndexPath({0, row}));
            ASSERT_TRUE(cell);
            expectClearRow(*cell);
        }
        // Without a count the on headline has its quiet line.
        screen->blockCount = 0;
        // The status is set again after blockCount changes, so the headline is redrawn from the
        // zero count.
        screen->setSwitcherStatus(TAVOSafeSubViewController::StatusOn, false);
        expectNoLineWraps(*screen->titleLabel());
    }
}

TEST_F(TextsFit, AdmissionControlsRowsAndRadarText) {
    // Each case has a label for the trace, the Wi-Fi password strength and admin password safety
    // to set, and the value for the blocked counter.
    struct Case {
        const char* what;
        int strength, adminSafety;
        const char* blocked;
    };
    for (const auto& c : std::vector<Case>{{"very weak Wi-Fi password, intruders blocked", 1, 0, "9999"},
                                           {"medium Wi-Fi password, unsafe admin password, none blocked", 3, 1, "0"}}) {
        SCOPED_TRACE(c.what);
        // Each case starts from the all-on, large-counter state, and the edit below then overrides
        // some of it.
        everythingOnWithLargeCounters();
        changeRouter([&](emulator::EmulatedRouter& r) {
            r.model.set("wifi_pwd_strength", c.strength);
            r.model.set("admin_pwd_safety", c.adminSafety);
            // These are the nearby-device figures per band that the scanning text is drawn from.
            r.model.set("nearby_devices", ns::Value::dictionary({{"2.4G", 90}, {"5G", 9}}));
            ns::Value counters = r.model["counters"];
            counters.mutableDictionary().set("stat_anti_freeloader", c.blocked);
            r.model.set("counters", counters);
        });
        pollStatus();
        auto screen = TAVONetProtectViewController::create();
        app.push(screen);
        expectNavTitleFits(TAVOLocalizedString("set net control"));
        const auto table = screen->tableView();
        // The message names the row that makes the count six, so a missing advanced row is named
        // when this fails.
        ASSERT_EQ(table->numberOfRowsInSection(0), 6) << "with the advanced row";
        // Row 0 is a heading cell, checked only through its textLabel.
        auto heading = table->cellForRowAtIndexPath({0, 0});
        ASSERT_TRUE(heading);
        heading->layoutIfNeeded();
        expectFitsOneLine(*heading->textLabel());
        for (long row = 1; row < 6; ++row) {
            SCOPED_TRACE(row);
            auto cell = table->cellForRowAtIndexPath({0, row});
            ASSERT_TRUE(cell);
            cell->layoutIfNeeded();
            // Rows 1 to 5 are either select cells, checked like the protection rows, or switch
            // cells. A row of any other kind is not checked.
            if (auto select = std::dynamic_pointer_cast<TAVOSettingSelectCell>(cell)) {
                expectClearRow(*select);
            } else if (auto toggle = std::dynamic_pointer_cast<TAVOSettingSwitchCell>(cell)) {
                // For a switch row, the title must end before the switch's left edge.
                const double titleEnd = toggle->settingTitle()->frame().origin.x + oneLineWidth(*toggle->settingTitle());
                EXPECT_LT(titleEnd, toggle->switchControl()->frame().origin.x)
                    << '"' << textOf(*toggle->settingTitle()) << "\" runs under the switch";
            }
        }
        // The scanning text fills in over time, so the test polls until it contains "99". The
        // ASSERT ends the case if it never does, and only then is the text checked for wrapping.
        ASSERT_TRUE(app.screen().waitUntil([&] { return textOf(*screen->scanningLabel()).find("99") != std::string::npos; }));
        expectNoLineWraps(*screen->scanningLabel());
        // The Wi-Fi screen is pushed before the next case rebuilds the state, and the wait below
        // lets it run out.
        app.push(ui::ViewController::make<TAVOWIFIViewControler>());
        app.screen().wait(4.0);  // the radar's last blips fade
    }
}

}  // namespace
}  // namespace keelbox::test
