// GlRenderBackend: programs, textures, frame buffers and the draw calls of each pass.
#include "engine/render/gl/gl_render_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/log/log.h"
#include "engine/render/gl/gl_shader_sources.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace Engine {

namespace {

// Draws render passes with OpenGL into an off-screen screen target or a render texture, and copies
// the screen target to the window on request. Create checks the version, builds one program per
// catalogue shader and sets up the shared buffers. A frame is BeginFrame, one Draw per pass, then
// EndFrame, with PresentToWindow or ReadScreen using the result. Textures are uploaded on first
// use and again when their version changes, through Impl::Ensure. Colours in the targets are
// premultiplied, which the blending, clearing and reading back all depend on.
struct Program {
    GLuint id = 0;
    GLint viewTransform = -1;
    GLint mainTexture = -1;
    GLint texelSize = -1;
    // One location per catalogue parameter (-1 when the compiler dropped it), and the texture unit of
    // texture parameters.
    std::vector<GLint> locations;
    // Runs parallel to `locations`, with 0 for parameters that are not textures.
    std::vector<int> units;
};

// The GL objects behind one engine texture. A name of 0 means the object does not exist, and
// `version` is the Texture version last uploaded or made.
struct DeviceTexture {
    GLuint texture = 0;
    GLuint framebuffer = 0;   // render targets only
    GLuint depthStencil = 0;  // render targets only
    std::uint32_t version = 0;
    int width = 0;
    int height = 0;
};

// On success the caller owns `shader` and must delete it. On failure it is already deleted and set
// to 0, and `error` holds the compiler's log.
bool Compile(GLenum stage, const std::string& source, GLuint& shader, std::string& error) {
    shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // A driver may report a log length of 0, so at least one zero byte is kept for the conversion
    // below.
    std::string log(static_cast<std::size_t>(std::max(1, length)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = log.c_str();
    glDeleteShader(shader);
    shader = 0;
    return false;
}

void FreeDeviceTexture(DeviceTexture& t) {
    if (t.framebuffer != 0) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.depthStencil != 0) glDeleteRenderbuffers(1, &t.depthStencil);
    if (t.texture != 0) glDeleteTextures(1, &t.texture);
    // Clearing the names lets the same entry be freed again or refilled without touching deleted
    // objects.
    t = {};
}

// Makes (or remakes at a new size) a colour texture with a depth-stencil buffer behind a frame buffer.
bool MakeTarget(DeviceTexture& t, int width, int height) {
    FreeDeviceTexture(t);
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, and the default minifying filter expects mipmaps, so without this the
    // texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depthStencil);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A new target starts transparent.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return complete;
}

// Reads the bound read frame buffer into a top-row-first, straight-alpha image.
void ReadBound(int width, int height, Image& out) {
    out = Image(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.Pixels().data());
    // OpenGL returns the bottom row first.
    out.FlipVertically();
    auto px = out.Pixels();
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        // Alpha 0 has no colour to recover and would divide by zero; at 255 the colour is already
        // right.
        if (a == 0 || a == 255) continue;
        // Undoes the premultiplication, with a / 2 added for rounding: a stored 64 at alpha 128
        // gives (16320 + 64) / 128 = 128. The limit of 255 catches colour bytes larger than their
        // alpha.
        for (std::size_t c = 0; c < 3; ++c)
            px[i + c] = static_cast<std::uint8_t>(std::min(255u, (px[i + c] * 255u + a / 2) / a));
    }
}

}  // namespace

// Owns every GL object of the backend, along with the sizes and capacities needed to decide when
// one must be remade.
struct GlRenderBackend::Impl {
    bool es = false;
    std::string description;
    GLint maxTextureSize = 4096;
    std::vector<Program> programs;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    std::size_t vboBytes = 0;
    // Number of quads the index buffer already covers; it only grows.
    std::size_t iboQuads = 0;
    // Keyed by Texture::Id. Entries stay until ReleaseTexture or destruction, and map growth does
    // not move them, so pointers from Ensure survive later insertions.
    std::unordered_map<std::uint64_t, DeviceTexture> textures;
    // Passes without a target draw here, not straight into the window's frame buffer.
    DeviceTexture screen;
    DeviceTexture transparent;
    int screenWidth = 0;
    int screenHeight = 0;
    bool screenSizeKnown = false;

