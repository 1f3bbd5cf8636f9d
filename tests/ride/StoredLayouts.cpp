/*
 * Lists the stored level layouts and builds a chosen one in a running world scene.
 * AllStoredLayouts turns a table of catalogue functions into descriptions, and Build turns one
 * description into laid pieces: it opens the world if needed, writes the wanted level into the
 * session and has it rebuild. Default or alternative form is fixed for the life of a LayoutScene,
 * because the alternative form depends on remote values that are put in place before the services
 * start.
 */
#include "ride/StoredLayouts.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/services/PhoneServices.h"
#include "engine/services/RemoteConfig.h"
#include "level/SceneLookup.h"
#include "scenes/WorldScenes.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "state/GameValues.h"
#include "state/SaveSystem.h"
#include "state/VolatileGameValues.h"

namespace loopvard::test {

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// The longest wait for remote values: 600 frames are ten simulated seconds.
constexpr int FETCH_FRAMES = 600;

struct Table {
    const char* name;
    int world;
    int difficulty;
    std::span<const catalogue::StoredLevel> (*levels)();
};
constexpr Table TABLES[] = {
    {"seaside_easy", 1, 1, catalogue::SeasideEasyLevels},
    {"seaside_medium", 1, 2, catalogue::SeasideMediumLevels},
    {"seaside_hard", 1, 3, catalogue::SeasideHardLevels},
    {"pirates_easy", 2, 1, catalogue::PiratesEasyLevels},
    {"pirates_medium", 2, 2, catalogue::PiratesMediumLevels},
    {"pirates_hard", 2, 3, catalogue::PiratesHardLevels},
};

// The remote values under which the switched easy levels take their
// alternative layouts.
constexpr const char* ALTERNATIVE_VALUES =
    R"({"seaside_easy_level_01": 0, "seaside_easy_level_02": 1, "seaside_easy_level_03": 1,)"
    R"( "seaside_easy_level_05": 1, "seaside_easy_level_06": 0})";

// Both world scenes call this while they are built, so opening the second world must not add the
// services again. GameValues::instance stands for the whole set, which is why the three components
// are created together.
void CreateRunServicesOnce() {
    if (GameValues::instance) {
        return;
    }
    engine::GameObject::Create("GameValues")->AddComponent<GameValues>();
    engine::GameObject* firebase = engine::GameObject::Create("FirebaseManager");
    firebase->AddComponent<FirebaseManager>();
    firebase->AddComponent<FirebaseRemoteConfig>();
}

}  // namespace

// Gives for example "seaside_easy 3 default", so two forms of one level have different names.
std::string StoredLayout::Name() const {
    return table + " " + std::to_string(level) +
           (layout == catalogue::Layout::Default ? " default" : " alternative");
}

std::vector<StoredLayout> AllStoredLayouts() {
    std::vector<StoredLayout> all;
    for (const Table& table : TABLES) {
        // A level stored in both forms yields two entries.
        for (const catalogue::StoredLevel& stored : table.levels()) {
            all.push_back({table.name, table.world, table.difficulty, stored.level, stored.layout});
        }
    }
    return all;
}

LayoutScene::LayoutScene(catalogue::Layout variants) : variants_(variants) {
    const std::string data = dir_.str() + "/data";
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineOptions{.seed = 7, .persistentDataPath = data});
    engine::Log::SetStderrEnabled(false);
    if (variants_ == catalogue::Layout::Alternative) {
        // The data folder lies inside the temporary directory and must be made first, since
        // opening a file creates no folders. The stream is a temporary, so the text is flushed and
        // closed by the end of its statement, before the remote config service is added.
        std::filesystem::create_directories(data);
        std::ofstream(data + "/remote_config.json") << ALTERNATIVE_VALUES;
    }
    // Static state outlives an engine, so the flag is reset in case an earlier scene left it set.
    SaveSystem::saveFileOpen = false;
    engine::Engine& e = *engine_;
    e.AddSystem(std::make_unique<engine::PhysicsSystem>());
    e.AddSystem(
        std::make_unique<engine::InputSystem>(std::make_unique<engine::NullInputBackend>()));
    engine::AddDesktopPhoneServices(e);
    engine::AddDesktopRemoteConfig(e);
    // The services are created ahead of the scene's own objects, so those can find them from the
    // start.
    e.scenes().RegisterScene("SeasidePark", [] {
        CreateRunServicesOnce();
        scenes::BuildSeasideParkScene();
    });
    e.scenes().RegisterScene("PiratesBay", [] {
        CreateRunServicesOnce();
        scenes::BuildPiratesBayScene();
    });
}

LayoutScene::~LayoutScene() {
    engine::Log::SetStderrEnabled(true);
}

void LayoutScene::Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine_->RunFrame(FRAME);
    }
}

bool LayoutScene::OpenWorld(int world) {
    // Keeping the open world saves a load for each layout; taken table by table, the layouts need
    // one load for each world.
    if (openWorld_ == world) {
        return true;
    }
    // Level 1 only gets the scene open; Build chooses the wanted level afterwards.
    VolatileGameValues::currentWorldNumber = world;
    VolatileGameValues::difficultyLevel = 1;
    VolatileGameValues::currentLevelNumber = 1;
    if (!engine_->scenes().LoadScene(world == 1 ? "SeasidePark" : "PiratesBay")) {
        return false;
    }
    Run(3);
    if (variants_ == catalogue::Layout::Alternative) {
        for (int i = 0; i < FETCH_FRAMES; ++i) {
            const FirebaseManager* firebase = FirebaseManager::firebaseInstance;
            if (firebase != nullptr && firebase->remoteConfigFetched) {
                break;
            }
            Run(1);
        }
        Run(3);  // activation completes a frame after the fetch
        const FirebaseManager* firebase = FirebaseManager::firebaseInstance;
        // When the wait has run out, the world is not noted as open, so the next call loads the
        // scene and waits again.
        if (firebase == nullptr || !firebase->remoteConfigFetched) {
            return false;
        }
    }
    openWorld_ = world;
    return true;
}

GameManager* LayoutScene::Build(const StoredLayout& layout) {
    // The form is compared first, so a mismatch costs no scene load.
    if (layout.layout != variants_ || !OpenWorld(layout.world)) {
        return nullptr;
    }
    auto* session = FindInRoot<GameManager>("RuntimeScripts");
    if (session == nullptr) {
        return nullptr;
    }
    // The scene is already open, so the level is chosen in the session itself and not through the
    // static values.
    session->currentWorldNumber = layout.world;
    session->currentDifficultyLevel = layout.difficulty;
    session->currentLevelNumber = layout.level;
    // As a reload does: the old pieces leave in one frame, the new come in
    // a later one.
    session->ClearPreviousLevel();
    Run(1);
    session->BuildLevel();
    Run(2);
    // A level the catalogue does not serve falls back to another one.
    const bool asked = session->currentDifficultyLevel == layout.difficulty &&
                       session->currentLevelNumber == layout.level;
    // If level 5 was asked for and the session now stands at level 1, the pieces belong to another
    // level and must not pass for the one wanted.
    return asked ? session : nullptr;
}

}  // namespace loopvard::test
