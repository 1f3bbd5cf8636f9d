#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "state/GameData.h"
#include "state/GameValues.h"
#include "state/LoadGame.h"
#include "state/SaveSystem.h"
#include "support/TempDir.h"

namespace loopvard::test {

// A headless engine on a fresh data folder with the run-wide GameValues and
// a LoadGame, and the clock held at a known local time.
class StateTest : public ::testing::Test {
protected:
    StateTest()
        : engine(engine::EngineOptions{
              .seed = 1, .persistentDataPath = dir.str(), .dataPath = dir.str()}) {}

    void SetUp() override {
        SaveSystem::saveFileOpen = false;
        SaveSystem::saveFileGuarded = false;
        engine::Time::SetNow(kNow);
        values = engine::GameObject::Create("GameValues")->AddComponent<GameValues>();
        loader = engine::GameObject::Create("RuntimeScripts")->AddComponent<LoadGame>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.RunFrame(1.0f / 60.0f);
        }
    }

    std::string SavePath() const { return SaveSystem::SavePath(); }

    static inline const engine::DateTime kNow{2024, 5, 6, 12, 0, 0, engine::DateTimeKind::Local};

    TempDir dir;
    engine::Engine engine;
    GameValues* values = nullptr;
    LoadGame* loader = nullptr;
};

// GameData as the Mono peer prints and parses it: one name=value per member.
std::map<std::string, std::string> PeerText(const GameData& data);
// The same as stdin lines for the peer's "write".
std::string PeerLines(const std::map<std::string, std::string>& fields);
// Writes `fields` (others at their defaults) as a save file through Mono.
void MonoWriteSave(const std::string& path, const std::map<std::string, std::string>& fields);
// What Mono's formatter reads from `path`.
std::map<std::string, std::string> MonoReadSave(const std::string& path);

}  // namespace loopvard::test