    // The delete calls act on the current context, so the backend must be destroyed while its own
    // context is current.
    ~Impl() {
        for (auto& [id, t] : textures) FreeDeviceTexture(t);
        FreeDeviceTexture(screen);
        FreeDeviceTexture(transparent);
        for (Program& p : programs) {
            if (p.id != 0) glDeleteProgram(p.id);
        }
        if (vbo != 0) glDeleteBuffers(1, &vbo);
        if (ibo != 0) glDeleteBuffers(1, &ibo);
        if (vao != 0) glDeleteVertexArrays(1, &vao);
    }

    // Appends programs in the order of Shader::All(), and BindMaterial looks them up by
    // ShaderInfo::index, so the two orders must agree. A failure stops at once; programs already
    // appended are freed with the Impl.
    bool BuildPrograms(std::string& error) {
        const auto dialect = es ? GlShaderSources::Dialect::Es300 : GlShaderSources::Dialect::Desktop330;
        const std::string vertex =
            GlShaderSources::Compose(GlShaderSources::VertexBody(), GlShaderSources::Stage::Vertex, dialect);
        for (const ShaderInfo& info : Shader::All()) {
            GLuint vs = 0;
            GLuint fs = 0;
            std::string why;
            if (!Compile(GL_VERTEX_SHADER, vertex, vs, why)) {
                error = "the sprite vertex shader does not compile: " + why;
                return false;
            }
            const std::string fragment = GlShaderSources::Compose(GlShaderSources::FragmentBody(info.name),
                                                                  GlShaderSources::Stage::Fragment, dialect);
            if (!Compile(GL_FRAGMENT_SHADER, fragment, fs, why)) {
                glDeleteShader(vs);
                error = "shader " + info.name + " does not compile: " + why;
                return false;
            }
            Program program;
            program.id = glCreateProgram();
            glAttachShader(program.id, vs);
            glAttachShader(program.id, fs);
            glLinkProgram(program.id);
            // Shaders still attached are only marked for deletion, so they last as long as the
            // program and need no further tracking.
            glDeleteShader(vs);
            glDeleteShader(fs);
            GLint linked = 0;
            glGetProgramiv(program.id, GL_LINK_STATUS, &linked);
            if (linked != GL_TRUE) {
                char log[1024] = {};
                glGetProgramInfoLog(program.id, sizeof log, nullptr, log);
                error = "shader " + info.name + " does not link: " + log;
                glDeleteProgram(program.id);
                return false;
            }
            program.viewTransform = glGetUniformLocation(program.id, "uViewTransform");
            program.mainTexture = glGetUniformLocation(program.id, "_MainTex");
            program.texelSize = glGetUniformLocation(program.id, "_MainTex_TexelSize");
            // Unit 0 is kept for the main texture. Parameters of type texture, float, texture get
            // units 1, 0 and 2.
            int unit = 1;
            for (const ShaderParameter& p : info.parameters) {
                program.locations.push_back(glGetUniformLocation(program.id, p.name.c_str()));
                program.units.push_back(p.type == ShaderParameterType::Texture ? unit++ : 0);
            }
            programs.push_back(std::move(program));
        }
        return true;
    }

