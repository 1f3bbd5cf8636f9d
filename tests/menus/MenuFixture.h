#pragma once

#include <string>

#include "builder/BuilderSaveLoadMenu.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasOverlay.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "level/LevelSessionFixture.h"
#include "level/SceneLookup.h"
#include "menus/MessageMenuManager.h"
#include "services/AudioManager.h"

namespace loopvard::test {

// A world scene with its canvases taking touches, for the box, the settings
// and the rate panel.
class MenuTest : public LevelSessionTest {
protected:
    // The loading screen's animator uncovers the scene, so taps reach it.
    MenuTest() {
        engine::AddUISystems(engine);
        engine.AddSystem(std::make_unique<engine::AnimatorSystem>());
    }

    void OpenMenus(int difficulty = 1, int level = 1) {
        Open(difficulty, level);
        box = FindInRoot<MessageMenuManager>("Canvas");
        ASSERT_NE(box, nullptr);
        Run(10);
    }

    // An object below a root, by path ("Canvas/MessageMenu/Panel").
    static engine::Transform* At(const std::string& path) {
        const auto slash = path.find('/');
        engine::GameObject* root = FindRootObject(path.substr(0, slash));
        if (root == nullptr) {
            return nullptr;
        }
        return slash == std::string::npos ? root->transform()
                                          : root->transform()->Find(path.substr(slash + 1));
    }
    static bool Active(const std::string& path) {
        engine::Transform* t = At(path);
        return t != nullptr && t->gameObject()->activeInHierarchy();
    }
    static engine::Transform* BoxPart(const std::string& path) {
        return At("Canvas/MessageMenu/Panel/" + path);
    }
    static bool BoxShows(const std::string& path) {
        return Active("Canvas/MessageMenu/Panel/" + path);
    }
    // Presses a button as its click does.
    static void Press(const std::string& path) {
        engine::Transform* t = At(path);
        ASSERT_NE(t, nullptr) << path;
        auto* button = t->gameObject()->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->onClick.Invoke();
    }
    static void PressInBox(const std::string& path) {
        Press("Canvas/MessageMenu/Panel/MessageContainer/" + path);
    }
    // A finger down and up on the centre of the object, through the canvases.
    static void Tap(const std::string& path) {
        auto* rect = engine::AsRect(At(path));
        ASSERT_NE(rect, nullptr) << path;
        const auto corners = rect->GetWorldCorners();
        const engine::Vector3 mid = (corners[0] + corners[2]) * 0.5f;
        const engine::Vector2 centre{mid.x, mid.y};
        auto* events = engine::EventSystem::current();
        events->ProcessPointer({0, centre, engine::EventSystem::Phase::Began});
        events->ProcessPointer({0, centre, engine::EventSystem::Phase::Ended});
    }

    // The scene's slot menus, made when the scene has none yet.
    static BuilderSaveLoadMenu* Slots() {
        if (auto* found = FindInAnyRoot<BuilderSaveLoadMenu>()) {
            return found;
        }
        return engine::GameObject::Create("BuilderSaveLoadMenu")
            ->AddComponent<BuilderSaveLoadMenu>();
    }

    MessageMenuManager* box = nullptr;
};

}  // namespace loopvard::test
