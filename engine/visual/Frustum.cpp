#include "engine/visual/Frustum.h"

#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

Frustum::Frustum(const Matrix4& m) {
    // Rows of the matrix (glm is column-major: m[column][row]). With clip = M * p, the point is
    // inside when -w <= x, y, z <= w, which gives the planes row3 +- row0, row3 +- row1, row3 +- row2.
    auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vector4& p : planes_) {
        const float len = glm::length(Vector3(p));
        if (len > 0.0f) p /= len;
    }
    for (int i = 0; i < 8; ++i) {
        const Vector4 p = i < 6 ? planes_[static_cast<std::size_t>(i)] : Vector4(0.0f, 0.0f, 0.0f, 1.0f);
        lanes_.nx[i] = p.x;
        lanes_.ny[i] = p.y;
        lanes_.nz[i] = p.z;
        lanes_.d[i] = p.w;
        lanes_.ax[i] = std::abs(p.x);
        lanes_.ay[i] = std::abs(p.y);
        lanes_.az[i] = std::abs(p.z);
    }
}

bool Frustum::contains(const Vector3& point) const {
    for (const Vector4& p : planes_)
        if (glm::dot(Vector3(p), point) + p.w < 0.0f) return false;
    return true;
}

bool Frustum::intersects(const Bounds& b) const {
    // For each plane, the distance of the box's centre plus the box's reach along the plane's
    // normal, summed in the order glm::dot and the scalar form would, four planes at a time.
#if defined(__SSE2__)
    const __m128 cx = _mm_set1_ps(b.center.x), cy = _mm_set1_ps(b.center.y), cz = _mm_set1_ps(b.center.z);
    const __m128 ex = _mm_set1_ps(b.extents.x), ey = _mm_set1_ps(b.extents.y), ez = _mm_set1_ps(b.extents.z);
    const __m128 zero = _mm_setzero_ps();
    for (int i = 0; i < 8; i += 4) {
        __m128 dot = _mm_mul_ps(_mm_load_ps(lanes_.nx + i), cx);
        dot = _mm_add_ps(dot, _mm_mul_ps(_mm_load_ps(lanes_.ny + i), cy));
        dot = _mm_add_ps(dot, _mm_mul_ps(_mm_load_ps(lanes_.nz + i), cz));
        __m128 reach = _mm_mul_ps(_mm_load_ps(lanes_.ax + i), ex);
        reach = _mm_add_ps(reach, _mm_mul_ps(_mm_load_ps(lanes_.ay + i), ey));
        reach = _mm_add_ps(reach, _mm_mul_ps(_mm_load_ps(lanes_.az + i), ez));
        const __m128 distance = _mm_add_ps(_mm_add_ps(dot, _mm_load_ps(lanes_.d + i)), reach);
        if (_mm_movemask_ps(_mm_cmplt_ps(distance, zero)) != 0) return false;
    }
    return true;
#else
    for (int i = 0; i < 6; ++i) {
        const float reach = lanes_.ax[i] * b.extents.x + lanes_.ay[i] * b.extents.y + lanes_.az[i] * b.extents.z;
        const float dot = lanes_.nx[i] * b.center.x + lanes_.ny[i] * b.center.y + lanes_.nz[i] * b.center.z;
        if (dot + lanes_.d[i] + reach < 0.0f) return false;
    }
    return true;
#endif
}

}  // namespace engine
