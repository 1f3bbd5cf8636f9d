/*
 * Runs the file helpers and the state dump against real files in a temporary folder. The tests
 * write, read back and list the folder, so a leftover temporary shows up as an extra name.
 * Failures are provoked with system means, such as a file-size limit, a pipe or a device link, and
 * must come back as a false or empty result with a log entry. Tests that change process-wide
 * settings, such as limits, signal handlers and XDG_DATA_HOME, put them back before they end.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using loopvard::test::TempDir;

TEST(Files, TextAndBytesRoundTrip) {
    TempDir dir;
    // Neither level exists yet, so CreateDirectory has to make "a" before "a/b".
    std::string folder = Files::Combine(dir.str(), "a/b");
    ASSERT_TRUE(Files::CreateDirectory(folder));
    std::string path = Files::Combine(folder, "notes.txt");
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_FALSE(Files::ReadAllText(path));
    ASSERT_TRUE(Files::WriteAllText(path, "one\n"));
    ASSERT_TRUE(Files::AppendAllText(path, "two\n"));
    EXPECT_EQ(Files::ReadAllText(path), "one\ntwo\n");
    // Zero bytes and the line-end codes 13 and 10 would expose a read that stops at a terminator
    // or translates text.
    std::vector<std::uint8_t> bytes = {0, 255, 10, 13, 0};
    ASSERT_TRUE(Files::WriteAllBytes(path, bytes));
    EXPECT_EQ(Files::ReadAllBytes(path), bytes);
    // ListFiles gives bare names, not full paths.
    EXPECT_EQ(Files::ListFiles(folder), (std::vector<std::string>{"notes.txt"}));
    EXPECT_TRUE(Files::Delete(path));
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_TRUE(Files::Delete(path));     // already gone is fine
    EXPECT_FALSE(Files::Delete(folder));  // folders are not deleted
}

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    TempDir dir;
    std::string path = Files::Combine(dir.str(), "Loopvard.save");
    ASSERT_TRUE(Files::WriteAtomic(path, std::string("old")));
    ASSERT_TRUE(Files::WriteAtomic(path, std::string("new content")));
    EXPECT_EQ(Files::ReadAllText(path), "new content");
    EXPECT_EQ(Files::ListFiles(dir.str()), (std::vector<std::string>{"Loopvard.save"}));
}

TEST(Files, FailedAtomicWriteKeepsTheOldFile) {
    TempDir dir;
    std::string path = Files::Combine(dir.str(), "Loopvard.save");
    ASSERT_TRUE(Files::WriteAtomic(path, std::string("the old save")));

    // A file-size limit makes the write itself fail part way, even as root.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignoring it turns
    // the overrun into an ordinary write error that WriteAtomic can report.
    auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. With the hard limit left alone, the process may raise it
    // again without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    // 100,000 bytes against a limit of 4096, so the write cannot complete.
    bool written = Files::WriteAtomic(path, std::string(100000, 'x'));
    // The limit and the handler apply to the whole process, so both go back before the checks. No
    // ASSERT stands between lowering the limit and this line, as it would return early and leave
    // the limit in force.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_TRUE(log.Contains("Cannot save"));
    EXPECT_EQ(Files::ReadAllText(path), "the old save");
    // The half-written temporary must be gone too.
    EXPECT_EQ(Files::ListFiles(dir.str()), (std::vector<std::string>{"Loopvard.save"}));
    // A missing folder fails the same way, without creating anything.
    EXPECT_FALSE(Files::WriteAtomic(Files::Combine(dir.str(), "no/such.save"), std::string("x")));
}

TEST(Files, DefaultFoldersFollowXdg) {
    const char* oldXdg = getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may stop being valid once setenv changes the
    // variable.
    std::string saved = oldXdg != nullptr ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(Files::DefaultPersistentDataPath(), "/tmp/xdg/loopvard");
    // A relative path is ignored, and the folder under HOME is used instead.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", getenv("HOME") != nullptr ? getenv("HOME") : "/root", 1);
    EXPECT_EQ(Files::DefaultPersistentDataPath(),
              std::string(getenv("HOME")) + "/.local/share/loopvard");
    // The null test tells a variable that was unset from one that was set but empty.
    if (oldXdg != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    // The trailing slash is dropped before the suffix is added; otherwise the result would be a
    // name inside the folder.
    EXPECT_EQ(Files::DefaultDataPathBeside("/d/loopvard/"), "/d/loopvard-data");
}

TEST(StateDump, WritesContributorsInOrder) {
    TempDir dir;
    Engine engine;
    engine.stateDump().Add("player", [] {
        return JsonValue::MakeObject().Set("coins", 120).Set("name", "a \"b\"\n");
    });
    engine.RunFrame(1.0f / 60);
    std::string path = Files::Combine(dir.str(), "state.json");
    ASSERT_TRUE(engine.stateDump().WriteTo(path));
    // The engine's own two keys come before the contributor's. One frame has run and no scene is
    // loaded, hence 1 and an empty name.
    EXPECT_EQ(Files::ReadAllText(path),
              "{\"frameCount\":1,\"activeScene\":\"\",\"player\":{\"coins\":120,"
              "\"name\":\"a \\\"b\\\"\\n\"}}\n");
}

// Each is something a read must refuse at once: not a regular file, or more
// than a file the game reads can be.
TEST(Files, ReadsRefuseWhatIsNotASmallRegularFile) {
    TempDir dir;
    const std::string at = Files::Combine(dir.str(), "target");
    struct Case {
        const char* what;
        // A plain function pointer is enough, since none of the lambdas captures anything.
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"a pipe with no writer",
         [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to an endless device",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"a file one byte over the limit",
         [](const std::string& p) {
             std::ofstream(p) << std::string(Files::kMaxReadBytes + 1, 'x');
         }},
        {"a sparse file of 4 GB",
         [](const std::string& p) {
             // The braces matter: with parentheses this would declare a variable named p instead
             // of creating the file.
             std::ofstream{p};
             // Growing the file sets its length without writing 4 GB, so the refusal has to come
             // from the size.
             std::filesystem::resize_file(p, 4ull << 30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the previous case's target. For the link this removes the link itself, not
        // the device.
        std::filesystem::remove_all(at);
        c.make(at);
        LogCapture log;
        EXPECT_FALSE(Files::ReadAllBytes(at));
        EXPECT_FALSE(Files::ReadAllText(at));
        EXPECT_TRUE(log.Contains("Cannot read"));
        std::string error;
        // This variant hands the reason back through its argument.
        EXPECT_FALSE(Files::ReadAllBytesQuietly(at, error));
        EXPECT_FALSE(error.empty());
        // Occupied is true for whatever stands at the path, even when it cannot be read as a file.
        EXPECT_TRUE(Files::Occupied(at));
    }
    std::filesystem::remove_all(at);
    EXPECT_FALSE(Files::Occupied(at));
    ASSERT_TRUE(Files::WriteAllText(at, std::string(Files::kMaxReadBytes, 'x')));
    EXPECT_EQ(Files::ReadAllText(at)->size(), Files::kMaxReadBytes) << "the limit itself is read";
}

TEST(Files, StaleTemporariesOfEndedWritersAreRemoved) {
    TempDir dir;
    // a pid above the system's highest one belongs to no process
    long highest = 0;
    std::ifstream("/proc/sys/kernel/pid_max") >> highest;
    ASSERT_GT(highest, 0);
    // The number after ".tmp-" is the pid of the writer, which decides whether the file is stale.
    const std::string dead = "Loopvard.save.tmp-" + std::to_string(highest + 1);
    const std::string ours = "Loopvard.save.tmp-" + std::to_string(::getpid());
    const std::string alive = "notifications.json.tmp-1";  // init never ends
    for (const std::string& name :
         {dead, ours, alive, std::string("Loopvard.save"), std::string("notes.tmp-x")}) {
        ASSERT_TRUE(Files::WriteAllText(Files::Combine(dir.str(), name), "partial"));
    }
    Files::RemoveStaleTemporaries(dir.str());
    // Just the dead writer's file goes. A suffix that is not a number is left alone, and the list
    // comes in name order, so "notes" precedes "notifications".
    EXPECT_EQ(Files::ListFiles(dir.str()),
              (std::vector<std::string>{"Loopvard.save", ours, "notes.tmp-x", alive}));
}

}  // namespace
}  // namespace engine
