// Graphics: the shader level query.
#include "engine/render/graphics.h"

#include <cstdlib>
#include <string>

#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"

namespace Engine {

// Takes the shader level from the first source that has one: the environment variable, the current
// backend, then 45.
int Graphics::ShaderLevel() {
    if (const char* forced = std::getenv("VELORA_SHADER_LEVEL"); forced != nullptr && *forced != '\0') {
        char* end = nullptr;
        const long level = std::strtol(forced, &end, 10);
        // Counts only if strtol used up the whole text: "30" is taken, "30x" falls through.
        if (end != forced && *end == '\0') return static_cast<int>(level);
    }
    if (const RenderSystem* system = RenderSystem::Current()) return system->Backend().ShaderLevel();
    return 45;
}

}  // namespace Engine
