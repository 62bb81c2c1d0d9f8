/*
 * Maps UI material shader names to compiled programs, building each from a shared vertex shader, a
 * shared fragment head and a body of its own. A fixed table holds the bodies with their property
 * defaults. A lookup tries the plain names first, then the cache, then the table, and caches its
 * answer even when that is null, so a failed or unknown name is neither tried nor logged again. A
 * null result tells the caller to draw the image plainly.
 */
#include "engine/render/UiShaderLibrary.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// Positions arrive in framebuffer pixels: 0 maps to -1 and uScreen to 1 in clip space. The two
// matrices take the same pixel position back to canvas and rectangle space, so they must be
// inverses of the transforms that produced it. The attribute locations have to agree with the
// batcher's vertex layout.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform mat4 uScreenToCanvas;
uniform mat4 uScreenToRect;
out vec2 vUv;
out vec4 vColor;
out vec2 vCanvas;
out vec2 vRect;
void main() {
    vUv = aUv;
    vColor = aColor;
    vCanvas = (uScreenToCanvas * vec4(aPosition, 0.0, 1.0)).xy;
    vRect = (uScreenToRect * vec4(aPosition, 0.0, 1.0)).xy;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Goes in front of every body, which is why the bodies carry no #version line: GLSL wants it ahead
// of everything else. A uniform declared here must not be declared again in a body.
constexpr const char* kFragmentHead = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vCanvas;
in vec2 vRect;
uniform sampler2D uTexture;
uniform vec2 uRectPixels;
uniform float uCanvasPixel;
uniform float uTime;
out vec4 fragColor;
)";

// Outside the hole the mask keeps its own colour; inside it is clear, with a one-pixel soft edge.
constexpr const char* kRectGuidance = R"(
uniform vec4 _Center;
uniform float _SliderX;
uniform float _SliderY;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    vec2 d = abs(vCanvas - _Center.xy) - vec2(_SliderX, _SliderY);
    float outside = max(d.x, d.y);
    c.a *= smoothstep(-uCanvasPixel, uCanvasPixel, outside);
    fragColor = c;
}
)";

// The distance to the rim is negative inside the circle. With radius 100 and uCanvasPixel 1, a
// fragment 99 units from the centre is clear, one at 100 keeps half its alpha and one at 101 keeps
// all of it.
constexpr const char* kCircleGuidance = R"(
uniform vec4 _Center;
uniform float _Slider;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    float outside = length(vCanvas - _Center.xy) - _Slider;
    c.a *= smoothstep(-uCanvasPixel, uCanvasPixel, outside);
    fragColor = c;
}
)";

// A slanted band crosses the image from left to right in _ShineDuration seconds, once every
// _ShineInterval seconds; it brightens only where the image itself is drawn.
constexpr const char* kShine = R"(
uniform vec4 _ShineColor;
uniform float _ShineWidth;
uniform float _ShineDuration;
uniform float _ShineInterval;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    float interval = max(_ShineInterval, 0.01);
    float t = mod(uTime, interval) / max(_ShineDuration, 0.01);
    float halfWidth = max(_ShineWidth, 0.001) * 0.5;
    float x = vRect.x + (vRect.y - 0.5) * 0.5;
    float centre = mix(-0.25 - halfWidth, 1.25 + halfWidth, t);
    float band = t <= 1.0 ? 1.0 - smoothstep(0.0, halfWidth, abs(x - centre)) : 0.0;
    c.rgb = mix(c.rgb, _ShineColor.rgb, band * _ShineColor.a);
    fragColor = c;
}
)";

// The line runs inside the rectangle's edge, over transparent corners too, so a rounded button
// still shows a clear frame.
constexpr const char* kOpenLine = R"(
uniform float _OpenLine;
uniform vec4 _LineColor;
uniform float _LineWidth;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    vec2 px = vRect * uRectPixels;
    float edge = min(min(px.x, px.y), min(uRectPixels.x - px.x, uRectPixels.y - px.y));
    float line = _OpenLine > 0.5 ? 1.0 - smoothstep(_LineWidth - 1.0, _LineWidth, edge) : 0.0;
    float a = line * _LineColor.a * vColor.a;
    c.rgb = mix(c.rgb, _LineColor.rgb, a);
    c.a = max(c.a, a);
    fragColor = c;
}
)";

// The name and body point at string literals, which live as long as the program does.
struct Builtin {
    const char* name;
    const char* fragmentBody;
    std::vector<UiShaderLibrary::Property> properties;
};

// Built on the first call and shared afterwards. Each property name must match a uniform in its
// body exactly, and its float flag must match the type declared there. With the Shine defaults the
// band moves for 0.6 seconds out of every 2.
const std::vector<Builtin>& builtins() {
    static const std::vector<Builtin> list = {
        {"UI/RectGuidance", kRectGuidance,
         {{"_Center", Vector4(0.0f), false}, {"_SliderX", Vector4(0.0f), true}, {"_SliderY", Vector4(0.0f), true}}},
        {"UI/CircleGuidance", kCircleGuidance, {{"_Center", Vector4(0.0f), false}, {"_Slider", Vector4(0.0f), true}}},
        {"UI/Shine", kShine,
         {{"_ShineColor", Vector4(1.0f, 1.0f, 1.0f, 0.8f), false},
          {"_ShineWidth", Vector4(0.25f), true},
          {"_ShineDuration", Vector4(0.6f), true},
          {"_ShineInterval", Vector4(2.0f), true}}},
        {"UI/OpenLine", kOpenLine,
         {{"_OpenLine", Vector4(0.0f), true},
          {"_LineColor", Vector4(1.0f, 0.88f, 0.3f, 1.0f), false},
          {"_LineWidth", Vector4(3.0f), true}}},
    };
    return list;
}

bool isPlain(std::string_view name) { return name.empty() || name == "UI/Default"; }

}  // namespace

// Answers from the table alone, so a known name may still yield no program if its build fails.
bool UiShaderLibrary::isKnown(std::string_view shaderName) {
    if (isPlain(shaderName)) return true;
    for (const Builtin& b : builtins())
        if (shaderName == b.name) return true;
    return false;
}

// The pointer stays good while the library lives: shaders sit on the heap behind the map and no
// entry is removed. Compiling happens here on the first request for a built-in name, so that call
// needs a current GL context.
UiShaderLibrary::Shader* UiShaderLibrary::find(std::string_view shaderName) {
    if (isPlain(shaderName)) return nullptr;
    // A stored null is a hit too, and returns at once without another build or log line.
    if (auto it = shaders_.find(shaderName); it != shaders_.end()) return it->second.get();
    std::unique_ptr<Shader> shader;
    for (const Builtin& b : builtins()) {
        if (shaderName != b.name) continue;
        shader = std::make_unique<Shader>();
        shader->program = ShaderProgram(b.name, kVertexShader, std::string(kFragmentHead) + b.fragmentBody);
        shader->properties = b.properties;
        if (!shader->program.valid()) {
            // A failed build is reported here and dropped; the warning further down is kept for
            // names outside the table, so one failure never logs twice.
            log::error(log::concat("UI shader \"", shaderName, "\" did not build; images with it draw plainly"));
            shader.reset();
        }
        break;
    }
    if (!shader && !isKnown(shaderName))
        log::warning(log::concat("no UI shader named \"", shaderName, "\"; images with it draw plainly"));
    // Taken before the move below, which leaves `shader` empty.
    Shader* result = shader.get();
    shaders_.emplace(std::string(shaderName), std::move(shader));
    return result;
}

}  // namespace engine
