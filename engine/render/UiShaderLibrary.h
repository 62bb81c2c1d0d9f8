#pragma once
// UiShaderLibrary: the shader programs UI materials name, compiled on first use and kept for the
// window's life. Every program draws the UI batcher's vertices and sees, besides the plain
// program's texture and colour:
//   vCanvas      the fragment in the root canvas's local space (canvas units, origin at the
//                canvas centre), the space the guide masks give their hole in;
//   vRect        the fragment in the graphic's own rectangle, 0..1 from its bottom-left corner;
//   uRectPixels  the rectangle's size on screen in pixels, uCanvasPixel one screen pixel in
//                canvas units (for edges one pixel soft), uTime seconds of unscaled time.
// and the material's properties as uniforms of the same names. Shaders:
//   "UI/RectGuidance"   darkens everywhere but a rectangle: "_Center" (x, y), half sizes
//                       "_SliderX", "_SliderY"
//   "UI/CircleGuidance" darkens everywhere but a circle: "_Center" (x, y), radius "_Slider"
//   "UI/Shine"          a bright band sweeping across the image: "_ShineColor", "_ShineWidth"
//                       (fraction of the width), "_ShineDuration" and "_ShineInterval" (seconds)
//   "UI/OpenLine"       a line along the image's edge while "_OpenLine" is 1: "_LineColor",
//                       "_LineWidth" (pixels)
// A property the material leaves out takes the default listed in the .cpp. Names of the plain
// shader ("", "UI/Default") and unknown names give no program: the image draws plainly (an unknown
// name is logged once).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class UiShaderLibrary {
public:
    // A uniform the shader reads and its value when the material does not set it.
    struct Property {
        const char* name;
        Vector4 fallback;  // floats use x
        bool isFloat;
    };
    struct Shader {
        ShaderProgram program;
        std::vector<Property> properties;
    };

    // The program for a shader name; null for the plain shader, unknown names and programs that
    // failed to build (logged once each).
    Shader* find(std::string_view shaderName);
    // Whether a shader name is one of the built-in UI material shaders (no GL needed).
    static bool isKnown(std::string_view shaderName);

private:
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders_;  // null: none for this name
};

}  // namespace engine
