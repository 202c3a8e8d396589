/*
 * Answers three error codes with a two-button dialog whose confirm button jumps to a page for
 * dealing with the cause. It acts only for failures that concern the router currently selected in
 * the account facade. At most one such dialog shows at a time through the shared alert presenter.
 */
#include "core/errors/TAVOAlertErrorHandler.h"

#include <functional>

#include "core/app/TAVOLocalizedString.h"
#include "core/errors/TAVOAppJumper.h"
#include "core/services/TAVOAccountFacade.h"
#include "core/records/TAVORouterModel.h"
#include "core/services/TAVOAlertPresenter.h"

namespace {
void showRecoveryAlert(const std::string& messageKey, std::function<void()> jump) {
    auto presenter = TAVOAlertPresenter::shared();
    if (!presenter) return;
    std::vector<TAVOAlertButton> buttons;
    buttons.push_back({TAVOLocalizedString("cancel"), TAVOAlertButtonTypeCancel, [] {}});
    buttons.push_back({TAVOLocalizedString("sure"), TAVOAlertButtonTypeDefault, std::move(jump)});
    presenter->showAlert(TAVOLocalizedString("dialog reminder"), TAVOLocalizedString(messageKey), std::move(buttons));
}

bool alertOnScreen() {
    auto presenter = TAVOAlertPresenter::shared();
    return presenter && presenter->hasShown();
}

// A failure speaks for the current router only when its request was made
// for it: a late reply for an earlier router, or for none, offers no way
// out for the router in use now.
bool concernsCurrentRouter(const TAVOError& error, const std::shared_ptr<TAVORouterModel>& current) {
    if (!current) return false;
    const auto& made = error.requestRouter();
    // An unset request router (a failure of no request) counts as concerning the current router; a
    // router set to null does not.
    if (!made) return true;
    return *made && (*made)->isEqualToRouter(current);
}
}  // namespace

bool TAVOAlertErrorHandler::run() {
    auto facade = TAVOAccountFacade::shared();
    if (!facade || !error() || !concernsCurrentRouter(*error(), facade->currentRouter())) return true;
    switch (error()->errorCode()) {
        case 100005:
            // Code 100005 and code 160001 return false even when an existing alert prevents a new
            // one. Code 130001 returns true in that case, and also when there is no local router.
            if (alertOnScreen()) return false;
            showRecoveryAlert("router don't support the feature", [] { TAVOAppJumper::jumper()->jumpToUpgradeRomPage(); });
            return false;
        case 160001:
            if (alertOnScreen()) return false;
            showRecoveryAlert("account remote failed", [] { TAVOAppJumper::jumper()->jumpToRemoteAccountPage(); });
            return false;
        case 130001:
            if (!facade->localRouter() || alertOnScreen()) return true;
            showRecoveryAlert("account local failed", [] { TAVOAppJumper::jumper()->jumpToLocalAccountPage(); });
            return false;
        default: return true;
    }
}
