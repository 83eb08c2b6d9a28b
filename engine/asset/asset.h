// Asset: authored shared data (resources, tasks, triggers, configurations), loaded once per run.
#pragma once

#include "engine/asset/class_registry.h"
#include "engine/object/object.h"

namespace Engine {

// Assets are loaded once per run and keep their run-time state across scenes; two references
// denote the same asset only when they are the same object. The name is the authored asset name.
class Asset : public Object {
    VELORA_CLASS(Asset, Object)

public:
    Asset() = default;
    // The path under the content folder it was loaded from ("assets/resources/wood"), if any.
    [[nodiscard]] const std::string& ContentPath() const { return _contentPath; }
    void SetContentPath(std::string path) { _contentPath = std::move(path); }

private:
    std::string _contentPath;
};

}  // namespace Engine
