/*
 * Shows one router as a table row with a hidden check image at the left, a title, and a tappable
 * arrow image at the right of the content view. initWithStyle builds these views, so it must run
 * before the setters that use them. setRouter fills the title from the model, and setRouterState
 * shows or hides the check. A tap on the arrow sends an open or close event to the weak event
 * delegate, chosen by the slide state; changeIndicatorState turns the arrow a quarter turn when
 * the row is not closed.
 */
#include "screens/home/TAVORoutersListItemCell.h"

#include <numbers>

#include "core/app/TAVOLocalizedString.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Font.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr const char* kCheckImageName = "selected_router_list";
constexpr const char* kArrowImageName = "icon_close_cell";
constexpr double kCheckX = 15;
constexpr double kTitleGap = 12;
constexpr double kArrowWidth = 60;
constexpr double kTitleFontSize = 16;
constexpr int kTitleGrey = 51;

constexpr unsigned kFlexibleSize = ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight;

}  // namespace

void TAVORoutersListItemCell::initWithStyle(ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
    SlideTableViewCell::initWithStyle(style, reuseIdentifier);
    setBackgroundColor(ui::Color::whiteColor());
    const cg::Size content = contentView()->bounds().size;

    auto check = ui::Image::imageNamed(kCheckImageName);
    // A missing check image gives width 0, so the title then starts kCheckX + kTitleGap = 27
    // points from the left.
    const double checkWidth = check ? check->size().width : 0;
    iconView_ = ui::ImageView::create(cg::RectMake(kCheckX, 0, checkWidth, content.height));
    iconView_->setImage(check);
    iconView_->setContentMode(ui::ContentMode::Center);
    iconView_->setHidden(true);
    contentView()->addSubview(iconView_);

    // The arrow takes the last kArrowWidth points; for a content view 320 wide it starts at x =
    // 260.
    expendIndicator_ = ui::ImageView::create(cg::RectMake(content.width - kArrowWidth, 0, kArrowWidth, content.height));
    expendIndicator_->setImage(ui::Image::imageNamed(kArrowImageName));
    expendIndicator_->setContentMode(ui::ContentMode::Center);
    expendIndicator_->setAutoresizingMask(kFlexibleSize);
    expendIndicator_->setUserInteractionEnabled(true);
    auto tap = ui::TapGestureRecognizer::create();
    // The recognizer's closure holds only a weak reference, so the cell does not keep itself alive
    // through its own gesture; a tap after the cell is gone does nothing.
    std::weak_ptr<TAVORoutersListItemCell> weak = self<TAVORoutersListItemCell>();
    tap->addTarget(self<TAVORoutersListItemCell>(), "expendIndicatorIsClicked", [weak](ui::GestureRecognizer&) {
        if (auto cell = weak.lock()) cell->expendIndicatorIsClicked();
    });
    expendIndicator_->addGestureRecognizer(tap);
    contentView()->addSubview(expendIndicator_);

    const double titleX = kCheckX + checkWidth + kTitleGap;
    // The title fills the room between the check and the arrow; with a 20-point check, titleX = 47
    // and the width is 320 - 60 - 47 = 213.
    titleLabel_ = ui::Label::create(cg::RectMake(titleX, 0, content.width - kArrowWidth - titleX, content.height));
    titleLabel_->setAutoresizingMask(kFlexibleSize);
    titleLabel_->setFont(ui::Font::systemFontOfSize(kTitleFontSize));
    titleLabel_->setTextColor(ui::Color::rgb255(kTitleGrey, kTitleGrey, kTitleGrey));
    titleLabel_->setBackgroundColor(ui::Color::clearColor());
    contentView()->addSubview(titleLabel_);

    setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
}

std::string TAVORoutersListItemCell::titleForRouter(const TAVORouterModel& router) {
    // Any non-zero is_online counts as online and shows the bare ssid.
    if (router.is_online != 0) return router.ssid;
    return ns::format("%@ (%@)", router.ssid, TAVOLocalizedString("is not online"));
}

void TAVORoutersListItemCell::setRouter(const TAVORouterModelPtr& router) {
    router_ = router;
    // A null router clears the title.
    titleLabel_->setText(router ? titleForRouter(*router) : std::string());
}

void TAVORoutersListItemCell::setRouterState(int state) {
    // States other than 0 and 1 leave the check as it is.
    if (state == 1) iconView_->setHidden(false);
    else if (state == 0) iconView_->setHidden(true);
}

void TAVORoutersListItemCell::changeIndicatorState(bool closed) {
    expendIndicator_->setTransform(closed ? cg::AffineTransformIdentity
                                          : cg::AffineTransformMakeRotation(std::numbers::pi / 2));
}

void TAVORoutersListItemCell::expendIndicatorIsClicked() {
    auto delegate = eventDelegate_.lock();
    if (!delegate) return;
    // The Right state sends kEventClose and Center sends kEventOpen; any other state, or an
    // expired delegate, sends nothing.
    if (cellState() == SlideCellState::Right) delegate->cellEvent(*this, kEventClose);
    else if (cellState() == SlideCellState::Center) delegate->cellEvent(*this, kEventOpen);
}
