// The health mode's reduction ring: the stepping ring of the widgets, drawn
// so that the bright arc covers the reduction itself (0.6 fills 60 % of the
// ring, clockwise from the top) over the faint full ring, as the figure in
// its middle reads.
#pragma once

#include <memory>

#include "widgets/TAVOCircleAngleView.h"

class TAVOHealthModeRingView : public TAVOCircleAngleView {
public:
    using TAVOCircleAngleView::TAVOCircleAngleView;
    static std::shared_ptr<TAVOHealthModeRingView> create(const cg::Rect& frame, const ui::Color& ringColor,
                                                          const ui::Color& fillColor);

    void drawRect(const cg::Rect& rect) override;
};
