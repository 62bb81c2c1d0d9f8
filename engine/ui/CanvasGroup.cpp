/*
 * Walks from an object up to the root; a non-interactable live group refuses before its own
 * ignoreParentGroups can end the walk with true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Object.h"

namespace engine {

bool CanvasGroup::allowsInteraction(const Object& object) {
    for (const Object* o = &object; o; o = o->parent()) {
        for (CanvasGroup* g : o->getComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            if (!g->interactable_) return false;
            if (g->ignoreParentGroups_) return true;
        }
    }
    return true;
}

}  // namespace engine
