// CursorManager: the profile's cursor choice, cursor pictures and the pointer events that switch them.
#include "game/level_ui/cursor_manager.h"

#include <cmath>
#include <filesystem>
#include <span>

#include "engine/content/content_database.h"
#include "engine/input/cursor.h"
#include "engine/log/log.h"
#include "engine/render/sprite_library.h"
#include "framework/core/event_manager.h"
#include "framework/level/level_mouse_event.h"
#include "framework/levelobject/level_object.h"
#include "framework/profile/player_profile.h"
#include "framework/profile/profile_manager.h"
#include "game/level_ui/cursor_button_event.h"

namespace Velora {

// Chooses which picture the mouse cursor shows and hands its pixels to the platform cursor. Init
// fills in missing sprites, subscribes to level mouse and cursor button events, and applies the
// profile's choice. Both event handlers end in ShowCursor, which checks the profile again and
// takes the pixels from a per-sprite cache that ReadCursorImage fills on first use. A sprite that
// is null or cannot be read leaves the current cursor in place.
VELORA_REGISTER_CLASS(CursorManager)

namespace {

Engine::Sprite* FindSprite(const char* name) {
    // Without a current content database the result is null, which ShowCursor later ignores.
    const Engine::ContentDatabase* content = Engine::ContentDatabase::TryCurrent();
    return content != nullptr ? content->FindAsset<Engine::Sprite>(name) : nullptr;
}

// The level object a level mouse event is about, or null (the background and other handlers).
const Tessel::LevelObject* LevelObjectOf(const Tessel::LevelMouseEvent& mouseEvent) {
    // The cast also yields null for a null target, so the caller needs a single check.
    return dynamic_cast<const Tessel::LevelObject*>(mouseEvent.Target().Get());
}

bool OffersTasks(const Tessel::LevelObject& levelObject) {
    const Tessel::LevelObjectState* state = levelObject.CurrentState();
    // An object may have no current state, which counts as offering nothing.
    return state != nullptr && !state->Tasks().empty();
}

}  // namespace

void CursorManager::Init() {
    // Sprites that are already set win; the lookup by name only fills gaps. It comes before
    // UpdateSystemCursor, which needs the normal sprite.
    if (!_normalCursor) _normalCursor = FindSprite(kNormalCursorName);
    if (!_activeCursor) _activeCursor = FindSprite(kActiveCursorName);
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::LevelMouseEvent>(this, &CursorManager::OnLevelMouseEvent);
        hub->AddEventListener<CursorButtonEvent>(this, &CursorManager::OnCursorButtonEvent);
        _listening = true;
    }
    UpdateSystemCursor();
}

void CursorManager::OnDestroy() {
    ApplicationSingleton::OnDestroy();
    // The flag is set only after both listeners were added, so a manager that found no hub has
    // nothing to remove.
    if (!_listening) return;
    _listening = false;
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::LevelMouseEvent>(this, &CursorManager::OnLevelMouseEvent);
        hub->RemoveEventListener<CursorButtonEvent>(this, &CursorManager::OnCursorButtonEvent);
    }
}

void CursorManager::SetCursors(Engine::Sprite* normalCursor, Engine::Sprite* activeCursor) {
    // Only the references change here; the cursor on screen stays until the next event or a call
    // to UpdateSystemCursor.
    _normalCursor = normalCursor;
    _activeCursor = activeCursor;
}

bool CursorManager::SystemCursorChosen() {
    Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
    const Tessel::PlayerProfile* profile =
        manager != nullptr ? manager->GetActiveProfile<Tessel::PlayerProfile>() : nullptr;
    // The profile is read on every call rather than cached, so a changed option affects the next
    // cursor switch at once.
    return profile != nullptr && profile->SystemCursor();
}

void CursorManager::UpdateSystemCursor() {
    if (SystemCursorChosen()) {
        Engine::Cursor::SetDefault();
    } else {
        // This shows the normal picture even if the pointer rests on something that had made the
        // cursor active.
        ShowCursor(_normalCursor.Get());
    }
}

void CursorManager::ShowCursor(Engine::Sprite* image) {
    if (image == nullptr || SystemCursorChosen()) return;
    const Engine::Image* picture = ImageOf(*image);
    if (picture == nullptr) return;
    Engine::Cursor::SetCustom(picture->Pixels(), picture->Width(), picture->Height(), kHotSpotX, kHotSpotY);
}

