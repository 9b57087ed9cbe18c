// GridLayoutGroup: children in cells of one size, filled row by row (or column by column) from a corner.
#pragma once
#include "platform/ui/layout_group.h"

namespace engine {

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup final : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void SetLayout() override;
  // The size of the cells for the column and row counts that the current rect gives.
  Vec2 PreferredSize() const override;

  template <class V> void Visit(V& v) {
    LayoutGroup::Visit(v);
    v("cellSize", cellSize);
    v("spacing", spacing);
    v("startCorner", startCorner);
    v("startAxis", startAxis);
    v("constraint", constraint);
    v("constraintCount", constraintCount);
  }

 private:
  // Columns and rows for n children in a rect of the given width and height.
  void GridShape(int n, Vec2 size, int& columns, int& rows) const;
};

}  // namespace engine
