/*
 * Runs a virus-library update popup: on load it asks the router to update the library, then asks
 * for the library's figures, and shows one of three panels for checking, download progress or the
 * result. An update answer whose is_update is 1 leads, once the figures arrive, to a progress run.
 * In that run a timer fills a bar and four stage circles, then the popup fades to the result
 * panel; otherwise the result panel follows the figures directly. Failure answers and figure
 * answers pass through deferred, which holds them back until kShowNoSoonerThan after the update
 * request. Glowing lights and two columns of running chevrons decorate the picture while the
 * screen is visible.
 */
#include "screens/safety/TAVOUpdateViewController.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyframeAnimation.h"
#include "platform/ui/ViewAnimation.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/requests/catalogue/TAVORouterGetVirusLibraryInfo.h"
#include "protocol/requests/catalogue/TAVORouterUpdateVirusLibrary.h"
#include "screens/safety/TAVOSafetyStyle.h"
#include "uikit/LXCommodityStyleModifiers.h"
#include "widgets/TAVOFadeSwap.h"

namespace {

// Stages of the update; each has a waiting, a busy and a done caption and a circle on the download
// panel.
constexpr int kStages = 4;
constexpr double kProgressBarHeight = 12;
const ui::Color kFigureGrey = ui::Color::white(0.4);
constexpr const char* kDateFormat = "yyyy-MM-dd hh:mm";
constexpr double kHeroTop = 34;
constexpr double kHeroSide = 100;
constexpr double kGlowSide = 160;
constexpr double kArrowMargin = 20;
constexpr double kArrowWidth = 44;
constexpr double kArrowRowHeight = 16;
constexpr double kPanelTop = 160;
constexpr const char* kBusyImage = "safe_update_ic03";
constexpr const char* kDoneImage = "safe_update_ic01";
constexpr const char* kFailedImage = "safe_update_ic04";

constexpr unsigned kFillWidth = ui::ViewAutoresizingFlexibleWidth;
constexpr unsigned kKeepCentred = ui::ViewAutoresizingFlexibleLeftMargin | ui::ViewAutoresizingFlexibleRightMargin;

// Makes a label with a clear background in the given size, colour and alignment, and adds it to
// parent.
ui::LabelPtr label(const ui::ViewPtr& parent, const cg::Rect& frame, double size, const ui::Color& color,
                   ui::TextAlignment alignment = ui::TextAlignment::Center) {
    auto l = ui::Label::create(frame);
    l->setFont(ui::Font::systemFontOfSize(size));
    l->setTextColor(color);
    l->setBackgroundColor(ui::Color::clearColor());
    l->setTextAlignment(alignment);
    // Labels keep their margins as the popup's card widens the panels.
    l->setAutoresizingMask(kFillWidth);
    parent->addSubview(l);
    return l;
}

// Text for one reply field: a string as it is, nil or null as empty, and anything else as a whole
// number, so 1234.0 reads 1234.
std::string textOf(const ns::Value& value) {
    if (value.isString()) return value.stringValue();
    if (value.isNil() || value.isNull()) return "";
    return std::to_string(value.longLongValue());
}

}  // namespace

// Removes both answer listeners registered under this screen.
TAVOUpdateViewController::~TAVOUpdateViewController() { stopListening(); }

// The captions must exist before buildViews, which writes each stage's waiting caption into its
// row; setting the query state then sends the update request.
void TAVOUpdateViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    const char* waits[] = {"wait for initializing", "wait for dns", "wait for trojan", "wait for firewall"};
    const char* busies[] = {"initializing", "updating dns", "updating trojan", "updating firewall"};
    const char* dones[] = {"initilized", "dns updated", "trojan updated", "firewall updated"};
    for (int i = 0; i < kStages; ++i) {
        waitDescriptions_.push_back(TAVOLocalizedString(waits[i]));
        busyDescriptions_.push_back(TAVOLocalizedString(busies[i]));
        doneDescriptions_.push_back(TAVOLocalizedString(dones[i]));
    }
    buildViews();
    setUpdateVirusLibraryState(StateQuery);
}

