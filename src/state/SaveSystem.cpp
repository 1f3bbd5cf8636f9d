#include "state/SaveSystem.h"

#include <cstdio>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/serial/Reader.h"
#include "engine/serial/Writer.h"
#include "state/GameValues.h"

namespace loopvard {
namespace {

constexpr const char* kSaveFileName = "Loopvard.save";

// Clears the busy flag however the call ends.
struct FileOpen {
    FileOpen() { SaveSystem::saveFileOpen = true; }
    ~FileOpen() { SaveSystem::saveFileOpen = false; }
    FileOpen(const FileOpen&) = delete;
    FileOpen& operator=(const FileOpen&) = delete;
};

constexpr const char* kUnreadableMark = ".unreadable-";

// Until a later load finds the file usable or gone, nothing is saved; said
// once, when it starts.
void Guard(const std::string& why) {
    if (!SaveSystem::saveFileGuarded) {
        engine::Log::Error("Save file " + SaveSystem::SavePath() + " " + why +
                           "; playing on without saving, so that it is not overwritten");
    }
    SaveSystem::saveFileGuarded = true;
}

// "20240506-120000": names sort by time, so the oldest copy comes first.
std::string Stamp(const engine::DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.Year(), t.Month(), t.Day(),
                  t.Hour(), t.Minute(), t.Second());
    return text;
}

// A name no kept copy has yet; copies of the same second get "-02", "-03"...
std::optional<std::string> FreeUnreadablePath() {
    const std::string stamped =
        SaveSystem::SavePath() + kUnreadableMark + Stamp(engine::DateTime::Now());
    if (!engine::Files::Occupied(stamped)) {
        return stamped;
    }
    for (int n = 2; n < 100; ++n) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "-%02d", n);
        if (!engine::Files::Occupied(stamped + suffix)) {
            return stamped + suffix;
        }
    }
    return std::nullopt;
}

// A save that cannot be read is about to be replaced by a new player; its
// bytes go aside first so that nothing is lost for good. False when they
// could not be kept.
bool KeepUnreadable(const std::vector<std::uint8_t>& bytes, const std::string& why) {
    const std::optional<std::string> kept = FreeUnreadablePath();
    if (!kept || !engine::Files::WriteAtomic(*kept, bytes)) {
        Guard("cannot be read (" + why + ") nor kept aside");
        return false;
    }
    engine::Log::Warning("Save file cannot be read (" + why + "); kept as " + *kept);
    std::vector<std::string> all = SaveSystem::KeptUnreadablePaths();
    for (std::size_t i = 0; i + SaveSystem::keptUnreadableSaves < all.size(); ++i) {
        engine::Files::Delete(all[i]);
    }
    return true;
}

// The record in `bytes`, or none with `why` said. Running out of memory on a
// hostile stream is one more unreadable file.
std::optional<GameData> Decode(const std::vector<std::uint8_t>& bytes, std::string& why) {
    try {
        const engine::serial::ReadResult stream = engine::serial::Read(bytes);
        why = stream.error;
        if (stream.document) {
            return GameData::FromDocument(*stream.document, why);
        }
    } catch (const std::exception& e) {
        why = std::string("decoding failed: ") + e.what();
    }
    return std::nullopt;
}

}  // namespace

std::string SaveSystem::SavePath() {
    return engine::Files::Combine(engine::Application::persistentDataPath(), kSaveFileName);
}

std::vector<std::string> SaveSystem::KeptUnreadablePaths() {
    const std::string prefix = std::string(kSaveFileName) + kUnreadableMark;
    std::vector<std::string> paths;
    for (const std::string& name :
         engine::Files::ListFiles(engine::Application::persistentDataPath())) {
        // a stamp holds no dot, an unfinished copy (".tmp-<pid>") does
        if (name.starts_with(prefix) && name.find('.', prefix.size()) == std::string::npos) {
            paths.push_back(
                engine::Files::Combine(engine::Application::persistentDataPath(), name));
        }
    }
    return paths;
}

bool SaveSystem::SaveGameData(GameValues& gameValues) {
    if (saveFileOpen || saveFileGuarded) {
        return false;
    }
    FileOpen open;
    gameValues.gameDataRevision = SAVE_CONTENTS_REVISION;
    const engine::serial::WriteResult stream =
        engine::serial::Write(GameData(gameValues).ToDocument());
    if (!stream.bytes) {
        engine::Log::Error("Save failed: " + stream.error);
        return false;
    }
    engine::Files::CreateDirectory(engine::Application::persistentDataPath());
    return engine::Files::WriteAtomic(SavePath(), *stream.bytes);
}

std::optional<GameData> SaveSystem::LoadGameData() {
    if (saveFileOpen) {
        return std::nullopt;
    }
    const std::string path = SavePath();
    if (!engine::Files::Occupied(path)) {
        saveFileGuarded = false;
        return std::nullopt;
    }
    FileOpen open;
    const auto bytes = engine::Files::ReadAllBytes(path);
    if (!bytes) {
        // no copy can be made of what cannot be read
        Guard("exists but cannot be read");
        return std::nullopt;
    }
    std::optional<GameData> data;
    std::string why;
    if (!bytes->empty()) {
        data = Decode(*bytes, why);
    }
    if (data || bytes->empty() || KeepUnreadable(*bytes, why)) {
        saveFileGuarded = false;
    }
    return data;
}

void SaveSystem::DeleteSaveGame() {
    const std::string path = SavePath();
    if (engine::Files::Exists(path)) {
        engine::Files::Delete(path);
    }
}

}  // namespace loopvard
