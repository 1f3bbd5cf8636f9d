#pragma once

#include <string>

#include "builder/BuildManager.h"
#include "builder/BuilderSaveLoadMenu.h"
#include "builder/LevelBuilder.h"
#include "builder/NatureBuilder.h"
#include "engine/ui/Button.h"
#include "level/LevelSessionFixture.h"

namespace loopvard::test {

// The free builder of a world scene, opened as the game opens it (level
// 10000), with a save-and-load menu to mark the coaster's saved state.
class BuilderTest : public LevelSessionTest {
protected:
    static constexpr int DROP_FRAMES = 25;

    void OpenBuilder(int world = 1) {
        Open(1, GameManager::BUILDER_LEVEL_NUMBER, world);
        engine::GameObject* scripts = FindRootObject("RuntimeScripts");
        builder = scripts->GetComponent<BuildManager>();
        placer = scripts->GetComponent<LevelBuilder>();
        tools = scripts->GetComponent<NatureBuilder>();
        ASSERT_NE(builder, nullptr);
        ASSERT_NE(placer, nullptr);
        ASSERT_NE(tools, nullptr);
        saveMenu = engine::GameObject::Create("BuilderSaveLoadCanvas")
                       ->AddComponent<BuilderSaveLoadMenu>();
        builder->builderSaveLoadMenu = saveMenu;
    }
    engine::Transform* BuilderXform() { return builder->builderXform; }
    engine::Transform* SceneChild(const char* name) { return builder->GetSceneTransform(name); }
    // Taps the marker `index` (0 is the first of the table) and lets the
    // depot land.
    void PlaceDepotAt(int index) {
        builder->MarkerPressed(BuilderXform()->GetChild(1 + index)->gameObject());
        Run(DROP_FRAMES);
    }
    void ChooseArrow(int index) {
        builder->TrackDirArrowPressed(
            BuilderXform()->Find("ArrowContainer" + std::to_string(index))->gameObject());
        Run(1);
    }
    // World 1: the depot at (4, -2) and the station heading -z.
    void StartSeasideTrack() {
        PlaceDepotAt(3);
        ChooseArrow(0);
    }
    void Press(const std::string& type) {
        placer->LevelBuilderPress(type);
        Run(1);
    }
    void Undo() {
        session->UndoButtonPress();
        Run(2);
    }
    engine::Transform* PieceButton(const std::string& key) {
        engine::Transform* buttons = placer->buildTrackButtons;
        if (key == "Left")
            return buttons->Find("LeftTurnButton");
        if (key == "Right")
            return buttons->Find("RightTurnButton");
        if (key == "Straight")
            return buttons->Find("StraightButtonsContainer/FlatButton");
        return buttons->Find("StraightButtonsContainer/" + key + "Button");
    }
    bool On(const std::string& key) {
        return PieceButton(key)->gameObject()->GetComponent<engine::Button>()->interactable;
    }
    // "LRSUD" with "-" for a button that is off: Left, Right, Straight, Up, Down.
    std::string Buttons() {
        std::string shown;
        const char* keys[] = {"Left", "Right", "Straight", "Up", "Down"};
        const char letters[] = "LRSUD";
        for (int i = 0; i < 5; ++i) {
            shown += On(keys[i]) ? letters[i] : '-';
        }
        return shown;
    }
    int CountMarkers() {
        int markers = 0;
        for (engine::Transform* child : BuilderXform()->children()) {
            markers += NameContains(child->gameObject(), "Marker") ? 1 : 0;
        }
        return markers;
    }
    int TrackCount() { return static_cast<int>(SceneChild("Track")->childCount()); }

    BuildManager* builder = nullptr;
    LevelBuilder* placer = nullptr;
    NatureBuilder* tools = nullptr;
    BuilderSaveLoadMenu* saveMenu = nullptr;
};

}  // namespace loopvard::test
