// The devices heard near the router, on the admission radar: one steady
// blip per device (at most kMaxBlips), each at a spot of its own that stays
// put from one answer to the next, and on each ping one of them lights up
// with a growing, fading ring, in turn. Before the first count a ping
// lights a random spot, the radar still searching; a count of none shows
// and lights nothing.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class TAVORadarBlipsView : public ui::View {
public:
    using ui::View::View;
    static std::shared_ptr<TAVORadarBlipsView> create(const cg::Rect& frame) { return make<TAVORadarBlipsView>(frame); }

    // Enough to read "many" at a glance without the blips piling up.
    static constexpr int kMaxBlips = 12;
    static constexpr const char* kBlipImage = "safe_fcw_radar_target";

    // The number of devices heard; below 0 while none was heard yet.
    int deviceCount() const { return deviceCount_; }
    void setDeviceCount(int count);
    void ping();

    const std::vector<ui::ImageViewPtr>& blips() const { return blips_; }
    // Where the blip of device `index` stands in a radar of that size:
    // spread over the disc on a sunflower spiral, clear of the centre and
    // of the rim.
    static cg::Point spot(int index, const cg::Size& size);

    void layoutSubviews() override;

private:
    int deviceCount_ = -1;
    int nextPing_ = 0;
    std::vector<ui::ImageViewPtr> blips_;
};

using TAVORadarBlipsViewPtr = std::shared_ptr<TAVORadarBlipsView>;
