// The pull-to-load-more footer: it sits right after a scroll view's content
// (or at the bottom of the visible area when the content is shorter), fills
// its ring as the user pulls up, and on release past 64 points stays open
// and calls its target until the owner ends the loading. It follows the
// scroll view's content size while it is a subview of it.
#pragma once

#include <functional>
#include <memory>

#include "uikit/PullRefreshView.h"

class PullUpView : public PullRefreshView {
public:
    using PullRefreshView::PullRefreshView;
    static std::shared_ptr<PullUpView> create() { return make<PullUpView>(); }

    using Action = std::function<void(PullUpView&)>;
    // The target is held weakly: once it is gone the action is not called.
    void setLoadingTarget(const std::shared_ptr<ns::Object>& target, Action action);

    // The owner's work is done: the footer closes 0.3 s later.
    void endLoading() { finish(); }
    // Places the footer after the content.
    void adjustContentSize();

    const cg::EdgeInsets& orignalContentInset() const { return originalContentInset_; }

    void willMoveToSuperview(const ui::ViewPtr& superview) override;
    void layoutSubviews() override;

protected:
    const Texts& texts() const override;
    void attach(ui::ScrollView& scrollView) override;
    double pulledDistance(const cg::Point& offset) const override;
    void openInset(ui::ScrollView& scrollView) override;
    void closeInset(ui::ScrollView& scrollView) override;

private:
    // How far the content reaches below the visible area (negative when it
    // ends above the bottom).
    double beyond() const;

    std::shared_ptr<void> sizeObservation_;
};

using PullUpViewPtr = std::shared_ptr<PullUpView>;
