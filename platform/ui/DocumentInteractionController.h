// Offers a downloaded file to the desktop's applications: the options menu
// (DocumentOptionsMenu, over the window of the view it is presented from)
// lists those that open the file's content type, as GIO knows them, and
// says so when there are none. The chosen application is recorded, and it
// opens the file only when the platform launches applications (see
// DesktopApplications.h); tests and headless runs never launch anything.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/DesktopApplications.h"

namespace ui {

class View;
class DocumentOptionsMenu;
class DocumentInteractionController;

class DocumentInteractionControllerDelegate {
public:
    virtual ~DocumentInteractionControllerDelegate() = default;
    virtual void willPresentOptionsMenu(DocumentInteractionController&) {}
    virtual void didDismissOptionsMenu(DocumentInteractionController&) {}
};

class DocumentInteractionController : public ns::Object {
public:
    static std::shared_ptr<DocumentInteractionController> interactionControllerWithURL(const std::string& fileURL);

    const std::string& URL() const { return url_; }
    // The file's local path (the URL's, percent-decoded).
    std::string path() const;
    std::string name;
    std::string UTI;
    std::shared_ptr<DocumentInteractionControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<DocumentInteractionControllerDelegate>& d) { delegate_ = d; }

    // Shows the "open with" menu from a rectangle of a view (over the view's
    // window; without one the menu is only recorded); false when there is
    // no file to offer.
    bool presentOptionsMenuFromRect(const cg::Rect& rect, const std::shared_ptr<View>& view, bool animated);
    void dismissMenuAnimated(bool animated);
    bool isMenuVisible() const { return menuVisible_; }
    cg::Rect presentedFromRect() const { return fromRect_; }
    const std::shared_ptr<DocumentOptionsMenu>& menuView() const { return menu_; }
    // What the menu offered, and what was chosen in it.
    const std::vector<desktop::DesktopApplication>& offeredApplications() const { return offered_; }
    const std::optional<desktop::DesktopApplication>& chosenApplication() const { return chosen_; }

    // Tests and the gallery: the applications offered for a file's path
    // instead of the desktop's; forgotten after each test.
    using ApplicationLister = std::function<std::vector<desktop::DesktopApplication>(const std::string& path)>;
    static void setApplicationLister(ApplicationLister lister);

private:
    void menuAnswered(std::optional<std::size_t> chosen);
    void menuGone();

    std::string url_;
    std::weak_ptr<DocumentInteractionControllerDelegate> delegate_;
    bool menuVisible_ = false;
    cg::Rect fromRect_;
    std::shared_ptr<DocumentOptionsMenu> menu_;
    std::vector<desktop::DesktopApplication> offered_;
    std::optional<desktop::DesktopApplication> chosen_;
};

}  // namespace ui