void TAVOUpdateViewController::buildViews() {
    // The popup has a fixed size, and every frame below derives from its width w.
    view()->setFrame(cg::RectMake(0, 0, kPopupWidth, kPopupHeight));
    const cg::Rect b = view()->bounds();
    const double w = b.size.width;

    gradientView_ = TAVOGradientView::create(b);
    gradientView_->setTopToBottom(true);
    gradientView_->changeTopLeftColor(ui::Color::rgb255(172, 195, 201), ui::Color::rgb255(219, 228, 233), false);
    gradientView_->setAutoresizingMask(kFillWidth | ui::ViewAutoresizingFlexibleHeight);
    view()->addSubview(gradientView_);

    // The router's lights glow behind the picture; the picture shows the
    // library being checked until the outcome is known.
    for (double x : {(w - kGlowSide) / 2}) {
        // The 160-point glow is centred on the 100-point picture, so its top is 34 + (100 − 160) /
        // 2 = 4.
        auto glow = ui::ImageView::create(cg::RectMake(x, kHeroTop + (kHeroSide - kGlowSide) / 2, kGlowSide, kGlowSide));
        glow->setImage(ui::Image::imageNamed("public_router_light"));
        glow->setAutoresizingMask(kKeepCentred);
        view()->addSubview(glow);
        glowViews_.push_back(glow);
    }
    heroView_ = ui::ImageView::create(cg::RectMake((w - kHeroSide) / 2, kHeroTop, kHeroSide, kHeroSide));
    heroView_->setImage(ui::Image::imageNamed(kBusyImage));
    heroView_->setAutoresizingMask(kKeepCentred);
    view()->addSubview(heroView_);
    // Two columns of arrow rows, 20 points in from the left and right edges. In each column the
    // top row points right and ends 2 points above the picture's middle at y 84, spanning 66 to
    // 82; the bottom row points left and spans 86 to 102.
    for (int i = 0; i < 2; ++i) {
        const double x = i == 0 ? kArrowMargin : w - kArrowMargin - kArrowWidth;
        const double midY = kHeroTop + kHeroSide / 2;
        arrowsTop_.push_back(TAVOUpdateArrowView::create(cg::RectMake(x, midY - kArrowRowHeight - 2, kArrowWidth, kArrowRowHeight), true));
        arrowsBottom_.push_back(TAVOUpdateArrowView::create(cg::RectMake(x, midY + 2, kArrowWidth, kArrowRowHeight), false));
        for (const auto& arrows : {arrowsTop_.back(), arrowsBottom_.back()}) {
            arrows->setAutoresizingMask(kKeepCentred);
            view()->addSubview(arrows);
        }
    }
    // Sets the starting counts before the arrow timer runs.
    showArrows();

    // Each panel covers everything below kPanelTop; all three overlap, and only their alpha
    // decides which one shows.
    auto panel = [&] {
        auto p = ui::View::create(cg::RectMake(0, kPanelTop, w, b.size.height - kPanelTop));
        p->setAutoresizingMask(kFillWidth | ui::ViewAutoresizingFlexibleHeight);
        view()->addSubview(p);
        return p;
    };
    queryView_ = panel();
    waitingTitle_ = label(queryView_, cg::RectMake(0, 44, w, 26), 18, ui::Color::white(0.2));
    waitingTitle_->setText(TAVOLocalizedString("checking virus library"));
    waitingSubtitle_ = label(queryView_, cg::RectMake(0, 76, w, 20), 13, kFigureGrey);
    waitingSubtitle_->setText(TAVOLocalizedString("Ardo Keelbox firewall"));
    busyIndicator_ = ui::ActivityIndicatorView::createWithStyle(ui::ActivityIndicatorViewStyle::WhiteLarge);
    busyIndicator_->color = kFigureGrey;
    busyIndicator_->setCenter(cg::PointMake(w / 2, 140));
    busyIndicator_->setAutoresizingMask(kKeepCentred);
    busyIndicator_->setHidesWhenStopped(true);
    queryView_->addSubview(busyIndicator_);
    busyIndicator_->startAnimating();

    downloadView_ = panel();
    progressView_ = TAVOCustomProgressView::create(cg::RectMake(20, 24, w - 40, kProgressBarHeight));
    progressView_->setTrackImage(TAVOCommonUtility::createImageFromColor(ui::Color::rgb255(219, 228, 231), cg::SizeMake(1, 1)));
    progressView_->setProgressImage(TAVOCommonUtility::createImageFromColor(ui::Color::rgb255(74, 190, 90), cg::SizeMake(1, 1)));
    progressView_->setAutoresizingMask(kFillWidth);
    downloadView_->addSubview(progressView_);
    updateProgressLabel_ = label(downloadView_, cg::RectMake(0, 44, w, 20), 13, ui::Color::white(0.2));
    for (int i = 0; i < kStages; ++i) {
        // Stage rows sit 34 points apart, with tops at 80, 114, 148 and 182.
        const double y = 80 + i * 34;
        auto circle = TAVOCircleProgressView::create(cg::RectMake(40, y, 24, 24));
        circle->setBorderWidth(1);
        circle->setTrackColor(ui::Color::rgb255(219, 228, 231));
        circle->setProgressColor(ui::Color::rgb255(74, 190, 90));
        downloadView_->addSubview(circle);
        stageCircles_.push_back(circle);
        auto stage = label(downloadView_, cg::RectMake(74, y, w - 94, 24), 13, kFigureGrey, ui::TextAlignment::Left);
        stage->setText(waitDescriptions_[static_cast<std::size_t>(i)]);
        stageLabels_.push_back(stage);
    }

    doneView_ = panel();
    doneSuccessView_ = ui::ImageView::createWithImage(ui::Image::imageNamed(kDoneImage));
    doneSuccessView_->setFrame(cg::RectMake(20, 20, 28, 28));
    doneView_->addSubview(doneSuccessView_);
    // The failure mark takes the same frame as the success image, and showOutcome shows exactly
    // one of them.
    doneFailureView_ = label(doneView_, cg::RectMake(20, 20, 28, 28), 22, TAVOSafetyStyle::warningRed());
    std::dynamic_pointer_cast<ui::Label>(doneFailureView_)->setText("!");
    // Keeps a fixed size and position, unlike the labels around it.
    doneFailureView_->setAutoresizingMask(ui::ViewAutoresizingNone);
    doneFailureView_->setHidden(true);
    doneTitle_ = label(doneView_, cg::RectMake(56, 20, w - 76, 28), 16, ui::Color::white(0.2), ui::TextAlignment::Left);
    doneTitle_->setText(TAVOLocalizedString("virus library up to date"));
    versionLabel_ = label(doneView_, cg::RectMake(20, 62, w - 40, 20), 13, kFigureGrey, ui::TextAlignment::Left);
    dateLabel_ = label(doneView_, cg::RectMake(20, 86, w - 40, 20), 13, kFigureGrey, ui::TextAlignment::Left);
    trojanLabel_ = label(doneView_, cg::RectMake(20, 110, w - 40, 20), 13, kFigureGrey, ui::TextAlignment::Left);
    fishingLabel_ = label(doneView_, cg::RectMake(20, 134, w - 40, 20), 13, kFigureGrey, ui::TextAlignment::Left);
    // These draw their lines from the top, the plain rows above centre
    // theirs: moved down by the difference, all rows keep one spacing.
    const double lineTop = (20 - versionLabel_->font().lineHeight()) / 2;
    // With a 16-point line height lineTop is 2, so this row spans 160 to 178 and keeps the
    // 24-point spacing of the rows above.
    dnsUpdatedLabel_ = LXAttributedLabel::create(cg::RectMake(20, 158 + lineTop, w - 40, 20 - lineTop));
    stealerUpdatedLabel_ = LXAttributedLabel::create(cg::RectMake(20, 182 + lineTop, w - 40, 20 - lineTop));
    for (const auto& l : {dnsUpdatedLabel_, stealerUpdatedLabel_}) {
        l->setBackgroundColor(ui::Color::clearColor());
        l->setAutoresizingMask(kFillWidth);
        doneView_->addSubview(l);
    }
    // The bar's caption starts at 0 percent.
    updateProgressLabel_->setText(ns::format(TAVOLocalizedString("updating %.0f"), 0.0));
}

