/*
 * Exercises the error system: the manager converts router errors and platform network errors into
 * application errors with a code and a type, and passes an error through registered handlers from
 * priority 0 upward until one claims it. RecordingHandler logs "name:code" on each run and gives a
 * fixed answer; FakeAlerts counts dialogs and keeps the last one. The alert handler reaches both
 * fakes through the shared presenter and account facade that each test installs. The last test
 * removes all handlers before and after its run so only the alert handler answers there.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/FakeAccountFacade.h"
#include "core/app/TAVOLocalizedString.h"
#include "core/errors/TAVOAlertErrorHandler.h"
#include "core/errors/TAVOErrorSystemManager.h"
#include "core/records/TAVORouterModel.h"
#include "core/services/TAVOAccountFacade.h"
#include "core/services/TAVOAlertPresenter.h"

namespace {

// Records every handler run and answers as configured.
class RecordingHandler : public TAVOErrorHandlerProtocol {
public:
    RecordingHandler(std::string name, bool answer, std::vector<std::string>* log)
        : name_(std::move(name)), answer_(answer), log_(log) {}
    // Logs the name and code of the error the manager set on it, then gives the configured answer:
    // true lets the next handler run, false claims the error and makes handleError return true.
    bool run() override {
        log_->push_back(name_ + ":" + std::to_string(error()->errorCode()));
        return answer_;
    }

private:
    std::string name_;
    bool answer_;
    // Not owned: points at a vector in the test, which must outlive every run.
    std::vector<std::string>* log_;
};

TAVOErrorHandlerPtr handler(const std::string& name, bool answer, std::vector<std::string>* log) {
    return std::make_shared<RecordingHandler>(name, answer, log);
}

class FakeAlerts : public TAVOAlertPresenter {
public:
    // Reports a dialog once shown is above 0; tests set shown back to 0 where they expect a new
    // dialog.
    bool hasShown() override { return shown > 0; }
    void showAlert(const std::string& title, const std::string& message, std::vector<TAVOAlertButton> b) override {
        ++shown;
        lastTitle = title;
        lastMessage = message;
        buttons = std::move(b);
    }
    int shown = 0;
    std::string lastTitle, lastMessage;
    std::vector<TAVOAlertButton> buttons;
};

using FakeFacade = keelbox::test::FakeAccountFacade;

std::shared_ptr<TAVORouterModel> someRouter() { return TAVORouterModel::create(); }

}  // namespace

// Several router codes fold into one application code, four of them into 100005, and codes absent
// from the table, such as -1 and 0, become 100000; every result has type 1 and keeps its source
// error.
TEST(ErrorSystem, RouterErrcodesMapToApplicationCodes) {
    auto mgr = TAVOErrorSystemManager::sharedManager();
    const std::pair<int, int> table[] = {{-1100, 100001}, {-1101, 100002}, {-1102, 100003}, {-1002, 100004},
                                         {-1009, 100005}, {-1004, 100005}, {-516, 100005},  {-502, 100005},
                                         {-3001, 100006}, {-1018, 100008}, {-1010, 100009}, {11008, 100010},
                                         {-1021, 130001}, {-1007, 160001}, {-1, 100000},    {0, 100000}};
    for (auto [errcode, code] : table) {
        auto source = ns::Error::create("wrong password, 3 tries left", errcode);
        auto e = mgr->transferRouterError(source);
        EXPECT_EQ(e->errorCode(), code) << errcode;
        EXPECT_EQ(e->type(), 1);
        EXPECT_EQ(e->sourceError(), source);
    }
    // The wrong-password text travels in the domain, unchanged.
    EXPECT_EQ(mgr->transferRouterError(ns::Error::create("wrong password, 3 tries left", -1010))->errorMsg(),
              "wrong password, 3 tries left");

    const std::pair<int, int> system[] = {{-1001, 200004}, {-1009, 200001}, {-1004, 200002}, {-1005, 200000}};
    for (auto [platform, code] : system) {
        auto e = mgr->transferSystemError(ns::Error::create(ns::kURLErrorDomain, platform));
        EXPECT_EQ(e->errorCode(), code) << platform;
        EXPECT_EQ(e->type(), 2);
    }
    // The fallback system code 200000 carries the localized network exception text.
    EXPECT_EQ(mgr->transferSystemError(ns::Error::create(ns::kURLErrorDomain, -1005))->errorMsg(), TAVOLocalizedString("network exception"));
}

TEST(ErrorSystem, HandlersRunByPriorityUntilOneTakesTheError) {
    auto mgr = TAVOErrorSystemManager::sharedManager();
    std::vector<std::string> log;
    auto err = TAVOError::errorWithType(1, 7, "");
    EXPECT_FALSE(mgr->handleError(err));  // no handlers

    auto a = handler("A", true, &log), b = handler("B", true, &log);
    // Within one priority the most recently registered handler runs first, and the null entry is
    // skipped.
    mgr->registeHandlers({a, nullptr, b});        // priority 1: B runs before A
    mgr->registeHandler(handler("P2", true, &log), 2);
    mgr->registeHandler(handler("P0", true, &log), 0);
    mgr->registeHandler(handler("P9", false, &log), 9);  // never asked
    EXPECT_FALSE(mgr->handleError(err));
    // Priority 0 runs first, then 1, then 2; every handler answered true, so nothing claimed the
    // error.
    EXPECT_EQ(log, (std::vector<std::string>{"P0:7", "B:7", "A:7", "P2:7"}));

    log.clear();
    mgr->registeHandler(handler("Taker", false, &log), 1);
    EXPECT_TRUE(mgr->handleError(err));
    // Taker, registered last at priority 1, runs before B and claims the error, so nothing after
    // it runs.
    EXPECT_EQ(log, (std::vector<std::string>{"P0:7", "Taker:7"}));

    // Removing one handler keeps the others of its priority.
    log.clear();
    // front() of priority 1 is Taker, the last one registered, so removing it brings the earlier
    // order back.
    mgr->unRegisteHandler(mgr->getHandlersByPriority(1)->front());
    EXPECT_FALSE(mgr->handleError(err));
    EXPECT_EQ(log, (std::vector<std::string>{"P0:7", "B:7", "A:7", "P2:7"}));

    log.clear();
    mgr->setShouldIgnorePreErrorHandler(true);
    EXPECT_FALSE(mgr->handleError(err));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(mgr->handleError(nullptr));
    // The manager gives each handler its error only for the run and clears it afterwards.
    EXPECT_EQ(a->error(), nullptr);  // cleared after run
}

TEST(ErrorSystem, AlertHandlerShowsOneDialogPerRecoverableError) {
    auto mgr = TAVOErrorSystemManager::sharedManager();
    auto alerts = std::make_shared<FakeAlerts>();
    auto facade = std::make_shared<FakeFacade>();
    TAVOAlertPresenter::setShared(alerts);
    TAVOAccountFacade::setShared(facade);
    mgr->registeHandlers({TAVOAlertErrorHandler::create()});

    auto unsupported = TAVOError::errorWithType(1, 100005, "");
    // No current router: the handler stands aside.
    EXPECT_FALSE(mgr->handleError(unsupported));
    EXPECT_EQ(alerts->shown, 0);

    facade->current = someRouter();
    EXPECT_TRUE(mgr->handleError(unsupported));
    // The second error is still claimed, but a dialog has already been shown, so the count stays
    // at 1.
    EXPECT_TRUE(mgr->handleError(unsupported));  // handled, but no second dialog
    EXPECT_EQ(alerts->shown, 1);
    EXPECT_EQ(alerts->lastTitle, TAVOLocalizedString("dialog reminder"));
    EXPECT_EQ(alerts->lastMessage, TAVOLocalizedString("router don't support the feature"));
    ASSERT_EQ(alerts->buttons.size(), 2u);
    EXPECT_EQ(alerts->buttons[0].title, TAVOLocalizedString("cancel"));
    EXPECT_EQ(alerts->buttons[0].type, TAVOAlertButtonTypeCancel);
    EXPECT_EQ(alerts->buttons[1].title, TAVOLocalizedString("sure"));
    EXPECT_EQ(alerts->buttons[1].type, TAVOAlertButtonTypeDefault);

    // The local account error passes through without a local router.
    alerts->shown = 0;
    // 130001 is judged against the local router, not the current one, so with only a current
    // router set it is not claimed.
    EXPECT_FALSE(mgr->handleError(TAVOError::errorWithType(1, 130001, "")));
    facade->local = someRouter();
    EXPECT_TRUE(mgr->handleError(TAVOError::errorWithType(1, 130001, "")));
    EXPECT_EQ(alerts->lastMessage, TAVOLocalizedString("account local failed"));
    EXPECT_FALSE(mgr->handleError(TAVOError::errorWithType(1, 100004, "")));
}

TEST(ErrorSystem, AFailureIsJudgedAgainstTheRouterItsRequestWasMadeFor) {
    auto mgr = TAVOErrorSystemManager::sharedManager();
    auto alerts = std::make_shared<FakeAlerts>();
    auto facade = std::make_shared<FakeFacade>();
    TAVOAlertPresenter::setShared(alerts);
    TAVOAccountFacade::setShared(facade);
    mgr->removeAllHandlers();
    mgr->registeHandlers({TAVOAlertErrorHandler::create()});
    auto current = someRouter();
    current->router_id = "R2";
    facade->current = current;
    auto former = someRouter();
    former->router_id = "R1";
    auto sameAsCurrent = someRouter();
    sameAsCurrent->router_id = "R2";
    struct Case {
        const char* what;
        // nullopt means setRequestRouter is never called, which differs from setting an empty
        // pointer.
        std::optional<TAVORouterModelPtr> madeFor;
        bool dialog;
    };
    const std::vector<Case> cases{
        {"made for no router", TAVORouterModelPtr(), false},
        {"made for the former router", former, false},
        {"made for the current router", current, true},
        {"made for another record of the current router", sameAsCurrent, true},
        {"of no request", std::nullopt, true},
    };
    // Routers are matched by router_id, not by object: another record with id R2 still counts as
    // current, while an empty request router or R1 means no dialog.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Makes hasShown false again so each case can show its own dialog.
        alerts->shown = 0;
        auto expired = TAVOError::errorWithType(1, 160001, "");
        if (c.madeFor) expired->setRequestRouter(*c.madeFor);
        EXPECT_EQ(mgr->handleError(expired), c.dialog);
        EXPECT_EQ(alerts->shown, c.dialog ? 1 : 0);
    }
    mgr->removeAllHandlers();
}
