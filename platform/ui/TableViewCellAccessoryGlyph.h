// The platform's drawing of a table cell's declared accessory type, for a
// cell without an accessory view of its own: the grey disclosure chevron,
// the tinted check mark, or the tinted info circle before the chevron.
#pragma once

#include "platform/ui/View.h"

namespace ui {

enum class TableViewCellAccessoryType;

class TableViewCellAccessoryGlyph : public View {
public:
    using View::View;
    static std::shared_ptr<TableViewCellAccessoryGlyph> create(const cg::Rect& frame = {}) {
        return make<TableViewCellAccessoryGlyph>(frame);
    }

    TableViewCellAccessoryType type() const { return type_; }
    void setType(TableViewCellAccessoryType type);

    void initWithFrame(const cg::Rect& frame) override;
    void drawRect(const cg::Rect& rect) override;

private:
    TableViewCellAccessoryType type_{};
};

}  // namespace ui
