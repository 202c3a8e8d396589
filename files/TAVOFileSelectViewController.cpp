/*
 * Provides the shared behaviour of the file tab's two lists. viewDidLoad puts an empty-list banner
 * over the page. The geometry helpers size a list and the select bar against the page's bounds.
 * The remaining methods forward mode changes, title and button text, loading state, errors and
 * toasts to the host, which is held weakly. Each forward does nothing once the host is gone.
 * Subclasses override the select hooks and may extend setNoData.
 */
#include "files/TAVOFileSelectViewController.h"

#include "core/app/TAVOLocalizedString.h"
#include "platform/foundation/Format.h"
#include "widgets/CustomizedHUD.h"

void TAVOFileSelectViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setupNoDataUI();
}

// Example: a 500 pt page gives a 500 pt list.
double TAVOFileSelectViewController::listHeight() { return view()->bounds().size.height; }

cg::Rect TAVOFileSelectViewController::selectBarFrame(double x) {
    const cg::Size page = view()->bounds().size;
    // The bar spans the page's full width and its bottom 50 pt. Passing the page width as x places
    // it just off the right edge.
    return cg::RectMake(x, page.height - kBottomArea, page.width, kBottomArea);
}

void TAVOFileSelectViewController::fitList(const ui::ViewPtr& list, bool aboveSelectBar) {
    cg::Rect frame = list->frame();
    // Example: page 500, list top 0, above the bar: height 500 − 50 − 0 = 450. Without the bar the
    // height is 500.
    frame.size.height = listHeight() - (aboveSelectBar ? kBottomArea : 0) - frame.origin.y;
    list->setFrame(frame);
}

void TAVOFileSelectViewController::setupNoDataUI() {
    noFileBanner_ = TAVOFileBannerView::createInPage(view(), 0);
    noFileBanner_->picture()->setImage(ui::Image::imageNamed("sharefile_nofile"));
    noFileBanner_->caption()->setText("没有文件");
}

void TAVOFileSelectViewController::gotoMode(int mode) {
    if (auto h = host()) h->setCurrentMode(mode);
}

void TAVOFileSelectViewController::changeNavBarTextOfItems(const std::vector<TAVOFileInfoPtr>& items) {
    auto h = host();
    if (!h) return;
    int selected = 0;
    for (const auto& item : items)
        if (item && item->isSelected) ++selected;
    // Null rows are not counted as selected, but they still count toward the row total below.
    h->changeTitle(ns::format(TAVOLocalizedString("select file count"), selected));
    // An empty list gives 0 == 0, so the button reads "select none".
    const bool all = selected == static_cast<int>(items.size());
    h->setRightBarItemText(TAVOLocalizedString(all ? "select none" : "select all"));
}

void TAVOFileSelectViewController::setNoData(bool noData) {
    noData_ = noData;
    // Before the view loads, the banner does not exist yet, so only the flag is stored.
    if (!isViewLoaded()) return;
    noFileImageView()->setHidden(!noData);
    noFileLB()->setHidden(!noData);
}

void TAVOFileSelectViewController::setLoading(bool loading) {
    if (auto h = host()) {
        if (loading) h->showLoading(); else h->dismisLoading();
    }
    // The host shows or hides its panel first; the flag is updated after.
    loading_ = loading;
}

void TAVOFileSelectViewController::showError(const TAVOErrorPtr& error) {
    if (auto h = host()) h->showError(error);
}

void TAVOFileSelectViewController::showToast(const std::string& text) {
    if (auto h = host()) h->showFileToast(CustomizedHUDTypeWarning, text);
}
