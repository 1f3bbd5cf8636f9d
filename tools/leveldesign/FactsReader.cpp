/*
 * Splits the lines of a facts file into words and turns single words into whole numbers or
 * hundredths. Every rejection goes through Fail, which throws a FormatError with the source name
 * and current line, so the code stepping through the file must keep `line` up to date.
 */
#include "FactsReader.h"

#include <cmath>
#include <sstream>

#include "LevelText.h"

namespace leveldesign {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

void FactsReader::Fail(const std::string& what) const {
    // `line` counts from 0, the message from 1.
    throw FormatError(source + ":" + std::to_string(line + 1) + ": " + what);
}

int FactsReader::Int(const std::string& word) const {
    try {
        std::size_t used = 0;
        const int value = std::stoi(word, &used);
        // stoi stops at the first character it can't use: "12x" gives 12 with 2 of 3 characters
        // used, which falls through to Fail.
        if (used == word.size())
            return value;
    } catch (const std::exception&) {
    }
    Fail(std::string("'") + word + "' is not a whole number");
}

int FactsReader::Hundredths(const std::string& word) const {
    try {
        std::size_t used = 0;
        const double value = std::stod(word, &used);
        // Rounding matters: 0.29 * 100.0 is just under 29, and a plain cast would give 28.
        if (used == word.size())
            return static_cast<int>(std::lround(value * 100.0));
    } catch (const std::exception&) {
    }
    Fail(std::string("'") + word + "' is not a number");
}

void FactsReader::Count(const std::vector<std::string>& w, std::size_t n) const {
    if (w.size() != n)
        Fail(std::string("'") + w[0] + "' takes " + std::to_string(n - 1) + " values");
}

void FactsReader::Count(const std::vector<std::string>& w, std::size_t least,
                        std::size_t most) const {
    if (w.size() < least || w.size() > most)
        Fail(std::string("wrong number of values for '") + w[0] + "'");
}

}  // namespace leveldesign
