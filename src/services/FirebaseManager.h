#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/AnalyticsService.h"

namespace loopvard {

// The run-wide analytics and remote-configuration service object. Its start
// asks the analytics service to check its dependencies; when they are
// available it keeps the analytics handle and starts remote configuration
// (FirebaseRemoteConfig on the same object).
class FirebaseManager : public engine::Component {
public:
    static engine::Handle<FirebaseManager> firebaseInstance;

    // The analytics service, once the dependency check found it available;
    // while null, analytics events are skipped.
    engine::AnalyticsService* app = nullptr;
    // True once a fetch has succeeded and its activation was asked for;
    // never set back. Written and read on the game loop only.
    bool remoteConfigFetched = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Analytics events (FirebaseAnalytics.cpp). Events of the analytics
    // service are skipped while `app` is null; the engine's and the
    // attribution events are sent in any case.
    void ReviewEvent(const std::string& result);
    void AchievementEarned(const std::string& type, int value);
    void AdEvent(const std::string& adType);
    void LevelStartedEvent(int worldNumber, int difficulty, int levelNumber);
    void TutorialEvent();
    void PuzzlePassedEvent(int worldNumber, int difficulty, int levelNumber, int starsEarned,
                           int movesRequired, bool levelBeatenPreviously, float timeToBeat);
    void LevelPassedEvent(int worldNumber, int difficulty, int levelNumber, int starsEarned,
                          int movesRequired, bool levelBeatenPreviously);
    void WorldUnlocked(int worldNumber);
    // The level key: "001_Seaside" or "002_Pirates", "_D" + difficulty,
    // "_L" + the level on at least three digits.
    static std::string GetLevelAsString(int worldNumber, int difficulty, int levelNumber);
    // The start's timed sequence: 1 s, then the second analytics service is
    // initialised.
    engine::Routine InitializeSecondAnalytics();

private:
    void DependencyCheckCompleted(engine::DependencyStatus status);

    // The check answers off the game loop; the answer waits here until the
    // next Update takes it. Shared, so a late answer outlives this object.
    std::shared_ptr<std::atomic<int>> dependencyStatus_ =
        std::make_shared<std::atomic<int>>(kNoAnswer);
    static constexpr int kNoAnswer = -1;
};

}  // namespace loopvard
