#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace loopvard {

struct GameData;

// Reads the save file into GameValues::instance at every main-menu start (and
// when a world scene is opened directly): repairs, migrates older revisions,
// or sets up a new player and saves at once.
class LoadGame : public engine::Component {
public:
    static constexpr int maxNumWorlds = 24;

    // 0 when a saved state was loaded, 1 when a new player was set up.
    int LoadGameData();

    // The player in memory becomes a new player (nothing saved).
    void SetUpNewPlayer();
    void InitCars();
    void InitCarCounts();
    void InitTracks();
    void InitArrays();
    void DoubleCheckCarCounts();
    void InitializeAudio();

    engine::Routine InitAudioWithDelay();
    engine::Routine SendWelcomeNotification();

private:
    void CopySavedState(const GameData& data);
    void RepairSavedState(const GameData& data);
    void Migrate(int revision);
};

}  // namespace loopvard
