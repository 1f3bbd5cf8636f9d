/*
 * Gives the shop tests a running level, an ad service and a shop, with helpers to find shop
 * objects and drive videos. SetUp installs a recording video service before the ad manager is
 * created, so the manager talks to the recorder from its first call. The helpers then work by path
 * below the shop's root, queue events on the recorder, or run enough frames for a menu fade to
 * finish.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/services/PhoneServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelSessionFixture.h"
#include "shop/AdForCoinsButton.h"
#include "shop/IronSourceManager.h"
#include "shop/ShopManager.h"
#include "shop/ShopScroll.h"

namespace loopvard::test {

// A Seaside level with its shop laid out and the ad service on a recording
// video service the test drives event by event.
class ShopTest : public LevelSessionTest {
protected:
    void SetUp() override {
        auto recording = std::make_unique<engine::RecordingRewardedVideo>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. The phone
        // services own the recorder from then on, and the tests only borrow it.
        videos = recording.get();
        engine::PhoneServices::Current()->SetRewardedVideo(std::move(recording));
        Open();
        // What a new player owns.
        values->unlockedCoasterCars = {"StandardBlue"};
        // One count for the one car name unlocked above.
        values->coasterCarCounts = {2};
        values->lastCarUsed = "StandardBlue";
        values->unlockedTracks = {"WhiteSleeperMetalSupports"};
        values->lastTrackUsed = "WhiteSleeperMetalSupports";
        engine::GameObject::Create("IronSourceManager")->AddComponent<IronSourceManager>();
        // Read from the static instance, so the null check below also proves that the manager
        // registered itself while being added, before any frame ran.
        ads = IronSourceManager::ironSourceInstance;
        shop = FindInRoot<ShopManager>("Shop&CustomMenus");
        ASSERT_NE(ads, nullptr);
        ASSERT_NE(shop, nullptr);
        Run(3);
    }

    engine::Transform* Shop(const std::string& path) { return shop->transform()->Find(path); }
    // Looks at the object's own active flag and ignores its parents. A path that does not exist
    // also reads as not shown.
    bool Shown(const std::string& path) {
        engine::Transform* t = Shop(path);
        return t != nullptr && t->gameObject()->activeSelf();
    }
    // Takes the first text found under the path, so a container's path is enough. Unlike Shown,
    // this needs the path to exist.
    std::string Label(const std::string& path) {
        return Shop(path)->gameObject()->GetComponentInChildren<engine::Text>(true)->text;
    }
    ShopScroll* ScrollOf(const std::string& menu) {
        return Shop(menu + "/ScrollParent")->gameObject()->GetComponent<ShopScroll>();
    }
    AdForCoinsButton* Offer(int page) {
        return Shop("StoreContainer/ScrollParent/Content/StorePage" + std::to_string(page) +
                    "/AdForCoinsButton")
            ->gameObject()
            ->GetComponent<AdForCoinsButton>();
    }
    static bool Pressable(AdForCoinsButton* offer) {
        return offer->gameObject()->GetComponentInChildren<engine::Button>(true)->interactable;
    }
    // Opens a menu and waits out its fade.
    void OpenStoreAt(int page) {
        // A fade in and out takes about 62 frames, so 70 leaves the menu open and the cover gone.
        shop->OpenStore(page);
        Run(70);
    }
    void OpenCustomizationAt(int page) {
        shop->OpenCustomization(page);
        Run(70);
    }
    // Queues the events in order and runs a single frame for all of them. Use separate calls when
    // a test has to look at the state between two events.
    void Deliver(std::initializer_list<engine::RewardedVideo::Event> events) {
        for (auto e : events) {
            videos->Queue(e);
        }
        Run(1);
    }
    // The player as the save file on disk holds it.
    GameData Saved() {
        SaveSystem::saveFileOpen = false;
        const std::optional<GameData> saved = SaveSystem::LoadGameData();
        // A failed load marks the test as failed but still returns default data, so the caller's
        // comparisons run without reading an empty optional.
        EXPECT_TRUE(saved.has_value());
        return saved.value_or(GameData{});
    }

    // Borrowed pointers, filled by SetUp and null before it.
    engine::RecordingRewardedVideo* videos = nullptr;
    IronSourceManager* ads = nullptr;
    ShopManager* shop = nullptr;
};

}  // namespace loopvard::test