// A null titleKey keeps the current title, such as the one updateOK chose.
void TAVOUpdateViewController::showOutcome(const char* titleKey, bool succeeded) {
    if (titleKey) doneTitle_->setText(TAVOLocalizedString(titleKey));
    doneSuccessView_->setHidden(!succeeded);
    doneFailureView_->setHidden(succeeded);
    heroView_->setImage(ui::Image::imageNamed(succeeded ? kDoneImage : kFailedImage));
    busyIndicator_->stopAnimating();
}

void TAVOUpdateViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    startDecoration();
}

void TAVOUpdateViewController::viewDidDisappear(bool animated) {
    ui::ViewController::viewDidDisappear(animated);
    arrowTimer_.stop();
}

// Old glow animations are removed first so that a second appearance doesn't stack another one.
// Each glow fades from 0 to 1 and back to 0 over kGlowSeconds, repeating forever. The arrow timer
// runs advanceArrows every kArrowSeconds until viewDidDisappear stops it.
void TAVOUpdateViewController::startDecoration() {
    for (const auto& glow : glowViews_) {
        glow->layer()->removeAllAnimations();
        auto shine = ca::KeyframeAnimation::animationWithKeyPath("opacity");
        shine->values = {0.0, 1.0, 0.0};
        shine->duration = kGlowSeconds;
        shine->repeatCount = std::numeric_limits<double>::infinity();
        shine->fillMode = ca::FillMode::Forwards;
        glow->layer()->addAnimation(shine, kGlowAnimationKey);
    }
    arrowTimer_.start(kArrowSeconds, true, [this] { advanceArrows(); });
}

