// Cursor: checking and recording cursor requests and passing them to the input device.
#include "engine/input/cursor.h"

#include <optional>

#include "engine/input/input_device.h"
#include "engine/log/log.h"

namespace Engine {

namespace {

// Keeps one process-wide record of the requested cursor and passes accepted changes on to the
// current input device. A custom image is checked before the record is touched, then copied in,
// counted and shown; if the device turns it down, the record falls back to the default. The
// queries read the record alone, so they answer without asking the platform.
struct CursorRecord {
    std::optional<CursorImage> custom;
    std::uint64_t changes = 0;
};

CursorRecord& Record() {
    static CursorRecord record;
    return record;
}

}  // namespace

bool Cursor::SetCustom(std::span<const std::uint8_t> rgba, int width, int height, int hotX, int hotY) {
    // Checked in 64 bits so that huge sizes cannot overflow the expected byte count.
    const bool sizeOk = width > 0 && height > 0 &&
                        static_cast<std::uint64_t>(rgba.size()) ==
                            static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4u;
    // The hot spot is a pixel index, so for a width of 32 the largest valid hotX is 31.
    const bool hotOk = hotX >= 0 && hotY >= 0 && hotX < width && hotY < height;
    if (!sizeOk || !hotOk) {
        Log::Warning(Log::Format("Custom cursor refused: {}×{} pixels from {} bytes with the hot spot at ({}, {})",
                                 width, height, rgba.size(), hotX, hotY));
        return false;
    }
    CursorRecord& record = Record();
    // Copies the pixels, so the caller's span need not outlive this call, and the device is handed
    // the record's own image.
    record.custom = CursorImage{{rgba.begin(), rgba.end()}, width, height, hotX, hotY};
    // Counted before the device answers: an image the platform refuses still adds one, and the
    // fallback below adds nothing further.
    ++record.changes;
    if (InputDevice::Current().ShowCursor(&*record.custom)) return true;
    record.custom.reset();
    InputDevice::Current().ShowCursor(nullptr);
    return false;
}

void Cursor::SetDefault() {
    CursorRecord& record = Record();
    record.custom.reset();
    ++record.changes;
    InputDevice::Current().ShowCursor(nullptr);
}

bool Cursor::IsCustom() { return Record().custom.has_value(); }

const CursorImage* Cursor::Custom() {
    const CursorRecord& record = Record();
    // Points into the record, so the result must not be kept across a later SetCustom or
    // SetDefault.
    return record.custom ? &*record.custom : nullptr;
}

std::uint64_t Cursor::ChangeCount() { return Record().changes; }

}  // namespace Engine
