/*
 * Lays children out in equal cells, first reporting the room the grid wants, then placing the
 * cells. The column count comes from the constraint or, when flexible, from the width available.
 * The vertical pass reads the rect's width, so the width must be settled before it runs.
 * Horizontal placement sets just anchors and sizes; the vertical placement call positions children
 * on both axes.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/graphics/MeshInputs.h"
#include "engine/ui/layout/RectTransform.h"

namespace engine {

void GridLayoutGroup::AppendLayoutInputs(MeshInputs& inputs) const {
    LayoutGroup::AppendLayoutInputs(inputs);
    inputs.Add(startCorner);
    inputs.Add(startAxis);
    inputs.Add(cellSize);
    inputs.Add(spacing);
    inputs.Add(constraint);
    inputs.Add(constraintCount);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    // Counts below 1 act as 1, which also keeps the divisions by it valid.
    const int fixed = std::max(1, constraintCount);
    int minColumns = 0;
    int preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = fixed;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up to whole columns: 7 children in 3 rows need 3. The small subtraction stops
        // float error from turning an exact division into an extra column.
        minColumns = preferredColumns = static_cast<int>(std::ceil(count / static_cast<float>(fixed) - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 7 children ask for 3 columns, while the minimum stays at
        // 1.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = static_cast<float>(padding.horizontal());
    // Each column brings one gap, so the last is taken off. Three cells of 100 with gaps of 10 ask
    // for 320 plus padding. The -1 is passed as the flexible size.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    const int fixed = std::max(1, constraintCount);
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(fixed) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = fixed;
    } else {
        const float width = rectTransform()->rect().width;
        // Adding one gap to the width offsets the gap the last cell doesn't need. For cells of 100
        // and gaps of 10, a width of 320 gives 330 / 110 = 3 columns; the 0.001 keeps such an
        // exact fit from rounding down to 2.
        const int cellCountX = std::max(1, static_cast<int>(std::floor(
                                               (width - padding.horizontal() + spacing.x + 0.001f) /
                                               (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
    }
    const float minSpace = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * minRows - spacing.y;
    // Minimum and preferred are equal because the row count is already decided by this point.
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const std::vector<RectTransform*>& children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first, positions once both axes are known.
        for (RectTransform* child : children) {
            child->SetAnchors(Vector2::up(), Vector2::up());
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    const Rect r = rectTransform()->rect();
    const int fixed = std::max(1, constraintCount);
    int cellCountX = 1;
    int cellCountY = 1;
    auto cellsFitting = [](float length, int pad, float cell, float gap) {
        // Cells that take up no room would divide by zero or less, so the line is treated as
        // unlimited; the clamps below bring it back to the child count.
        if (cell + gap <= 0.0f) return INT_MAX;
        return std::max(1, static_cast<int>(std::floor((length - pad + gap + 0.001f) / (cell + gap))));
    };
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = fixed;
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = fixed;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        cellCountX = cellsFitting(r.width, padding.horizontal(), cellSize.x, spacing.x);
        cellCountY = cellsFitting(r.height, padding.vertical(), cellSize.y, spacing.y);
    }

    // Relies on the order of Corner's values: the remainder by 2 says right, the quotient says
    // lower. LowerLeft is 2, giving 0 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    auto linesFor = [count](int perLine) { return static_cast<int>(std::ceil(count / static_cast<float>(perLine))); };
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts just the cells in use, so alignment works on the filled block. Two children in a
        // row with room for five give a block two columns wide.
        actualX = std::clamp(cellCountX, 1, std::max(1, count));
        actualY = std::clamp(cellCountY, 1, std::max(1, linesFor(cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, count));
        actualX = std::clamp(cellCountX, 1, std::max(1, linesFor(cellsPerMainAxis)));
    }
    const Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x,
                           actualY * cellSize.y + (actualY - 1) * spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int x = startAxis == Axis::Horizontal ? i % cellsPerMainAxis : i / cellsPerMainAxis;
        int y = startAxis == Axis::Horizontal ? i / cellsPerMainAxis : i % cellsPerMainAxis;
        // Mirrors within the used block. With 3 columns from the upper right, child 3 starts at x
        // 0, y 1 and moves to x 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x, 1.0f);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y, 1.0f);
    }
}

}  // namespace engine
