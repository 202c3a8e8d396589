#include "uikit/TKTabBarView.h"

#include "uikit/TKTabBar.h"

void TKTabBarView::setTabBar(const std::shared_ptr<TKTabBar>& tabBar) {
    if (tabBar == tabBar_) return;
    if (tabBar_) tabBar_->removeFromSuperview();
    tabBar_ = tabBar;
    if (tabBar_) addSubview(tabBar_);
}

void TKTabBarView::setContentView(const ui::ViewPtr& contentView) {
    if (contentView == contentView_) return;
    if (contentView_) contentView_->removeFromSuperview();
    contentView_ = contentView;
    if (!contentView_) return;
    // Framed where it will stand, never through a zero size: the views
    // inside it resize by proportion and cannot come back from nothing.
    contentView_->setFrame(contentFrame());
    addSubview(contentView_);
    sendSubviewToBack(contentView_);
    setNeedsLayout();
}

cg::Rect TKTabBarView::contentFrame() const {
    const cg::Rect b = bounds();
    const double height = isTabBarHidding_ || !tabBar_ ? b.size.height : tabBar_->frame().origin.y;
    return cg::RectMake(0, 0, b.size.width, height);
}

void TKTabBarView::layoutSubviews() {
    if (!contentView_) return;
    contentView_->setFrame(contentFrame());
    contentView_->setNeedsLayout();
}
