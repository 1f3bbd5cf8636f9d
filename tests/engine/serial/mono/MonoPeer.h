#pragma once

// Runs the C# peer in mono/SavePeer.cs under Mono: a real .NET binary
// formatter that writes and reads the game's stream form. Compiled with mcs
// on first use into the build folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "support/TempDir.h"

namespace loopvard::test {

struct PeerRun {
    int status = -1;
    std::string output;
};

// Runs `command` through the shell; `input` goes to its stdin when given.
inline PeerRun RunCommand(const std::string& command, const std::string& input = {}) {
    TempDir dir;
    const std::string in = (dir.path() / "in.txt").string();
    const std::string out = (dir.path() / "out.txt").string();
    if (FILE* f = std::fopen(in.c_str(), "w")) {
        std::fputs(input.c_str(), f);
        std::fclose(f);
    }
    PeerRun run;
    run.status = std::system((command + " < '" + in + "' > '" + out + "' 2>&1").c_str());
    if (FILE* f = std::fopen(out.c_str(), "r")) {
        std::array<char, 4096> buf{};
        std::size_t n = 0;
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) {
            run.output.append(buf.data(), n);
        }
        std::fclose(f);
    }
    return run;
}

// The compiled peer; fails the test when Mono is missing or mcs fails.
inline std::string MonoPeerExe() {
    const auto source = SourceDir() / "tests/engine/serial/mono/SavePeer.cs";
    const auto folder = BinaryDir() / "mono-peer";
    // The assembly is named "Loopvard" at version 1.0.0.0, the library the
    // game's files name, so the formatter finds GameData in it.
    const auto exe = folder / "Loopvard.exe";
    std::error_code ec;
    if (std::filesystem::exists(exe, ec) &&
        std::filesystem::last_write_time(exe, ec) >= std::filesystem::last_write_time(source, ec)) {
        return exe.string();
    }
    std::filesystem::create_directories(folder, ec);
    // Tests run in parallel: build under a private name, then rename.
    const auto tmp = folder / ("build-" + std::to_string(::getpid()));
    std::filesystem::create_directories(tmp, ec);
    const PeerRun run =
        RunCommand("mcs -out:'" + (tmp / "Loopvard.exe").string() + "' '" + source.string() + "'");
    EXPECT_EQ(run.status, 0) << "mcs failed (is mono-mcs installed? run scripts/setup)\n"
                             << run.output;
    std::filesystem::rename(tmp / "Loopvard.exe", exe, ec);
    std::filesystem::remove_all(tmp, ec);
    return exe.string();
}

// Runs the peer with arguments, e.g. {"read", file}.
inline PeerRun RunPeer(const std::string& args, const std::string& input = {}) {
    return RunCommand("mono '" + MonoPeerExe() + "' " + args, input);
}

// Parses the peer's name=value lines.
inline std::map<std::string, std::string> PeerFields(const std::string& output) {
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) {
            end = output.size();
        }
        const std::string line = output.substr(start, end - start);
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) {
            fields[line.substr(0, eq)] = line.substr(eq + 1);
        }
        start = end + 1;
    }
    return fields;
}

}  // namespace loopvard::test
