// A short run of chevrons beside the router on the virus-library popup,
// drawn as strokes so that each stays whole at any count; the popup's
// running arrows grow from one to four of them.
#pragma once

#include <memory>

#include "platform/ui/View.h"

class TAVOUpdateArrowView : public ui::View {
public:
    using ui::View::View;
    static std::shared_ptr<TAVOUpdateArrowView> create(const cg::Rect& frame, bool pointsRight) {
        auto view = make<TAVOUpdateArrowView>(frame);
        view->pointsRight_ = pointsRight;
        return view;
    }
    static constexpr int kMaxCount = 4;

    int count() const { return count_; }
    void setCount(int count) { setProperty(count_, count, ui::PropertyEffectsDisplay); }
    bool pointsRight() const { return pointsRight_; }

    void initWithFrame(const cg::Rect& frame) override;
    void drawRect(const cg::Rect& rect) override;

private:
    int count_ = 0;
    bool pointsRight_ = true;
};

using TAVOUpdateArrowViewPtr = std::shared_ptr<TAVOUpdateArrowView>;
