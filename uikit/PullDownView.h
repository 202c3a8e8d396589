// The pull-to-refresh header: it sits just above a scroll view's content,
// fills its ring as the user pulls down, asks the user to let go once
// pulled 64 points past the resting position, and on release stays open
// (the content 64 points lower) and calls its target until the owner ends
// the refresh. It then shows when the last refresh finished ("timeKey" in
// the user defaults, one date for every header).
#pragma once

#include <functional>
#include <memory>

#include "uikit/PullRefreshView.h"

class PullDownView : public PullRefreshView {
public:
    using PullRefreshView::PullRefreshView;
    static std::shared_ptr<PullDownView> create() { return make<PullDownView>(); }
    static constexpr const char* kTimeKey = "timeKey";

    using Action = std::function<void(PullDownView&)>;
    // The target is held weakly: once it is gone the action is not called.
    void setRefreshTarget(const std::shared_ptr<ns::Object>& target, Action action);

    // The owner's work is done: the header closes 0.3 s later and records
    // the time.
    void endRefreshing();
    // Shows the last refresh time, when there is one.
    void updateTime();

    const cg::EdgeInsets& originalContentInset() const { return originalContentInset_; }
    const ui::LabelPtr& dateLB() const { return dateLB_; }

    void initWithFrame(const cg::Rect& frame) override;
    void layoutSubviews() override;

protected:
    const Texts& texts() const override;
    void attach(ui::ScrollView& scrollView) override;
    double pulledDistance(const cg::Point& offset) const override;
    void openInset(ui::ScrollView& scrollView) override;
    void closeInset(ui::ScrollView& scrollView) override;
    void didClose() override;

private:
    ui::LabelPtr dateLB_;
};

using PullDownViewPtr = std::shared_ptr<PullDownView>;
