// LocalizationKeyRecorder: the recorder chain and what one recorded key remembers.
#include "framework/localization/localization_key.h"

#include "engine/content/content_load_context.h"

namespace Tessel {

namespace {
// Recorders form a chain through this one pointer: the constructor puts the new recorder in front
// and the destructor puts the previous one back, so they must be destroyed in reverse order of
// creation. Record does nothing while the chain is empty.
LocalizationKeyRecorder*& Current() {
    static LocalizationKeyRecorder* current = nullptr;
    return current;
}
}  // namespace

LocalizationKeyRecorder::LocalizationKeyRecorder() : _previous(Current()) { Current() = this; }

LocalizationKeyRecorder::~LocalizationKeyRecorder() { Current() = _previous; }

void LocalizationKeyRecorder::Record(RecordedLocalizationKey::Kind kind, const std::string& key,
                                     Engine::LoadContext& context) {
    LocalizationKeyRecorder* recorder = Current();
    if (recorder == nullptr) return;
    RecordedLocalizationKey entry{kind, key, {}, context.Pointer()};
    // The file stays empty when the context is not a ContentLoadContext.
    if (const auto* content = dynamic_cast<const Engine::ContentLoadContext*>(&context)) entry.file = content->File();
    recorder->_keys.insert(std::move(entry));
}

}  // namespace Tessel
