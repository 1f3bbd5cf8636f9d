// The game run headless on a data folder whose service files are hostile:
// each run ends normally, however the file is made.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Files.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace {

using loopvard::test::AppRun;
using loopvard::test::RunApp;
using loopvard::test::TempDir;

// One way to spoil a file: the label shown when a run fails, and the function that puts the
// spoiled thing at a path where nothing exists yet.
struct Hostile {
    const char* what;
    std::function<void(const std::string& path)> make;
};

// ASSERT leaves only this function, so a failed write is recorded but the test that called it
// carries on.
void Text(const std::string& path, const std::string& text) {
    ASSERT_TRUE(engine::Files::WriteAllText(path, text));
}

// Some kinds are regular files with bad content, others are not regular files. Opening the pipe
// for reading in the ordinary way would wait for a writer that never comes, and /dev/zero has no
// end, so reading it to the end would never finish.
const Hostile kHostile[] = {
    {"huge",
     [](const std::string& p) {
         // Makes about 6.7 MB: 100000 entries of some 67 bytes. Each entry ends in a comma, and
         // the empty object after the loop takes the last one up, so the JSON stays well formed.
         std::ofstream out(p);
         out << "{\"nextId\": 1, \"notifications\": [";
         for (int i = 0; i < 100000; ++i) {
             out << "{\"id\": " << i << ", \"title\": \"" << std::string(40, 'x') << "\"},";
         }
         out << "{}]}";
     }},
    {"a pipe with no writer",
     [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    {"a folder", [](const std::string& p) { std::filesystem::create_directories(p + "/inside"); }},
    {"a link to a device",
     [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    {"bad JSON", [](const std::string& p) { Text(p, std::string(50000, '[') + "{\"a\": tru"); }},
    {"numbers out of range",
     [](const std::string& p) {
         // Well-formed JSON with numbers that are hard to store: 2147483647 is the largest 32-bit
         // signed integer, so the id after it would overflow, 99999999999999999999 does not fit in
         // 64 bits, and 1e-320 is below the normal range of a double.
         Text(p, R"({"nextId": 2147483647, "default_camera_view": 99999999999999999999,
                    "show_notifications": -1e300, "autoswipe_horizontal_scroll": 1e-320,
                    "channels": [{"id": "c", "name": "n", "description": "d",
                                  "importance": 1e20}],
                    "notifications": [{"id": 2147483647, "channel": "c", "title": "t",
                                       "text": "x", "color": [1, 2, 3, 1e9],
                                       "fireTimeTicks": 1e30, "smallIcon": "s",
                                       "largeIcon": "l"}]})");
     }},
};

TEST(HostileDataFolder, ServiceFilesOfAnyKindNeverStopTheRun) {
    for (const char* file : {"remote_config.json", "notifications.json"}) {
        for (const Hostile& h : kHostile) {
            SCOPED_TRACE(std::string(file) + ": " + h.what);
            // A new folder for each pair of file and kind. mkfifo and create_symlink fail on a
            // path that is taken, and no run may find a save left by the one before.
            TempDir data;
            h.make((data.path() / file).string());
            // past the welcome notification's five seconds
            const AppRun run = RunApp("--headless --frames 400 --data-dir '" + data.str() + "'");
            EXPECT_EQ(run.exitCode, 0) << run.output;
            // An exit code of 0 could also come from a run that gave up early, so the save file
            // has to be there as well.
            EXPECT_TRUE(engine::Files::Exists((data.path() / "Loopvard.save").string()));
        }
    }
}

}  // namespace
