/*
 * A navigation controller for picking photos or videos, with an album picker as its root screen.
 * initPicker builds both, links the album back to the picker and paints the bar and the strip
 * above it. shouldSelectAsset enforces the selection limit with an alert. selectedAssets turns the
 * chosen assets into dictionaries for the delegate; with no delegate, the picker returns to its
 * root screen instead.
 */
#include "files/MPImagePickerController.h"

#include "core/app/TAVOLocalizedString.h"
#include "core/app/TAVOStatusTextColorUtility.h"
#include "files/MPAlbumPickerController.h"
#include "files/MPAsset.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Device.h"
#include "uikit/MAAlertView.h"

namespace {
// The one colour shared by the navigation bar and the strip above it.
ui::Color barColour() { return ui::Color::rgb255(42, 47, 47); }
}  // namespace

std::shared_ptr<MPImagePickerController> MPImagePickerController::initPicker(bool videos) {
    auto album = ui::ViewController::make<MPAlbumPickerController>();
    // Must be set on the album before it is shown; the album reads this flag to decide between
    // photos and videos.
    album->isSelectVideo = videos;
    auto picker = ui::ViewController::make<MPImagePickerController>();
    picker->initWithRootViewController(album);
    picker->maximumImagesCount = kDefaultMaximum;
    // Gives the album a way back to this picker, e.g. to report what was picked.
    album->setParent(picker);
    picker->navigationBar()->setBackgroundColor(barColour());
    // The bar's colour runs on under the status bar, over the top of the
    // screen, as a bar attached to the top does.
    const double width = picker->view()->bounds().size.width;
    // Its height is the navigation bar's y origin, the gap above the bar. It has to be measured
    // after initWithRootViewController, once the bar has its frame.
    auto statusBackdrop = ui::View::create(cg::RectMake(0, 0, width, picker->navigationBar()->frame().origin.y));
    statusBackdrop->setBackgroundColor(barColour());
    // Follows width changes such as rotation, so the strip always spans the screen.
    statusBackdrop->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth);
    picker->view()->addSubview(statusBackdrop);
    return picker;
}

std::shared_ptr<MPAlbumPickerController> MPImagePickerController::albumPicker() const {
    // Null when the stack is empty or its root is not an album picker.
    return viewControllers().empty() ? nullptr : std::dynamic_pointer_cast<MPAlbumPickerController>(viewControllers().front());
}

void MPImagePickerController::cancelImagePicker() {
    // Without a delegate, cancelling does nothing.
    if (auto d = imagePickerDelegate()) d->mpImagePickerControllerDidCancel(*this);
}

bool MPImagePickerController::shouldSelectAsset(MPAsset&, int previousCount) {
    // With maximumImagesCount 5: previousCount 4 allows a fifth pick, and previousCount 5 shows
    // the alert and refuses.
    if (previousCount < maximumImagesCount) return true;
    // The program's texts all live in its one string table.
    const std::string title = ns::format(TAVOLocalizedString("Only %d photos please!"), maximumImagesCount);
    const std::string message = ns::format(TAVOLocalizedString("You can only send %d photos at a time."), maximumImagesCount);
    auto alert = MAAlertView::create(title, message);
    alert->addButtonWithTitle(TAVOLocalizedString("Okay"), MAAlertViewButtonTypeCancel, nullptr);
    alert->show();
    return false;
}

void MPImagePickerController::selectedAssets(const std::vector<ui::AssetPtr>& assets) {
    std::vector<ns::Dictionary> info;
    for (const auto& asset : assets) {
        // Assets without a type or a default representation are skipped silently, so `info` can be
        // shorter than `assets`; the rest keep their order.
        if (!asset || asset->type().empty() || !asset->defaultRepresentation()) continue;
        const auto rep = asset->defaultRepresentation();
        info.push_back(ns::Dictionary{{kMPPickerMediaTypeKey, asset->type()},
                                      {kMPPickerFileURLKey, rep->url()},
                                      {kMPPickerFileSizeKey, rep->size()},
                                      {kMPPickerDataNameKey, rep->filename()}});
    }
    if (auto d = imagePickerDelegate()) {
        d->mpImagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
        return;
    }
    // With no delegate to receive the picks, the picker just goes back to the album list without
    // animation.
    popToRootViewControllerAnimated(false);
}

ui::StatusBarStyle MPImagePickerController::preferredStatusBarStyle() const {
    // The style is looked up by this class's name; a result of 1 means light status bar text, and
    // any other value means the default.
    return TAVOStatusTextColorUtility::sharedInstance()->getStatusBarStyleByViewControllerName("MPImagePickerController") == 1
               ? ui::StatusBarStyle::LightContent
               : ui::StatusBarStyle::Default;
}

unsigned MPImagePickerController::supportedInterfaceOrientations() const {
    // Sets bits 1..4, a mask of 30.
    const unsigned all = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4);
    const bool tablet = ui::Device::currentDevice()->userInterfaceIdiom == 1;
    // When the idiom is 1, all four bits are returned; otherwise bit 2 is cleared, giving 26.
    return tablet ? all : all & ~(1u << 2);
}
