// GlShaderSources: the sprite shaders' GLSL.
#include "engine/render/gl/gl_shader_sources.h"

#include "engine/render/shader.h"

namespace Engine {

namespace {

// Holds the GLSL text of the sprite shaders and hands it out in two steps. A caller takes the
// shared vertex body or looks up a fragment body by shader name, then passes it through Compose,
// since the bodies carry no #version line. The vertex outputs and the inputs in the fragment
// prelude must keep the same names and types, or the program will not link. Colours stay
// premultiplied, so effects that add light cap rgb at alpha.
constexpr std::string_view kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
// World to clip space: xy scale, zw offset.
uniform vec4 uViewTransform;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    gl_Position = vec4(aPosition * uViewTransform.xy + uViewTransform.zw, 0.0, 1.0);
}
)";

// Shared by every fragment shader: textures and tints are premultiplied by alpha.
#define VELORA_FRAGMENT_PRELUDE          \
    "in vec2 vUv;\n"                     \
    "in vec2 vLocal;\n"                  \
    "in vec4 vColor;\n"                  \
    "uniform sampler2D _MainTex;\n"      \
    "uniform vec2 _MainTex_TexelSize;\n" \
    "layout(location = 0) out vec4 fragColor;\n"

// Both factors are premultiplied, so their plain product is too: a texel of 0.5 in all four
// channels under the same tint gives 0.25 throughout.
constexpr std::string_view kDefault = VELORA_FRAGMENT_PRELUDE R"(
void main() {
    fragColor = texture(_MainTex, vUv) * vColor;
}
)";

// The added light is scaled by alpha so that transparent texels stay dark. With rgb 0.4, alpha
// 0.5, _Highlight 1 and _hl_value 0.3, the sum 0.55 is capped at 0.5.
constexpr std::string_view kBrightness = VELORA_FRAGMENT_PRELUDE R"(
uniform float _Highlight;
uniform float _hl_value;
void main() {
    vec4 c = texture(_MainTex, vUv) * vColor;
    c.rgb = min(c.rgb * _Highlight + vec3(_hl_value) * c.a, vec3(c.a));
    fragColor = c;
}
)";

// The band fades to nothing 0.09 away from its centre, and squaring sharpens it: at 0.045 away the
// strength is 0.25. With a y tiling of 1, a y offset of 2 puts the centre at r.y = 0.3.
constexpr std::string_view kGradientGlint = VELORA_FRAGMENT_PRELUDE R"(
uniform vec4 _Offset;
uniform float _Opacity;
uniform vec4 _Gradient_tiling;
uniform vec4 _Gradien_offset;
uniform float _Rotation;
uniform vec4 _Tiling;
void main() {
    vec4 c = texture(_MainTex, vUv) * vColor;
    // The sprite's own coordinates, tiled and offset, turned about the sprite's centre.
    vec2 p = vLocal * _Tiling.xy + _Offset.xy - vec2(0.5);
    float a = radians(_Rotation);
    vec2 r = vec2(cos(a) * p.x - sin(a) * p.y, sin(a) * p.x + cos(a) * p.y) + vec2(0.5);
    // The band lies where the gradient coordinate is 0.5; the offset moves it a tenth of the sprite per unit.
    float g = r.y * _Gradient_tiling.y + 0.1 * _Gradien_offset.y;
    float band = 1.0 - smoothstep(0.0, 0.09, abs(g - 0.5));
    band = band * band;
    c.rgb = min(c.rgb + vec3(band * _Opacity) * c.a, vec3(c.a));
    fragColor = c;
}
)";

// The sprite's texture gives only the shape through its alpha; the picture is sampled by vLocal,
// so it does not depend on the uv range the sprite uses.
constexpr std::string_view kRenderTexture = VELORA_FRAGMENT_PRELUDE R"(
uniform sampler2D RenTexture2D;
void main() {
    float shape = texture(_MainTex, vUv).a;
    fragColor = texture(RenTexture2D, vLocal) * shape * vColor;
}
)";

// A phase of 1 looks the same as 0, so wrapping it shows no jump. The power keeps the crests thin:
// halfway up the sine the result is about 0.001. All four crests together add at most 0.28 * 2.9 =
// 0.812 before the cap.
constexpr std::string_view kRiverFlow = VELORA_FRAGMENT_PRELUDE R"(
uniform float _Flow1;
uniform float _Flow2;
uniform float _Flow3;
uniform float _Flow4;
// Thin bright crests running along the sprite's x axis; `phase` (0…1) moves them one wave length.
float Crest(vec2 uv, float frequency, float slant, float phase) {
    float s = 0.5 + 0.5 * sin(6.2831853 * (uv.x * frequency + uv.y * slant - phase));
    return pow(s, 10.0);
}
void main() {
    vec4 c = texture(_MainTex, vUv) * vColor;
    float w = Crest(vLocal, 5.0, 1.7, _Flow1) + 0.8 * Crest(vLocal, 8.0, -1.1, _Flow2) +
              0.6 * Crest(vLocal, 12.0, 2.9, _Flow3) + 0.5 * Crest(vLocal, 3.0, -0.6, _Flow4);
    c.rgb = min(c.rgb + vec3(0.28 * w) * c.a, vec3(c.a));
    fragColor = c;
}
)";

