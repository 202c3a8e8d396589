#include "screens/account/TAVORouterInfoCell.h"

#include <algorithm>

namespace {
constexpr double kFontSize = 16;
constexpr double kLeftX = 20;
constexpr double kGap = 40;
// The least room between the title's text and its value.
constexpr double kTextGap = 12;
// Values read on white (at least 4.5:1), as the title does.
const ui::Color kValueGrey = ui::Color::rgb255(110, 110, 110);
}  // namespace

void TAVORouterInfoCell::initWithStyle(ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    auto make = [this](const ui::Color& color, ui::TextAlignment alignment) {
        auto label = ui::Label::create();
        label->setBackgroundColor(ui::Color::clearColor());
        label->setFont(ui::Font::systemFontOfSize(kFontSize));
        label->setTextColor(color);
        label->setTextAlignment(alignment);
        contentView()->addSubview(label);
        return label;
    };
    leftLabel_ = make(ui::Color::white(0.2), ui::TextAlignment::Left);
    rightLabel_ = make(kValueGrey, ui::TextAlignment::Right);
}

void TAVORouterInfoCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const cg::Rect b = contentView()->bounds();
    const double w = b.size.width;
    leftLabel_->setFrame(cg::RectMake(kLeftX, 0, (w - kGap) / 2, b.size.height));
    // The value may use the room its title leaves: a long router name is
    // not cut beside free space.
    const double titleEnd = kLeftX + std::min(leftLabel_->sizeThatFits(b.size).width, (w - kGap) / 2);
    const double valueX = std::min((w - kGap) / 2 + kGap, titleEnd + kTextGap);
    const double valueRight = (w - kGap) / 2 + kGap + w / 2 - kGap;
    rightLabel_->setFrame(cg::RectMake(valueX, 0, valueRight - valueX, b.size.height));
}
