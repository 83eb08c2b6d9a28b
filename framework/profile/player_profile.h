// PlayerProfile: the framework's base of every saved player profile: name, settings and the key store.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/profile/peristent_resource.h"

namespace Tessel {

namespace Nrbf {
class ObjectWriter;
class ObjectView;
}  // namespace Nrbf

// A profile as the framework sees it. The concrete class the game saves derives from it and may keep its
// store elsewhere: the framework reaches the store only through the two virtual operations, so a derived
// class that overrides them is what level code uses.
//
// Fields that the file may hold as null (the name, the store) are kept as null until written to, so a
// profile read and saved again says exactly what it said before.
class PlayerProfile {
public:
    PlayerProfile() = default;
    PlayerProfile(const PlayerProfile&) = default;
    PlayerProfile& operator=(const PlayerProfile&) = default;
    PlayerProfile(PlayerProfile&&) = default;
    PlayerProfile& operator=(PlayerProfile&&) = default;
    virtual ~PlayerProfile() = default;

    // The value of the first entry whose key equals `resourceName` exactly; 0 when there is none.
    [[nodiscard]] virtual float GetPersistentResourceCount(const std::string& resourceName) const;
    // Sets the first entry whose key equals `resourceName`, or appends a new entry.
    virtual void SavePersistentResourceCount(const std::string& resourceName, float resourceCount);

    // The profile's name, also the stem of its file name; empty while the name is null.
    [[nodiscard]] const std::string& PlayerName() const;
    [[nodiscard]] bool HasPlayerName() const { return _playerName.has_value(); }
    void SetPlayerName(std::string playerName) { _playerName = std::move(playerName); }

    [[nodiscard]] bool Fullscreen() const { return _fullscreen; }
    void SetFullscreen(bool fullscreen) { _fullscreen = fullscreen; }
    [[nodiscard]] bool SystemCursor() const { return _systemCursor; }
    void SetSystemCursor(bool systemCursor) { _systemCursor = systemCursor; }
    // Volumes are kept as saved (a file may hold anything); users clamp them to [0, 1] when applying them.
    [[nodiscard]] float SoundVolume() const { return _soundVolume; }
    void SetSoundVolume(float soundVolume) { _soundVolume = soundVolume; }
    [[nodiscard]] float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float musicVolume) { _musicVolume = musicVolume; }

    // The base class's own store ("PlayerProfile._peristentResources" in a derived class's file); null
    // when the file held null.
    [[nodiscard]] const std::optional<std::vector<PeristentResource>>& BasePersistentResources() const {
        return _peristentResources;
    }
    // The same, made an empty list first when it was null.
    std::vector<PeristentResource>& MutableBasePersistentResources();

    // A copy of the same concrete class.
    [[nodiscard]] virtual std::unique_ptr<PlayerProfile> Clone() const;

    // The canonical text of the saved fields, line by line ("class=...\n" first), as profile tools print it.
    [[nodiscard]] virtual std::string Dump() const;

    // Codec hooks: the full class name files give this class, and its members in saved order. A derived
    // class writes its own members and then calls the base's WriteMembers; ReadMembers reads what
    // WriteMembers wrote and returns false (with `error` set) when the object does not fit the class.
    [[nodiscard]] virtual const char* SavedClassName() const;
    [[nodiscard]] virtual std::string_view SavedLibrary() const;
    virtual void WriteMembers(Nrbf::ObjectWriter& writer) const;
    virtual bool ReadMembers(const Nrbf::ObjectView& object, std::string& error);

protected:
    // Writes and reads the base class's members under their base-qualified names ("PlayerProfile+_x"),
    // as a derived class's file holds them.
    void WriteBaseMembers(Nrbf::ObjectWriter& writer, bool qualified) const;
    bool ReadBaseMembers(const Nrbf::ObjectView& object, bool qualified, std::string& error);

private:
    std::optional<std::string> _playerName;
    bool _fullscreen = true;
    bool _systemCursor = false;
    float _soundVolume = 0.5f;
    float _musicVolume = 0.5f;
    std::optional<std::vector<PeristentResource>> _peristentResources{std::in_place};
};

}  // namespace Tessel
