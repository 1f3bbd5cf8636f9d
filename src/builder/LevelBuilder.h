/*
 * Ties the placing of track pieces to the state of the buttons that ask for them. A piece press
 * runs from LevelBuilderPress to InstatiateTrack, which refreshes the open end, builds at the
 * current hillHeight and then calls UpdateBuilderButtons. The open end lives in
 * lastTrackEndPosition and openEnd_, and the scene objects are reached through handles that Awake
 * fills.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Sprite.h"

namespace loopvard {

class AudioManager;
class BuildManager;
class BuilderMenuManager;
class BuilderSaveLoadMenu;
class GameManager;
class VibrationManager;

// The builder's track placer on "RuntimeScripts": finds the open end of the
// coaster, places the next piece from the piece buttons and decides which of
// those buttons the player may press next.
class LevelBuilder : public engine::Component {
public:
    // Serves both as the distance under which two points are one and as the sideways tolerance
    // when a heading is read.
    static constexpr float SAME_POSITION_DISTANCE = 0.05f;

    // The sprites show the straight button's current height, one for flat and one for each level
    // from 1 to 4 up and down.
    engine::SpritePtr trackFlatSprite;
    engine::SpritePtr track1mUpSprite;
    engine::SpritePtr track1mDnSprite;
    engine::SpritePtr track2mUpSprite;
    engine::SpritePtr track2mDnSprite;
    engine::SpritePtr track3mUpSprite;
    engine::SpritePtr track3mDnSprite;
    engine::SpritePtr track4mUpSprite;
    engine::SpritePtr track4mDnSprite;
    engine::Handle<engine::Transform> buildTrackButtons;
    engine::Handle<engine::Transform> trackTransform;
    engine::Handle<GameManager> gameManager;
    engine::Handle<BuildManager> buildManager;
    engine::Handle<VibrationManager> vibrationManager;
    engine::Handle<AudioManager> audioManager;
    // Holds the last end found; a failed refresh leaves the old value, so check openEnd_.found
    // first.
    engine::Vector3 lastTrackEndPosition;
    // Start point of the track's first piece, refreshed by the placer only while the history is
    // empty.
    engine::Vector3 completeLoopPos;
    // Signed levels for the next straight: 0 is flat, 3 climbs three, -3 descends three.
    int hillHeight = 0;
    int loopComplete = 0;
    int trackMaxHeight = 5;
    bool specialTrackMessage = false;
    engine::Vector3 debugPosition;
    engine::Vector3 debugPosition1;
    engine::Vector3 debugPosition2;
    engine::Vector3 debugPosition3;
    engine::Color32 enabledColor{255, 255, 255, 255};
    engine::Color32 disabledColor{200, 200, 200, 255};
    // Keeps the background images of the height buttons invisible whether the button is on or off.
    engine::Color32 transparentColor{0, 0, 0, 0};

    void Awake() override;

    // The placer.
    void UpdateLastTrackEndPosition();
    // Packs world X and Z into x and y, pointing from the open end back into the newest piece.
    engine::Vector2 GetNextTrackDirection();
    engine::Vector2 GetNextTrackXZPos(engine::Vector2 direction) const;
    static bool IsTrackConnectedToEndOfLastPlacedTrack(const engine::GameObject* testTrack,
                                                       const engine::GameObject* lastPlacedTrack,
                                                       engine::Vector3 point);
    engine::Vector3 InstatiateTrack(const std::string& trackType, bool addMoveToHistory);
    void PlayDustParticles(engine::Vector3 position);
    void LevelBuilderPress(const std::string& buttonType);
    void MoveHeightUp(bool moveUp);
    BuilderMenuManager* GetBuilderMenuManager() const;
    BuilderSaveLoadMenu* GetBuilderSaveLoadMenu() const;

    // The piece rules.
    void UpdateBuilderButtons();
    void CheckTrackBoundariesAndIntersections();
    void UpdateHeightButtons();
    void CheckForTrackCompleteMoves();
    bool NextStraightTrackCrossing(engine::Vector2 nextCell) const;
    bool TrackCrossingAvailable(const engine::GameObject* existingTrack, float potentialHeight,
                                const std::string& potentialType);
    void EnableTrackBuilderButton(const std::string& key, bool enable);
    // With `overridePrevState` false, a height button that is off stays off while the straight
    // button is on.
    void EnableHeightButton(const std::string& key, bool enable, bool overridePrevState);
    void DisableAllBuildTrackButtons();
    bool AllTrackButtonsDisabled() const;
    void UpdateHeightTextAndIcon();
    void DisableAllBuildAndUndoButtons();
    void EnableUndoButton(bool enable);
    void EnableBuildButtons();

private:
    // The open end as the current evaluation sees it.
    struct OpenEnd {
        // Cleared when a refresh starts and set only once the end is known.
        bool found = false;
        engine::Vector3 end;       // E
        engine::Vector2 back;      // D, into the newest piece
        engine::Vector2 nextCell;  // N
    };
    OpenEnd ReadOpenEnd();
    bool OnCell(const engine::Transform* piece, engine::Vector2 cell) const;
    void RefuseEverything(const std::string& message);
    void ShowRuleMessage(const std::string& message);
    engine::Transform* StraightButton() const;
    void TintButton(engine::Transform* button, bool enabled, bool keepBackgroundClear);

    OpenEnd openEnd_;
};

}  // namespace loopvard
