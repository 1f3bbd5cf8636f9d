/*
 * Plays short scripts written in the tests themselves and checks refusals, counted moves and the
 * camera's resting angle. Play writes the script to play.txt and runs the app on it, Dump reads
 * the s.json that run leaves, and RestYaw takes the angle from that text. The paths stay the same,
 * so a dump must be read before the next Play of the same test. A malformed line ends the run with
 * exit code 2, while a tap whose target cannot be found is only reported and the run still exits
 * with 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Files.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace {

using loopvard::test::AppRun;
using loopvard::test::RunApp;
using loopvard::test::TempDir;

class ScriptedPlayApp : public ::testing::Test {
protected:
    // The 400 frames are an upper limit that a quit line cuts short. The extra arguments go last,
    // as with "--level 4" below.
    AppRun Play(const std::string& script, const std::string& extra = "") {
        EXPECT_TRUE(engine::Files::WriteAllText(dir.str() + "/play.txt", script));
        return RunApp("--headless --seed 7 --scene SeasidePark --frames 400 --data-dir '" +
                      dir.str() + "/data' --input '" + dir.str() + "/play.txt' --dump-state '" +
                      dir.str() + "/s.json' " + extra);
    }
    // Ten is the length of the key with its quotes and colon, so stof starts right at the number
    // and stops at the first character that is not part of it. A missing field gives -1.
    static float RestYaw(const std::string& dump) {
        const auto at = dump.find("\"restYaw\":");
        return at == std::string::npos ? -1.0f : std::stof(dump.substr(at + 10));
    }
    std::string Dump() { return engine::Files::ReadAllText(dir.str() + "/s.json").value_or(""); }

    TempDir dir;
};

TEST_F(ScriptedPlayApp, RefusesMalformedGestureLines) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"5 tap\n", "line 1: this gesture needs an object path"},
        {"5 swipe-up Scene/Track/1\n3 tap Scene/Track/2\n",
         "line 2: gesture frames must not decrease"},
        {"x tap Scene/Track/1\n", "line 1: a line starts with a frame number"},
        {"5 tap Scene/Track/1 now\n", "line 1: unexpected words at the end"},
        {"5 tap piece\n", "line 1: 'piece' needs the record's piece number"},
        {"5 tap piece -1\n", "line 1: 'piece' needs the record's piece number"},
        {"5 tap piece 3 4\n", "line 1: 'piece' needs the record's piece number"},
        {"5 video-close piece 3\n", "line 1: unexpected words at the end"},
        {"# gestures and touches mix\n5 tap Scene/Track/1\n6 touch wiggle 0 1 1\n", "line 3"},
    };
    for (const Case& c : cases) {
        // Names the script in each failure below, which would otherwise look the same for every
        // row.
        SCOPED_TRACE(c.script);
        const AppRun run = Play(c.script);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST_F(ScriptedPlayApp, TapsTurnPiecesAndAFlickTurnsTheCameraAQuarter) {
    const AppRun run = Play(
        "10 tap @Scene/Track/1\n"
        "40 tap Scene/Track/1\n"
        "80 swipe-left\n"
        "160 tap Scene/Track/2\n"
        "200 tap Scene/Track/99\n"
        "240 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string dump = Dump();
    // The taps on frames 10, 40 and 160 make the three moves. The flick adds none, and neither
    // does the tap on Scene/Track/99, which finds nothing.
    EXPECT_NE(dump.find("\"numberOfMoves\":3,"), std::string::npos) << dump;
    EXPECT_NE(run.output.find("cannot find the screen position of 'Scene/Track/99'"),
              std::string::npos)
        << run.output;
    // The same run without the flick rests a quarter further on.
    const AppRun still = Play("10 tap Scene/Track/1\n240 quit\n");
    ASSERT_EQ(still.exitCode, 0) << still.output;
    // The text in dump was read before the second Play, which has since overwritten s.json, so
    // Dump() now gives the run without the flick.
    const float turned = RestYaw(dump);
    const float start = RestYaw(Dump());
    // The remainder folds the difference into -180 to 180, so whole turns do not matter: from a
    // start of 45, both -45 and 315 count as a quarter turn and give 0.
    EXPECT_NEAR(std::remainder(start - turned - 90.0f, 360.0f), 0.0f, 1e-3f) << dump;
}

TEST_F(ScriptedPlayApp, PieceNIsTheRecordsPieceAlsoPastACrossing) {
    // Seaside Park easy 4 nests record piece 12 under 11 and 16 under 15, so
    // "Scene/Track/15" is record piece 17. Pieces 11, 15 and 21 are locked:
    // their taps flash and count no move.
    const AppRun run = Play(
        "10 tap piece 15\n"
        "50 tap Scene/Track/15\n"
        "90 tap piece 17\n"
        "130 tap piece 16\n"
        "170 tap piece 21\n"
        "210 tap piece 22\n"
        "250 quit\n",
        "--level 4");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string dump = Dump();
    // Frames 50 and 90 tap the same piece, once by its path and once by its record number, and
    // these are the two moves.
    EXPECT_NE(dump.find("\"numberOfMoves\":2,"), std::string::npos) << dump;
    EXPECT_NE(run.output.find("cannot find the screen position of 'piece 22'"), std::string::npos)
        << run.output;
    // The text stops after the 1 on purpose: it covers pieces 15, 16 and 17 at once, none of which
    // may be reported as not found.
    EXPECT_EQ(run.output.find("cannot find the screen position of 'piece 1"), std::string::npos)
        << run.output;
}

}  // namespace
