#pragma once

#include "platform/ui/widgets.hpp"

namespace chitayka {

// A grid whose cells always fill their panel: the layout fixes the number of
// columns (`m_IsColumn`) or of rows, and the cell size follows from the panel's
// size, its margins, the spacing and the number of children.
class AutoGridLayout : public GridLayout {
public:
    bool m_IsColumn = false;  // true: the number of columns is fixed; false: that of rows
    int m_Column = 1;         // the columns when m_IsColumn; below 1 counts as 1
    int m_Row = 1;            // the rows otherwise; below 1 counts as 1

    void bindFields(FieldBinder& binder) override;
    void calculateLayoutInputHorizontal() override;
};

}  // namespace chitayka
