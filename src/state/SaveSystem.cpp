#include "state/SaveSystem.h"

#include "engine/core/Application.h"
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

// A save that cannot be read is about to be replaced by a new player; its
// bytes go aside first so that nothing is lost for good.
void KeepUnreadable(const std::vector<std::uint8_t>& bytes, const std::string& why) {
    const std::string kept = SaveSystem::UnreadablePath();
    if (engine::Files::WriteAtomic(kept, bytes)) {
        engine::Log::Warning("Save file cannot be read (" + why + "); kept as " + kept);
    } else {
        engine::Log::Error("Save file cannot be read (" + why + ") nor kept as " + kept);
    }
}

}  // namespace

std::string SaveSystem::SavePath() {
    return engine::Files::Combine(engine::Application::persistentDataPath(), kSaveFileName);
}

std::string SaveSystem::UnreadablePath() {
    return SavePath() + ".unreadable";
}

bool SaveSystem::SaveGameData(GameValues& gameValues) {
    if (saveFileOpen) {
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
    if (!engine::Files::Exists(path)) {
        return std::nullopt;
    }
    FileOpen open;
    const auto bytes = engine::Files::ReadAllBytes(path);
    if (!bytes || bytes->empty()) {
        return std::nullopt;
    }
    const engine::serial::ReadResult stream = engine::serial::Read(*bytes);
    std::string why = stream.error;
    std::optional<GameData> data;
    if (stream.document) {
        data = GameData::FromDocument(*stream.document, why);
    }
    if (!data) {
        KeepUnreadable(*bytes, why);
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