    // The device texture of `texture`, uploaded or remade when it is new or changed.
    DeviceTexture* Ensure(const Texture& texture) {
        // An unknown id creates an empty entry here, whose texture name of 0 fails the test below
        // and leads to the upload.
        DeviceTexture& t = textures[texture.Id()];
        if (t.texture != 0 && t.version == texture.Version()) return &t;
        if (texture.IsRenderTarget()) {
            if (!MakeTarget(t, texture.Width(), texture.Height())) {
                Log::Error("Render texture '" + texture.Name() + "' cannot be made on this device");
            }
        } else {
            FreeDeviceTexture(t);
            const Image& pixels = texture.Pixels();
            t.width = std::max(1, pixels.Width());
            t.height = std::max(1, pixels.Height());
            glGenTextures(1, &t.texture);
            glBindTexture(GL_TEXTURE_2D, t.texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // An empty picture is replaced by a 1 × 1 image, matching the minimum size recorded
            // above, so that later divisions by width and height hold.
            const Image fallback = pixels.Empty() ? Image(1, 1) : Image();
            const Image& upload = pixels.Empty() ? fallback : pixels;
            // Rows are uploaded as they are stored, so v = 0 samples the image's first row.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, upload.Width(), upload.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         upload.Pixels().data());
            const GLint filter = texture.GetFilter() == Texture::Filter::Point ? GL_NEAREST : GL_LINEAR;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        // Recorded even when a render target could not be made, so the error is logged once per
        // version and not on every use.
        t.version = texture.Version();
        return &t;
    }

    void UploadGeometry(const RenderPass& pass) {
        const std::size_t bytes = pass.vertices.size() * sizeof(SpriteVertex);
        // The index buffer binding belongs to the vertex array, so this one must be bound before
        // the index buffer is refilled below.
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        if (bytes > vboBytes) {
            // At least doubling keeps reallocations rare as frames grow: 2000 bytes followed by a
            // need for 2500 gives 4000.
            vboBytes = std::max(bytes, vboBytes * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes), nullptr, GL_STREAM_DRAW);
        }
        // Orphaning keeps the driver from waiting for the previous pass's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), pass.vertices.data());
        const std::size_t quads = pass.items.size();
        // Every quad uses the same index pattern, so the contents depend only on the quad count
        // and are rewritten only when it outgrows the buffer. The first allocation covers at least
        // 1024 quads.
        if (quads > iboQuads) {
            iboQuads = std::max(quads, std::max<std::size_t>(1024, iboQuads * 2));
            std::vector<std::uint32_t> indices(iboQuads * 6);
            for (std::size_t q = 0; q < iboQuads; ++q) {
                const auto v = static_cast<std::uint32_t>(q * 4);
                // Two triangles sharing the diagonal from corner 0 to corner 2; quad 1 gives 4, 5,
                // 6, 6, 7, 4.
                const std::uint32_t quad[6] = {v, v + 1, v + 2, v + 2, v + 3, v};
                std::memcpy(&indices[q * 6], quad, sizeof quad);
            }
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                         indices.data(), GL_STATIC_DRAW);
        }
    }

    // Sets all the stencil and colour mask state a batch needs, so batches can follow each other
    // in any mode. The stencil value counts the masks covering a pixel.
    static void SetStencil(StencilMode mode) {
        switch (mode) {
            case StencilMode::None:
                glDisable(GL_STENCIL_TEST);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                break;
            case StencilMode::VisibleInside:
                glEnable(GL_STENCIL_TEST);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                // The test reads reference <= stored value, so it passes where at least one mask
                // covers the pixel.
                glStencilFunc(GL_LEQUAL, 1, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                break;
            case StencilMode::VisibleOutside:
                glEnable(GL_STENCIL_TEST);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                // Passes only where the count is 0.
                glStencilFunc(GL_EQUAL, 0, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                break;
            case StencilMode::MaskAdd:
            case StencilMode::MaskRemove:
                glEnable(GL_STENCIL_TEST);
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                glStencilFunc(GL_ALWAYS, 0, 0xFF);
                // Counting lets masks overlap: where two were added, removing one leaves 1 and the
                // area stays masked. Both operations saturate, at 255 and at 0, instead of
                // wrapping.
                glStencilOp(GL_KEEP, GL_KEEP, mode == StencilMode::MaskAdd ? GL_INCR : GL_DECR);
                break;
        }
    }

    // Selects the material's program and sets its uniforms and textures for the next draw call.
    // The program has to be current first, because glUniform calls write to the current program.
    void BindMaterial(const Material& material, const Texture* mainTexture, const GLfloat view[4]) {
        const ShaderInfo& info = material.GetShader();
        const Program& program = programs[info.index];
        glUseProgram(program.id);
        glUniform4fv(program.viewTransform, 1, view);
        glActiveTexture(GL_TEXTURE0);
        // Ensure may bind the texture it uploads to the active unit, so unit 0 is selected before
        // it and the wanted texture is bound after it.
        const DeviceTexture* main = mainTexture != nullptr ? Ensure(*mainTexture) : &transparent;
        glBindTexture(GL_TEXTURE_2D, main->texture);
        glUniform1i(program.mainTexture, 0);
        if (program.texelSize >= 0) {
            // Texel size is the raster scale over the device size: a scale of 2 on a texture 512
            // wide gives 1/256.
            const float scale = mainTexture != nullptr ? mainTexture->RasterScale() : 1.0f;
            glUniform2f(program.texelSize, scale / static_cast<float>(main->width),
                        scale / static_cast<float>(main->height));
        }
        for (std::size_t i = 0; i < info.parameters.size(); ++i) {
            const GLint location = program.locations[i];
            const ShaderParameter& p = info.parameters[i];
            if (p.type == ShaderParameterType::Texture) {
                const std::shared_ptr<Texture> texture = material.GetTexture(p.id);
                glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + program.units[i]));
                // A texture the material leaves unset samples the transparent pixel, not whatever
                // an earlier draw left on this unit.
                glBindTexture(GL_TEXTURE_2D, texture ? Ensure(*texture)->texture : transparent.texture);
                if (location >= 0) glUniform1i(location, program.units[i]);
                continue;
            }
            if (location < 0) continue;
            const Vector4 v = material.ValueOf(p);
            if (p.type == ShaderParameterType::Float) {
                glUniform1f(location, v.x);
            } else {
                glUniform4f(location, v.x, v.y, v.z, v.w);
            }
        }
        // Leaves unit 0 active, so texture binds made outside this method do not disturb a
        // parameter's unit.
        glActiveTexture(GL_TEXTURE0);
    }
};

