/*
 * Builds the speed-up header: a white introduction, a circle image with a dim and a bright dotted
 * ring, a rocket for the idle state, and the device's icon, name and state below. setDevice
 * switches between idle, where device parts are hidden and the animation stops, and active, where
 * a white disc is rebuilt behind the device icon and the animation starts. The animation runs a
 * green chomping figure around the dot ring while a mask uncovers the bright ring over the same
 * lap time, so lit dots trail the figure. isAnimating_ keeps a second figure from being added
 * until removeFigure clears it.
 */
#include "screens/wifi/TAVOSpeedupHeaderView.h"

#include <algorithm>
#include <cmath>

#include "core/app/TAVOImageGetter.h"
#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "platform/graphics/Path.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/KeyframeAnimation.h"

namespace {

constexpr double kIntroduceY = 70;
constexpr double kIntroduceHeight = 36;
constexpr double kCircleSide = 150;
constexpr double kCircleCentreY = 190;
constexpr double kDotInset = 8;
constexpr double kIconSide = 39;
constexpr double kNameHeight = 20;
constexpr double kWhiteDiscMargin = 4;
constexpr double kEyeSide = 6;
// A repeat count large enough that the animations run for as long as the view stays up.
constexpr double kRepeatForever = 1e9;
// The dots and the figure running along them sit on the white disc: they
// are drawn in the header's green so that they read on it.
constexpr int kFigureRed = 10, kFigureGreen = 167, kFigureBlue = 75;
constexpr double kDimDotAlpha = 0.3;
constexpr double kFigureRimWidth = 1.5;

ui::Color figureColor(double alpha = 1) {
    return ui::Color::rgb255(kFigureRed, kFigureGreen, kFigureBlue).colorWithAlphaComponent(alpha);
}

double radians(double degrees) { return degrees * M_PI / 180; }

// A 30-point disc centred at (15, 15) with a wedge cut out: the arc runs from openDegrees up to
// 360 - openDegrees and closes back to the centre, so 35 leaves a 70-degree mouth and 1 nearly
// shuts it.
std::shared_ptr<const cg::Path> mouth(double openDegrees) {
    auto path = std::make_shared<cg::Path>();
    const cg::Point centre = cg::PointMake(15, 15);
    path->moveToPoint(centre);
    path->addArc(centre, 15, radians(openDegrees), radians(360 - openDegrees), false);
    path->closeSubpath();
    return path;
}

ui::LabelPtr whiteLabel(double fontSize) {
    auto label = ui::Label::create();
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setFont(ui::Font::systemFontOfSize(fontSize));
    label->setTextColor(ui::Color::whiteColor());
    label->setBackgroundColor(ui::Color::clearColor());
    // Two lines let the longer introduction and device names wrap instead of being cut.
    label->setNumberOfLines(2);
    return label;
}

}  // namespace

TAVOSpeedupHeaderView::~TAVOSpeedupHeaderView() {
    // The figure sits directly on this view's layer, so it is detached here.
    if (shapeLayer_) shapeLayer_->removeFromSuperlayer();
}

// A transparent overlay with circleView_'s frame whose dots are made by the dash pattern: dashes
// 0.1 long with round 4-point caps become dots, 12 apart along a circle inset kDotInset (diameter
// 134 for a 150 circle).
ui::ViewPtr TAVOSpeedupHeaderView::dotRing(double alpha) {
    auto ring = ui::View::create(circleView_->frame());
    // Touches pass through the overlay to the views beneath.
    ring->setUserInteractionEnabled(false);
    auto dots = ca::ShapeLayer::create();
    dots->setFrame(ring->bounds());
    auto path = std::make_shared<cg::Path>();
    path->addEllipseInRect(cg::RectMake(kDotInset, kDotInset, kCircleSide - 2 * kDotInset, kCircleSide - 2 * kDotInset));
    dots->path = path;
    dots->fillColor = std::nullopt;
    dots->strokeColor = figureColor(alpha);
    dots->lineWidth = 4;
    dots->lineCap = "round";
    dots->lineDashPattern = {0.1, 12};
    ring->layer()->addSublayer(dots);
    return ring;
}

