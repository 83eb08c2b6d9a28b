// ContentLoadContext: the LoadContext of one content file — its problems and its references.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/asset/load_context.h"
#include "engine/content/content_problem.h"
#include "engine/content/object_place.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"

namespace Engine {

class ContentDatabase;
class GameObject;

// Reference forms, each a JSON object (or null for an empty reference):
//   {"asset": "resources/wood"}                          the asset content/assets/resources/wood.asset.json
//   {"template": "units/worker"}                         the root object of
//   content/templates/units/worker.template.json
//   {"template": "units/worker", "component": "Class"}   the first component of that class on that root
//   {"object": "<id>"}                                   the object or component with that "id" in this file
//   {"object": "<id>", "component": "Class"}             the first component of that class on that object
// A reference to an object where a component class is wanted means the object's first component of the
// wanted class. The target must be of the class the field wants.
class ContentLoadContext final : public LoadContext {
public:
    using Reporter = std::function<void(ContentProblem)>;

    // `file` is the name problems are reported under. `database` answers asset and template references.
    ContentLoadContext(std::string file, const ContentDatabase& database, Reporter reporter);

    void Error(const std::string& message) override;
    void Warning(const std::string& message);
    // The same at another place of this file (a JSON pointer), for checks that report on objects other than
    // the one they run on.
    void ErrorAt(const std::string& pointer, const std::string& message);
    void WarningAt(const std::string& pointer, const std::string& message);
    Object* ResolveReference(const nlohmann::json& value, std::string_view expectedClass) override;

    // Object references ({"object": ...}) are valid only in files that define objects (scenes, templates).
    void AllowObjectReferences(bool allow) { _allowObjects = allow; }
    // Gives `object` a local id of this file; reports (and returns false for) an id that is taken.
    bool DefineLocalId(const std::string& id, Object& object);

    // Records that `object` is written at the current pointer, copying `templatePath` (empty for none). The
    // object reader notes every object it makes, so that checks can name any object of the file.
    void NoteObjectPlace(const GameObject& object, std::string templatePath);
    [[nodiscard]] const ObjectPlaces& Places() const { return _places; }
    [[nodiscard]] ObjectPlaces TakePlaces() { return std::move(_places); }

    [[nodiscard]] const std::string& File() const { return _file; }
    [[nodiscard]] std::size_t ErrorCount() const { return _errorCount; }

private:
    Object* Lookup(const std::string& kind, const std::string& target, const std::string& text);
    Object* PickComponent(Object& target, const std::string& className, const std::string& text);
    Object* CheckClass(Object& target, std::string_view expectedClass, const std::string& text);
    void Report(ContentProblem::Severity severity, const std::string& location, const std::string& message);

    std::string _file;
    const ContentDatabase& _database;
    Reporter _reporter;
    bool _allowObjects = false;
    std::map<std::string, Ref<Object>, std::less<>> _localIds;
    ObjectPlaces _places;
    std::size_t _errorCount = 0;
};

}  // namespace Engine
