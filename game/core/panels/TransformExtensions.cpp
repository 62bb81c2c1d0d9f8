/*
 * Holds the tag and name searches and the transform setters. The tag search hands its test to
 * BFSVisit, while the name search recurses by itself, so its call depth grows with the tree. The
 * coordinate setters read the whole position, change one number and write it back.
 */
#include "game/core/panels/TransformExtensions.h"

engine::Transform* TransformExtensions::FindChild_ByTag(engine::Transform& root, std::string_view tag) {
    // A null from the test counts as no result, so the visit goes on to the next transform.
    return BFSVisit<engine::Transform*>(
        root, [](engine::Transform& t, std::string_view wanted) { return t.object().compareTag(wanted) ? &t : nullptr; },
        tag);
}

engine::Transform* TransformExtensions::GetChildByName(engine::Transform& t, std::string_view name, bool recursive,
                                                       bool includeInactive) {
    // Tested again at each level, so nothing below an inactive object is found; the inactive
    // object itself still can be, because its parent compares the name before descending.
    if (!includeInactive && !t.object().activeSelf()) return nullptr;
    for (int i = 0; i < t.childCount(); ++i) {
        engine::Transform* c = t.child(i);
        if (c->object().name() == name) return c;
        // A child's whole subtree is searched before its next sibling: with children A (holding an
        // X) and X, the X under A is returned.
        if (engine::Transform* deeper = GetChildByName(*c, name, recursive, includeInactive)) return deeper;
    }
    return nullptr;
}

void TransformExtensions::InitTransformLocal(engine::Transform& t) {
    t.setLocalPosition(engine::Vector3(0.0f));
    t.setLocalScale(engine::Vector3(1.0f));
    t.setLocalRotation(engine::quaternionIdentity());
}

void TransformExtensions::SetPositionX(engine::Transform& t, float x) {
    engine::Vector3 p = t.position();
    p.x = x;
    t.setPosition(p);
}

void TransformExtensions::SetPositionY(engine::Transform& t, float y) {
    engine::Vector3 p = t.position();
    p.y = y;
    t.setPosition(p);
}

void TransformExtensions::SetPositionZ(engine::Transform& t, float z) {
    engine::Vector3 p = t.position();
    p.z = z;
    t.setPosition(p);
}

void TransformExtensions::SetLocalPositionX(engine::Transform& t, float x) {
    engine::Vector3 p = t.localPosition();
    p.x = x;
    t.setLocalPosition(p);
}

void TransformExtensions::SetLocalPositionY(engine::Transform& t, float y) {
    engine::Vector3 p = t.localPosition();
    p.y = y;
    t.setLocalPosition(p);
}

void TransformExtensions::SetLocalPositionZ(engine::Transform& t, float z) {
    engine::Vector3 p = t.localPosition();
    p.z = z;
    t.setLocalPosition(p);
}
