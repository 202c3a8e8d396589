/*
 * Drives the open-with flow for one file. presentOptionsMenuFromRect gathers the offered
 * applications, from a test lister or from GIO by content type, and shows a DocumentOptionsMenu
 * whose answer comes back through menuAnswered. dismissMenuAnimated closes the menu without an
 * answer. Both paths end in menuGone, which clears the visible flag and tells the delegate.
 */
#include "platform/ui/DocumentInteractionController.h"

#include "platform/foundation/Singleton.h"
#include "platform/foundation/URL.h"
#include "platform/ui/DocumentOptionsMenu.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

DocumentInteractionController::ApplicationLister& lister() {
    // Empty until set. An empty lister means the desktop itself is asked.
    static DocumentInteractionController::ApplicationLister current;
    return current;
}

}  // namespace

void DocumentInteractionController::setApplicationLister(ApplicationLister replacement) {
    static const bool registered = [] {
        ns::onTestReset([] { lister() = nullptr; });
        return true;
    }();
    (void)registered;
    lister() = std::move(replacement);
}

std::shared_ptr<DocumentInteractionController> DocumentInteractionController::interactionControllerWithURL(
    const std::string& fileURL) {
    auto c = std::make_shared<DocumentInteractionController>();
    c->url_ = fileURL;
    auto slash = fileURL.rfind('/');
    // The name is the text after the last slash of the URL as written, or the whole string when
    // there is no slash.
    c->name = slash == std::string::npos ? fileURL : fileURL.substr(slash + 1);
    return c;
}

std::string DocumentInteractionController::path() const {
    auto url = ns::URL::URLWithString(url_);
    return url && url->isFileURL() ? url->path() : url_;
}

bool DocumentInteractionController::presentOptionsMenuFromRect(const cg::Rect& rect, const std::shared_ptr<View>& view,
                                                               bool) {
    if (url_.empty()) return false;
    // A strong reference keeps the controller alive through the delegate callbacks.
    auto keep = self<DocumentInteractionController>();
    // close does not answer, so a menu replaced here produces no dismiss callback.
    if (menu_) menu_->close();
    if (auto d = delegate()) d->willPresentOptionsMenu(*this);
    const std::string file = path();
    offered_ = lister() ? lister()(file) : desktop::applicationsForContentType(desktop::contentTypeOfFile(file));
    chosen_.reset();
    // The menu counts as visible even when the view has no window and nothing is drawn.
    menuVisible_ = true;
    fromRect_ = rect;
    if (auto window = view ? view->window() : nullptr) {
        std::vector<std::string> names;
        for (const auto& application : offered_) names.push_back(application.name);
        // The menu holds only a weak reference, so the controller is not kept alive by its own
        // menu. A late answer after the controller is gone does nothing.
        std::weak_ptr<DocumentInteractionController> weak = keep;
        menu_ = DocumentOptionsMenu::showInWindow(window, name, names, [weak](std::optional<std::size_t> chosen) {
            if (auto me = weak.lock()) me->menuAnswered(chosen);
        });
    }
    return true;
}

void DocumentInteractionController::menuAnswered(std::optional<std::size_t> chosen) {
    auto keep = self<DocumentInteractionController>();
    if (chosen && *chosen < offered_.size()) {
        chosen_ = offered_[*chosen];
        if (desktop::launchesApplications()) desktop::openFileWithApplication(path(), chosen_->identifier);
    }
    menu_.reset();
    menuGone();
}

void DocumentInteractionController::dismissMenuAnimated(bool) {
    if (!menuVisible_) return;
    auto keep = self<DocumentInteractionController>();
    if (menu_) menu_->close();
    menu_.reset();
    menuGone();
}

void DocumentInteractionController::menuGone() {
    menuVisible_ = false;
    if (auto d = delegate()) d->didDismissOptionsMenu(*this);
}

}  // namespace ui
