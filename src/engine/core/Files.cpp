#include "engine/core/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

void Fail(const std::string& what, const std::string& path, int error) {
    Log::Error(what + " '" + path + "': " + std::strerror(error));
}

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

bool WriteFile(const std::string& path, const char* data, size_t size, int flags) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
    if (fd < 0) {
        Fail("Cannot open", path, errno);
        return false;
    }
    bool ok = WriteFully(fd, data, size);
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        Fail("Cannot write", path, error);
    }
    return ok;
}

bool WriteAtomicRaw(const std::string& path, const char* data, size_t size) {
    std::string temp = path + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail("Cannot create", temp, errno);
        return false;
    }
    bool ok = WriteFully(fd, data, size) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Fail("Cannot save", path, error);
        return false;
    }
    // Make the rename itself durable; a failure here leaves a complete file either way.
    std::string folder = fs::path(path).parent_path().string();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (fs::is_directory(path)) {
        return true;
    }
    Log::Error("Cannot create folder '" + path + "': " + ec.message());
    return false;
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        Log::Error("Cannot delete '" + path + "': it is a folder");
        return false;
    }
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) {
        return true;
    }
    Fail("Cannot delete", path, errno);
    return false;
}

std::vector<std::string> Files::ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec)) {
            names.push_back(entry.path().filename().string());
        }
    }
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (Exists(path)) {
            Fail("Cannot read", path, errno);
        }
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        Fail("Cannot read", path, errno);
        return std::nullopt;
    }
    return bytes;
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

std::string Files::Combine(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string Files::DefaultPersistentDataPath() {
    // XDG asks to ignore a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return Combine(xdg, "loopvard");
    }
    const char* home = std::getenv("HOME");
    std::string base = home != nullptr && home[0] != '\0' ? home : ".";
    return Combine(base, ".local/share/loopvard");
}

std::string Files::DefaultDataPathBeside(const std::string& persistentDataPath) {
    std::string trimmed = persistentDataPath;
    while (trimmed.size() > 1 && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    return trimmed + "-data";
}

}  // namespace engine
