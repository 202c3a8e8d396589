// The system action sheet: a title and buttons (the destructive one first,
// then the others, then the cancel one, as given), slid up from the bottom
// of the window over a dimmed screen. The cancel button stands apart below
// the others. A tap on a button is the click; a tap on the dimmed screen
// outside the buttons cancels (the cancel button's click when there is one).
// The delegate hears the click and the dismissal as for alerts, and the
// sheet leaves the window as it closes, so that what lay under it takes
// touches again.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ButtonTitleList.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace ui {

class ActionSheet;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void clickedButtonAtIndex(ActionSheet&, long) {}
    virtual void willDismissWithButtonIndex(ActionSheet&, long) {}
    virtual void didDismissWithButtonIndex(ActionSheet&, long) {}
    virtual void actionSheetCancel(ActionSheet&) {}
};

class ActionSheet : public View {
public:
    using View::View;
    static std::shared_ptr<ActionSheet> create(const std::string& title,
                                               const std::shared_ptr<ActionSheetDelegate>& delegate,
                                               const std::optional<std::string>& cancelButtonTitle,
                                               const std::optional<std::string>& destructiveButtonTitle,
                                               const std::vector<std::string>& otherButtonTitles = {});

    std::string title;
    std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
    long addButtonWithTitle(const std::string& title);
    long numberOfButtons() const { return buttons_.count(); }
    std::string buttonTitleAtIndex(long index) const;
    long cancelButtonIndex = -1;
    long destructiveButtonIndex = -1;
    long firstOtherButtonIndex() const;

    // Covers the window of `view` (or `view` itself when it has none).
    void showInView(const ViewPtr& view);
    bool isVisible() const { return visible_; }
    void dismissWithClickedButtonIndex(long index, bool animated);
    // The click on a button, then the dismissal.
    void tapButtonAtIndex(long index);
    static std::vector<std::shared_ptr<ActionSheet>> visibleSheets();

    // The shown sheet's parts: the panel at the bottom, the title label
    // (null without a title) and the buttons, by index.
    const ViewPtr& panel() const { return panel_; }
    const LabelPtr& titleLabel() const { return titleLabel_; }
    const std::vector<ButtonPtr>& buttonViews() const { return buttonViews_; }

    void touchesEnded(const TouchSet& touches, const Event* event) override;

private:
    void buildPanel(const cg::Rect& area);
    ViewPtr makeGroup(const cg::Rect& frame);
    ButtonPtr makeButton(long index, const cg::Rect& frame);
    void cancelFromOutside();

    ButtonTitleList buttons_;
    std::weak_ptr<ActionSheetDelegate> delegate_;
    bool visible_ = false;
    ViewPtr panel_;
    LabelPtr titleLabel_;
    std::vector<ButtonPtr> buttonViews_;
};

}  // namespace ui