void TAVOUpdateViewController::advanceArrows() {
    // arrowTiming_ cycles from 0 to 7.
    arrowTiming_ = (arrowTiming_ + 1) % 8;
    showArrows();
}

// Top rows show arrowTiming_ / 2 + 1 chevrons, giving 1,1,2,2,3,3,4,4 over the cycle. Bottom rows
// use the next timing value, so they run half a step ahead: at timing 1 the top shows 1 and the
// bottom 2, and at 7 the top shows 4 while the bottom wraps to 1.
void TAVOUpdateViewController::showArrows() {
    for (const auto& arrows : arrowsTop_) arrows->setCount(arrowTiming_ / 2 + 1);
    for (const auto& arrows : arrowsBottom_) arrows->setCount(((arrowTiming_ + 1) % 8) / 2 + 1);
}

void TAVOUpdateViewController::userDidClickClose(TAVOPopupViewController&) {
    if (auto d = delegate()) d->updateViewControllerWillDismiss(*this);
}

// Records the state, then shows its panel, the query panel instantly and the others by a fade.
// Entering Query sends the update request, Download resets the progress to 0 and starts the tick
// timer, and Done shows success unless a failure has already been shown.
void TAVOUpdateViewController::setUpdateVirusLibraryState(int state) {
    state_ = state;
    auto show = [this](const ui::ViewPtr& shown) {
        for (const auto& p : {queryView_, downloadView_, doneView_}) p->setAlpha(p == shown ? 1 : 0);
    };
    // The panels' captions stand at one place: one goes before the next comes.
    auto fadeTo = [this](const ui::ViewPtr& shown) {
        TAVOFadeSwap::Targets targets;
        for (const auto& p : {queryView_, downloadView_, doneView_}) targets.emplace_back(p, p == shown ? 1 : 0);
        TAVOFadeSwap::fade(kPanelFadeSeconds, targets);
    };
    if (state == StateQuery) {
        show(queryView_);
        startUpdate();
    } else if (state == StateDownload) {
        setUpdateProgress(0);
        std::random_device seed;
        // The tick interval is picked once per run, from 5 to 6.9 milliseconds: a random number
        // modulo 20 gives 0 to 19 tenths, which are added to 5 and then divided by 1000.
        const double interval = (5 + static_cast<double>(std::uniform_int_distribution<int>(0, 1 << 30)(seed) % 20) / 10) / 1000;
        // A timer left from an earlier run is invalidated so that only one timer ticks.
        if (progressTimer_) progressTimer_->invalidate();
        // The timer keeps its target, this screen, until the progress is full.
        progressTimer_ = ns::Timer::scheduledTimerWithTimeInterval(
            interval, self<TAVOUpdateViewController>(), [this](const std::shared_ptr<ns::Timer>&) { tick(); }, {}, true);
        fadeTo(downloadView_);
    } else if (state == StateDone) {
        // A failure told its own outcome; otherwise the library is in order.
        if (doneFailureView_->isHidden()) showOutcome(nullptr, true);
        fadeTo(doneView_);
    }
}

