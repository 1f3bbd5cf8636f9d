/*
 * Checks how the shop's menus open, scroll, change tabs and close, and what else changes on the
 * way. Opening and closing share one pattern: a cover fades in, the menus are swapped behind it,
 * and it fades out again. The tests therefore count frames to look at the state before the swap,
 * after it and once the cover has gone. Scrolling is checked through the current page, the scroll
 * position and the tab highlights, which have to agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "shop/ShopFixture.h"
#include "shop/StoreCustomButton.h"

namespace loopvard::test {
namespace {

class ShopMenus : public ShopTest {
protected:
    int SortingOrder() { return shop->GetComponent<engine::Canvas>()->sortingOrder; }
    // The image keeps its alpha as a fraction from 0 to 1. Scaling by 255 lets the tests compare
    // it with the byte steps the fade works in.
    float CoverAlpha() {
        return Shop("Transition")->gameObject()->GetComponent<engine::Image>()->color.a * 255.0f;
    }
    // Counts only particle systems whose object name starts with SupportParticleSystem, so other
    // effects on the track cannot pass for dust.
    bool DustPlaying() {
        for (auto* dust :
             Track()->gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
            if (dust->gameObject()->name().starts_with("SupportParticleSystem") &&
                dust->isPlaying()) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ShopMenus, AfterTheLayoutEveryMenuIsHiddenAndTheCanvasBehind) {
    for (const char* child :
         {"BackgroundContainer", "Transition", "StoreContainer", "CustomContainer"}) {
        EXPECT_FALSE(Shown(child)) << child;
    }
    EXPECT_EQ(SortingOrder(), 20);
    EXPECT_EQ(Shop("ButtonParentContainer"), nullptr) << "a world scene has no open buttons";
}

TEST_F(ShopMenus, OpeningFadesTheCoverInThenOutAndHoldsThePlayTime) {
    shop->OpenStore(0);
    EXPECT_TRUE(session->menuStoppingPlaytime);
    EXPECT_TRUE(Shown("Transition"));
    // The first step runs at once: 510 x 1/60 = 8.5, rounded half to even.
    EXPECT_EQ(CoverAlpha(), 8.0f);
    // One step ran inside OpenStore and fifteen more run here: 16 x 8.5 = 136. The cover is only
    // about half opaque, so the store must still be hidden and the canvas still at its low sorting
    // order.
    Run(15);
    EXPECT_NEAR(CoverAlpha(), 136.0f, 0.51f);
    EXPECT_FALSE(Shown("StoreContainer"));
    EXPECT_EQ(SortingOrder(), 20);
    // At 8.5 a step the cover is full after 30 steps, so 31 frames after opening the swap has
    // happened. The alpha is still above 200 because the fade out has only just begun.
    Run(16);
    EXPECT_TRUE(Shown("StoreContainer"));
    EXPECT_TRUE(Shown("BackgroundContainer"));
    EXPECT_FALSE(Shown("CustomContainer"));
    EXPECT_EQ(SortingOrder(), 30);
    EXPECT_GT(CoverAlpha(), 200.0f);
    Run(31);
    EXPECT_FALSE(Shown("Transition")) << "about half a second each way";
    EXPECT_TRUE(session->menuStoppingPlaytime);

    // Closing runs the same two halves. The store disappears behind the full cover after the first
    // 31 frames, but play time stays stopped until the second half ends.
    shop->CloseStore();
    Run(31);
    EXPECT_FALSE(Shown("StoreContainer"));
    EXPECT_EQ(SortingOrder(), 20);
    EXPECT_TRUE(session->menuStoppingPlaytime) << "held until the cover is gone";
    Run(31);
    EXPECT_FALSE(Shown("Transition"));
    EXPECT_FALSE(session->menuStoppingPlaytime);
}

TEST_F(ShopMenus, TheCountersShowTheCoinsAndHintsWhenAMenuOpens) {
    values->playerCoins = 1234;
    values->hintsAvailable = 7;
    OpenCustomizationAt(0);
    const std::string spacer = "CustomContainer/TopPanel/TopPanelButtonContainer/RightSideSpacer/";
    EXPECT_EQ(Label(spacer + "CoinCountContainer"), "1234");
    EXPECT_EQ(Label(spacer + "HintCountContainer"), "7");
}

// The page is not clamped to the nearest end: -1 gives page 1, just as 5 does. The final 0 shows
// that the way back still works after the odd requests.
TEST_F(ShopMenus, SnapToPageShowsPageOneForAnyPageButZero) {
    OpenCustomizationAt(0);
    ShopScroll* scroll = ScrollOf("CustomContainer");
    auto* view = scroll->gameObject()->GetComponent<engine::ScrollRect>();
    for (const auto& [asked, shown] :
         {std::pair{0, 0}, std::pair{1, 1}, std::pair{5, 1}, std::pair{-1, 1}, std::pair{0, 0}}) {
        SCOPED_TRACE(asked);
        scroll->SnapToPage(asked);
        EXPECT_EQ(scroll->currentPage, shown);
        // With two pages, the normalised scroll position of a page equals its number.
        EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), static_cast<float>(shown));
        EXPECT_EQ(Shown("CustomContainer/TopPanel/TopPanelButtonContainer/CenterContainer/"
                        "CustomTypesContainer/TracksButton/TabFocus"),
                  shown == 1);
    }
}

TEST_F(ShopMenus, ADragReleasedPastAQuarterSnapsOnAndPastTheEndsOnlyKeepsThePage) {
    // One drag: the page it starts from, the scroll position where it is let go, the page it
    // should end on, and whether an automated scroll starts. That scroll can also run back to the
    // starting page.
    struct Release {
        int page;
        float at;
        int snapsTo;
        bool snaps;
    };
    OpenCustomizationAt(0);
    ShopScroll* scroll = ScrollOf("CustomContainer");
    auto* view = scroll->gameObject()->GetComponent<engine::ScrollRect>();
    // The distance counts from the starting page. From page 0, 0.3 is past a quarter and goes on
    // to page 1, while 0.2 slides back. From page 1, 0.7 is 0.3 away and goes to page 0, while 0.8
    // is 0.2 away and returns. Releases at or beyond either end start no scroll.
    for (const Release r :
         {Release{0, 0.3f, 1, true}, Release{0, 0.2f, 0, true}, Release{1, 0.7f, 0, true},
          Release{1, 0.8f, 1, true}, Release{0, -0.1f, 0, false}, Release{1, 1.2f, 1, false},
          Release{0, 0.0f, 0, false}, Release{1, 1.0f, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "page " << r.page << " released at " << r.at);
        scroll->SnapToPage(r.page);
        view->SetHorizontalNormalizedPosition(r.at);
        scroll->EndStoreDrag();
        EXPECT_EQ(scroll->currentPage, r.snapsTo);
        EXPECT_EQ(scroll->automatedScrollInProcess, r.snaps);
        // Ninety frames are enough for a snap to finish, so the flag has to be off in every case.
        Run(90);
        EXPECT_FALSE(scroll->automatedScrollInProcess);
        // Where no snap ran, only the page is fixed, so the scroll position is not checked.
        if (r.snaps) {
            EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), static_cast<float>(r.snapsTo));
            EXPECT_TRUE(view->horizontal) << "dragging is on again after the snap";
        }
    }
    // Past the left end twice: the next drag still measures from page 0.
    scroll->SnapToPage(0);
    for (int i = 0; i < 2; ++i) {
        view->SetHorizontalNormalizedPosition(-0.4f);
        scroll->EndStoreDrag();
    }
    EXPECT_EQ(scroll->currentPage, 0);
    // After two releases beyond the end, 0.3 must still count as 0.3 away from page 0. If those
    // releases had moved the page, this drag would not land on page 1.
    view->SetHorizontalNormalizedPosition(0.3f);
    scroll->EndStoreDrag();
    EXPECT_EQ(scroll->currentPage, 1);
}

TEST_F(ShopMenus, ATabPressDuringASnapIsIgnoredAndWorksAfterIt) {
    OpenCustomizationAt(0);
    ShopScroll* scroll = ScrollOf("CustomContainer");
    const std::string tabs =
        "CustomContainer/TopPanel/TopPanelButtonContainer/CenterContainer/CustomTypesContainer/";
    // The current page and the highlight change when the snap starts, not when it arrives.
    shop->TopBannerPress("TracksButton");
    EXPECT_TRUE(scroll->automatedScrollInProcess);
    EXPECT_TRUE(Shown(tabs + "TracksButton/TabFocus"));
    // Two frames leave the snap under way, so the next press falls in the middle of it.
    Run(2);
    shop->TopBannerPress("CarsButton");
    EXPECT_EQ(scroll->currentPage, 1);
    EXPECT_TRUE(Shown(tabs + "TracksButton/TabFocus")) << "the highlight stays";
    EXPECT_FALSE(Shown(tabs + "CarsButton/TabFocus"));
    Run(90);
    shop->TopBannerPress("CarsButton");
    EXPECT_EQ(scroll->currentPage, 0);
    EXPECT_TRUE(Shown(tabs + "CarsButton/TabFocus"));
    EXPECT_TRUE(Shown(tabs + "TracksButton/TabNotFocus"));
    // Names that match no tab, including an empty one, leave the page as it is.
    shop->TopBannerPress("Nonsense");
    shop->TopBannerPress("");
    EXPECT_EQ(scroll->currentPage, 0);
}

TEST_F(ShopMenus, ClosingAfterANewSkinReskinsThePiecesWithDustOnceBelowAlpha200) {
    // The pieces are laid before the skin changes, so they carry the old look and closing the shop
    // has something to redo.
    LayThreePieces();
    values->unlockedTracks.push_back("Joker");
    values->lastTrackUsed = "Joker";
    OpenCustomizationAt(1);
    // Dust may still be playing from laying the pieces. It is stopped so that only dust started by
    // the close is counted.
    for (auto* dust : Track()->gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
        dust->Stop(true);
    }
    shop->CloseStore();
    float alphaBefore = 255.0f;
    int dustFrames = 0;
    for (int frame = 0; frame < 70; ++frame) {
        Run(1);
        const bool playing = DustPlaying();
        if (playing && dustFrames == 0) {
            EXPECT_LT(CoverAlpha(), 200.0f);
            // The cover is also below 200 while it fades in, but then the frame before was lower
            // still. Requiring 200 or more in the previous frame pins the dust to the fade out, at
            // the moment the cover first drops under 200.
            EXPECT_GE(alphaBefore, 200.0f) << "the first frame below 200";
        }
        dustFrames += playing ? 1 : 0;
        // A hidden cover counts as 0, whatever alpha its image still holds.
        alphaBefore = Shown("Transition") ? CoverAlpha() : 0.0f;
    }
    EXPECT_GT(dustFrames, 0);
    auto* first = Track()->GetChild(0)->gameObject()->GetComponent<RotateTrack>();
    EXPECT_EQ(first->GetTrackMesh(), 3);

    // Closing again without a change: no dust.
    OpenCustomizationAt(1);
    for (auto* dust : Track()->gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
        dust->Stop(true);
    }
    shop->CloseStore();
    for (int frame = 0; frame < 70; ++frame) {
        Run(1);
        EXPECT_FALSE(DustPlaying());
    }
}

TEST_F(ShopMenus, ClosingRefreshesTheStageClearRowsInAPuzzleButNotInTheBuilder) {
    engine::Transform* row =
        FindRootObject("Canvas")->transform()->Find("LevelCompleteContents/AchievementsContainer");
    ASSERT_NE(row, nullptr);
    engine::Text* description = row->GetChild(0)
                                    ->Find("Background/Description")
                                    ->gameObject()
                                    ->GetComponent<engine::Text>();
    row->GetChild(0)->gameObject()->SetActive(true);
    // The level type alone decides the outcome here, since both rounds use the same row and the
    // same open and close.
    for (const auto& [levelType, refreshed] :
         {std::pair{"Builder", false}, std::pair{"Standard", true}}) {
        SCOPED_TRACE(levelType);
        session->gameLevelData.levelType = levelType;
        // A marker that no real description matches. If it is gone after the close, the row was
        // written again.
        description->text = "stale";
        OpenStoreAt(0);
        shop->CloseStore();
        Run(70);
        EXPECT_EQ(description->text != "stale", refreshed);
    }
}

TEST_F(ShopMenus, TheCustomisationGiftTopsTheCoinsUpToOneCar) {
    engine::GameObject* gift = engine::GameObject::Create("Gift");
    auto* button = gift->AddComponent<StoreCustomButton>();
    button->buttonType = "CustomizeOpenFromMessageMenu";
    Run(1);
    // Below 1000 the gift fills the balance up to 1000, so 999 gains a single coin and 0 gains the
    // full 1000. A player who already has exactly 1000 gets 25 more instead.
    for (const auto& [coins, after] :
         {std::pair{999, 1000}, std::pair{1000, 1025}, std::pair{0, 1000}}) {
        SCOPED_TRACE(coins);
        values->playerCoins = coins;
        button->StoreCustomButtonPressed();
        EXPECT_EQ(values->playerCoins, after);
        EXPECT_EQ(Saved().playerCoins, after);
        // The round before leaves the customisation menu open. It is put away here, so seeing it
        // later proves that this press opened it.
        shop->HideMenus();
        Run(61);
        EXPECT_TRUE(Shown("Transition")) << "the menu opens a second later";
        // Long enough for both halves of the fade, which began only after the one second delay.
        Run(120);
        EXPECT_TRUE(Shown("CustomContainer"));
        EXPECT_EQ(ScrollOf("CustomContainer")->currentPage, 0);
    }
}

TEST_F(ShopMenus, AShortPurchaseGoesToStorePageOneAndBackToItsCustomPage) {
    OpenCustomizationAt(1);
    // 1499 coins do not cover this track, so the press leads to the store instead of a purchase.
    values->playerCoins = 1499;
    shop->CustomTrackPressed("RedSteel", false, nullptr);
    Run(70);
    EXPECT_TRUE(Shown("StoreContainer"));
    EXPECT_EQ(ScrollOf("StoreContainer")->currentPage, 1);
    // The shop remembers both that it came from the customisation menu and which page was showing
    // there.
    EXPECT_TRUE(shop->backToCustomMenu);
    EXPECT_EQ(shop->customMenuPageToOpen, 1);
    shop->CloseStore();
    Run(70);
    EXPECT_TRUE(shop->backToCustomMenu) << "closing keeps the way back";
}

}  // namespace
}  // namespace loopvard::test
