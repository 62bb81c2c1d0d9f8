#include "engine/visual/Bounds.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

Bounds Bounds::fromMinMax(const Vector3& min, const Vector3& max) {
    Bounds b;
    b.center = (min + max) * 0.5f;
    b.extents = glm::abs(max - min) * 0.5f;
    return b;
}

bool Bounds::contains(const Vector3& point) const {
    const Vector3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

void Bounds::encapsulate(const Vector3& point) {
    *this = fromMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::encapsulate(const Bounds& other) {
    *this = fromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

Bounds Bounds::transformed(const Matrix4& matrix) const {
    // Centre moves with the matrix; each world half extent is the sum of the absolute projections
    // of the box's three local half axes on that world axis.
#if defined(__SSE2__)
    // The rows four lanes at a time, each summed in the order of the scalar form below (glm's for
    // the centre), so the same values to the bit: every listed renderer asks this every frame.
    const __m128 m0 = _mm_loadu_ps(&matrix[0][0]), m1 = _mm_loadu_ps(&matrix[1][0]), m2 = _mm_loadu_ps(&matrix[2][0]),
                 m3 = _mm_loadu_ps(&matrix[3][0]);
    const __m128 c = _mm_add_ps(_mm_add_ps(_mm_mul_ps(m0, _mm_set1_ps(center.x)), _mm_mul_ps(m1, _mm_set1_ps(center.y))),
                                _mm_add_ps(_mm_mul_ps(m2, _mm_set1_ps(center.z)), _mm_mul_ps(m3, _mm_set1_ps(1.0f))));
    const __m128 signless = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    __m128 e = _mm_mul_ps(_mm_and_ps(m0, signless), _mm_set1_ps(extents.x));
    e = _mm_add_ps(e, _mm_mul_ps(_mm_and_ps(m1, signless), _mm_set1_ps(extents.y)));
    e = _mm_add_ps(e, _mm_mul_ps(_mm_and_ps(m2, signless), _mm_set1_ps(extents.z)));
    alignas(16) float cs[4], es[4];
    _mm_store_ps(cs, c);
    _mm_store_ps(es, e);
    Bounds out;
    out.center = Vector3(cs[0], cs[1], cs[2]);
    out.extents = Vector3(es[0], es[1], es[2]);
    return out;
#else
    Bounds out;
    out.center = Vector3(matrix * Vector4(center, 1.0f));
    const glm::mat3 m(matrix);
    for (int row = 0; row < 3; ++row)
        out.extents[row] = std::abs(m[0][row]) * extents.x + std::abs(m[1][row]) * extents.y +
                           std::abs(m[2][row]) * extents.z;
    return out;
#endif
}

}  // namespace engine
