/*
 * Lays out one row of swipe-revealed buttons at a shared width, framing them left to right. Each
 * button gets a tap recognizer that calls a member function of the parent cell with the button's
 * index. The recognizers are remembered alongside weak button pointers, so they can be removed
 * before repopulating and on destruction.
 */
#include "uikit/SlideUtilityButtonView.h"

#include <algorithm>
#include <cmath>

#include "uikit/SlideTableViewCell.h"

std::shared_ptr<SlideUtilityButtonView> SlideUtilityButtonView::create(
    const std::vector<ui::ButtonPtr>& buttons, const std::shared_ptr<SlideTableViewCell>& parentCell, Handler handler,
    const cg::Rect& frame) {
    auto view = make<SlideUtilityButtonView>(frame);
    // Null entries are dropped, so indices and widths count only real buttons.
    for (const auto& button : buttons)
        if (button) view->utilityButtons_.push_back(button);
    view->utilityButtonWidth_ = widthForTitles(view->utilityButtons_);
    view->parentCell_ = parentCell;
    view->handler_ = handler;
    return view;
}

SlideUtilityButtonView::~SlideUtilityButtonView() { detachFromButtons(); }

double SlideUtilityButtonView::calculateUtilityButtonWidth(std::size_t count) {
    const double n = static_cast<double>(count);
    if (kButtonWidth * n <= kMaximumButtonsWidth) return kButtonWidth;
    // The width shrinks evenly so that n buttons fill exactly 260: five buttons give 58 -
    // (290-260)/5 = 52. Zero buttons pass the first test and get 58.
    return kButtonWidth - (kButtonWidth * n - kMaximumButtonsWidth) / n;
}

// Every button as wide as the widest title needs with some air on both
// sides (a title filling its button reads as jammed against the screen's
// edge), within the row's maximum.
double SlideUtilityButtonView::widthForTitles(const std::vector<ui::ButtonPtr>& buttons) {
    // The standard width also covers the case where no button has a title.
    const double standard = calculateUtilityButtonWidth(buttons.size());
    double widest = 0;
    for (const auto& button : buttons)
        if (const auto& title = button->titleLabel(); title && !title->text().empty())
            widest = std::max(widest, std::ceil(title->font().sizeOfString(title->text()).width) + 2 * kTitlePadding);
    // With no buttons, widest stays 0, so the standard width is returned and the division below is
    // never reached.
    if (widest <= standard) return standard;
    // Long titles may widen the buttons, but only up to an equal share of 260, floored: three
    // buttons cap at 86.
    return std::min(widest, std::floor(kMaximumButtonsWidth / static_cast<double>(buttons.size())));
}

void SlideUtilityButtonView::setHeight(double height) {
    height_ = height;
    for (std::size_t i = 0; i < utilityButtons_.size(); ++i)
        utilityButtons_[i]->setFrame(
            cg::RectMake(static_cast<double>(i) * utilityButtonWidth_, 0, utilityButtonWidth_, height));
}

void SlideUtilityButtonView::populateUtilityButtons() {
    // The old recognizers are removed first, so populating twice does not leave two recognizers on
    // one button.
    detachFromButtons();
    auto cell = parentCell_.lock();
    for (std::size_t i = 0; i < utilityButtons_.size(); ++i) {
        const auto& button = utilityButtons_[i];
        button->setFrame(cg::RectMake(static_cast<double>(i) * utilityButtonWidth_, 0, utilityButtonWidth_,
                                      bounds().size.height));
        button->setTag(static_cast<long>(i));
        auto tap = ui::TapGestureRecognizer::create();
        // The handler runs on the cell only while the cell still exists. The index is captured by
        // value, so each tap reports its own button.
        tap->addTarget(cell, "utilityButtonTapped", [weak = parentCell_, handler = handler_, i](ui::GestureRecognizer&) {
            if (auto c = weak.lock(); c && handler) ((*c).*handler)(i);
        });
        button->addGestureRecognizer(tap);
        recognizers_.emplace_back(button, tap);
        addSubview(button);
    }
}

void SlideUtilityButtonView::detachFromButtons() {
    for (auto& [weakButton, tap] : recognizers_)
        if (auto button = weakButton.lock()) button->removeGestureRecognizer(tap);
    recognizers_.clear();
}
