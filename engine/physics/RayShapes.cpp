#include "engine/physics/RayShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::rayshapes {
namespace {

constexpr float kParallel = 1e-12f;

float distanceToSegmentSquared(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const Vector3 d = p - (a + ab * t);
    return glm::dot(d, d);
}

// Entry distance into a sphere, origin known to be outside; no max-distance check.
bool sphereEntry(const Vector3& origin, const Vector3& dir, const Vector3& center, float radius, float& t) {
    const Vector3 oc = origin - center;
    const float b = glm::dot(oc, dir);
    const float c = glm::dot(oc, oc) - radius * radius;
    if (b > 0.0f) return false;  // outside and heading away
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

}  // namespace

bool sphere(const Vector3& origin, const Vector3& dir, const Vector3& center, float radius, float maxDistance,
            float& distance, Vector3& normal) {
    if (!(radius > 0.0f)) return false;
    const Vector3 oc = origin - center;
    if (glm::dot(oc, oc) < radius * radius) return false;  // starts inside
    float t = 0.0f;
    if (!sphereEntry(origin, dir, center, radius, t) || t > maxDistance) return false;
    distance = t;
    normal = glm::normalize(origin + dir * t - center);
    return true;
}

bool box(const Vector3& origin, const Vector3& dir, const Matrix4& toLocal, const Vector3& boxCenter,
         const Vector3& halfSize, float maxDistance, float& distance, Vector3& normal) {
    // Affine maps keep the ray's parameter, so distances found in local space are world distances.
    const Vector3 o(toLocal * Vector4(origin, 1.0f));
    const Vector3 d(toLocal * Vector4(dir, 0.0f));
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int axis = -1;
    float side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float lo = boxCenter[i] - halfSize[i];
        const float hi = boxCenter[i] + halfSize[i];
        if (std::abs(d[i]) < kParallel) {
            if (o[i] < lo || o[i] > hi) return false;
            continue;
        }
        float t1 = (lo - o[i]) / d[i];
        float t2 = (hi - o[i]) / d[i];
        float n = -1.0f;  // entering through the low face
        if (t1 > t2) {
            std::swap(t1, t2);
            n = 1.0f;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
            side = n;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // Behind the origin, or the origin is inside (entered before it).
    if (axis < 0 || tEnter < 0.0f || tEnter > maxDistance) return false;
    Vector3 n(0.0f);
    n[axis] = side;
    // Normals go from local to world by the transpose of the world-to-local map.
    normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * n);
    distance = tEnter;
    return true;
}

bool capsule(const Vector3& origin, const Vector3& dir, const Vector3& a, const Vector3& b, float radius,
             float maxDistance, float& distance, Vector3& normal) {
    if (!(radius > 0.0f)) return false;
    if (distanceToSegmentSquared(origin, a, b) < radius * radius) return false;  // starts inside
    // The capsule is the union of its side (a cylinder between the end discs) and two end
    // spheres; from outside, the first entry into the union is the nearest entry into any part.
    bool found = false;
    float best = 0.0f;
    Vector3 bestNormal(0.0f);
    const Vector3 ba = b - a;
    const float baba = glm::dot(ba, ba);
    if (baba > 0.0f) {
        const Vector3 oa = origin - a;
        const float bard = glm::dot(ba, dir);
        const float baoa = glm::dot(ba, oa);
        const float qa = baba - bard * bard;  // 0 when the ray runs along the axis: only the ends count
        if (qa > kParallel * baba) {
            const float qb = baba * glm::dot(oa, dir) - baoa * bard;
            const float qc = baba * glm::dot(oa, oa) - baoa * baoa - radius * radius * baba;
            const float h = qb * qb - qa * qc;
            if (h >= 0.0f) {
                const float t = (-qb - std::sqrt(h)) / qa;
                const float y = baoa + t * bard;  // position along the axis, times |ba|
                if (t >= 0.0f && y > 0.0f && y < baba) {
                    found = true;
                    best = t;
                    const Vector3 p = origin + dir * t;
                    bestNormal = glm::normalize(p - (a + ba * (y / baba)));
                }
            }
        }
    }
    for (const Vector3& end : {a, b}) {
        float t = 0.0f;
        if (sphereEntry(origin, dir, end, radius, t) && (!found || t < best)) {
            found = true;
            best = t;
            bestNormal = glm::normalize(origin + dir * t - end);
        }
    }
    if (!found || best > maxDistance) return false;
    distance = best;
    normal = bestNormal;
    return true;
}

}  // namespace engine::rayshapes
