/*
 * Builds the count-down view's two white, centred labels, lays them out as one block in the middle
 * of the view, and drives the count with a repeating one-second timer. startCountDown stores the
 * block, shows the current value at once and lowers it. Each tick then shows and lowers the value
 * until it drops below zero. The tick after that stops the timer, sets the value back to 0 and
 * calls the block. stopCountDown only stops the timer, so the block is not called.
 */
#include "screens/home/RestartView.h"

#include <string>

#include "core/app/TAVOLocalizedString.h"

namespace {

constexpr double kCountFontSize = 75;
constexpr double kIntroduceFontSize = 13;
constexpr double kCountHeight = 80;
constexpr double kIntroduceHeight = 18;

ui::LabelPtr centredLabel(const ui::Font& font) {
    auto label = ui::Label::create();
    label->setTextColor(ui::Color::whiteColor());
    label->setFont(font);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setBackgroundColor(ui::Color::clearColor());
    return label;
}

}  // namespace

void RestartView::initWithFrame(const cg::Rect& frame) {
    View::initWithFrame(frame);
    setBackgroundColor(ui::Color::clearColor());
    countDownLabel_ = centredLabel(ui::Font::boldSystemFontOfSize(kCountFontSize));
    introduceLabel_ = centredLabel(ui::Font::systemFontOfSize(kIntroduceFontSize));
    introduceLabel_->setText(introduceText(countValue_));
    addSubview(countDownLabel_);
    addSubview(introduceLabel_);
}

void RestartView::layoutSubviews() {
    View::layoutSubviews();
    const cg::Rect b = bounds();
    // The number and its caption are centred together as one block. For example, a height of 200
    // gives a top of (200 - 80 - 18) / 2 = 51.
    const double top = (b.size.height - kCountHeight - kIntroduceHeight) / 2;
    countDownLabel_->setFrame(cg::RectMake(0, top, b.size.width, kCountHeight));
    introduceLabel_->setFrame(cg::RectMake(0, top + kCountHeight, b.size.width, kIntroduceHeight));
}

std::string RestartView::introduceText(int value) {
    return TAVOLocalizedString(value == 1 ? "remaining restart time, one second" : "remaining restart time");
}

void RestartView::show(int value) {
    countDownLabel_->setText(std::to_string(value));
    introduceLabel_->setText(introduceText(value));
}

void RestartView::startCountDown(std::function<void()> timeOut) {
    timeOutFunc = std::move(timeOut);
    show(countValue_);
    timer_.start(kTickSeconds, true, [this] { updateValue(); });
    // The start value is already on screen, so the first tick shows one less. Starting from 10,
    // the view shows 10 now, 9 after one second and 0 after ten seconds; the eleventh tick ends
    // the count.
    --countValue_;
}

void RestartView::stopCountDown() { timer_.stop(); }

void RestartView::updateValue() {
    if (countValue_ >= 0) {
        show(countValue_);
        --countValue_;
        return;
    }
    timer_.stop();
    // The value reads 0 after the end rather than -1.
    countValue_ = 0;
    // The block may replace this view's state; it runs last.
    if (auto timeOut = timeOutFunc) timeOut();
}
