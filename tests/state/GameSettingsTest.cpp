/*
 * Checks how the settings are read from a JSON file in a given folder and what happens when that
 * file is missing, partial, wrong or broken. A missing file is created from the defaults, while an
 * existing one is only read and never rewritten. Each bad value falls back to its own default
 * without spoiling the others. Most comparisons go through the settings' JSON text, so one check
 * covers all the keys that text holds.
 */
#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "state/GameSettings.h"
#include "support/TempDir.h"

namespace loopvard::test {
namespace {

std::string SettingsPath(const TempDir& dir) {
    return engine::Files::Combine(dir.str(), GameSettings::kFileName);
}

TEST(GameSettingsTest, MissingFileIsWrittenWithTheDefaultsAndReadsBackTheSame) {
    TempDir dir;
    const GameSettings first = GameSettings::ReadOrCreate(dir.str());
    ASSERT_TRUE(engine::Files::Exists(SettingsPath(dir)));
    // The existence check above has to stop the test first, because the read result is
    // dereferenced directly. Parsing and printing again keeps the file's own spacing out of the
    // comparison.
    const auto written = engine::ParseJson(*engine::Files::ReadAllText(SettingsPath(dir)));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->ToString(), GameSettings::Defaults().ToJson().ToString());
    // The file exists by now, so this call takes the reading path instead of the creating one.
    const GameSettings again = GameSettings::ReadOrCreate(dir.str());
    EXPECT_EQ(again.ToJson().ToString(), first.ToJson().ToString());
    EXPECT_TRUE(first.rewardedVideoAvailable);
    EXPECT_FALSE(first.reviewRequestError);
    // rfind with position 0 can only match at the start, so a result of 0 means the address begins
    // with that prefix.
    EXPECT_EQ(first.storeUrl.rfind("https://", 0), 0u);
}

TEST(GameSettingsTest, FileOverridesKeyByKeyAndKeepsItself) {
    TempDir dir;
    const std::string text =
        R"({"storeUrl": "https://store.example/loopvard", "rewardedVideoAvailable": false,)"
        R"( "reviewRequestError": true})";
    ASSERT_TRUE(engine::Files::WriteAllText(SettingsPath(dir), text));
    const GameSettings settings = GameSettings::ReadOrCreate(dir.str());
    EXPECT_EQ(settings.storeUrl, "https://store.example/loopvard");
    EXPECT_FALSE(settings.rewardedVideoAvailable);
    EXPECT_TRUE(settings.reviewRequestError);
    // This key is absent from the file, so it keeps its default.
    EXPECT_EQ(settings.privacyUrl, GameSettings::Defaults().privacyUrl);
    // Defaults for absent keys are filled in memory only. The owner's file must stay the same byte
    // for byte.
    EXPECT_EQ(*engine::Files::ReadAllText(SettingsPath(dir)), text);
}

TEST(GameSettingsTest, UnusableValuesKeepTheirDefaults) {
    // All of these parse as JSON but hold something unusable. An address must start with https,
    // have something after the slashes and carry no leading space. Types are not converted, so the
    // string "false" and the number 1 do not count as booleans. Unknown keys and a root that is
    // not an object are ignored.
    const struct {
        const char* json;
    } cases[] = {
        {R"({"storeUrl": "http://plain.example/"})"},
        {R"({"storeUrl": "file:///etc/passwd"})"},
        {R"({"storeUrl": "https://"})"},
        {R"({"storeUrl": " https://lead.example/"})"},
        {R"({"storeUrl": 5})"},
        {R"({"rewardedVideoAvailable": "false"})"},
        {R"({"reviewRequestError": 1})"},
        {R"({"unknownKey": true})"},
        {R"([true])"},
    };
    const std::string defaults = GameSettings::Defaults().ToJson().ToString();
    for (const auto& c : cases) {
        const auto json = engine::ParseJson(c.json);
        ASSERT_TRUE(json.has_value()) << c.json;
        EXPECT_EQ(GameSettings::FromJson(*json).ToJson().ToString(), defaults) << c.json;
    }
}

TEST(GameSettingsTest, BrokenFileGivesTheDefaultsAndIsLeftForItsOwner) {
    TempDir dir;
    // The text stops in the middle of a value, so it does not parse at all. The broken file is
    // kept as it is, not replaced by defaults.
    ASSERT_TRUE(engine::Files::WriteAllText(SettingsPath(dir), "{\"storeUrl\": "));
    const GameSettings settings = GameSettings::ReadOrCreate(dir.str());
    EXPECT_EQ(settings.ToJson().ToString(), GameSettings::Defaults().ToJson().ToString());
    EXPECT_EQ(*engine::Files::ReadAllText(SettingsPath(dir)), "{\"storeUrl\": ");
}

TEST(GameSettingsTest, CurrentIsTheDefaultsUntilReplaced) {
    // The current settings are shared by the whole process, so they are kept here and put back at
    // the end for later tests. The checks in between use EXPECT, which lets the restore run even
    // when one fails.
    const GameSettings before = GameSettings::Current();
    GameSettings changed = GameSettings::Defaults();
    changed.chatInviteUrl = "https://chat.example/join";
    GameSettings::SetCurrent(changed);
    EXPECT_EQ(GameSettings::Current().chatInviteUrl, "https://chat.example/join");
    GameSettings::SetCurrent(before);
    EXPECT_EQ(GameSettings::Current().chatInviteUrl, before.chatInviteUrl);
}

}  // namespace
}  // namespace loopvard::test