void CursorManager::OnLevelMouseEvent(const Tessel::LevelMouseEvent& mouseEvent) {
    const Tessel::LevelObject* levelObject = LevelObjectOf(mouseEvent);
    if (levelObject == nullptr) return;
    // Leaving is tested before the tasks are, so the normal cursor returns even when the object
    // stopped offering tasks while the pointer was over it. Entering an object without tasks
    // changes nothing.
    if (mouseEvent.EventSubtype() == Tessel::LevelMouseEventType::MouseOut) {
        ShowCursor(_normalCursor.Get());
    } else if (OffersTasks(*levelObject)) {
        ShowCursor(_activeCursor.Get());
    }
}

void CursorManager::OnCursorButtonEvent(const CursorButtonEvent& buttonEvent) {
    switch (buttonEvent.EventSubtype()) {
        case CursorButtonEventType::MouseOver:
            ShowCursor(_activeCursor.Get());
            break;
        case CursorButtonEventType::MouseOut:
            ShowCursor(_normalCursor.Get());
            break;
    }
}

const Engine::Image* CursorManager::ImageOf(Engine::Sprite& sprite) {
    // Entries of destroyed sprites are dropped first, which frees their pixels. This erase and the
    // append below can move entries, so a returned pointer holds only until the next call.
    std::erase_if(_images, [](const CachedImage& cached) { return !cached.sprite; });
    for (const CachedImage& cached : _images) {
        // Sprites match by identity, not by file: two sprites cut from one file have separate
        // entries. A failed entry also matches, so its file is not read again.
        if (cached.sprite.Get() == &sprite) return cached.readable ? &cached.image : nullptr;
    }
    CachedImage& cached = _images.emplace_back();
    cached.sprite = &sprite;
    std::string error;
    cached.readable = ReadCursorImage(sprite, cached.image, error);
    if (!cached.readable) Engine::Log::Warning("Cursor picture cannot be read: " + sprite.Name() + ": " + error);
    return cached.readable ? &cached.image : nullptr;
}

bool CursorManager::ReadCursorImage(const Engine::Sprite& sprite, Engine::Image& out, std::string& error) {
    if (sprite._file.empty()) {
        error = "the sprite names no picture file";
        return false;
    }
    std::filesystem::path file(sprite._file);
    // A relative path is taken from the content root, not from the process's working directory.
    if (file.is_relative()) file = Engine::SpriteLibrary::ContentRoot() / file;
    std::vector<std::uint8_t> bytes;
    if (!Engine::ImageFile::ReadBytes(file, bytes, error)) return false;
    Engine::Image whole;
    if (Engine::ImageFile::IsSvg(file)) {
        int width = 0;
        int height = 0;
        // The drawing is rasterised at its own declared size, so the sprite's region below is
        // measured in the same pixels as for other formats.
        if (!Engine::ImageFile::SvgSize(bytes, width, height, error) ||
            !Engine::ImageFile::RasteriseSvg(bytes, width, height, whole, error)) {
            return false;
        }
    } else if (!Engine::ImageFile::Decode(bytes, whole, error)) {
        return false;
    }
    const Engine::Rect& rect = sprite._rect;
    // A region without a positive width and height means the whole picture is used.
    if (rect.width > 0 && rect.height > 0) {
        // The region is given from the picture's bottom-left corner; images count rows from the top.
        const int width = static_cast<int>(std::lround(rect.width));
        const int height = static_cast<int>(std::lround(rect.height));
        const int x = static_cast<int>(std::lround(rect.x));
        // The bottom-left origin is flipped to a top row: in a picture 64 high, a region with y 8
        // and height 32 starts at row 64 - 8 - 32 = 24. Each value is rounded to a whole pixel
        // first.
        const int top = whole.Height() - static_cast<int>(std::lround(rect.y)) - height;
        whole = whole.Crop(x, top, width, height);
    }
    if (whole.Empty()) {
        error = "the picture region is empty";
        return false;
    }
    // The output is assigned only after every check has passed, so a failed read leaves the
    // caller's image untouched.
    out = std::move(whole);
    return true;
}

}  // namespace Velora