// Needs a current OpenGL context. On failure it returns null with the reason in `error`, and the
// Impl frees whatever had been made up to that point.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->es = !epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    // Versions are ten times the major number plus the minor, so 33 means 3.3.
    if ((impl->es && version < 30) || (!impl->es && version < 33)) {
        error = "OpenGL " + std::string(impl->es ? "ES " : "") + std::to_string(version / 10) + "." +
                std::to_string(version % 10) + " is too old (3.3 or ES 3.0 is needed)";
        return nullptr;
    }
    const auto* glVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    impl->description = std::string(glVersion != nullptr ? glVersion : "?") + " / " +
                        std::string(glRenderer != nullptr ? glRenderer : "?");
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &impl->maxTextureSize);
    if (!impl->BuildPrograms(error)) return nullptr;

    glGenVertexArrays(1, &impl->vao);
    glGenBuffers(1, &impl->vbo);
    glGenBuffers(1, &impl->ibo);
    // Bound before the buffers and attributes so that it records them; UploadGeometry then only
    // has to bind this object again.
    glBindVertexArray(impl->vao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl->ibo);
    constexpr auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SpriteVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SpriteVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, localU)));
    glEnableVertexAttribArray(3);
    // Normalized, so the shader receives each colour byte 0…255 as 0…1.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));

    // A transparent pixel stands in for textures a material leaves unset.
    impl->transparent.width = 1;
    impl->transparent.height = 1;
    glGenTextures(1, &impl->transparent.texture);
    glBindTexture(GL_TEXTURE_2D, impl->transparent.texture);
    const std::uint8_t clear[4] = {0, 0, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "OpenGL reported error " + std::to_string(e) + " while setting up";
        return nullptr;
    }
    return std::make_unique<GlRenderBackend>(std::move(impl));
}

GlRenderBackend::GlRenderBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

GlRenderBackend::~GlRenderBackend() = default;

// Returns false and leaves both arguments untouched until SetScreenSize has been called.
bool GlRenderBackend::ScreenSize(int& width, int& height) const {
    if (!_impl->screenSizeKnown) return false;
    width = _impl->screenWidth;
    height = _impl->screenHeight;
    return true;
}

// Capped at 8192 even where the device allows more.
int GlRenderBackend::MaxTextureSize() const { return std::min<int>(_impl->maxTextureSize, 8192); }

// Only records the size for ScreenSize to report; the screen target follows the size given to
// BeginFrame.
void GlRenderBackend::SetScreenSize(int width, int height) {
    _impl->screenWidth = std::max(1, width);
    _impl->screenHeight = std::max(1, height);
    _impl->screenSizeKnown = true;
}

const std::string& GlRenderBackend::DeviceDescription() const { return _impl->description; }

bool GlRenderBackend::IsEs() const { return _impl->es; }

