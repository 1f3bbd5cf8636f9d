#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Whole-file operations on paths. Failures return false / nothing and log an
// error line; nothing throws.
struct Files {
    // Reads take regular files only (never a folder, a pipe or a device) and
    // refuse a file larger than this: every file the game reads is small.
    static constexpr std::size_t kMaxReadBytes = 1u << 20;

    static bool Exists(const std::string& path);
    // True when anything at all stands at the path: a file of any kind, a
    // folder, or a link, even a broken one.
    static bool Occupied(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    // Creates the folder and any missing parents; true when it exists afterwards.
    static bool CreateDirectory(const std::string& path);
    // Removes a file (not a folder); true when it is gone afterwards.
    static bool Delete(const std::string& path);
    // File names (not paths) in a folder, sorted; empty when there is none.
    static std::vector<std::string> ListFiles(const std::string& folder);

    static std::optional<std::string> ReadAllText(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path);
    // ReadAllBytes without the log line, for threads away from the game loop:
    // on failure `error` says why.
    static std::optional<std::vector<std::uint8_t>> ReadAllBytesQuietly(const std::string& path,
                                                                        std::string& error);
    static bool WriteAllText(const std::string& path, const std::string& text);
    static bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
    static bool AppendAllText(const std::string& path, const std::string& text);

    // Replaces the file whole or not at all: writes a temporary file beside it,
    // flushes it to disk, then renames it over the target. On any failure the
    // old file is left as it was. Every save goes through this.
    static bool WriteAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes);
    static bool WriteAtomic(const std::string& path, const std::string& text);
    // Removes the temporary files WriteAtomic leaves in `folder` when the
    // program is killed mid-write: those of processes no longer running.
    static void RemoveStaleTemporaries(const std::string& folder);

    // `folder` + "/" + `name`.
    static std::string Combine(const std::string& folder, const std::string& name);

    // $XDG_DATA_HOME/loopvard, else ~/.local/share/loopvard.
    static std::string DefaultPersistentDataPath();
    // The app's data folder beside a persistent folder: "<persistent>-data".
    static std::string DefaultDataPathBeside(const std::string& persistentDataPath);
};

}  // namespace engine
