// What the pull-to-refresh header and the pull-to-load-more footer share:
// a ring that fills as the user pulls, a status line, and the three states.
// Pulled 64 points past its resting position the view asks the user to let
// go; released then, it stays open (the scroll view's inset grows by its
// height) and calls its target until the owner ends the work.
//
// It holds its scroll view without owning it and watches the scroll view's
// offset only while it is a subview of it. A subclass says where it rests,
// how far it is pulled and how the inset opens and closes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/ScopedTimer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "uikit/CircleIndicatorView.h"
#include "uikit/PullRefreshState.h"

class PullRefreshView : public ui::View {
public:
    using ui::View::View;
    static constexpr double kHeight = 64;
    static constexpr double kInsetAnimationDuration = 0.3;

    PullRefreshState state() const { return state_; }
    void setState(PullRefreshState state);

    ui::ScrollViewPtr scrollView() const { return scrollView_.lock(); }
    const CircleIndicatorViewPtr& circleIndicatorView() const { return circleIndicatorView_; }
    const ui::LabelPtr& statusLB() const { return statusLB_; }

    void initWithFrame(const cg::Rect& frame) override;
    void willMoveToSuperview(const ui::ViewPtr& superview) override;

protected:
    struct Texts {
        std::string pulling;
        std::string ready;
        std::string working;
    };
    virtual const Texts& texts() const = 0;
    // Places the view once it is in its scroll view.
    virtual void attach(ui::ScrollView& scrollView) = 0;
    // How far the content is pulled past the resting position at this offset
    // (zero or less when it is not pulled).
    virtual double pulledDistance(const cg::Point& offset) const = 0;
    // Opens the inset so that the view stays visible while working, and
    // closes it again; both run inside the inset animation.
    virtual void openInset(ui::ScrollView& scrollView) = 0;
    virtual void closeInset(ui::ScrollView& scrollView) = 0;
    // Runs once the inset has closed after the work.
    virtual void didClose() {}

    // The target is held weakly: once it is gone the action is not called.
    void setTarget(const std::shared_ptr<ns::Object>& target, std::function<void()> action);
    // The owner's work is done: the view closes 0.3 s later.
    void finish();

    cg::EdgeInsets originalContentInset_;

private:
    void contentOffsetChanged(const cg::Point& offset);

    CircleIndicatorViewPtr circleIndicatorView_;
    ui::LabelPtr statusLB_;
    std::weak_ptr<ui::ScrollView> scrollView_;
    std::weak_ptr<ns::Object> target_;
    std::function<void()> action_;
    PullRefreshState state_ = PullRefreshState::Pulling;
    std::shared_ptr<void> offsetObservation_;
    ns::ScopedTimer endTimer_;
};
