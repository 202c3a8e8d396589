/*
 * Builds the About screen: a table that cannot scroll or bounce, with one logo row followed by
 * link rows, plus a footer with two tappable green lines at the foot of the view. The table asks
 * this screen for heights, cells and selection. Row 0 comes from logoCell, and every later row
 * shares one reusable cell whose label is found again by tag and relabelled from kLinkKeys.
 * Choosing a link row opens the matching entry of kLinkAddresses through the application. The
 * footer buttons push a license screen filled with bundled text. viewDidLoad adds the table before
 * the footer, so the footer lies above the table in the view.
 */
#include "screens/account/TAVOAboutViewController.h"

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/AppInfoUtility.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "screens/account/TAVOLicenseAgreementsViewController.h"
#include "widgets/UITableViewCellSeperator.h"

namespace {
constexpr const char* kLogoCellId = "logo";
constexpr const char* kLinkCellId = "link";
// Lets a reused link cell find its label again in cellForRowAtIndexPath without a cell subclass.
constexpr long kLinkLabelTag = 301;
constexpr double kLogoTopTall = 54;
constexpr double kLogoTopShort = 20;
constexpr double kNameScale = 0.8;

// Same green as TAVOAccountFormControls::accentColor; used for the footer's link text.
ui::Color linkGreen() { return ui::Color::rgb255(10, 167, 75); }

// Both arrays are indexed by row minus one, so row 1 takes entry 0. They must keep the same order
// and length, because cellForRowAtIndexPath and didSelectRowAtIndexPath use the same index for the
// text and the address.
const char* const kLinkKeys[] = {"visit official website", "follow official microblog", "visit official forum"};
const char* const kLinkAddresses[] = {TAVOAboutViewController::kOfficialSite, TAVOAboutViewController::kMicroblogPage,
                                      TAVOAboutViewController::kForumBoard};
}  // namespace

// 222 points on a 4-inch screen, else 150. Both the row height and the logo panel's frame use it,
// so the panel always fills its row.
double TAVOAboutViewController::logoRowHeight() { return TAVOCommonUtility::is4InchScreen() ? 222 : 150; }

// The label is centred and wraps over any number of lines on a clear background. Callers set the
// frame afterwards and may override the alignment, as the link rows do.
ui::LabelPtr TAVOAboutViewController::createLabelWithTextColor(const ui::Color& color, const ui::Font& font,
                                                               const std::string& text) {
    auto label = ui::Label::create();
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setNumberOfLines(0);
    label->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setTextColor(color);
    label->setFont(font);
    label->setText(text);
    return label;
}

void TAVOAboutViewController::viewDidLoad() {
    TAVOBaseViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(248 / 255.0));
    view()->setOpaque(true);
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleDarkBackArrow);
    navBar()->setTitle(TAVOLocalizedString("about"));

    const cg::Rect b = view()->bounds();
    const double top = cg::RectGetMaxY(navBar()->frame());
    tableView_ = ui::TableView::create(cg::RectMake(b.origin.x, top, b.size.width, b.size.height));
    // The table's own lines are set by this flag; the link cells draw theirs in
    // cellForRowAtIndexPath.
    tableView_->separatorStyle = 0;
    tableView_->setBackgroundColor(ui::Color::white(248 / 255.0));
    tableView_->bounces = false;
    tableView_->setScrollEnabled(false);
    // The table takes the screen's shared self as both data source and delegate; the footer
    // buttons target the same object.
    auto self = this->self<TAVOAboutViewController>();
    tableView_->setDataSource(self);
    tableView_->setTableDelegate(self);
    view()->addSubview(tableView_);
    buildFooter();
}

void TAVOAboutViewController::buildFooter() {
    const double height = view()->bounds().size.height;
    // The footer is pinned kFooterHeight above the bottom of the view and is always 320 points
    // wide.
    footerView_ = ui::View::create(cg::RectMake(0, height - kFooterHeight, 320, kFooterHeight));
    footerView_->setBackgroundColor(ui::Color::clearColor());
    // Each footer line holds its localisation key, its y inside the footer, the action to run and
    // that action's name for addTarget.
    struct Link {
        const char* key;
        double y;
        void (TAVOAboutViewController::*action)();
        const char* name;
    };
    // Two lines at y 0 and 25, each 16 high, leaving a 9-point gap between them.
    const Link links[] = {{"Rudududeze privacy statments", 0, &TAVOAboutViewController::openPrivacy, "openPrivacy"},
                          {"ordane copyright protocal", 25, &TAVOAboutViewController::openAgreement, "openAgreement"}};
    for (const auto& link : links) {
        const cg::Rect frame = cg::RectMake(0, link.y, 320, 16);
        auto label = createLabelWithTextColor(linkGreen(), ui::Font::systemFontOfSize(12), TAVOLocalizedString(link.key));
        label->setFrame(frame);
        footerView_->addSubview(label);
        // A clear button over the label's frame makes the text tappable. It is added after the
        // label, so it lies on top and receives the touch.
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setFrame(frame);
        button->setBackgroundColor(ui::Color::clearColor());
        button->addTarget(self<TAVOAboutViewController>(), link.action, link.name, ui::ControlEventTouchUpInside);
        footerView_->addSubview(button);
    }
    view()->addSubview(footerView_);
}

void TAVOAboutViewController::leftNavItemPressed() {
    // Without a navigation controller the back press does nothing.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void TAVOAboutViewController::openURL(const std::string& address) {
    // An empty address is ignored rather than handed to the application.
    if (address.empty()) return;
    ui::Application::sharedApplication()->openURL(address);
}

