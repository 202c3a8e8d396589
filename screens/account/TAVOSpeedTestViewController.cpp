/*
 * A speed test screen shown inside a popup card, with a dial, two result columns for download and
 * upload, a result panel and one button. A tap fires two router speed requests, and the ring fills
 * step by step while their answers are recorded. Once both answers are in and the ring is full,
 * each column in turn shows waiting dots, then a plot of points scattered around the measured
 * speed with the needle following each point, and then the measured figure. After that the result
 * panel springs in. Each step starts the next from an animation's completion, wrapped by guarded,
 * so a cancel or a failure (both set dataError_) or a closed screen ends the chain. buildViews
 * must run before any other method, since every method works on the views it creates.
 */
#include "screens/account/TAVOSpeedTestViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/app/TAVOLocalizedString.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/ui/ViewAnimation.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/records/TAVORouterTestSpeed.h"
#include "protocol/requests/catalogue/TAVORouterTestSpeedRequest.h"
#include "widgets/TAVOFadeSwap.h"

namespace {

// Where the three parts stand with the result hidden and shown.
constexpr double kDialTop = 38;
constexpr double kDialTopShown = 25;
// The overshoot tops are passed first on the way in, so the dial goes 38, 5, 25 and the speeds go
// 247, 177, 197.
constexpr double kDialTopOvershoot = 5;
constexpr double kSpeedsTop = 247;
constexpr double kSpeedsTopShown = 197;
constexpr double kSpeedsTopOvershoot = 177;
constexpr double kDialHeight = 200;
constexpr double kRingSide = 180;
constexpr double kSpeedsHeight = 90;
constexpr double kButtonHeight = 40;
constexpr double kButtonBottomGap = 20;
constexpr double kCardWidth = 290;
constexpr double kCardHeight = 420;
// Cap widths for stretching the button's state images in setButtonBackground.
constexpr long kCaps = 8;
constexpr double kHubRadius = 5;
// From the hub to the needle's tip: short of the scale's figures, so it points
// at a figure instead of crossing it.
constexpr double kNeedleLength = 50;

// An opaque grey with all three channels at the given 0 to 255 level.
ui::Color grey(int level) { return ui::Color::rgb255(level, level, level); }
// Titles, units and the result line: grey 117 reads at 4.6:1 on white.
constexpr int kLabelGrey = 117;
ui::Color plotLineColor() { return ui::Color::rgb255(51, 179, 62); }

// A centred label on a clear background, used for every plain label of the screen.
ui::LabelPtr makeLabel(const cg::Rect& frame, double size, const ui::Color& color) {
    auto label = ui::Label::create(frame);
    label->setFont(ui::Font::systemFontOfSize(size));
    label->setTextColor(color);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

// Moves a view vertically and keeps its x and size; called inside animation blocks, so the move is
// animated.
void setTop(const ui::ViewPtr& view, double top) {
    cg::Rect frame = view->frame();
    frame.origin.y = top;
    view->setFrame(frame);
}
}  // namespace

// One static table feeds both the dial face and the needle, so ticks and needle stay in step; its
// angles rise with its speeds, from -30 at 0 KB/s to 210 at 20480.
const std::map<double, double>& TAVOSpeedTestViewController::valueToAngle() {
    static const std::map<double, double> table{{0, -30},   {64, 10},    {128, 50},   {256, 90},   {512, 130},
                                                {1024, 157}, {5120, 180}, {10240, 198}, {20480, 210}};
    return table;
}

// KB/s to megabits per second, rounded up: 700 KB/s gives 700 * 8 / 1024 = 5.47, reported as 6.
double TAVOSpeedTestViewController::operatorMegabits(double downloadKB) { return std::ceil(downloadKB * 8 / 1024); }

// Takes the first run of digits and dots as the number and everything after it, without spaces, as
// the unit: "12.5 KB/s" gives "12.5" and "KB/s". Text before the number is dropped, and text
// without a digit or dot gives two empty strings.
std::pair<std::string, std::string> TAVOSpeedTestViewController::splitSpeedText(const std::string& text) {
    auto isNumberChar = [](char c) { return c == '.' || (c >= '0' && c <= '9'); };
    const auto begin = std::find_if(text.begin(), text.end(), isNumberChar);
    if (begin == text.end()) return {"", ""};
    const auto end = std::find_if_not(begin, text.end(), isNumberChar);
    std::string unit(end, text.end());
    unit.erase(std::remove(unit.begin(), unit.end(), ' '), unit.end());
    return {std::string(begin, end), unit};
}

void TAVOSpeedTestViewController::viewDidLoad() {
    TAVOWIFIViewControler::viewDidLoad();
    // The popup's card frames this screen; it has no bar of its own.
    navBar()->removeFromSuperview();
    view()->setBackgroundColor(ui::Color::whiteColor());
    buildViews();

    // The listener's callbacks hold only a weak pointer, so an answer that arrives after the
    // screen is gone does nothing.
    auto self = this->self<TAVOSpeedTestViewController>();
    std::weak_ptr<TAVOSpeedTestViewController> weak = self;
    TAVORequestAnswers::listen<TAVORouterTestSpeedRequest>(
        self,
        [weak](const ns::Value& record, const ns::Dictionary&) {
            if (auto screen = weak.lock()) screen->speedAnswered(record);
        },
        [weak](const TAVOErrorPtr& error, const ns::Dictionary&) {
            if (auto screen = weak.lock()) screen->speedFailed(error);
        });
}

void TAVOSpeedTestViewController::buildViews() {
    // Laid out for the popup's card, which frames the view after it loads.
    const double width = kCardWidth;
    const double height = kCardHeight;

    // The ring sits 10 below the container's top, centred across the card; the face and the needle
    // reuse ringFrame, so all three share a centre.
    circleContainerView_ = ui::View::create(cg::RectMake(0, kDialTop, width, kDialHeight));
    const cg::Rect ringFrame = cg::RectMake((width - kRingSide) / 2, 10, kRingSide, kRingSide);
    circleProgressView_ = TAVOCircleProgressView::create(ringFrame);
    circleProgressView_->setStartAngle(-kRingHalfAngle);
    circleProgressView_->setEndAngle(kRingHalfAngle);
    circleProgressView_->setImageWaiting(nullptr);
    circleProgressView_->setImageDone(nullptr);
    circleProgressView_->setTrackColor(ui::Color::clearColor());
    circleProgressView_->setProgressColor(ui::Color::whiteColor());
    // For the 180 side this is 90 - 9 = 81.
    circleProgressView_->setInnerRadius(ringFrame.size.width / 2 - 9);
    circleProgressView_->setBorderColor(ui::Color::clearColor());
    circleProgressView_->setBorderWidth(5);
    circleProgressView_->setHeaderLightRadius(8);
    circleProgressView_->setBackgroundColor(ui::Color::rgb255(51, 179, 62));
    circleProgressView_->layer()->setCornerRadius(kRingSide / 2);
    circleContainerView_->addSubview(circleProgressView_);

    dialFaceView_ = TAVOSpeedDialFaceView::create(ringFrame);
    dialFaceView_->setBackgroundColor(ui::Color::clearColor());
    dialFaceView_->setUserInteractionEnabled(false);
    dialFaceView_->setValueToAngle(valueToAngle());
    // The band runs from the ring's inner radius of 81 to 90 minus the border width of 5 set
    // above, which is 85, so the face's track lies under the ring's own band.
    dialFaceView_->setTrackRadii(circleProgressView_->innerRadius(), kRingSide / 2 - circleProgressView_->borderWidth());
    circleContainerView_->addSubview(dialFaceView_);

    rotationView_ = TAVORotationView::create(ringFrame);
    rotationView_->setUserInteractionEnabled(false);
    // The needle points left at angle 0 and turns clockwise.
    auto needle = ui::View::create(cg::RectMake(kRingSide / 2 - kNeedleLength, kRingSide / 2 - 1.5, kNeedleLength, 3));
    // The needle spans from 50 left of the centre to the centre and is 3 high on the centre line,
    // so at angle 0 it points left from the hub.
    needle->setBackgroundColor(ui::Color::white(1, 0.8));
    rotationView_->addSubview(needle);
    auto hub = ui::View::create(cg::RectMake(kRingSide / 2 - kHubRadius, kRingSide / 2 - kHubRadius, 2 * kHubRadius,
                                             2 * kHubRadius));
    hub->setBackgroundColor(ui::Color::whiteColor());
    hub->layer()->setCornerRadius(kHubRadius);
    rotationView_->addSubview(hub);
    // The table is set before setValue(0), so the needle's first position is read from it.
    rotationView_->setDictionaryValueToAngle(valueToAngle());
    rotationView_->setValue(0);
    circleContainerView_->addSubview(rotationView_);

    // The live speed figure sits at y 110, just below the ring's centre, with its unit 40 further
    // down.
    labelCurrentSpeed_ = makeLabel(cg::RectMake(0, 10 + kRingSide / 2 + 10, width, 40), 34, ui::Color::whiteColor());
    labelCurrentSpeedUnit_ = makeLabel(cg::RectMake(0, 10 + kRingSide / 2 + 50, width, 18), 14, ui::Color::whiteColor());
    circleContainerView_->addSubview(labelCurrentSpeed_);
    circleContainerView_->addSubview(labelCurrentSpeedUnit_);
    view()->addSubview(circleContainerView_);

    speedsContainerView_ = ui::View::create(cg::RectMake(0, kSpeedsTop, width, kSpeedsHeight));
    const double column = width / 2;
    const char* titles[] = {"download", "upload"};
    // Each column has a title over one spot shared by three items, its speed label, waiting dots
    // and plot; showSpeedSubtitleItem keeps one of them visible.
    for (int i = 0; i < 2; ++i) {
        const double x = i * column;
        auto title = makeLabel(cg::RectMake(x, 0, column, 18), 13, grey(kLabelGrey));
        title->setText(TAVOLocalizedString(titles[i]));
        speedTitlelabels_.push_back(title);
        speedsContainerView_->addSubview(title);

        auto speed = TAVOSpeedLabel::create(cg::RectMake(x, 26, column, 30));
        speed->setSpeedTextColor(grey(68));
        speed->setSpeedTextSize(17);
        speed->setUnitTextColor(grey(kLabelGrey));
        speed->setUnitTextSize(12);
        speed->setTextAlignment(ui::TextAlignment::Center);  // under its centred title
        speed->setSpeedKB(0);
        speedSubtitleLabels_.push_back(speed);
        speedsContainerView_->addSubview(speed);

        auto waiting = TAVOWaitingAnimationView::create(cg::RectMake(x + column / 2 - 20, 36, 40, 10));
        waiting->setCircleRadius(3);
        waiting->setCircleColor(plotLineColor());
        // The dots and the plot start hidden, so an idle column shows its speed label.
        waiting->setAlpha(0);
        speedWaitingViews_.push_back(waiting);
        speedsContainerView_->addSubview(waiting);

        auto plot = TAVOLinePlotView::create(cg::RectMake(x + 15, 24, column - 30, 50));
        auto data = TAVOLinePlotData::create();
        // The plot keeps at most kPlotPointCount points, which is the number doPlotAnimation adds
        // for each column.
        data->maxPointCount = kPlotPointCount;
        data->lineWidth = 1;
        data->lineColor = plotLineColor();
        data->fillColor = ui::Color::rgb255(97, 206, 109, 0.5);
        plot->plots = {data};
        plot->margins = cg::EdgeInsets{};
        plot->plotsBackgroudColor = ui::Color::clearColor();
        plot->setBackgroundColor(ui::Color::clearColor());
        plot->setAlpha(0);
        speedPlotViews_.push_back(plot);
        speedsContainerView_->addSubview(plot);
    }
    // The divider stands on the boundary between the columns, inset 4 at the top and the bottom.
    deviderView_ = ui::ImageView::create(cg::RectMake(column, 4, 0.5, kSpeedsHeight - 8));
    deviderView_->setBackgroundColor(grey(221));
    speedsContainerView_->addSubview(deviderView_);
    view()->addSubview(speedsContainerView_);

    // The result panel starts hidden and sits where the dial's figure is; those labels fade out
    // when the panel shows.
    resultContainerView_ = ui::View::create(cg::RectMake(0, kDialTopShown + 60, width, 80));
    resultTitleLabel_ = makeLabel(cg::RectMake(0, 0, width, 24), 15, grey(kLabelGrey));
    resultSubtitleLabel_ = makeLabel(cg::RectMake(0, 30, width, 40), 24, grey(68));
    resultContainerView_->addSubview(resultTitleLabel_);
    resultContainerView_->addSubview(resultSubtitleLabel_);
    resultContainerView_->setAlpha(0);
    view()->addSubview(resultContainerView_);

    buttonTestSpeed_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    buttonTestSpeed_->setFrame(
        cg::RectMake(20, height - kButtonBottomGap - kButtonHeight, width - 40, kButtonHeight));
    buttonTestSpeed_->setTitle(TAVOLocalizedString("test speed"), ui::ControlStateNormal);
    buttonTestSpeed_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    buttonTestSpeed_->setBackgroundImage(ui::Image::imageNamed("public_btn01")->stretchableImageWithLeftCapWidth(10, 10),
                                         ui::ControlStateNormal);
    buttonTestSpeed_->addTarget(self<TAVOSpeedTestViewController>(), &TAVOSpeedTestViewController::clickTestSpeed,
                                "clickTestSpeed:", ui::ControlEventTouchUpInside);
    view()->addSubview(buttonTestSpeed_);

    // A zero reading is shown before any test has run.
    updateCurrentSpeed(0);
}

void TAVOSpeedTestViewController::setButtonBackground(const char* normal, const char* pressed) {
    buttonTestSpeed_->setBackgroundImage(ui::Image::imageNamed(normal)->stretchableImageWithLeftCapWidth(kCaps, kCaps),
                                         ui::ControlStateNormal);
    buttonTestSpeed_->setBackgroundImage(
        ui::Image::imageNamed(pressed)->stretchableImageWithLeftCapWidth(kCaps, kCaps), ui::ControlStateHighlighted);
}

// Changes only the flag and the button's look; callers reset the rest of the state.
void TAVOSpeedTestViewController::setTestingSpeed(bool testing) {
    isTestingSpeed_ = testing;
    if (testing) {
        buttonTestSpeed_->setTitle(TAVOLocalizedString("cancel test"), ui::ControlStateNormal);
        buttonTestSpeed_->setTitleColor(grey(68), ui::ControlStateNormal);
        setButtonBackground("public_btn02", "public_btn02_pre");
    } else {
        buttonTestSpeed_->setTitle(TAVOLocalizedString("test again"), ui::ControlStateNormal);
        buttonTestSpeed_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
        setButtonBackground("public_btn01", "public_btn01_pre");
    }
}

// While testing, a tap cancels unless the result is showing, and such taps are ignored until the
// result's completion sets the screen idle. resetValues clears dataError_, so it is set again
// afterwards to stop pending guarded steps and drop late answers.
void TAVOSpeedTestViewController::clickTestSpeed() {
    if (!isTestingSpeed_) {
        start();
    } else if (!resultContainerViewVisible_) {
        resetValues();
        dataError_ = true;
    }
}

void TAVOSpeedTestViewController::userDidClickClose(TAVOPopupViewController&) {
    // The delegate hears first, then the handler.
    if (auto d = delegate.lock()) d->speedTestViewControllerWillDismiss(*this);
    if (willDismissHandler_) willDismissHandler_();
}

// Wraps one step of the run so that it does nothing if the screen is gone or a cancel or failure
// set dataError_. The check is made when the step runs, not when it is wrapped.
std::function<void()> TAVOSpeedTestViewController::guarded(std::function<void(TAVOSpeedTestViewController&)> step) {
    std::weak_ptr<TAVOSpeedTestViewController> weak = self<TAVOSpeedTestViewController>();
    return [weak, step = std::move(step)] {
        auto screen = weak.lock();
        if (screen && !screen->dataError_) step(*screen);
    };
}

// The flags are cleared before the result is hidden. If the result is already hidden, the
// completion runs at once, so the ring starts ticking before the requests are sent.
void TAVOSpeedTestViewController::start() {
    setTestingSpeed(true);
    circleProgressView_->setProgress(0);
    circleContainerViewReady_ = downloadSpeedReady_ = uploadSpeedReady_ = dataError_ = false;
    downloadSpeedKB_ = uploadSpeedKB_ = 0;
    updateCurrentSpeed(0);
    showResultAnimated(false, guarded([](TAVOSpeedTestViewController& screen) {
                           screen.circleContainerViewReady_ = true;
                           screen.waitForSpeedResult();
                       }));
    // One request with 0 and one with 1; their answers come back through the listener set up in
    // viewDidLoad, and the calls' return values are ignored.
    auto facade = TAVOAccountManager::shareInstance();
    (void)facade->testRouterSpeed(0);
    (void)facade->testRouterSpeed(1);
    for (auto& label : speedSubtitleLabels_) label->setSpeedKB(0);
}

// Leaves each column on a zero speed label and turns the needle back to 0. The button goes idle
// only when the hide finishes, and that completion is not guarded, so it still runs after callers
// set dataError_.
void TAVOSpeedTestViewController::resetValues() {
    tick_.stop();
    circleProgressView_->setProgress(0);
    isTestingSpeed_ = circleContainerViewReady_ = downloadSpeedReady_ = uploadSpeedReady_ = dataError_ = false;
    updateCurrentSpeed(0);
    for (auto& label : speedSubtitleLabels_) label->setSpeedKB(0);
    rotationView_->setValue(0, kStepDuration, nullptr);
    showSpeedSubtitleItem(2, 0, false, nullptr);
    showSpeedSubtitleItem(2, 1, false, nullptr);
    std::weak_ptr<TAVOSpeedTestViewController> weak = self<TAVOSpeedTestViewController>();
    showResultAnimated(false, [weak] {
        if (auto screen = weak.lock()) screen->setTestingSpeed(false);
    });
}

// The dashboard measures the upload for the router's own records when it
// loads; its answer can land while this screen is open but idle (or after a
// cancel), and must neither stand in for a figure of the next run nor
// report a failure of a run nobody started.
bool TAVOSpeedTestViewController::runIsWaitingForAnswers() const { return isTestingSpeed_ && !dataError_; }

// Only records the speed and its ready flag; waitForSpeedResult reads these flags on each ring
// step. A second answer of the same type overwrites the first.
void TAVOSpeedTestViewController::speedAnswered(const ns::Value& result) {
    if (!runIsWaitingForAnswers()) return;
    auto record = result.as<TAVORouterTestSpeed>();
    if (!record) return;
    // Type 1 is the download, type 0 the upload, in whichever order they come.
    if (record->speedType() != 0) {
        downloadSpeedReady_ = true;
        // Dividing by 1024 gives the KB/s value that the labels and the table work in.
        downloadSpeedKB_ = record->speed() / 1024.0;
    } else {
        uploadSpeedReady_ = true;
        uploadSpeedKB_ = record->speed() / 1024.0;
    }
}

void TAVOSpeedTestViewController::speedFailed(const TAVOErrorPtr& error) {
    if (!runIsWaitingForAnswers()) return;
    // The error's own message is used if there is one, else a generic one.
    std::string message = getErrMsgFromObject(error);
    if (message.empty()) message = TAVOLocalizedString("request is failed");
    showToast(CustomizedHUDTypeWarning, message);
    resetValues();
    // Set after resetValues, which clears it, as for a cancel.
    dataError_ = true;
}

void TAVOSpeedTestViewController::waitForSpeedResult() {
    // The popup closed: the sequence ends here.
    if (dataError_ || !view()->superview()) return;
    // Ready needs both answers and the end of the hide animation from start; it chooses the
    // interval until the next ring step.
    const bool ready = downloadSpeedReady_ && uploadSpeedReady_ && circleContainerViewReady_;
    // Each tick makes one ring step, and doPingAnimation calls back here until the ring is full,
    // so the exit checks run again on every step.
    tick_.start(ready ? kReadyTick : kWaitingTick, false, guarded([](TAVOSpeedTestViewController& screen) {
                    screen.doPingAnimation();
                }));
}

void TAVOSpeedTestViewController::doPingAnimation() {
    // The ring fills in kRingStep steps; answers that arrive midway switch the interval to the
    // ready one from the next step on.
    const float progress = circleProgressView_->progress() + kRingStep;
    circleProgressView_->setProgress(progress);
    if (progress < 1) {
        waitForSpeedResult();
        return;
    }
    // A full ring without both answers ends the sequence; only a cancel
    // returns to idle.
    if (!(downloadSpeedReady_ && uploadSpeedReady_)) return;
    // Both answers are in: build the plot points and run the download column first.
    makePlotPoints();
    runColumn(0);
}

void TAVOSpeedTestViewController::makePlotPoints() {
    // Seeded from the clock on each run. For 1000 KB/s, rand() % 10 giving 0 yields 1000 + 100 *
    // 4.5 = 1450 and 9 yields 550; the points are made from the one measured speed, not measured
    // one by one.
    std::srand(static_cast<unsigned>(ns::Clock::now()));
    for (int i = 0; i < kPlotPointCount; ++i) {
        // Each point lies between 0.55 and 1.45 times the measured speed.
        downloadSpeedsKB_[i] = downloadSpeedKB_ + downloadSpeedKB_ / 10 * (4.5 - (std::rand() % 10));
        uploadSpeedsKB_[i] = uploadSpeedKB_ + uploadSpeedKB_ / 10 * (4.5 - (std::rand() % 10));
    }
}

// The column shows its waiting dots, animates them for kStepDuration, clears and scales its plot,
// shows the plot and then adds points. Each link is guarded.
void TAVOSpeedTestViewController::runColumn(int column) {
    showSpeedSubtitleItem(0, column, true, guarded([column](TAVOSpeedTestViewController& screen) {
        screen.speedWaitingViews_[column]->animateWaiting(
            kStepDuration, screen.guarded([column](TAVOSpeedTestViewController& s) {
                auto plot = s.speedPlotViews_[column]->firstPlot();
                const auto& points = s.pointsOf(column);
                plot->setValues({});
                plot->minValue = 0;
                // The plot's range runs from 0 to the column's largest point, so the highest point
                // reaches the top.
                plot->maxValue = static_cast<float>(std::max(0.0, *std::max_element(points.begin(), points.end())));
                s.speedPlotViews_[column]->setNeedsDisplay();
                s.showSpeedSubtitleItem(1, column, true, s.guarded([column](TAVOSpeedTestViewController& t) {
                    t.doPlotAnimation(column);
                }));
            }));
    }));
}

// Adds one point per call and moves the figure and the needle to it; when the needle's move ends
// it calls itself again. The number of values already plotted is the next index, so the clearing
// in runColumn starts from point 0.
void TAVOSpeedTestViewController::doPlotAnimation(int column) {
    auto plotView = speedPlotViews_[column];
    auto plot = plotView->firstPlot();
    const std::size_t count = plot->values().size();
    if (count >= static_cast<std::size_t>(kPlotPointCount)) {
        finishColumn(column);
        return;
    }
    const double point = pointsOf(column)[count];
    plot->addValuesObject(ns::Value(point));
    plotView->setNeedsDisplay();
    updateCurrentSpeed(point);
    rotationView_->setValue(point, kStepDuration, guarded([column](TAVOSpeedTestViewController& screen) {
                                screen.doPlotAnimation(column);
                            }));
}

void TAVOSpeedTestViewController::finishColumn(int column) {
    // The dial settles on the figure the column is about to show, so it never
    // reads 0 beside a measured speed.
    const double measured = column == 0 ? downloadSpeedKB_ : uploadSpeedKB_;
    updateCurrentSpeed(measured);
    // Once the needle settles, the column's label takes the measured figure and replaces the plot.
    // The download column then starts the upload column, and the upload column ends with the
    // result.
    rotationView_->setValue(measured, kStepDuration, guarded([column, measured](TAVOSpeedTestViewController& screen) {
                                screen.speedSubtitleLabels_[column]->setSpeedKB(measured);
                                screen.showSpeedSubtitleItem(
                                    2, column, true, screen.guarded([column](TAVOSpeedTestViewController& s) {
                                        if (column == 0)
                                            s.runColumn(1);
                                        else
                                            s.doResultAnimation();
                                    }));
                            }));
}

void TAVOSpeedTestViewController::doResultAnimation() {
    // The result speaks of the download: the needle stands at it.
    updateCurrentSpeed(downloadSpeedKB_);
    rotationView_->setValue(downloadSpeedKB_, kStepDuration, nullptr);
    resultTitleLabel_->setText(
        ns::format(TAVOLocalizedString("Your speed is: %@"), TAVOSpeedLabel::formatStringForSpeed(downloadSpeedKB_)));
    resultSubtitleLabel_->setText(ns::format(TAVOLocalizedString("Operator speed is about: %@"),
                                             ns::format("%.0f M", operatorMegabits(downloadSpeedKB_))));
    std::weak_ptr<TAVOSpeedTestViewController> weak = self<TAVOSpeedTestViewController>();
    // showResultAnimated(true) returns without calling this when dataError_ is set, so after a
    // late cancel the button stays as resetValues left it.
    showResultAnimated(true, [weak] {
        auto screen = weak.lock();
        if (!screen) return;
        // The button cross-dissolves to its idle look and isTestingSpeed_ turns false, so the next
        // tap starts a new run.
        ui::ViewAnimation::transition(screen->buttonTestSpeed_, kStepDuration,
                                      ui::ViewAnimationOptionTransitionCrossDissolve,
                                      [screen] { screen->setTestingSpeed(false); });
    });
}

void TAVOSpeedTestViewController::showResultAnimated(bool show, std::function<void()> completion) {
    // The result never shows after a cancel or a failure, and the completion is dropped.
    if (show && dataError_) return;
    // Hiding what is already hidden calls the completion at once with no animation; start relies
    // on this when the result was never shown.
    if (!show && !resultContainerViewVisible_) {
        if (completion) completion();
        return;
    }
    // The flag is set as the animation begins, so clickTestSpeed already ignores taps during the
    // spring.
    resultContainerViewVisible_ = show;
    auto dial = circleContainerView_;
    auto speeds = speedsContainerView_;
    auto result = resultContainerView_;
    // The dial's figure, unit, ring and face fade while the result shows; the needle's view is not
    // in the list and stays.
    std::vector<ui::ViewPtr> faded{labelCurrentSpeed_, labelCurrentSpeedUnit_, circleProgressView_, dialFaceView_};
    auto finish = [completion](bool) {
        if (completion) completion();
    };
    if (show) {
        // Up past the resting place, then back: the result springs in.
        result->setTransform(cg::AffineTransformMakeScale(0.5, 0.5));
        // 60% of the time goes to the overshoot with the panel at scale 1.2, and the remaining 40%
        // settles everything at rest at scale 1.
        ui::ViewAnimation::animate(kResultDuration * 0.6, [=] {
            setTop(dial, kDialTopOvershoot);
            setTop(speeds, kSpeedsTopOvershoot);
            result->setAlpha(1);
            result->setTransform(cg::AffineTransformMakeScale(1.2, 1.2));
            for (const auto& view : faded) view->setAlpha(0);
        }, [=](bool) {
            ui::ViewAnimation::animate(kResultDuration * 0.4, [=] {
                setTop(dial, kDialTopShown);
                setTop(speeds, kSpeedsTopShown);
                result->setTransform(cg::AffineTransformMakeScale(1, 1));
            }, finish);
        });
    } else {
        // Hiding moves both parts back to their hidden tops in one step and restores the faded
        // views.
        ui::ViewAnimation::animate(kResultDuration, [=] {
            setTop(dial, kDialTop);
            setTop(speeds, kSpeedsTop);
            result->setAlpha(0);
            for (const auto& view : faded) view->setAlpha(1);
        }, finish);
    }
}

// Item 0 is the waiting dots, 1 the plot and 2 the speed label; column 0 is the download and 1 the
// upload.
void TAVOSpeedTestViewController::showSpeedSubtitleItem(int item, int column, bool animated,
                                                        std::function<void()> completion) {
    auto apply = [this, item, column] {
        speedWaitingViews_[column]->setAlpha(item == 0 ? 1 : 0);
        speedPlotViews_[column]->setAlpha(item == 1 ? 1 : 0);
        speedSubtitleLabels_[column]->setAlpha(item == 2 ? 1 : 0);
    };
    if (!animated) {
        // Without animation the alphas change at once and the completion runs before this returns.
        apply();
        if (completion) completion();
        return;
    }
    // The column's three items stand at one place: one goes before the next comes.
    TAVOFadeSwap::fade(kStepDuration,
                       {{speedWaitingViews_[column], item == 0 ? 1 : 0},
                        {speedPlotViews_[column], item == 1 ? 1 : 0},
                        {speedSubtitleLabels_[column], item == 2 ? 1 : 0}},
                       [completion](bool) {
                           if (completion) completion();
                       });
}

void TAVOSpeedTestViewController::updateCurrentSpeed(double speedKB) {
    // The formatted speed is split so that the number and its unit go to separate labels of
    // different sizes.
    const auto [number, unit] = splitSpeedText(TAVOSpeedLabel::formatStringForSpeed(speedKB));
    labelCurrentSpeed_->setText(number);
    labelCurrentSpeedUnit_->setText(unit);
}
