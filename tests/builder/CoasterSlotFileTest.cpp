/*
 * Checks that a coaster survives the trip into a numbered slot file and back, both through our own
 * reader and through a Mono process working on the same format. The usual path is that a
 * PlayerCoasterData becomes a CoasterSaveData, is written under a slot number, is read back as a
 * record that may be absent, and is parsed into a PlayerCoasterData again. Files that are damaged
 * or contradict themselves must read as absent yet stay on disk, and a failed write must leave the
 * earlier bytes alone. The fixture points the engine's data path at a temporary folder, which is
 * where the slot files land.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <map>
#include <string>

#include "builder/CoasterSaveData.h"
#include "builder/CoasterSlotFile.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/serial/Record.h"
#include "engine/serial/Writer.h"
#include "engine/serial/mono/MonoPeer.h"
#include "state/GameLibrary.h"
#include "support/TempDir.h"

namespace loopvard::test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::Vector3;

// A coaster with a crossing, a turned tree and a history of each kind.
PlayerCoasterData SampleCoaster() {
    PlayerCoasterData c;
    c.worldNumber = 2;
    // The kind is set to local so that a save which kept the ticks but dropped the kind would be
    // noticed.
    c.saveTime = DateTime(2024, 5, 6, 11, 30, 15, DateTimeKind::Local);
    c.builderState = "PlacingNature";
    c.coasterType = "SportsCarFlames";
    c.trackType = "Joker";
    c.depotPosition = {-4, 0.3f, 2};
    c.depotRotation = {0, 90, 0};
    c.completeLoopPos = {-2, 0.5f, 3};
    // Each history entry is a move name with two vectors. The track moves leave the second one at
    // zero, while RotateTree fills it, so both forms go through the file.
    c.playerSavedHistoryList = {{"AddTrackStraight", {-2, 0.3f, 4}, {}},
                                {"AddTrack1Up", {0, 0.3f, 4}, {}},
                                {"RotateTree", {6, 0, -2}, {0, 135.5f, 0}}};
    // The three track lists run in parallel and need equal lengths, four here. The empty last name
    // must come back as an entry of its own and not vanish.
    c.trackTypeList = {"Straight", "Hill1m", "Straight", ""};
    c.trackPositionList = {{-2, 0.3f, 4}, {0, 1.3f, 4}, {0, 0.3f, 4}, {2, 0.3f, 4}};
    c.trackRotationList = {{0, 0, 0}, {0, 90, 0}, {0, 180, 0}, {0, 270, 0}};
    // The tunnel shares its position with the first track piece, and the tree matches the position
    // and yaw of the RotateTree entry above.
    c.natureTypeList = {"Tree3", "StraightTunnelVertical"};
    c.naturePositionList = {{6, 0, -2}, {-2, 0.3f, 4}};
    c.natureRotationList = {{0, 135.5f, 0}, {0, 90, 0}};
    return c;
}

std::string Float(float f) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    return std::string(buf, end);
}

// The comma goes before each value but the first, so {0, 0.3f, 4} gives "0,0.3,4" and an empty
// vector gives an empty text.
std::string Floats(const std::vector<float>& fs) {
    std::string out;
    for (std::size_t i = 0; i < fs.size(); ++i) {
        out += (i > 0 ? "," : "") + Float(fs[i]);
    }
    return out;
}

std::string Join(const std::vector<std::string>& items, const char* sep) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += (i > 0 ? sep : "") + items[i];
    }
    return out;
}

// Commas separate the floats within a list and semicolons the lists: {{0, 0, 0}, {0, 90, 0}} gives
// "0,0,0;0,90,0".
std::string FloatLists(const std::vector<std::vector<float>>& lists) {
    std::vector<std::string> parts;
    for (const auto& l : lists) {
        parts.push_back(Floats(l));
    }
    return Join(parts, ";");
}

// The record as the Mono peer prints and parses it.
std::map<std::string, std::string> PeerText(const CoasterSaveData& d) {
    // The saved number packs ticks and kind together. It is taken apart here so that the text
    // shows both, with a colon between them.
    const DateTime t = DateTime::FromDateData(d.saveTime);
    return {
        {"worldNumber", std::to_string(d.worldNumber)},
        {"saveTime", std::to_string(t.Ticks()) + ":" + std::to_string(static_cast<int>(t.Kind()))},
        {"builderState", d.builderState},
        {"coasterType", d.coasterType},
        {"trackType", d.trackType},
        {"depotPosition", Floats(d.depotPosition)},
        {"depotRotation", Floats(d.depotRotation)},
        {"completeLoopPos", Floats(d.completeLoopPos)},
        {"phMoveTypeList", Join(d.phMoveTypeList, ",")},
        {"phVector3VarList", FloatLists(d.phVector3VarList)},
        {"trackTypeList", Join(d.trackTypeList, ",")},
        {"trackPositionList", FloatLists(d.trackPositionList)},
        {"trackRotationList", FloatLists(d.trackRotationList)},
        {"natureTypeList", Join(d.natureTypeList, ",")},
        {"naturePositionList", FloatLists(d.naturePositionList)},
        {"natureRotationList", FloatLists(d.natureRotationList)}};
}

// The map is walked in key order, so the lines come out sorted by name and not in the order of the
// record's members.
std::string PeerLines(const std::map<std::string, std::string>& fields) {
    std::string lines;
    for (const auto& [name, value] : fields) {
        lines += name + "=" + value + "\n";
    }
    return lines;
}

class CoasterSlotFileTest : public ::testing::Test {
protected:
    CoasterSlotFileTest()
        : engine(engine::EngineOptions{
              .seed = 1, .persistentDataPath = dir.str(), .dataPath = dir.str()}) {}

    // A file that cannot be read gives an empty vector, so callers first assert that the write
    // succeeded.
    static std::vector<std::uint8_t> Bytes(const std::string& path) {
        return engine::Files::ReadAllBytes(path).value_or(std::vector<std::uint8_t>{});
    }

    // Must stay declared before the engine: members are built in order of declaration, and the
    // engine's options take this folder's path.
    TempDir dir;
    engine::Engine engine;
};

TEST_F(CoasterSlotFileTest, SlotFilesAreNamedBySlotBesideThePlayerSave) {
    EXPECT_EQ(CoasterSlotFile::SlotPath(7), dir.str() + "/CoasterSave7.save");
    EXPECT_EQ(CoasterSlotFile::SlotPath(20), dir.str() + "/CoasterSave20.save");
    EXPECT_FALSE(CoasterSlotFile::Exists(12));
    ASSERT_TRUE(CoasterSlotFile::Write(12, CoasterSaveData(SampleCoaster())));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "CoasterSave12.save"));
}

TEST_F(CoasterSlotFileTest, WritingAndReadingBackGivesTheSameCoaster) {
    const PlayerCoasterData coaster = SampleCoaster();
    ASSERT_TRUE(CoasterSlotFile::Write(12, CoasterSaveData(coaster)));
    const auto saved = CoasterSlotFile::Read(12);
    ASSERT_TRUE(saved);
    const PlayerCoasterData back = ParseCoasterData(*saved);
    EXPECT_EQ(back, coaster);
    // The raw number holds the kind beside the ticks, so this comparison shows a lost kind by
    // itself.
    EXPECT_EQ(back.saveTime.dateData(), coaster.saveTime.dateData()) << "kind local kept";
    EXPECT_EQ(back.playerSavedHistoryList, coaster.playerSavedHistoryList);

    // a second save replaces the file whole
    PlayerCoasterData smaller;
    // Only the world and the state are set. Any list left over from the first save would break the
    // equality below.
    smaller.worldNumber = 1;
    smaller.builderState = "PlaceDepot";
    ASSERT_TRUE(CoasterSlotFile::Write(12, CoasterSaveData(smaller)));
    EXPECT_EQ(ParseCoasterData(*CoasterSlotFile::Read(12)), smaller);
}

TEST_F(CoasterSlotFileTest, AnEmptyBuilderWritesEmptyLists) {
    PlayerCoasterData empty;
    empty.worldNumber = 1;
    empty.builderState = "PlacingTrack";
    const CoasterSaveData saved(empty);
    // An unset rotation is still written as three zeros, unlike the lists, which are written with
    // no entries.
    EXPECT_EQ(saved.depotRotation, (std::vector<float>{0, 0, 0}));
    EXPECT_TRUE(saved.phMoveTypeList.empty());
    EXPECT_TRUE(saved.phVector3VarList.empty());
    EXPECT_TRUE(saved.natureTypeList.empty());
    EXPECT_TRUE(saved.naturePositionList.empty());
    EXPECT_TRUE(saved.natureRotationList.empty());
}

TEST_F(CoasterSlotFileTest, MonoReadsOurSlotFileMemberByMember) {
    const CoasterSaveData saved(SampleCoaster());
    ASSERT_TRUE(CoasterSlotFile::Write(3, saved));
    const PeerRun run = RunPeer("read-coaster '" + CoasterSlotFile::SlotPath(3) + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(PeerFields(run.output), PeerText(saved));
    // Comparing maps would hide a name printed twice, so the lines are counted too: one for each
    // of the 16 members.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 16);
}

TEST_F(CoasterSlotFileTest, WeReadAMonoSlotFile) {
    const CoasterSaveData expected(SampleCoaster());
    // The opposite direction: the peer gets the expected fields as text and writes the slot file
    // that our reader then opens.
    const PeerRun run = RunPeer("write-coaster '" + CoasterSlotFile::SlotPath(5) + "'",
                                PeerLines(PeerText(expected)));
    ASSERT_EQ(run.status, 0) << run.output;
    const auto saved = CoasterSlotFile::Read(5);
    ASSERT_TRUE(saved);
    EXPECT_EQ(PeerText(*saved), PeerText(expected));
    EXPECT_EQ(ParseCoasterData(*saved), SampleCoaster());
}

// What the game cannot rebuild reads as no coaster, never as a broken one.
TEST_F(CoasterSlotFileTest, FilesWithoutAWholeUsableRecordReadAsNoCoaster) {
    ASSERT_TRUE(CoasterSlotFile::Write(1, CoasterSaveData(SampleCoaster())));
    const std::vector<std::uint8_t> whole = Bytes(CoasterSlotFile::SlotPath(1));

    // Starts from a valid record each time and applies a single change, so a refusal can only come
    // from that change. The write itself has to succeed, because its bytes are taken straight
    // away.
    const auto written = [](auto change) {
        CoasterSaveData d(SampleCoaster());
        change(d);
        return *engine::serial::Write(d.ToDocument()).bytes;
    };
    // A well-formed stream whose root has another class name. Its two members carry names that a
    // coaster has as well, so matching names are not enough to be accepted.
    engine::serial::Document other;
    engine::serial::RecordBuilder gameData(other, "GameData", kGameLibrary);
    gameData.int32("worldNumber", 1).string("builderState", std::string("PlacingTrack"));
    other.root = gameData.node();

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The list cases shorten one of several parallel lists, for example three move names against
    // two vector entries. Worlds 0 and 3 lie just outside the values 1 and 2 that other tests read
    // back.
    const Case cases[] = {
        {"empty", {}},
        {"cut in half", {whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)}},
        {"garbage", {0x00, 0x01, 0xff, 0xfe, 0x10}},
        {"another root", *engine::serial::Write(other).bytes},
        {"unequal history lists",
         written([](CoasterSaveData& d) { d.phVector3VarList.pop_back(); })},
        {"unequal track lists", written([](CoasterSaveData& d) { d.trackRotationList.clear(); })},
        {"unequal nature lists", written([](CoasterSaveData& d) { d.natureTypeList.pop_back(); })},
        {"short history entry",
         written([](CoasterSaveData& d) { d.phVector3VarList[1].resize(3); })},
        {"short track position",
         written([](CoasterSaveData& d) { d.trackPositionList[0].resize(2); })},
        {"short depot", written([](CoasterSaveData& d) { d.depotPosition.resize(1); })},
        {"world 3", written([](CoasterSaveData& d) { d.worldNumber = 3; })},
        {"world 0", written([](CoasterSaveData& d) { d.worldNumber = 0; })},
        {"unknown state", written([](CoasterSaveData& d) { d.builderState = "Flying"; })},
    };
    for (const Case& c : cases) {
        // The bytes are stored through Files and not through CoasterSlotFile::Write, so that a
        // slot can hold something that is no valid coaster.
        ASSERT_TRUE(engine::Files::WriteAllBytes(CoasterSlotFile::SlotPath(2), c.bytes));
        EXPECT_FALSE(CoasterSlotFile::Read(2)) << c.what;
        EXPECT_TRUE(CoasterSlotFile::Exists(2)) << "never deleted: " << c.what;
    }
}

TEST_F(CoasterSlotFileTest, LongerFloatArraysAreTakenUpToTheirFirstThree) {
    const std::vector<std::uint8_t> bytes = *engine::serial::Write([] {
                                                 CoasterSaveData d(SampleCoaster());
                                                 // The first position becomes {-2, 0.3, 4, 99}. The
                                                 // reader must accept it and drop the 99, whereas a
                                                 // position with fewer than three floats is refused.
                                                 d.trackPositionList[0].push_back(99);
                                                 return d.ToDocument();
                                             }())
                                                 .bytes;
    ASSERT_TRUE(engine::Files::WriteAllBytes(CoasterSlotFile::SlotPath(4), bytes));
    const auto saved = CoasterSlotFile::Read(4);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ParseCoasterData(*saved).trackPositionList[0], (Vector3{-2, 0.3f, 4}));
}

TEST_F(CoasterSlotFileTest, AFailedWriteKeepsTheOldCoaster) {
    ASSERT_TRUE(CoasterSlotFile::Write(6, CoasterSaveData(SampleCoaster())));
    const auto before = Bytes(CoasterSlotFile::SlotPath(6));
    // the temporary file cannot be made: a folder stands in its place
    const std::string blocker = CoasterSlotFile::SlotPath(6) + ".tmp-" + std::to_string(::getpid());
    // The inner folder keeps the blocker from being empty, so a plain remove cannot clear it out
    // of the way.
    std::filesystem::create_directories(blocker + "/x");
    PlayerCoasterData other;
    other.worldNumber = 1;
    other.builderState = "PlaceDepot";
    EXPECT_FALSE(CoasterSlotFile::Write(6, CoasterSaveData(other)));
    EXPECT_EQ(Bytes(CoasterSlotFile::SlotPath(6)), before);
    std::filesystem::remove_all(blocker);
    EXPECT_EQ(ParseCoasterData(*CoasterSlotFile::Read(6)), SampleCoaster());
}

}  // namespace
}  // namespace loopvard::test
