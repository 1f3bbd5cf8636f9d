#pragma once

#include <filesystem>
#include <string>

namespace loopvard::test {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// The build folder (where `loopvard` and the tools are) and the source tree.
std::filesystem::path BinaryDir();
std::filesystem::path SourceDir();

}  // namespace loopvard::test