// Registers the listeners before sending, and its handlers hold the screen weakly; the send time
// is kept for deferred.
void TAVOUpdateViewController::startUpdate() {
    auto self = this->self<TAVOUpdateViewController>();
    std::weak_ptr<TAVOUpdateViewController> weak = self;
    TAVORequestAnswers::listen<TAVORouterUpdateVirusLibrary>(
        self, [weak](const ns::Value& reply, const ns::Dictionary&) { if (auto s = weak.lock()) s->updateOK(reply); },
        [weak](const TAVOErrorPtr& error, const ns::Dictionary&) { if (auto s = weak.lock()) s->updateFailed(error); });
    lastActionDateOnRouterStatus_ = ns::Date::now();
    const auto sent = TAVOAccountManager::shareInstance()->updateVirusLibrary();
    // A refusal by the facade itself posts nothing: fail as the provider would.
    TAVORequestAnswers::deliverRefusal(sent, self, [weak](const TAVOErrorPtr& error, const ns::Dictionary&) {
        if (auto s = weak.lock()) s->updateFailed(error);
    });
}

// Same pattern as startUpdate, for the figures request; the send time isn't renewed, so deferred
// still measures from the update request.
void TAVOUpdateViewController::requestVirusInfo() {
    auto self = this->self<TAVOUpdateViewController>();
    std::weak_ptr<TAVOUpdateViewController> weak = self;
    TAVORequestAnswers::listen<TAVORouterGetVirusLibraryInfo>(
        self, [weak](const ns::Value& info, const ns::Dictionary&) { if (auto s = weak.lock()) s->infoOK(info); },
        [weak](const TAVOErrorPtr& error, const ns::Dictionary&) { if (auto s = weak.lock()) s->infoFailed(error); });
    const auto sent = TAVOAccountManager::shareInstance()->getVirusLibraryInfo();
    TAVORequestAnswers::deliverRefusal(sent, self, [weak](const TAVOErrorPtr& error, const ns::Dictionary&) {
        if (auto s = weak.lock()) s->infoFailed(error);
    });
}

// Both listeners are removed, whichever answer came, keyed by this screen.
void TAVOUpdateViewController::stopListening() {
    TAVORequestAnswers::stopListening<TAVORouterUpdateVirusLibrary>(this);
    TAVORequestAnswers::stopListening<TAVORouterGetVirusLibraryInfo>(this);
}