void GlRenderBackend::BeginFrame(int screenWidth, int screenHeight) {
    const int w = std::max(1, screenWidth);
    const int h = std::max(1, screenHeight);
    // Remade only when the size changes. Otherwise the previous frame's picture remains, and a
    // pass that does not clear colour draws over it.
    if (_impl->screen.texture == 0 || _impl->screen.width != w || _impl->screen.height != h) {
        if (!MakeTarget(_impl->screen, w, h)) Log::Error("The screen's frame buffer cannot be made");
    }
    glDisable(GL_DEPTH_TEST);
    // Flipped sprites have reversed winding and would vanish with face culling on.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Blending for premultiplied colour: half-transparent red (0.5, 0, 0, 0.5) over white gives
    // (1, 0.5, 0.5).
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderBackend::Draw(const RenderPass& pass) {
    Impl& d = *_impl;
    const DeviceTexture* target = pass.target != nullptr ? d.Ensure(*pass.target) : &d.screen;
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    const auto vx = static_cast<GLint>(std::lround(pass.viewport.x));
    const auto vy = static_cast<GLint>(std::lround(pass.viewport.y));
    const auto vw = static_cast<GLsizei>(std::lround(pass.viewport.width));
    const auto vh = static_cast<GLsizei>(std::lround(pass.viewport.height));
    // A viewport that rounds to nothing is skipped before any clearing or drawing.
    if (vw <= 0 || vh <= 0) return;
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    // Clearing ignores the viewport but obeys the scissor, so this keeps the clear inside the
    // camera's part of the target.
    glScissor(vx, vy, vw, vh);
    glStencilMask(0xFF);
    // Clearing also obeys the write masks, so they are opened first.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearStencil(0);
    // The stencil is cleared for every pass whatever the clear mode, so one camera's masks never
    // reach the next.
    GLbitfield clear = GL_STENCIL_BUFFER_BIT;
    if (pass.clear == ClearMode::SolidColor) {
        const Color c = pass.clearColor;
        const float a = std::clamp(c.a, 0.0f, 1.0f);
        // Premultiplied like everything else in the target.
        glClearColor(c.r * a, c.g * a, c.b * a, a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    glClear(clear);
    if (!pass.batches.empty()) {
        d.UploadGeometry(pass);
        const Rect& w = pass.worldView;
        const GLfloat sx = w.width > 0 ? 2.0f / w.width : 0.0f;
        const GLfloat sy = w.height > 0 ? 2.0f / w.height : 0.0f;
        // Two scales, then two offsets, taking the world view to -1…1. With x = -8 and width 16
        // the scale is 0.125 and the offset 0, so world x = 8 lands on 1.
        const GLfloat view[4] = {sx, sy, -1.0f - w.x * sx, -1.0f - w.y * sy};
        for (const DrawBatch& batch : pass.batches) {
            Impl::SetStencil(batch.stencil);
            d.BindMaterial(batch.material != nullptr ? *batch.material : Material::Default(), batch.texture, view);
            // The last argument is a byte offset into the index buffer: an item at 10 starts at 10
            // * 6 * 4 = 240. This works because vertices are stored four per item in the same
            // order as the items.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.itemCount * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstItem) * 6 *
                                                         sizeof(std::uint32_t)));
        }
        // A mask batch turns colour writes off, so they are restored before anything else draws.
        Impl::SetStencil(StencilMode::None);
    }
    // The scissor would also clip the copy in PresentToWindow.
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderBackend::EndFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Errors stay recorded until read, so this reports one raised by any earlier call, not just
    // the last.
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        Log::Warning("OpenGL reported error " + std::to_string(e) + " while drawing the frame");
    }
}

void GlRenderBackend::Finish() { glFinish(); }

void GlRenderBackend::PresentToWindow(int windowWidth, int windowHeight) {
    if (_impl->screen.framebuffer == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _impl->screen.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretches the picture to the window without keeping its proportions; the linear filter
    // smooths it when the sizes differ.
    glBlitFramebuffer(0, 0, _impl->screen.width, _impl->screen.height, 0, 0, windowWidth, windowHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderBackend::ReadScreen(Image& out) {
    if (_impl->screen.framebuffer == 0) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, _impl->screen.framebuffer);
    ReadBound(_impl->screen.width, _impl->screen.height, out);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Ordinary textures are answered from their own pixels without touching the device. Render targets
// are read back, which makes the program wait for pending drawing.
bool GlRenderBackend::ReadTexture(const Texture& texture, Image& out) {
    if (!texture.IsRenderTarget()) {
        out = texture.Pixels();
        return true;
    }
    // A target not made yet is created here and reads as transparent.
    const DeviceTexture* t = _impl->Ensure(texture);
    if (t->framebuffer == 0) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
    ReadBound(t->width, t->height, out);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Unknown ids are ignored. If the texture is used again later, Ensure makes it anew, but a render
// target's drawn content is lost.
void GlRenderBackend::ReleaseTexture(std::uint64_t textureId) {
    auto it = _impl->textures.find(textureId);
    if (it == _impl->textures.end()) return;
    FreeDeviceTexture(it->second);
    _impl->textures.erase(it);
}

}  // namespace Engine
