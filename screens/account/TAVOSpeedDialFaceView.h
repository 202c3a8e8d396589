// The speed test dial's face under its needle: the track the progress ring
// runs along, a tick at every speed of the needle's table with its figure,
// and a small tick halfway between them. Drawn for a square frame the size
// of the ring; it reads the needle's table, so ticks and needle agree.
#pragma once

#include <map>
#include <memory>

#include "platform/ui/View.h"

class TAVOSpeedDialFaceView : public ui::View {
public:
    using View::View;
    static std::shared_ptr<TAVOSpeedDialFaceView> create(const cg::Rect& frame = {}) {
        return make<TAVOSpeedDialFaceView>(frame);
    }

    // Speeds (KB/s) to needle angles (degrees, 0 pointing left, clockwise).
    void setValueToAngle(const std::map<double, double>& table);
    // The track's band, as the ring draws it.
    void setTrackRadii(double inner, double outer);

    // A scale figure: "64", or "5M" from 1024 KB/s on.
    static std::string scaleText(double speedKB);

    void drawRect(const cg::Rect& rect) override;

private:
    std::map<double, double> valueToAngle_;
    double trackInner_ = 0;
    double trackOuter_ = 0;
};