// Returns false when the handler may run now, either because no update has been sent or because at
// least kHandleAtOnceAfter seconds have passed. Otherwise it schedules handle for the rest of
// kShowNoSoonerThan and returns true; an answer 0.5 s after the request waits kShowNoSoonerThan −
// 0.5 s. The gap is taken as an absolute value.
bool TAVOUpdateViewController::deferred(std::function<void()> handle) {
    const double elapsed = lastActionDateOnRouterStatus_
                               ? std::fabs(ns::Date::now().timeIntervalSince1970() - lastActionDateOnRouterStatus_->timeIntervalSince1970())
                               : kHandleAtOnceAfter;
    if (elapsed >= kHandleAtOnceAfter) return false;
    deferTimer_.start(kShowNoSoonerThan - elapsed, false, std::move(handle));
    return true;
}

// Not deferred: an is_update of 1 decides whether the figures lead to the progress run. The title
// is chosen now, and the figures are requested before the delegate hears of the update.
void TAVOUpdateViewController::updateOK(const ns::Value& reply) {
    stopListening();
    showUpdateProgress_ = reply.isDictionary() && reply["is_update"].intValue() == 1;
    // The outcome shows on the result panel once the figures are in.
    doneTitle_->setText(TAVOLocalizedString(showUpdateProgress_ ? "virus library updated" : "virus library up to date"));
    requestVirusInfo();
    if (auto d = delegate()) d->updateViewControllerDidUpdate(*this, reply);
}

// After any deferral, marks the failure and, if the screen is still checking, moves to the result
// panel; the delegate is told either way. A deferred call re-enters this method, which checks the
// time again.
void TAVOUpdateViewController::updateFailed(const TAVOErrorPtr& error) {
    stopListening();
    if (deferred([this, error] { updateFailed(error); })) return;
    showOutcome("virus library update failed", false);
    if (state_ == StateQuery) setUpdateVirusLibraryState(StateDone);
    if (auto d = delegate()) d->updateViewControllerFailedToUpdate(*this, error);
}

// Leaves the checking panel for the progress run or the result, then fills the result rows so that
// they are ready whenever that panel shows.
void TAVOUpdateViewController::infoOK(const ns::Value& info) {
    stopListening();
    if (deferred([this, info] { infoOK(info); })) return;
    busyIndicator_->stopAnimating();
    if (state_ == StateQuery) setUpdateVirusLibraryState(showUpdateProgress_ ? StateDownload : StateDone);
    versionLabel_->setText(ns::format(TAVOLocalizedString("virus library version: %@"), textOf(info["version"])));
    dateLabel_->setText(ns::format(TAVOLocalizedString("virus library date: %@"),
                                   TAVOCommonUtility::convertStringFromNumber(info["pub_time"].doubleValue(), kDateFormat)));
    trojanLabel_->setText(ns::format(TAVOLocalizedString("virus library trojan count: %@"), textOf(info["trojan_num"])));
    fishingLabel_->setText(ns::format(TAVOLocalizedString("virus library fishing websites: %@"), textOf(info["phishing_num"])));
    auto updatedLine = [this](const char* prefixKey) {
        const std::string prefix = TAVOLocalizedString(prefixKey);
        auto text = TAVOSafetyStyle::styled(prefix + TAVOLocalizedString("updated"), versionLabel_->font(), versionLabel_->textColor());
        // Ranges count UTF-16 units, so the prefix is measured that way; the green range covers
        // everything after it, so a 30-unit prefix gives a range from 30 to the end.
        const auto start = ns::utf16::length(prefix);
        LXCommodityStyleModifiers::setTextColor(*text, TAVOSafetyStyle::safeGreen(), ns::makeRange(start, text->length() - start));
        return text;
    };
    dnsUpdatedLabel_->setAttributedText(updatedLine("virus library dns features: "));
    stealerUpdatedLabel_->setAttributedText(updatedLine("virus library stealer features: "));
    if (auto d = delegate()) d->updateViewControllerDidGetVirusInfo(*this, info);
}

