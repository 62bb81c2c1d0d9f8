/*
 * Marks the parent's layout dirty; without a RectTransform it does nothing.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::touch() {
    if (RectTransform* rt = RectTransform::of(object())) rt->markParentLayoutDirty();
}

}  // namespace engine
