/*
 * Registers default appearance setters for MAAlertView with ui::Appearance, covering colours,
 * fonts, corner and shadow radii, and a highlighted image for default and cancel buttons.
 * registerDefaults checks and sets a flag held in registered() before adding anything, so repeat
 * calls do nothing. The first use of that flag hooks a test-reset callback that clears it whenever
 * the platform's defaults are cleared, so the next call registers again. Each setter is stored
 * under its property name through add.
 */
#include "uikit/MAAlertAppearance.h"

#include "core/crypto/TAVOCommonUtility.h"
#include "platform/foundation/Singleton.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Control.h"
#include "uikit/MAAlertView.h"

namespace {

// Opaque: a panel that lets the screen's rows and icons show through its
// title and buttons reads as a smudge.
constexpr double kPanelWhite = 0.95;
// Messages are drawn a third of the way from black to white. A pressed default or cancel button
// shows a 235/255 white pixel.
constexpr double kMessageWhite = 1.0 / 3.0;
constexpr double kTitleFontSize = 20;
constexpr double kMessageFontSize = 16;
constexpr double kPressedWhite = 235.0 / 255.0;
constexpr double kCornerRadius = 5;
constexpr double kShadowRadius = 0;

// The default and the cancel button share this one green.
ui::Color green() { return ui::Color::rgb255(10, 167, 75); }

bool& registered() {
    // The initializer runs only on the first call, so the reset hook is installed once. A
    // reference is returned so callers can both read and set the flag.
    static bool flag = [] {
        // The platform's defaults are cleared between tests; so is this.
        ns::onTestReset([] { registered() = false; });
        return false;
    }();
    return flag;
}

template <class Setter>
void add(const std::string& property, Setter setter) {
    // Each lambda is wrapped into the single std::function<void(MAAlertView&)> type that set
    // expects, including the capturing ones.
    ui::Appearance::set<MAAlertView>(property, std::function<void(MAAlertView&)>(setter));
}

}  // namespace

void MAAlertAppearance::registerDefaults() {
    // The flag is set before the setters are added, so a repeated call returns at once until a
    // test reset clears it.
    if (registered()) return;
    registered() = true;
    add("viewBackgroundColor", [](MAAlertView& a) { a.setViewBackgroundColor(ui::Color::white(kPanelWhite)); });
    add("titleColor", [](MAAlertView& a) { a.setTitleColor(ui::Color::blackColor()); });
    add("messageColor", [](MAAlertView& a) { a.setMessageColor(ui::Color::white(kMessageWhite)); });
    add("titleFont", [](MAAlertView& a) { a.setTitleFont(ui::Font::boldSystemFontOfSize(kTitleFontSize)); });
    add("messageFont", [](MAAlertView& a) { a.setMessageFont(ui::Font::systemFontOfSize(kMessageFontSize)); });
    add("buttonFont", [](MAAlertView& a) { a.setButtonFont(ui::Font::systemFontOfSize(ui::Font::buttonFontSize())); });
    add("buttonColor", [](MAAlertView& a) { a.setButtonColor(green()); });
    add("cancelButtonColor", [](MAAlertView& a) { a.setCancelButtonColor(green()); });
    add("destructiveButtonColor", [](MAAlertView& a) { a.setDestructiveButtonColor(ui::Color::blueColor()); });
    add("cornerRadius", [](MAAlertView& a) { a.setCornerRadius(kCornerRadius); });
    add("shadowRadius", [](MAAlertView& a) { a.setShadowRadius(kShadowRadius); });
    // One light grey pixel, stretched over a pressed default or cancel
    // button; destructive buttons show none.
    auto pressed = TAVOCommonUtility::createImageFromColor(ui::Color::white(kPressedWhite), cg::Size{1, 1});
    // The one pixel image is made once and captured by both lambdas, so both highlighted setters
    // use the same image. Each key is built from the base property name and the highlighted state.
    add(ui::Button::statePropertyName("defaultButtonImage", ui::ControlStateHighlighted),
        [pressed](MAAlertView& a) { a.setDefaultButtonImage(pressed, ui::ControlStateHighlighted); });
    add(ui::Button::statePropertyName("cancelButtonImage", ui::ControlStateHighlighted),
        [pressed](MAAlertView& a) { a.setCancelButtonImage(pressed, ui::ControlStateHighlighted); });
}