// Mirrors updateFailed, for the figures request.
void TAVOUpdateViewController::infoFailed(const TAVOErrorPtr& error) {
    stopListening();
    if (deferred([this, error] { infoFailed(error); })) return;
    showOutcome("virus library info failed", false);
    if (state_ == StateQuery) setUpdateVirusLibraryState(StateDone);
    if (auto d = delegate()) d->updateViewControllerFailedToGetVirusInfo(*this, error);
}

// Maps progress to a step: 0 before any progress, 1 to 4 for the quarters, with a quarter's upper
// end belonging to it (0.25 is step 1, 0.3 is step 2), and 5 once full.
int TAVOUpdateViewController::stepForProgress(double p) {
    if (p >= 1) return 5;
    if (p > 0.75) return 4;
    if (p > 0.5) return 3;
    if (p > 0.25) return 2;
    if (p > 0) return 1;
    return 0;
}

// How full the circle of stage index is: that stage's quarter scaled to 0..1. At 0.3, stage 0 is 1
// and stage 1 is (0.3 − 0.25) × 4 = 0.2.
double TAVOUpdateViewController::circleProgress(double progress, int index) {
    return std::clamp((progress - 0.25 * index) * 4, 0.0, 1.0);
}

// Advances the progress and fills the current stage's circle; when the step changes, the previous
// stage's circle is filled once more so that it ends full. Going from 0.24 to 0.26 moves step 1 to
// step 2, so stage 1 gets 0.04 and stage 0 gets 1. At full progress the timer is stopped and
// dropped.
void TAVOUpdateViewController::tick() {
    const double next = std::max(0.0, progress_ + kProgressStep);
    const int before = step_;
    setUpdateProgress(next);
    const auto fill = [this](int index) {
        if (index >= 0 && index < kStages)
            stageCircles_[static_cast<std::size_t>(index)]->setProgress(static_cast<float>(circleProgress(progress_, index)));
    };
    fill(step_ - 1);
    if (step_ != before) fill(before - 1);
    if (progress_ >= 1 && progressTimer_) {
        progressTimer_->invalidate();
        progressTimer_ = nullptr;
    }
}

// Full progress starts doneTimer_, which switches to the result panel after kPanelFadeSeconds.
void TAVOUpdateViewController::setUpdateProgress(double progress) {
    progress_ = progress;
    updateProgressLabel_->setText(ns::format(TAVOLocalizedString("updating %.0f"), progress * 100));
    progressView_->setProgress(static_cast<float>(progress));
    changeStep(stepForProgress(progress));
    if (progress >= 1) doneTimer_.start(kPanelFadeSeconds, false, [this] { setUpdateVirusLibraryState(StateDone); });
}

// Cross-fades the previous stage to its done caption and the current stage to its busy caption.
// Step 2 marks stage 0 done and stage 1 busy, and step 5 marks stage 3 done with no busy stage.
// Step 0 only records itself.
void TAVOUpdateViewController::changeStep(int step) {
    if (step == step_) return;
    step_ = step;
    if (step < 1) return;
    auto change = [this](int index, const std::vector<std::string>& texts) {
        if (index < 0 || index >= kStages) return;
        auto l = stageLabels_[static_cast<std::size_t>(index)];
        const std::string text = texts[static_cast<std::size_t>(index)];
        ui::ViewAnimation::transition(l, kPanelFadeSeconds, ui::ViewAnimationOptionTransitionCrossDissolve, [l, text] { l->setText(text); });
    };
    change(step - 2, doneDescriptions_);
    change(step - 1, busyDescriptions_);
}
