/*
 * Reads, writes, lists and deletes files through POSIX calls and std::filesystem, reporting
 * failure by return value and, in most cases, a log line. Plain writes go straight into the target
 * through WriteFile, while WriteAtomic fills a temporary beside it and renames that over the
 * target. A temporary's name ends in its writer's pid, which is how RemoveStaleTemporaries later
 * tells abandoned ones from those still in use. Reads accept only regular files up to
 * kMaxReadBytes. The last functions build paths and choose the default data folders.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// WriteAtomic's temporary is the target's name, this mark and the writer's pid.
constexpr std::string_view kTemporaryMark = ".tmp-";

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

void Fail(const std::string& what, const std::string& path, int error) {
    Log::Error(what + " '" + path + "': " + ErrorText(error));
}

// write() may take only part of the data, so this loops until all of it is accepted. A signal's
// interruption is retried; on any other error errno is left for the caller to pick up.
bool WriteFully(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Writes into the target itself, so a failure midway can leave it partly written. The flags decide
// between replacing the content (O_TRUNC) and adding to it (O_APPEND).
bool WriteFile(const std::string& path, const char* data, size_t size, int flags) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
    if (fd < 0) {
        Fail("Cannot open", path, errno);
        return false;
    }
    bool ok = WriteFully(fd, data, size);
    // Saved before close(), which may overwrite errno.
    int error = errno;
    // close() can report a write error that only shows up late. An earlier error takes precedence
    // because it is the actual cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        Fail("Cannot write", path, error);
    }
    return ok;
}

// ext4, XFS and btrfs journal a rename after the file's own flush and commit
// it in order within seconds, so a crash can only leave the previous whole
// file; a memory file system has nothing to flush. Anything else (FAT, network
// folders) gets the folder flushed for the rename to last.
bool RenameNeedsFolderFlush(int folder) {
    constexpr unsigned long EXT4 = 0xEF53;
    constexpr unsigned long XFS = 0x58465342;
    constexpr unsigned long BTRFS = 0x9123683E;
    constexpr unsigned long TMPFS = 0x01021994;
    struct statfs info {};
    // When the file system cannot be identified, flushing the folder is the cautious answer.
    if (::fstatfs(folder, &info) != 0) {
        return true;
    }
    const auto type = static_cast<unsigned long>(info.f_type);
    return type != EXT4 && type != XFS && type != BTRFS && type != TMPFS;
}

// The order matters: write, fsync, close, then rename. Until the rename the target keeps its old
// content, so a failure before it costs only the temporary.
bool WriteAtomicRaw(const std::string& path, const char* data, size_t size) {
    // Placed in the target's own folder because rename() cannot cross file systems. For example,
    // "a.sav" written by process 1234 goes through "a.sav.tmp-1234", the form TemporaryOwner
    // parses.
    std::string temp = path + std::string(kTemporaryMark) + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail("Cannot create", temp, errno);
        return false;
    }
    // The data must reach the disk before the new name does; otherwise a crash could leave the
    // target's name on an incomplete file.
    bool ok = WriteFully(fd, data, size) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // rename() replaces an existing target in one step, so readers see either the old file or the
    // new one.
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Fail("Cannot save", path, error);
        return false;
    }
    // Make the rename itself durable where that takes a flush of the folder;
    // a failure here leaves a complete file either way.
    std::string folder = fs::path(path).parent_path().string();
    // A bare file name has no parent part, so the current folder is opened instead.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        if (RenameNeedsFolderFlush(dir)) {
            ::fsync(dir);
        }
        ::close(dir);
    }
    // The result is true even if the folder could not be opened or flushed, since the target
    // already has its new content.
    return true;
}

// Opening never waits (a pipe with no writer would hold the game forever) and
// the type is checked on the opened file, so a link swapped in between is
// caught as well.
std::optional<std::vector<std::uint8_t>> ReadRegular(const std::string& path, std::string& error) {
    struct stat info {};
    // This check keeps a pipe or device from being opened at all. If stat() fails, the code
    // carries on, and open() supplies the error text.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = ErrorText(errno);
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes;
    if (::fstat(fd, &info) != 0) {
        error = ErrorText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
    } else if (static_cast<std::uint64_t>(info.st_size) > Files::kMaxReadBytes) {
        error = "larger than " + std::to_string(Files::kMaxReadBytes) + " bytes";
    } else {
        // read one byte past the limit, so that a file still growing is caught too
        std::vector<std::uint8_t> buffer(Files::kMaxReadBytes + 1);
        // Bytes read so far, and also the offset at which the next read continues.
        std::size_t size = 0;
        for (;;) {
            const ssize_t n = ::read(fd, buffer.data() + size, buffer.size() - size);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                error = ErrorText(errno);
                break;
            }
            size += static_cast<std::size_t>(n);
            // Leaving here also means the next read() never gets a zero-length request, so n == 0
            // below can only mean the end of the file.
            if (size > Files::kMaxReadBytes) {
                error = "larger than " + std::to_string(Files::kMaxReadBytes) + " bytes";
                break;
            }
            if (n == 0) {
                // Only reaching the end of the file sets the result, so a read that fails halfway
                // returns nothing. An empty file yields an empty vector, which is distinct from no
                // value.
                buffer.resize(size);
                bytes = std::move(buffer);
                break;
            }
        }
    }
    ::close(fd);
    return bytes;
}

// The writer's pid when `name` is a WriteAtomic temporary.
std::optional<pid_t> TemporaryOwner(const std::string& name) {
    // The last mark counts, since the target's own name may contain one. A mark at position 0 has
    // no target name in front of it and is rejected.
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) {
        return std::nullopt;
    }
    const std::string digits = name.substr(mark + kTemporaryMark.size());
    // Nine digits at most keep the number within an int, so std::stoi cannot throw.
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return static_cast<pid_t>(std::stoi(digits));
}

}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    // The error_code form does not throw on a file system error; a path that cannot be examined
    // counts as absent.
    return fs::is_regular_file(path, ec);
}

bool Files::Occupied(const std::string& path) {
    struct stat info {};
    // lstat() does not follow links, so a dangling link counts as occupied, as does a folder.
    return ::lstat(path.c_str(), &info) == 0;
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Success is judged by whether the folder is there afterwards, so one that already existed, or
    // that another process made meanwhile, is fine.
    if (std::error_code check; fs::is_directory(path, check)) {
        return true;
    }
    Log::Error("Cannot create folder '" + path + "': " + ec.message());
    return false;
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    // is_directory follows links, so a link to a folder is refused as well.
    if (fs::is_directory(path, ec)) {
        Log::Error("Cannot delete '" + path + "': it is a folder");
        return false;
    }
    // A file that is already gone counts as deleted.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) {
        return true;
    }
    Fail("Cannot delete", path, errno);
    return false;
}

std::vector<std::string> Files::ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // stepped by hand: the range form throws on an error between entries
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // An entry whose type cannot be read is skipped. A folder that cannot be opened gives an
        // empty list and no log line.
        if (std::error_code type; it->is_regular_file(type)) {
            names.push_back(it->path().filename().string());
        }
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> Files::ReadAllText(const std::string& path) {
    auto bytes = ReadAllBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::string& path) {
    std::string error;
    auto bytes = ReadAllBytesQuietly(path, error);
    // A missing file is an ordinary outcome and is not logged; the error is logged only when
    // something exists at the path.
    if (!bytes && Occupied(path)) {
        Log::Error("Cannot read '" + path + "': " + error);
    }
    return bytes;
}

// Logs nothing itself: the reason goes into error, and the caller decides whether to report it.
std::optional<std::vector<std::uint8_t>> Files::ReadAllBytesQuietly(const std::string& path,
                                                                    std::string& error) {
    try {
        return ReadRegular(path, error);
    } catch (const std::bad_alloc&) {
        error = "out of memory";
        return std::nullopt;
    }
}

bool Files::WriteAllText(const std::string& path, const std::string& text) {
    return WriteFile(path, text.data(), text.size(), O_TRUNC);
}

bool Files::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteFile(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), O_TRUNC);
}

bool Files::AppendAllText(const std::string& path, const std::string& text) {
    return WriteFile(path, text.data(), text.size(), O_APPEND);
}

bool Files::WriteAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteAtomicRaw(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::WriteAtomic(const std::string& path, const std::string& text) {
    return WriteAtomicRaw(path, text.data(), text.size());
}

void Files::RemoveStaleTemporaries(const std::string& folder) {
    // ListFiles returns a finished list, so deleting files inside the loop does not disturb the
    // iteration.
    for (const std::string& name : ListFiles(folder)) {
        const std::optional<pid_t> owner = TemporaryOwner(name);
        // a live owner (or one we may not signal) may still be writing it
        if (!owner || *owner == ::getpid() || ::kill(*owner, 0) == 0 || errno != ESRCH) {
            continue;
        }
        const std::string path = Combine(folder, name);
        // A failed removal is passed over in silence; the file is tried again on the next call.
        if (::unlink(path.c_str()) == 0) {
            Log::Info("Removed the unfinished save '" + path + "'");
        }
    }
}

std::string Files::Combine(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    // Adds a slash only where one is needed: "a" and "a/" both combine with "b" to "a/b".
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string Files::DefaultPersistentDataPath() {
    // XDG asks to ignore a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return Combine(xdg, "loopvard");
    }
    const char* home = std::getenv("HOME");
    // With HOME unset or empty, the path starts from the current folder.
    std::string base = home != nullptr && home[0] != '\0' ? home : ".";
    return Combine(base, ".local/share/loopvard");
}

std::string Files::DefaultDataPathBeside(const std::string& persistentDataPath) {
    std::string trimmed = persistentDataPath;
    // Trailing slashes go first, so that "/a/save/" becomes "/a/save-data" and not a "-data"
    // folder inside it. The size check keeps a lone "/".
    while (trimmed.size() > 1 && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    return trimmed + "-data";
}

}  // namespace engine