void TAVOSpeedupHeaderView::initWithFrame(const cg::Rect& frame) {
    ui::View::initWithFrame(frame);
    const double w = bounds().size.width;
    introduceLabel_ = whiteLabel(13);
    introduceLabel_->setFrame(cg::RectMake(20, kIntroduceY, w - 40, kIntroduceHeight));
    addSubview(introduceLabel_);

    // Centred across the width with its middle at kCircleCentreY; for w = 320 the frame's origin
    // is (85, 115).
    circleView_ = ui::ImageView::create(cg::RectMake((w - kCircleSide) / 2, kCircleCentreY - kCircleSide / 2, kCircleSide, kCircleSide));
    circleView_->setImage(ui::Image::imageNamed("home_speed-up_circle"));
    addSubview(circleView_);
    // The dim ring is added first so the bright ring, masked later, lies on top of it.
    darkDotView_ = dotRing(kDimDotAlpha);
    addSubview(darkDotView_);
    lightDotView_ = dotRing(1);
    addSubview(lightDotView_);

    const cg::Point centre = circleView_->center();
    staticIcon_ = ui::ImageView::createWithImage(ui::Image::imageNamed("home_rocket"));
    staticIcon_->setCenter(centre);
    addSubview(staticIcon_);
    deviceTypeIcon_ = ui::ImageView::create(cg::RectMake(0, 0, kIconSide, kIconSide));
    deviceTypeIcon_->setCenter(centre);
    // Clipping lets the corner radius set in setDevice cut the icon into a circle.
    deviceTypeIcon_->setClipsToBounds(true);
    addSubview(deviceTypeIcon_);

    const double below = cg::RectGetMaxY(circleView_->frame());
    deviceName_ = whiteLabel(16);
    // Name 8 points below the circle, state directly under the name.
    deviceName_->setFrame(cg::RectMake(20, below + 8, w - 40, kNameHeight));
    addSubview(deviceName_);
    stateLable_ = whiteLabel(12);
    stateLable_->setFrame(cg::RectMake(20, below + 8 + kNameHeight, w - 40, kNameHeight));
    addSubview(stateLable_);
    // Starts idle; stopAnimation copes with no figure having been built yet.
    setDevice(nullptr);
}

void TAVOSpeedupHeaderView::setDevice(const TAVORouterJoiningDevicePtr& device) {
    device_ = device;
    if (!device) {
        introduceLabel_->setText(TAVOLocalizedString("unspeed up introduce"));
        for (const ui::ViewPtr& v : std::initializer_list<ui::ViewPtr>{stateLable_, deviceTypeIcon_, deviceName_,
                                                                      lightDotView_, darkDotView_})
            v->setHidden(true);
        // The white disc exists only after a device has been shown once.
        if (bgWhiteView_) bgWhiteView_->setHidden(true);
        staticIcon_->setHidden(false);
        stopAnimation();
        return;
    }
    staticIcon_->setHidden(true);
    introduceLabel_->setText(TAVOLocalizedString("speed up introduce"));
    stateLable_->setHidden(false);
    stateLable_->setText(TAVOLocalizedString("in speed up of header"));
    lightDotView_->setHidden(false);
    darkDotView_->setHidden(false);
    deviceName_->setHidden(false);
    deviceName_->setText(
        TAVOImageGetter::getShowNameFromDevice({device->alias, device->end_type_id, device->end_type, device->end_name}));
    deviceTypeIcon_->setHidden(false);
    // Devices with is_wifi equal to 1 get their model's icon by type id; all others get the PC
    // image.
    deviceTypeIcon_->setImage(device->is_wifi == 1 ? TAVOImageGetter::getDeviceModelIconById(device->end_type_id)
                                                   : ui::Image::imageNamed("device-list_pc"));
    const cg::Size icon = deviceTypeIcon_->bounds().size;
    const double larger = std::max(icon.width, icon.height);
    // On the 39-point square the radius is 19.5, a full circle.
    deviceTypeIcon_->layer()->setCornerRadius(larger / 2);

    if (bgWhiteView_) {
        bgWhiteView_->setHidden(true);
        // The old disc is removed so repeated calls never stack discs behind the icon.
        bgWhiteView_->removeFromSuperview();
    }
    // Two points wider than the icon on each side: floor(39) + 4 = 43.
    const double side = std::floor(larger) + kWhiteDiscMargin;
    bgWhiteView_ = ui::ImageView::createWithImage(
        TAVOCommonUtility::createImageFromColor(ui::Color::whiteColor(), cg::SizeMake(side, side)));
    bgWhiteView_->setFrame(cg::RectMake(0, 0, side, side));
    bgWhiteView_->setCenter(deviceTypeIcon_->center());
    bgWhiteView_->setClipsToBounds(true);
    bgWhiteView_->layer()->setCornerRadius(side / 2);
    insertSubviewBelow(bgWhiteView_, deviceTypeIcon_);
    // When already running this returns at once, so switching devices keeps the figure's lap
    // going.
    startAnimation();
}

