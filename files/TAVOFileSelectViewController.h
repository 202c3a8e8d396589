// The base of the file tab's two lists: the empty-list picture and text,
// the loading and no-data flags, and the select-mode plumbing. Everything
// about the navigation bar, toasts and the loading panel goes to the file
// tab that holds the list (the host).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "files/TAVOFileBannerView.h"
#include "files/TAVOFileListHost.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "protocol/commands/TAVOFileInfo.h"

class TAVOFileSelectViewController : public ui::ViewController {
public:
    using ui::ViewController::ViewController;
    static constexpr double kBottomArea = 50;
    static constexpr double kTabStripHeight = 44;

    void viewDidLoad() override;

    void setHost(const std::shared_ptr<TAVOFileListHost>& host) { host_ = host; }
    std::shared_ptr<TAVOFileListHost> host() const { return host_.lock(); }

    // The host's mode: 0 normal, 1 select.
    void gotoMode(int mode);
    virtual void selectMore() {}
    virtual void cancelSelect() {}
    virtual void selectAll() {}
    virtual void deSelectAll() {}
    // The title "n selected" and the right button "select all" / "select none".
    void changeNavBarTextOfItems(const std::vector<TAVOFileInfoPtr>& items);

    bool noData() const { return noData_; }
    virtual void setNoData(bool noData);
    bool loading() const { return loading_; }
    void setLoading(bool loading);
    void showError(const TAVOErrorPtr& error);
    void showToast(const std::string& text);

    const ui::ImageViewPtr& noFileImageView() const { return noFileBanner_->picture(); }
    const ui::LabelPtr& noFileLB() const { return noFileBanner_->caption(); }

    // The page's height: the page already sits under the bars and the tab
    // strip and above the main tab bar, so the list may take all of it.
    double listHeight();
    // Select mode's bar along the page's bottom edge, starting at x; it
    // stays on that edge when the page grows as the main tab bar hides.
    cg::Rect selectBarFrame(double x);
    static constexpr unsigned kSelectBarResizing = ui::ViewAutoresizingFlexibleTopMargin | ui::ViewAutoresizingFlexibleWidth;
    // The list down to the page's bottom edge, or to the select bar's top.
    void fitList(const ui::ViewPtr& list, bool aboveSelectBar);

private:
    void setupNoDataUI();

    std::weak_ptr<TAVOFileListHost> host_;
    TAVOFileBannerViewPtr noFileBanner_;
    bool noData_ = false;
    bool loading_ = false;
};
