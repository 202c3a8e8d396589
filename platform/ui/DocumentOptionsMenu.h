// The "open with" menu of a file, drawn by us: over a dimmed window, a
// panel at the bottom names the file and lists the applications that open
// it, one row each, with a separate Cancel below; with no application it says
// so instead. A row, Cancel or a tap on the dimmed part answers once with the
// chosen row (none for a cancel) and the menu leaves the window.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace ui {

class DocumentOptionsMenu : public View {
public:
    using View::View;
    using Answer = std::function<void(std::optional<std::size_t> chosen)>;

    static constexpr const char* kNoApplicationText = "No application on this computer opens this kind of file.";
    static constexpr const char* kCancelTitle = "Cancel";

    // Shown over the whole window.
    static std::shared_ptr<DocumentOptionsMenu> showInWindow(const std::shared_ptr<View>& window,
                                                             const std::string& fileName,
                                                             const std::vector<std::string>& applicationNames,
                                                             Answer answer);

    const std::vector<ButtonPtr>& applicationButtons() const { return rows_; }
    const ButtonPtr& cancelButton() const { return cancel_; }
    // The "no application" line, when shown.
    const LabelPtr& messageLabel() const { return message_; }
    // Closes the menu without a choice (and without answering).
    void close();

    void layoutSubviews() override;

private:
    void build(const std::string& fileName, const std::vector<std::string>& applicationNames);
    void answer(std::optional<std::size_t> chosen);
    void dimmedTapped();

    Answer answer_;
    ViewPtr panel_;
    LabelPtr title_;
    LabelPtr message_;
    std::vector<ButtonPtr> rows_;
    std::vector<ViewPtr> separators_;
    ViewPtr cancelPanel_;
    ButtonPtr cancel_;
};

}  // namespace ui
