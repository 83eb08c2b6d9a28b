// EndState: capturing a play's end, its canonical text and hash, and the printed report.
#include "game/play/end_state.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "framework/economy/limited_resource_value.h"
#include "framework/economy/resource.h"
#include "framework/levelobject/level_object.h"
#include "game/level/velora_level.h"
#include "game/level/velora_level_config.h"
#include "game/meta/level_result_calculator.h"
#include "game/play/play_session.h"

namespace Velora {

namespace {

// Reduces the end of a play to plain values, then renders them once for people and once for
// comparison. Capture copies everything out of the level, so the later steps no longer touch the
// session. CanonicalText writes the values as integers and Hash runs over that text, while Print
// formats the same fields and closes with the hash. A change to the canonical text, even to a
// separator or the line order, changes the hash of every play. The scene name and the stars are
// printed but not hashed.
std::int64_t Thousandths(double value) {
    // Infinity and NaN become 0, because llround has no defined result for them.
    if (!std::isfinite(value)) return 0;
    // The clamp keeps the product within 9.0e18, just inside the 64-bit range. Halves round away
    // from zero: 0.0625 gives 63 and -0.0625 gives -63.
    return static_cast<std::int64_t>(std::llround(std::clamp(value, -9.0e15, 9.0e15) * 1000.0));
}

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Counts are shown without trailing zeros (12, 12.5).
std::string Count(double value) {
    // Three decimals guarantee a point, so stripping zeros stops there: 100.000 becomes "100", not
    // "1". A tiny negative such as -0.0004 prints as "-0.000", shrinks to "-0" and is returned as
    // "0".
    std::string text = Fixed(value, 3);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

}  // namespace

std::uint64_t Fnv1a64(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        // Without the cast, bytes above 127 would be sign-extended where char is signed, and the
        // hash would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

EndState EndState::Capture(const PlaySession& session) {
    EndState state;
    state.levelScene = session.GetOptions().levelScene;
    state.frames = PlaySession::FrameCount();
    const VeloraLevel* level = session.Level();
    // The scene name and frame count are already set, so a report without a level still says what
    // was asked for and how long it ran.
    if (level == nullptr) return state;
    state.levelTime = level->CurrentLevelTime();
    state.complete = level->Complete();
    if (const VeloraLevelConfig* config = level->Config(); config != nullptr && state.complete) {
        const LevelResultCalculator::StarTimes times{config->DeveloperTime(), config->ThreeStarsTime(),
                                                     config->TwoStarsTime(), config->OneStarTime(),
                                                     config->FourStarsTime()};
        const float time = level->CurrentLevelTime();
        state.stars = {LevelResultCalculator::StarsFor(LevelResultCalculator::kEasy, time, times),
                       LevelResultCalculator::StarsFor(LevelResultCalculator::kNormal, time, times),
                       LevelResultCalculator::StarsFor(LevelResultCalculator::kHard, time, times)};
    }
    for (const auto& entry : level->OnLevelResources()) {
        if (entry == nullptr || entry->Resource() == nullptr) continue;
        state.stock.push_back({entry->Resource()->Name(), entry->Count()});
    }
    for (const Tessel::LevelObject* levelObject : level->LevelObjects()) {
        const Engine::Vec3 position = levelObject->GetTransform().Position();
        state.objects.push_back(
            {levelObject->GetGameObject().Name(), levelObject->CurrentStateName(), position.x, position.y});
    }
    // Sorting makes the hash independent of the order in which the level lists its objects.
    // Entries equal in all four fields are interchangeable, so the sort need not be stable.
    std::sort(state.objects.begin(), state.objects.end(), [](const ObjectEntry& a, const ObjectEntry& b) {
        return std::tie(a.name, a.state, a.x, a.y) < std::tie(b.name, b.state, b.x, b.y);
    });
    return state;
}

std::string EndState::CanonicalText() const {
    std::string text;
    text += "frames " + std::to_string(frames) + "\n";
    // Dividing by the frame length and rounding removes small errors in the summed time: 10 s at
    // 60 frames per second gives 600.
    text += "level-frames " +
            std::to_string(std::llround(levelTime / static_cast<double>(PlaySession::kFrameSeconds))) + "\n";
    text += std::string("complete ") + (complete ? "1" : "0") + "\n";
    for (const StockEntry& entry : stock) {
        text += "stock " + entry.resource + " " + std::to_string(Thousandths(entry.count)) + "\n";
    }
    for (const ObjectEntry& entry : objects) {
        // Tabs set off the name and the state, so spaces inside them do not blur the fields.
        text += "object " + entry.name + "\t" + entry.state + "\t" + std::to_string(Thousandths(entry.x)) + " " +
                std::to_string(Thousandths(entry.y)) + "\n";
    }
    return text;
}

std::uint64_t EndState::Hash() const { return Fnv1a64(CanonicalText()); }

std::string EndState::HashText() const {
    char buffer[17];
    // Leading zeros are kept, so the text is always 16 digits, plus the terminator that makes the
    // buffer 17.
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, Hash());
    return buffer;
}

void EndState::Print(std::ostream& out, std::string_view beforeHash) const {
    out << "Level \"" << levelScene << "\": " << (complete ? "complete" : "not complete") << " at "
        << Fixed(levelTime, 2) << " s of level time (" << frames << " frames)\n";
    if (complete) {
        out << "Stars: easy " << stars[0] << ", normal " << stars[1] << ", hard " << stars[2] << "\n";
    } else {
        out << "Stars: none (the level is not complete)\n";
    }
    out << "Stock:";
    if (stock.empty()) out << " nothing";
    for (std::size_t i = 0; i < stock.size(); ++i) {
        out << (i == 0 ? " " : ", ") << stock[i].resource << " " << Count(stock[i].count);
    }
    out << "\nObjects:\n";
    for (const ObjectEntry& entry : objects) {
        out << "  " << entry.name << ": " << (entry.state.empty() ? "(no state)" : entry.state) << " at ("
            << Fixed(entry.x, 3) << ", " << Fixed(entry.y, 3) << ")\n";
    }
    // Written as it stands, so the caller must end it with a line break to keep the hash on its
    // own line.
    out << beforeHash;
    out << "End-state hash: " << HashText() << "\n";
}

}  // namespace Velora
