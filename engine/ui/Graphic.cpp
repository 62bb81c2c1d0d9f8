/*
 * Changes that alter the drawing bump version(); setting an equal value does nothing, so the
 * renderer can keep its mesh.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::setColor(const Color& c) {
    if (c == color_) return;
    color_ = c;
    // Only a colour change calls this hook; a tint just bumps the version.
    colorChanged();
    markChanged();
}

void Graphic::setTint(const Color& t) {
    if (t == tint_) return;
    tint_ = t;
    markChanged();
}

void Graphic::setAlpha(float a) {
    Color c = color_;
    c.a = a;
    setColor(c);
}

void Graphic::layoutChanged() {
    if (RectTransform* rt = rectTransform()) rt->markParentLayoutDirty();
}

RectTransform* Graphic::rectTransform() const { return RectTransform::of(object()); }

}  // namespace engine
