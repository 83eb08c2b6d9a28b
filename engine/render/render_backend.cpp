// RenderBackend: the registry of live backends that texture destruction notices go to.
#include "engine/render/render_backend.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
std::vector<RenderBackend*>& Backends() {
    static std::vector<RenderBackend*> backends;
    return backends;
}
}  // namespace

RenderBackend::RenderBackend() { Backends().push_back(this); }

RenderBackend::~RenderBackend() { std::erase(Backends(), this); }

void RenderBackend::PrepareRegistry() { (void)Backends(); }

void RenderBackend::NotifyTextureDestroyed(std::uint64_t textureId) {
    for (RenderBackend* backend : Backends()) backend->ReleaseTexture(textureId);
}

}  // namespace Engine
