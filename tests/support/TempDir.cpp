/*
 * Makes uniquely named folders for tests and deletes them again, and gives the build and source
 * paths set at compile time.
 */
#include "support/TempDir.h"

#include <random>
#include <stdexcept>

namespace loopvard::test {

TempDir::TempDir() {
    std::random_device device;
    std::mt19937_64 generator(device());
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() /
                         ("loopvard-test-" + std::to_string(generator()));
        // False means that the name is already taken, so another number is tried.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing from the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path BinaryDir() { return LOOPVARD_BINARY_DIR; }
std::filesystem::path SourceDir() { return LOOPVARD_SOURCE_DIR; }

}  // namespace loopvard::test
