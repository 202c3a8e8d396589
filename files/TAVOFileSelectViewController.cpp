#include "files/TAVOFileSelectViewController.h"

#include "core/app/TAVOLocalizedString.h"
#include "platform/foundation/Format.h"
#include "widgets/CustomizedHUD.h"

namespace {
constexpr double kPictureWidth = 54, kPictureHeight = 69;
}  // namespace

void TAVOFileSelectViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setupNoDataUI();
}

double TAVOFileSelectViewController::listHeight() { return view()->bounds().size.height; }

cg::Rect TAVOFileSelectViewController::selectBarFrame(double x) {
    const cg::Size page = view()->bounds().size;
    return cg::RectMake(x, page.height - kBottomArea, page.width, kBottomArea);
}

void TAVOFileSelectViewController::fitList(const ui::ViewPtr& list, bool aboveSelectBar) {
    cg::Rect frame = list->frame();
    frame.size.height = listHeight() - (aboveSelectBar ? kBottomArea : 0) - frame.origin.y;
    list->setFrame(frame);
}

void TAVOFileSelectViewController::placeBanner(ui::View& picture, ui::View& caption, double lift) {
    const double width = view()->bounds().size.width;
    const cg::Size size = picture.frame().size;
    const double y = (listHeight() - size.height) / 2 - lift;
    picture.setFrame(cg::RectMake((width - size.width) / 2, y, size.width, size.height));
    caption.setFrame(cg::RectMake(0, y + size.height, width, caption.frame().size.height));
}

void TAVOFileSelectViewController::setupNoDataUI() {
    const double width = view()->bounds().size.width;
    const double y = (listHeight() - kPictureHeight) / 2;
    noFileImageView_ = ui::ImageView::createWithImage(ui::Image::imageNamed("sharefile_nofile"));
    noFileImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    noFileImageView_->setFrame(cg::RectMake((width - kPictureWidth) / 2, y, kPictureWidth, kPictureHeight));
    noFileImageView_->setHidden(true);
    view()->addSubview(noFileImageView_);

    noFileLB_ = ui::Label::create(cg::RectMake(0, y + kPictureHeight, width, 40));
    noFileLB_->setBackgroundColor(ui::Color::clearColor());
    noFileLB_->setTextAlignment(ui::TextAlignment::Center);
    noFileLB_->setFont(ui::Font::systemFontOfSize(18));
    noFileLB_->setTextColor(ui::Color::rgb255(153, 153, 153));
    noFileLB_->setText("没有文件");
    noFileLB_->setHidden(true);
    view()->addSubview(noFileLB_);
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
    h->changeTitle(ns::format(TAVOLocalizedString("select file count"), selected));
    const bool all = selected == static_cast<int>(items.size());
    h->setRightBarItemText(TAVOLocalizedString(all ? "select none" : "select all"));
}

void TAVOFileSelectViewController::setNoData(bool noData) {
    noData_ = noData;
    if (!isViewLoaded()) return;
    if (noData) placeBanner(*noFileImageView_, *noFileLB_, 0);
    noFileImageView_->setHidden(!noData);
    noFileLB_->setHidden(!noData);
}

void TAVOFileSelectViewController::setLoading(bool loading) {
    if (auto h = host()) {
        if (loading) h->showLoading(); else h->dismisLoading();
    }
    loading_ = loading;
}

void TAVOFileSelectViewController::showError(const TAVOErrorPtr& error) {
    if (auto h = host()) h->showError(error);
}

void TAVOFileSelectViewController::showToast(const std::string& text) {
    if (auto h = host()) h->showFileToast(CustomizedHUDTypeWarning, text);
}