void TAVOSpeedupHeaderView::startAnimation() {
    if (isAnimating_) return;
    isAnimating_ = true;

    shapeLayer_ = ca::ShapeLayer::create();
    shapeLayer_->setBounds(cg::RectMake(0, 0, kFigureSide, kFigureSide));
    shapeLayer_->fillColor = figureColor();
    // Its white rim keeps its outline where it runs over the green beyond
    // the disc.
    shapeLayer_->strokeColor = ui::Color::whiteColor();
    shapeLayer_->lineWidth = kFigureRimWidth;
    shapeLayer_->path = mouth(35);
    auto eye = ca::ShapeLayer::create();
    // The eye's 6-point layer is centred at (10, 3) on the figure; its dot of radius 2 sits in the
    // middle of that layer.
    eye->setFrame(cg::RectMake(10 - kEyeSide / 2, 3 - kEyeSide / 2, kEyeSide, kEyeSide));
    auto eyePath = std::make_shared<cg::Path>();
    eyePath->addArc(cg::PointMake(3, 3), 2, 0, 2 * M_PI, false);
    eye->path = eyePath;
    eye->fillColor = ui::Color::whiteColor();
    shapeLayer_->addSublayer(eye);

    auto chomp = ca::BasicAnimation::animationWithKeyPath("path");
    chomp->fromValue = mouth(35);
    chomp->toValue = mouth(1);
    chomp->duration = kChompSeconds;
    // Autoreversing makes the mouth close and reopen on each cycle.
    chomp->autoreverses = true;
    chomp->repeatCount = kRepeatForever;
    shapeLayer_->addAnimation(chomp, kChompKey);

    const cg::Rect ring = circleView_->frame();
    const cg::Point centre = cg::PointMake(cg::RectGetMidX(ring), cg::RectGetMidY(ring));
    // The same circle as the dots: 150 / 2 - 8 = 67.
    const double radius = ring.size.width / 2 - kDotInset;
    auto lap = std::make_shared<cg::Path>();
    // A 359-degree lap starting at the top, moving the same way the mask below uncovers.
    lap->addArc(centre, radius, radians(-91), radians(268), false);
    auto move = ca::KeyframeAnimation::animationWithKeyPath("position");
    move->path = lap;
    move->duration = kLapSeconds;
    move->repeatCount = kRepeatForever;
    // The resting position, at the top of the ring, matches the lap's start.
    shapeLayer_->setPosition(cg::PointMake(centre.x, centre.y - radius));
    shapeLayer_->addAnimation(move, kMoveKey);
    layer()->addSublayer(shapeLayer_);

    maskLayer_ = ca::ShapeLayer::create();
    maskLayer_->setFrame(lightDotView_->bounds());
    auto maskPath = std::make_shared<cg::Path>();
    const double half = ring.size.width / 2;
    // The mask circle is in lightDotView_'s own coordinates, which match the ring because that
    // view shares circleView_'s frame.
    maskPath->addArc(cg::PointMake(half, half), radius, radians(-90), radians(270), false);
    maskLayer_->path = maskPath;
    maskLayer_->fillColor = std::nullopt;
    maskLayer_->strokeColor = ui::Color::whiteColor();
    // Sixteen points wide, so the stroke covers the 4-point dots along the whole ring.
    maskLayer_->lineWidth = 2 * kDotInset;
    // The stroke grows from nothing to the full circle over one lap, showing bright dots only
    // where the figure has passed.
    auto uncover = ca::BasicAnimation::animationWithKeyPath("strokeEnd");
    uncover->fromValue = 0.0;
    uncover->toValue = 1.0;
    uncover->duration = kLapSeconds;
    uncover->repeatCount = kRepeatForever;
    maskLayer_->addAnimation(uncover, kMaskKey);
    lightDotView_->layer()->setMask(maskLayer_);
}

void TAVOSpeedupHeaderView::removeFigure() {
    if (shapeLayer_) {
        shapeLayer_->removeAllAnimations();
        shapeLayer_->removeFromSuperlayer();
    }
    shapeLayer_ = nullptr;
    // Clearing the flag lets the next startAnimation build a fresh figure.
    isAnimating_ = false;
}

void TAVOSpeedupHeaderView::stopAnimation() {
    removeFigure();
    if (lightDotView_) lightDotView_->layer()->setMask(nullptr);
    maskLayer_ = nullptr;
    // The dim ring is hidden with the figure; setDevice shows it again for a device.
    if (darkDotView_) darkDotView_->setHidden(true);
}
