#pragma once
// GridLayoutGroup: children in cells of one size, filled row by row (startAxis Horizontal) or
// column by column (Vertical) from startCorner. The number of columns (or rows) is
// constraintCount when fixed, else as many as fit the group's width (or height). Every child is
// sized to the cell; childAlignment places the whole block in the room left over.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup)
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    template <class F>
    static void describe(F& f) {
        describeLayout(f);
        f.field("cellSize", &GridLayoutGroup::cellSize_);
        f.field("spacing", &GridLayoutGroup::spacing_);
        f.field("startCorner", &GridLayoutGroup::startCorner_);
        f.field("startAxis", &GridLayoutGroup::startAxis_);
        f.field("constraint", &GridLayoutGroup::constraint_);
        f.field("constraintCount", &GridLayoutGroup::constraintCount_);
    }

    Vector2 cellSize() const { return cellSize_; }
    void setCellSize(Vector2 s) { cellSize_ = s; setDirty(); }
    Vector2 spacing() const { return spacing_; }
    void setSpacing(Vector2 s) { spacing_ = s; setDirty(); }
    Corner startCorner() const { return startCorner_; }
    void setStartCorner(Corner c) { startCorner_ = c; setDirty(); }
    Axis startAxis() const { return startAxis_; }
    void setStartAxis(Axis a) { startAxis_ = a; setDirty(); }
    Constraint constraint() const { return constraint_; }
    void setConstraint(Constraint c) { constraint_ = c; setDirty(); }
    int constraintCount() const { return constraintCount_; }
    void setConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; setDirty(); }

    void layoutChildren(Vector2 size, const std::vector<RectTransform*>& children) override;
    Wish measure(int axis, Vector2 size, const std::vector<RectTransform*>& children) const override;

    // Columns and rows used for `count` children in a group of `size`.
    Vector2 gridShape(Vector2 size, int count) const;

private:
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{0.0f, 0.0f};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
