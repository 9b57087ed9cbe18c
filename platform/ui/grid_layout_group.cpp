/*
 * Arranges children in equal cells. GridShape turns the child count and rectangle into columns and
 * rows for both PreferredSize and SetLayout; SetLayout then aligns the filled block inside the
 * padding and gives each child its cell.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/serial/type_registry.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {
// A line of n cells has only n - 1 gaps, so one gap is added to the space before dividing. Space
// 320, cell 100 and gap 10 give 330 / 110 = 3 cells; the small addend keeps rounding errors from
// turning that into 2. At least one cell is returned, even when none fits.
int FitCount(float space, float cell, float gap) {
  return cell + gap > 0 ? std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap)))) : 1;
}
// Rounds up so that a partly filled line counts: 7 children in lines of 3 give 3 lines.
int DivUp(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }
}  // namespace

void GridLayoutGroup::GridShape(int n, Vec2 size, int& columns, int& rows) const {
  int count = std::max(1, constraintCount);
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = count;
    rows = DivUp(n, columns);
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = count;
    columns = DivUp(n, rows);
  } else if (startAxis == GridAxis::Horizontal) {
    columns = FitCount(size.x - padding.horizontal(), cellSize.x, spacing.x);
    rows = DivUp(n, columns);
  } else {
    rows = FitCount(size.y - padding.vertical(), cellSize.y, spacing.y);
    columns = DivUp(n, rows);
  }
}

Vec2 GridLayoutGroup::PreferredSize() const {
  int n = static_cast<int>(LayoutChildren().size());
  int columns = 0, rows = 0;
  RectTransform* rt = rectTransform();
  GridShape(n, rt ? rt->size() : Vec2{}, columns, rows);
  // The test for zero cells avoids a negative extent of one gap.
  auto extent = [](int cells, float cell, float gap) { return cells > 0 ? cells * cell + (cells - 1) * gap : 0.f; };
  return {extent(columns, cellSize.x, spacing.x) + padding.horizontal(),
          extent(rows, cellSize.y, spacing.y) + padding.vertical()};
}

void GridLayoutGroup::SetLayout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  auto children = LayoutChildren();
  int n = static_cast<int>(children.size());
  if (n == 0) return;
  int columns = 0, rows = 0;
  GridShape(n, rt->size(), columns, rows);
  int perLine = startAxis == GridAxis::Horizontal ? columns : rows;
  int usedColumns = std::clamp(columns, 1, n), usedRows = std::clamp(rows, 1, n);
  // Recounts the lines from those really filled, because alignment and mirroring work on that
  // block. Four children in 3 fixed columns give 2 rows; filled column by column, they occupy only
  // 2 columns.
  if (startAxis == GridAxis::Horizontal) usedRows = DivUp(n, std::max(1, usedColumns));
  else usedColumns = DivUp(n, std::max(1, usedRows));
  Vec2 need{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
            usedRows * cellSize.y + (usedRows - 1) * spacing.y};
  Vec2 area = rt->size() - Vec2{static_cast<float>(padding.horizontal()), static_cast<float>(padding.vertical())};
  Vec2 align = AnchorFractions(childAlignment);
  // The alignment fraction shares out the leftover space: with 100 left and a fraction of 0.5 the
  // block starts 50 after the padding.
  Vec2 start{padding.left + (area.x - need.x) * align.x, padding.top + (area.y - need.y) * align.y};
  bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  for (int i = 0; i < n; ++i) {
    // With 3 per line, child 4 lands at x 1, y 1 in a horizontal fill.
    int x = startAxis == GridAxis::Horizontal ? i % perLine : i / perLine;
    int y = startAxis == GridAxis::Horizontal ? i / perLine : i % perLine;
    // Mirrors within the used columns, so with 3 of them the first child moves from 0 to 2.
    if (fromRight) x = usedColumns - 1 - x;
    if (fromBottom) y = usedRows - 1 - y;
    PlaceChild(children[i], start + Vec2{(cellSize.x + spacing.x) * x, (cellSize.y + spacing.y) * y}, cellSize);
  }
}

ENGINE_REGISTER_COMPONENT(GridLayoutGroup);

}  // namespace engine
