/*
 * Specializes the shared pull-to-refresh base for the top of a scroll view. The header rests one
 * header height above the content, and a pull is measured as how far the offset goes above the
 * original top inset. The top inset opens and closes around the refresh. After the inset closes,
 * the header stores the current date in the standard user defaults and rewrites its date label
 * from that date, so the label always reflects the last completed close. The base initWithFrame
 * must run first, because the date label copies the status label's text colour.
 */
#include "uikit/PullDownView.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/UserDefaults.h"

namespace {

constexpr double kStatusWidth = 70;
constexpr double kStatusHeight = 30;
constexpr double kStatusLift = 10;
constexpr double kIndicatorGap = 3;
constexpr double kDateHeight = 15;
constexpr double kDateFontSize = 12;

const std::string kTextDone = "更新完成";
const std::string kLastUpdate = "最后更新：";

}  // namespace

void PullDownView::initWithFrame(const cg::Rect& frame) {
    PullRefreshView::initWithFrame(frame);
    // The date label is created after the base has built the status label, whose colour it
    // borrows. The updateTime call at the end fills it if a date was stored on an earlier run.
    dateLB_ = ui::Label::create();
    dateLB_->setFont(ui::Font::systemFontOfSize(kDateFontSize));
    dateLB_->setTextColor(statusLB()->textColor());
    dateLB_->setTextAlignment(ui::TextAlignment::Center);
    dateLB_->setBackgroundColor(ui::Color::clearColor());
    addSubview(dateLB_);
    updateTime();
}

const PullRefreshView::Texts& PullDownView::texts() const {
    static const Texts texts{"下拉刷新", "松手更新", "更新中..."};
    return texts;
}

void PullDownView::setRefreshTarget(const std::shared_ptr<ns::Object>& target, Action action) {
    // The base stores an action with no argument; this wraps the caller's action so that it
    // receives this header.
    setTarget(target, [this, action = std::move(action)] { action(*this); });
}

void PullDownView::attach(ui::ScrollView& scrollView) {
    // At y = -64 the header's whole height sits just above the content origin, in the strip that a
    // downward pull reveals.
    setFrame(cg::RectMake(0, -kHeight, scrollView.bounds().size.width, kHeight));
}

void PullDownView::layoutSubviews() {
    const cg::Size size = bounds().size;
    // The status label is centred and lifted 10 points: a 320-wide, 64-tall header gives x =
    // (320-70)/2 = 125 and y = (64-30)/2-10 = 7.
    const cg::Rect status = cg::RectMake((size.width - kStatusWidth) / 2, (size.height - kStatusHeight) / 2 - kStatusLift,
                                         kStatusWidth, kStatusHeight);
    statusLB()->setFrame(status);
    circleIndicatorView()->setFrame(
        cg::RectMake(status.origin.x - kStatusHeight, status.origin.y, kStatusHeight, kStatusHeight));
    // The date line starts 3 points below the ring's bottom (7+30+3 = 40 in the example above) and
    // spans the full width.
    dateLB_->setFrame(cg::RectMake(0, cg::RectGetMaxY(circleIndicatorView()->frame()) + kIndicatorGap, size.width,
                                   kDateHeight));
}

double PullDownView::pulledDistance(const cg::Point& offset) const {
    // At rest the offset equals -top, which gives 0. With a top inset of 0 and an offset of -80
    // the distance is 80, past the 64-point threshold.
    return -originalContentInset_.top - offset.y;
}

void PullDownView::openInset(ui::ScrollView& scrollView) {
    cg::EdgeInsets inset = scrollView.contentInset();
    // The new inset is built from the stored original rather than the current inset, so repeated
    // opens do not stack 64 points each time.
    inset.top = originalContentInset_.top + kHeight;
    scrollView.setContentInset(inset);
    // The content rests below the open header.
    const cg::Point offset = scrollView.contentOffset();
    // The content is moved only when it sits above the open position. A deeper pull keeps its
    // offset and settles on its own.
    if (offset.y > -inset.top) scrollView.setContentOffset(cg::PointMake(offset.x, -inset.top));
}

void PullDownView::closeInset(ui::ScrollView& scrollView) {
    scrollView.setContentInset(originalContentInset_);
    const cg::Point offset = scrollView.contentOffset();
    // The content is pulled back to the original rest position only if it is still below it.
    if (offset.y < -originalContentInset_.top)
        scrollView.setContentOffset(cg::PointMake(offset.x, -originalContentInset_.top));
}

void PullDownView::didClose() {
    auto defaults = ns::UserDefaults::standardUserDefaults();
    // The date is written under kTimeKey in the standard defaults, so every header reads and
    // overwrites the same date.
    defaults->setObject(ns::Value(ns::Date::now()), kTimeKey);
    defaults->synchronize();
    updateTime();
}

void PullDownView::endRefreshing() {
    // This text stays visible during the 0.3 s before the header closes. The close animation's
    // completion then sets the pulling text again.
    statusLB()->setText(kTextDone);
    finish();
}

void PullDownView::updateTime() {
    const ns::Value stored = ns::UserDefaults::standardUserDefaults()->objectForKey(kTimeKey);
    // When nothing is stored yet, or the stored value is not a date, the label keeps its current
    // text (empty on first use).
    if (!stored.isDate()) return;
    const ns::Date date = stored.asDate();
    const ns::Date now = ns::Date::now();
    const auto calendar = ns::Calendar::currentCalendar();
    std::string format = "yyyy-MM-dd HH:mm";
    // A date on the same calendar day gets a time-only format with a day word. A date in the same
    // year drops the year. Any other date uses the full format.
    if (calendar.isDate(date, now))
        format = "今天 HH:mm";
    else if (calendar.component(ns::kCalendarUnitYear, date) == calendar.component(ns::kCalendarUnitYear, now))
        format = "MM-dd HH:mm";
    auto formatter = ns::DateFormatter::create();
    formatter->setDateFormat(format);
    dateLB_->setText(kLastUpdate + formatter->stringFromDate(date));
}
