/*
 * Fills a nib-built operator breakdown panel for one error and lays it out under the navigation
 * bar. The refused code gets a title, a name with a bracketed suffix, an explanation and the phone
 * line. Any other code gets a generic name and no explanation, and the phone line and number move
 * up into the explanation's place. The panel's height is then cut to end at the number, and a
 * hairline is drawn along its top edge.
 */
#include "screens/home/TAVOBreakdownSeasonViewController.h"

#include "core/app/CustomViewFromNib.h"
#include "core/app/TAVOLocalizedString.h"
#include "platform/foundation/Format.h"

namespace {

constexpr double kBackgroundGrey = 0.9725;
constexpr double kSeparatorHeight = 0.5;
constexpr long kSeparatorLeftCap = 3;

double bottomOf(const ui::ViewPtr& view) { return view->frame().origin.y + view->frame().size.height; }

}  // namespace

void TAVOBreakdownSeasonViewController::viewDidLoad() {
    hidesBottomBarWhenPushed = true;
    TAVOBaseViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(kBackgroundGrey));
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleDarkBackArrow);

    TAVOOperatorBreakdownView::registerInterface();
    operatorView_ = CustomViewFromNib::customViewFromNib<TAVOOperatorBreakdownView>();
    // Without the nib view the screen keeps only its background and back arrow.
    if (!operatorView_) return;
    view()->addSubview(operatorView_);

    const std::string phoneLine = TAVOLocalizedString("please contact local operator");
    if (errorId_ == kOperatorRefusedCode) {
        const std::string name = TAVOLocalizedString("operator error");
        navBar()->setTitle(name);
        operatorView_->NameLabel()->setText(ns::format("%@ (691)", name));
        operatorView_->introduceLabel()->setText(TAVOLocalizedString("operator error introduce"));
        operatorView_->telIntroduceLabel()->setText(phoneLine);
    } else {
        const std::string name = TAVOLocalizedString("operator unknow error");
        navBar()->setTitle(name);
        operatorView_->NameLabel()->setText(name);
        operatorView_->telIntroduceLabel()->setText(phoneLine);
        // No explanation: the phone line takes its place, and the number
        // follows it as closely as it does under an explanation, so that the
        // two read as one line and its answer.
        cg::Rect number = operatorView_->operatortelLabel()->frame();
        // Worked example: a phone line at y 100 and 20 high, with the number at y 128, gives a gap
        // of 8. With the explanation at y 60, the phone line moves to 60 and the number to 88.
        const double numberGap = number.origin.y - bottomOf(operatorView_->telIntroduceLabel());
        cg::Rect tel = operatorView_->telIntroduceLabel()->frame();
        tel.origin = operatorView_->introduceLabel()->frame().origin;
        operatorView_->telIntroduceLabel()->setFrame(tel);
        number.origin.y = bottomOf(operatorView_->telIntroduceLabel()) + numberGap;
        operatorView_->operatortelLabel()->setFrame(number);
        // Zeroed, so the emptied explanation takes no room.
        operatorView_->introduceLabel()->setFrame(cg::Rect{});
    }

    cg::Rect body = operatorView_->frame();
    body.origin.y = bottomOf(navBar()) + kBodyGap;
    // The panel's height is set to the number's bottom edge, so nothing below the number is kept.
    body.size.height = bottomOf(operatorView_->operatortelLabel());
    operatorView_->setFrame(body);

    auto line = ui::Image::imageNamed("seperator_line");
    auto separator = ui::ImageView::create(
        cg::RectMake(0, body.origin.y - kSeparatorHeight, view()->bounds().size.width, kSeparatorHeight));
    // A missing image leaves the separator empty; the cap keeps the left 3 points of the image
    // unstretched.
    separator->setImage(line ? line->stretchableImageWithLeftCapWidth(kSeparatorLeftCap, 0) : nullptr);
    separator->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleBottomMargin);
    view()->addSubview(separator);
}
