// LoadContext and CloneContext: what field codecs need while reading authored data or copying objects.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class Object;

// Reading authored values: tracks the JSON pointer of the value being read, collects problems and
// resolves references to other objects, assets and templates.
class LoadContext {
public:
    virtual ~LoadContext() = default;

    // Reports a problem with the value at the current pointer; the value keeps its default.
    virtual void Error(const std::string& message) = 0;
    // Resolves a reference value to an object that is-a `expectedClass` (a registered class name);
    // null (after reporting a problem) when it cannot. `null` in the data is an empty reference and
    // is not an error.
    virtual Object* ResolveReference(const nlohmann::json& value, std::string_view expectedClass) = 0;

    void Push(std::string_view token);
    void Push(std::size_t index);
    void Pop() { _pointer.pop_back(); }
    // The JSON pointer (RFC 6901) of the value being read, e.g. "/objects/3/components/0/_speed".
    [[nodiscard]] std::string Pointer() const;

    // RAII step into a member or element.
    class Scope {
    public:
        Scope(LoadContext& context, std::string_view token) : _context(context) { _context.Push(token); }
        Scope(LoadContext& context, std::size_t index) : _context(context) { _context.Push(index); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { _context.Pop(); }

    private:
        LoadContext& _context;
    };

private:
    std::vector<std::string> _pointer;
};

// Copying objects: references to objects inside the copied tree are redirected to their copies;
// references to anything else are kept.
class CloneContext {
public:
    void Map(const Object* original, Object* copy) { _map[original] = copy; }
    [[nodiscard]] Object* Remap(Object* original) const {
        auto it = _map.find(original);
        return it != _map.end() ? it->second : original;
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

}  // namespace Engine
