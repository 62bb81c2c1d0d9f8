#pragma once
// Where the render gallery puts things on its 1280 x 720 picture (pixels, origin bottom-left) and
// in which colours. Shared with the test that samples the gallery's screenshot, so the two cannot
// drift apart.

#include "engine/core/Math.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderTypes.h"

namespace engine::gallery {

inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 720;

inline constexpr Color kSky{0.19f, 0.30f, 0.47f, 1.0f};
inline constexpr Color kPanel{0.12f, 0.12f, 0.14f, 1.0f};
inline constexpr RectF kPanelRect{860, 20, 400, 680};

// The generated "gallery_swatch" icon: a red square with a label in its middle.
inline constexpr RectF kImageRect{880, 520, 160, 160};
inline constexpr RgbaPixel kImageColor{0xE5, 0x3B, 0x3B, 255};
inline constexpr RectF kSlicedRect{1060, 520, 180, 160};

inline constexpr RectF kEnglishRect{880, 460, 360, 44};
inline constexpr Color kEnglishColor{1, 1, 1, 1};
inline constexpr RectF kChineseRect{880, 404, 360, 50};
inline constexpr Color kChineseColor{1.0f, 0.85f, 0.2f, 1};
inline constexpr RectF kRunsRect{880, 366, 360, 32};

// A scroll list: items scrolled so the first pokes out above the clip and the last below it; the
// frame around the clip shows where clipped pixels would have landed.
inline constexpr RectF kListFrame{880, 60, 200, 290};
inline constexpr Color kListFrameColor{0.30f, 0.30f, 0.36f, 1};
inline constexpr RectF kListClip{890, 100, 180, 230};
inline constexpr Color kItemColor{0.20f, 0.70f, 0.30f, 1};
inline constexpr float kItemHeight = 50;
inline constexpr float kItemStride = 56;
inline constexpr float kListScroll = 25;  // how far the first item reaches above the clip
inline constexpr int kItemCount = 6;

// A square filled half way round from the bottom, clockwise: the left half is lit.
inline constexpr RectF kRadialRect{1100, 150, 140, 140};
inline constexpr Color kRadialColor{1.0f, 0.5f, 0.1f, 1};
inline constexpr Color kRadialBack{0.22f, 0.22f, 0.22f, 1};

// White drawn at group alpha 0.5 over black: mid grey.
inline constexpr RectF kGroupRect{1100, 310, 140, 36};

inline constexpr RectF kBarRect{1100, 360, 140, 14};
inline constexpr float kBarFill = 0.7f;

}  // namespace engine::gallery