// The license screen is built and filled even when there is no navigation controller to push it
// on, in which case it is simply dropped.
void TAVOAboutViewController::openStatements(const std::string& titleKey, const std::string& resource) {
    auto screen = TAVOLicenseAgreementsViewController::create();
    screen->setTitle(TAVOLocalizedString(titleKey));
    screen->statements = TAVOLicenseAgreementsViewController::bundleText(resource);
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

// The title key is the same as the footer line's text, so the pushed screen is titled like the
// line that was tapped.
void TAVOAboutViewController::openPrivacy() { openStatements("Rudududeze privacy statments", "PrivacyStatements"); }

void TAVOAboutViewController::openAgreement() { openStatements("ordane copyright protocal", "LicenseAgreements"); }

std::optional<double> TAVOAboutViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // Row 0 gets the logo height; every other row gets kLinkRowHeight.
    return indexPath.row == 0 ? logoRowHeight() : kLinkRowHeight;
}

ui::TableViewCellPtr TAVOAboutViewController::logoCell(ui::TableView& table) {
    auto cell = table.dequeueReusableCellWithIdentifier(kLogoCellId);
    // A dequeued logo cell already has its panel and is returned as is, so the panel is built only
    // once per cell.
    if (cell) return cell;
    cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kLogoCellId);
    cell->setBackgroundColor(ui::Color::clearColor());
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    const double width = table.bounds().size.width;
    // The logo panel: the logo, the product's name picture and the version.
    auto panel = ui::View::create(cg::RectMake(0, 0, width, logoRowHeight()));
    panel->setBackgroundColor(ui::Color::clearColor());
    auto logoImage = ui::Image::imageNamed("logo_about");
    // A missing image gives a zero-height view instead of a failure. The view spans the full width
    // with centre content mode, so the logo sits in the middle.
    const double logoHeight = logoImage ? logoImage->size().height : 0;
    auto logo = ui::ImageView::create(cg::RectMake(0, TAVOCommonUtility::is4InchScreen() ? kLogoTopTall : kLogoTopShort,
                                                   width, logoHeight));
    logo->setImage(logoImage);
    logo->setContentMode(ui::ContentMode::Center);
    panel->addSubview(logo);
    // The name drawn for light backgrounds: the about page is white.
    auto nameImage = ui::Image::imageNamed("loadingpage_bgname_onlight");
    const cg::Size nameSize = nameImage ? nameImage->size() : cg::SizeZero;
    // The name picture is scaled by 0.8, centred and placed 15 points under the logo. For example,
    // a 200-wide picture in a 320-wide table becomes 160 wide at x = (320 - 160) / 2 = 80.
    auto name = ui::ImageView::create(cg::RectMake((width - nameSize.width * kNameScale) / 2, cg::RectGetMaxY(logo->frame()) + 15,
                                                   nameSize.width * kNameScale, nameSize.height * kNameScale));
    name->setImage(nameImage);
    panel->addSubview(name);
    // Grey 10-point label 10 points under the name, reading "v" followed by the version with build
    // number.
    auto version = createLabelWithTextColor(ui::Color::white(0.4), ui::Font::systemFontOfSize(10),
                                            ns::format("v%@", AppInfoUtility::currentBundleVersionWithBuildNumString()));
    version->setFrame(cg::RectMake(0, cg::RectGetMaxY(name->frame()) + 10, width, 16));
    panel->addSubview(version);
    cell->contentView()->addSubview(panel);
    return cell;
}

ui::TableViewCellPtr TAVOAboutViewController::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    if (indexPath.row == 0) return logoCell(table);
    auto cell = table.dequeueReusableCellWithIdentifier(kLinkCellId);
    // A new link cell gets a left-aligned label at (18, 12) and an arrow 15 points from the right
    // edge. Reused cells skip this and only get new text.
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kLinkCellId);
        cell->setBackgroundColor(ui::Color::whiteColor());
        cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
        auto label = createLabelWithTextColor(ui::Color::white(0.2), ui::Font::systemFontOfSize(18), "");
        label->setTextAlignment(ui::TextAlignment::Left);
        label->setFrame(cg::RectMake(18, 12, 250, 22));
        label->setTag(kLinkLabelTag);
        cell->contentView()->addSubview(label);
        auto arrowImage = ui::Image::imageNamed("public_list_arrows");
        const double arrowWidth = arrowImage ? arrowImage->size().width : 0;
        const double contentWidth = table.bounds().size.width;
        auto arrow = ui::ImageView::create(cg::RectMake(contentWidth - 15 - arrowWidth, 0, arrowWidth, kLinkRowHeight));
        arrow->setImage(arrowImage);
        arrow->setContentMode(ui::ContentMode::Center);
        cell->contentView()->addSubview(arrow);
    }
    // The label is found by its tag. If the tagged view is not a label, the text is left
    // unchanged.
    if (auto label = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(kLinkLabelTag)))
        label->setText(TAVOLocalizedString(kLinkKeys[indexPath.row - 1]));
    // The first link row gets a line on top; later rows get their line from showSeparatorLine,
    // which also takes the index path and table.
    if (indexPath.row == 1)
        showTopSeperatorLine(cell, true);
    else
        showSeparatorLine(cell, true, indexPath, table);
    return cell;
}

void TAVOAboutViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    // Only rows 1 to 3 read kLinkAddresses; a tap on the logo row or any other row only clears the
    // selection.
    if (indexPath.row >= 1 && indexPath.row <= 3) openURL(kLinkAddresses[indexPath.row - 1]);
}
