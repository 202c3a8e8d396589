/*
 * Places a short-lived image view in a view. The random variant derives a spot from two values of
 * random() and passes it to generatePointInView, which adds the image and animates it away.
 */
#include "widgets/TAVORandomPointGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/foundation/Clock.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewAnimation.h"

void TAVORandomPointGenerator::generateRandomPointInView(const ui::ViewPtr& view, const ui::ImagePtr& image) {
    if (!view || !image) return;
    const cg::Size size = image->size();
    if (size.width <= 0 || size.height <= 0) return;

    srandom(static_cast<unsigned>(static_cast<long long>(ns::Clock::now())));
    const long r1 = random(), r2 = random();
    const cg::Rect bounds = view->bounds();
    const cg::Point centre = cg::PointMake(cg::RectGetMidX(bounds), cg::RectGetMidY(bounds));
    // With r1 % 12 = 3 the angle is π/2, so the offset is (0, distance); with r2 % 9 = 4 and a 320
    // by 480 view the distance is 0.5 × 160 = 80.
    const double angle = static_cast<double>(std::labs(r1) % kDirections) / kDirections * 2 * std::numbers::pi;
    const double distance =
        static_cast<double>(std::labs(r2) % kDistanceSteps + 1) / 10 * std::min(centre.x, centre.y);
    generatePointInView(view, image,
                        cg::PointMake(centre.x + distance * std::cos(angle), centre.y + distance * std::sin(angle)));
}

void TAVORandomPointGenerator::generatePointInView(const ui::ViewPtr& view, const ui::ImagePtr& image,
                                                   const cg::Point& centre) {
    if (!view || !image) return;
    const cg::Size size = image->size();
    if (size.width <= 0 || size.height <= 0) return;
    auto point = ui::ImageView::createWithImage(image);
    point->setFrame(cg::RectMake(0, 0, size.width, size.height));
    point->setCenter(centre);
    // Frame and centre are set before the near-zero scale, so they describe the unscaled image;
    // the animation blocks hold the image view until its removal.
    point->setTransform(cg::AffineTransformMakeScale(0.01, 0.01));
    view->addSubview(point);
    ui::ViewAnimation::animate(
        kSeconds,
        [point] {
            point->setTransform(cg::AffineTransformMakeScale(2.0, 2.0));
            point->setAlpha(0);
        },
        [point](bool) { point->removeFromSuperview(); });
}