// Works on straight colour, so alpha is divided out first (guarded against zero) and multiplied
// back at the end. The four blends run in order, each over the previous result, and a weight of 0
// skips one. Overlay by 0.6 turns 0.25 into 0.3 and 0.75 into 0.8.
constexpr std::string_view kTreeTint = VELORA_FRAGMENT_PRELUDE R"(
uniform vec4 _multiplyColor;
uniform vec4 _overlayColor;
uniform vec4 _screenColor;
uniform vec4 _overwriteColor;
uniform float _multiplyOpacity;
uniform float _overlayOpacity;
uniform float _screenOpacity;
uniform float _overwriteOpacity;
void main() {
    vec4 t = texture(_MainTex, vUv);
    vec3 m = t.a > 0.0 ? t.rgb / t.a : vec3(0.0);
    m = mix(m, m * _multiplyColor.rgb, clamp(_multiplyOpacity * _multiplyColor.a, 0.0, 1.0));
    vec3 low = 2.0 * m * _overlayColor.rgb;
    vec3 high = vec3(1.0) - 2.0 * (vec3(1.0) - m) * (vec3(1.0) - _overlayColor.rgb);
    m = mix(m, mix(low, high, step(vec3(0.5), m)), clamp(_overlayOpacity * _overlayColor.a, 0.0, 1.0));
    vec3 screened = vec3(1.0) - (vec3(1.0) - m) * (vec3(1.0) - _screenColor.rgb);
    m = mix(m, screened, clamp(_screenOpacity * _screenColor.a, 0.0, 1.0));
    m = mix(m, _overwriteColor.rgb, clamp(_overwriteOpacity * _overwriteColor.a, 0.0, 1.0));
    fragColor = vec4(clamp(m, 0.0, 1.0) * t.a, t.a) * vColor;
}
)";

// Takes the highest alpha at 12 points on a circle around the texel. With a white tint, a clear
// texel beside an opaque one gets the full outline, while an opaque texel gets none. The outline
// needs room inside the sprite's own geometry, as nothing is drawn beyond it.
constexpr std::string_view kOutline = VELORA_FRAGMENT_PRELUDE R"(
uniform float _OutlineThinkness;
uniform vec4 _OutlineColor;
uniform float _OutlineEnabled;
void main() {
    vec4 c = texture(_MainTex, vUv) * vColor;
    if (_OutlineEnabled > 0.5 && _OutlineThinkness > 0.0) {
        vec2 d = _MainTex_TexelSize * _OutlineThinkness;
        float a = 0.0;
        for (int i = 0; i < 12; ++i) {
            float angle = 6.2831853 * float(i) / 12.0;
            a = max(a, texture(_MainTex, vUv + vec2(cos(angle), sin(angle)) * d).a);
        }
        float edge = clamp(a - c.a, 0.0, 1.0);
        vec4 outline = vec4(_OutlineColor.rgb * _OutlineColor.a, _OutlineColor.a) * edge * vColor.a;
        c = c + outline * (1.0 - c.a);
    }
    fragColor = c;
}
)";

// Discarded fragments leave the stencil untouched, so a mask follows the texture's alpha. A cutoff
// of 0 still drops fully clear texels; the tint plays no part.
constexpr std::string_view kSpriteMask = VELORA_FRAGMENT_PRELUDE R"(
uniform float _Cutoff;
void main() {
    vec4 c = texture(_MainTex, vUv);
    if (c.a <= _Cutoff) discard;
    fragColor = c;
}
)";

#undef VELORA_FRAGMENT_PRELUDE

}  // namespace

std::string_view GlShaderSources::VertexBody() { return kVertex; }

// The views point at constants, so they stay valid for the whole run. A new shader needs its own
// branch here, or callers get an empty body.
std::string_view GlShaderSources::FragmentBody(std::string_view shaderName) {
    if (shaderName == Shader::kDefault) return kDefault;
    if (shaderName == Shader::kBrightness) return kBrightness;
    if (shaderName == Shader::kGradientGlint) return kGradientGlint;
    if (shaderName == Shader::kRenderTexture) return kRenderTexture;
    if (shaderName == Shader::kRiverFlow) return kRiverFlow;
    if (shaderName == Shader::kTreeTint) return kTreeTint;
    if (shaderName == Shader::kOutline) return kOutline;
    if (shaderName == Shader::kSpriteMask) return kSpriteMask;
    return {};
}

// The stage is ignored: vertex and fragment sources get the same header.
std::string GlShaderSources::Compose(std::string_view body, Stage /*stage*/, Dialect dialect) {
    // GLSL wants #version ahead of any other code, so it starts the string.
    std::string source = dialect == Dialect::Desktop330 ? "#version 330 core\n" : "#version 300 es\n";
    // GLES 3.0 guarantees high precision in fragment shaders too; atlas coordinates need it.
    if (dialect == Dialect::Es300) source += "precision highp float;\n";
    source += body;
    return source;
}

}  // namespace Engine
