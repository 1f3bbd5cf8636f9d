#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace leveldesign {

// The words of a facts line.
std::vector<std::string> Words(const std::string& line);

// Reads the values of a facts file's lines; every fault names the file and line.
struct FactsReader {
    const std::string& source;
    std::size_t line = 0;

    [[noreturn]] void Fail(const std::string& what) const;
    int Int(const std::string& word) const;
    int Hundredths(const std::string& word) const;
    // Exactly `n` words, the key included.
    void Count(const std::vector<std::string>& w, std::size_t n) const;
    // Between `least` and `most` words, the key included.
    void Count(const std::vector<std::string>& w, std::size_t least, std::size_t most) const;
};

}  // namespace leveldesign
