/*
 * Presses the buttons of the shop's customisation page and checks coins, owned cars and skins, the
 * saved game, the analytics log and the marks on the buttons. A test sets the player's values,
 * opens the page for cars (0) or tracks (1), presses buttons by position and reads the outcome.
 * Car counts lie in a list parallel to the unlocked cars, so a test that changes one has to keep
 * the other in step. Page moves, the coin counter and the closing of the shop take frames, which
 * Run provides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "shop/CoasterCarsButton.h"
#include "shop/CustomizeCarButton.h"
#include "shop/CustomizeTrackButton.h"
#include "shop/ShopFixture.h"

namespace loopvard::test {
namespace {

constexpr const char* CAR_GRID = "CustomContainer/ScrollParent/Content/CarsPage/CarGrid";
constexpr const char* TRACK_ROWS = "CustomContainer/ScrollParent/Content/Tracks/TracksPage";

class Customisation : public ShopTest {
protected:
    // The position is the index in the grid and follows ShopManager::coasterCarTypes, as the first
    // test checks; position 1 is StandardRed. A wrong position or path is not caught here.
    CustomizeCarButton* Car(int position) {
        return Shop(CAR_GRID)->GetChild(position)->gameObject()->GetComponent<CustomizeCarButton>();
    }
    CustomizeTrackButton* Skin(int position) {
        return Shop(TRACK_ROWS)
            ->GetChild(position)
            ->gameObject()
            ->GetComponent<CustomizeTrackButton>();
    }
    bool Mark(engine::Component* button, const char* child) {
        return button->transform()->Find(child)->gameObject()->activeSelf();
    }
    // Counts occurrences and not lines, and a missing log counts as 0. A short name also matches
    // inside a longer one: StandardRed would be found in AddCarStandardRed3 too.
    int Analytics(const std::string& what) {
        const auto text = engine::Files::ReadAllText(dir.str() + "/analytics.log");
        int n = 0;
        for (auto at = text ? text->find(what) : std::string::npos; at != std::string::npos;
             at = text->find(what, at + 1)) {
            ++n;
        }
        return n;
    }
    // Goes through the small button on the car, as a player would, and not straight to the shop.
    void PressExtraCar(int position) {
        Car(position)
            ->transform()
            ->Find("AddCarsButton")
            ->gameObject()
            ->GetComponent<CoasterCarsButton>()
            ->AddCoasterCarsButton();
    }
};

TEST_F(Customisation, TheButtonsCarryTheCatalogueInOrder) {
    OpenCustomizationAt(0);
    for (std::size_t i = 0; i < ShopManager::coasterCarTypes.size(); ++i) {
        EXPECT_EQ(Car(static_cast<int>(i))->carType, ShopManager::coasterCarTypes[i]);
    }
    for (std::size_t i = 0; i < ShopManager::coasterTrackTypes.size(); ++i) {
        EXPECT_EQ(Skin(static_cast<int>(i))->trackType, ShopManager::coasterTrackTypes[i]);
    }
}

TEST_F(Customisation, ANewPlayerSeesPricesUsingAndNoExtraCarButton) {
    OpenCustomizationAt(0);
    // One of three marks applies: Using for the chosen car, Use for another owned one, Coin for
    // one still for sale.
    EXPECT_TRUE(Mark(Car(0), "UsingContainer"));
    EXPECT_FALSE(Mark(Car(0), "UseContainer"));
    EXPECT_FALSE(Mark(Car(0), "CoinContainer"));
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(Mark(Car(i), "AddCarsButton")) << i;
    }
    EXPECT_TRUE(Mark(Car(1), "CoinContainer"));
    EXPECT_FALSE(Mark(Car(1), "UseContainer"));
    EXPECT_TRUE(Mark(Skin(0), "UsingContainer"));
    EXPECT_TRUE(Mark(Skin(2), "CoinContainer"));
}

TEST_F(Customisation, ACarCostsExactlyAThousandAndNineNinetyNineSendsToTheStore) {
    OpenCustomizationAt(0);
    // One coin short: nothing is bought, and the shop notes that the player came from page 0 so
    // that the way back from the store leads there.
    values->playerCoins = 999;
    Car(1)->CustomCarButtonPress();
    EXPECT_EQ(values->playerCoins, 999);
    EXPECT_EQ(values->unlockedCoasterCars, std::vector<std::string>{"StandardBlue"});
    EXPECT_TRUE(shop->backToCustomMenu);
    EXPECT_EQ(shop->customMenuPageToOpen, 0);
    Run(70);
    EXPECT_EQ(ScrollOf("StoreContainer")->currentPage, 1);
    shop->OpenCustomization(shop->customMenuPageToOpen);
    Run(70);
    EXPECT_FALSE(shop->backToCustomMenu);

    values->playerCoins = 1000;
    Car(1)->CustomCarButtonPress();
    EXPECT_EQ(values->playerCoins, 0);
    EXPECT_EQ(values->coinsSpent, 1000);
    EXPECT_EQ(values->lastCarUsed, "StandardRed");
    // A bought car appends its own entry and starts with two cars.
    EXPECT_EQ(values->coasterCarCounts, (std::vector<int>{2, 2}));
    // Read back from the save to show that the purchase is stored without waiting for the page to
    // close.
    const GameData saved = Saved();
    EXPECT_EQ(saved.unlockedCoasterCars, (std::vector<std::string>{"StandardBlue", "StandardRed"}));
    EXPECT_EQ(saved.lastCarUsed, "StandardRed");
    EXPECT_EQ(Analytics("StandardRed"), 1);
    EXPECT_TRUE(Mark(Car(1), "UsingContainer"));
    EXPECT_TRUE(Mark(Car(0), "UseContainer"));
    EXPECT_TRUE(Mark(Car(0), "AddCarsButton")) << "two cars owned: both offer an extra car";
    EXPECT_TRUE(Mark(Car(1), "AddCarsButton"));
    // The customisation counter rolls down over a second.
    const std::string counter =
        "CustomContainer/TopPanel/TopPanelButtonContainer/RightSideSpacer/CoinCountContainer";
    // The coins in values are already 0 while the label is still rolling, so the label is read
    // once on the way and once after the roll.
    Run(30);
    EXPECT_GT(std::stoi(Label(counter)), 0);
    Run(40);
    EXPECT_EQ(Label(counter), "0");
}

TEST_F(Customisation, TwoExtraCarsMakeFourAndChooseThatCar) {
    values->unlockedCoasterCars = {"StandardBlue", "TrainDedizIr"};
    values->coasterCarCounts = {2, 2};
    // An extra car costs 500, so two presses take 1200 down to 200.
    values->playerCoins = 1200;
    OpenCustomizationAt(0);
    PressExtraCar(5);
    EXPECT_EQ(values->lastCarUsed, "TrainDedizIr");
    PressExtraCar(5);
    // Just the second entry grows, the one that belongs to TrainDedizIr.
    EXPECT_EQ(values->coasterCarCounts, (std::vector<int>{2, 4}));
    EXPECT_EQ(values->playerCoins, 200);
    EXPECT_EQ(values->coinsSpent, 1000);
    // The event name is AddCar, the car type and the new count, so the third and the fourth car
    // are logged separately.
    EXPECT_EQ(Analytics("AddCarTrainDedizIr3"), 1);
    EXPECT_EQ(Analytics("AddCarTrainDedizIr4"), 1);
    EXPECT_FALSE(Mark(Car(5), "AddCarsButton")) << "four cars: no more";
    EXPECT_EQ(Saved().coasterCarCounts, (std::vector<int>{2, 4}));
}

TEST_F(Customisation, AnExtraCarForACarNotOwnedChangesNothing) {
    values->unlockedCoasterCars = {"StandardBlue", "StandardRed"};
    values->coasterCarCounts = {2, 3};
    values->playerCoins = 900;
    OpenCustomizationAt(0);
    // Called on the shop directly because a car that is not owned shows no extra-car button. The
    // 900 coins would cover the price of 500, so the refusal comes from ownership and not from
    // money.
    shop->AddCoasterCarPress(Car(4));
    EXPECT_EQ(values->coasterCarCounts, (std::vector<int>{2, 3}));
    EXPECT_EQ(values->playerCoins, 900);
    EXPECT_EQ(values->lastCarUsed, "StandardBlue");
    // Nor is the player sent to the store, as happens when coins are short.
    EXPECT_FALSE(shop->backToCustomMenu);
}

TEST_F(Customisation, TheIconAndItsScaleFollowTheCountOfCars) {
    struct Case {
        int count;
        int sprite;
        float scale;
    };
    values->unlockedCoasterCars = {"StandardBlue", "SportsCarFlames"};
    OpenCustomizationAt(0);
    // The sprite index is the count minus two, and the icon grows with the count: 2 cars use
    // sprite 0 at 1.1, 4 cars use sprite 2 at 1.35.
    for (const Case c : {Case{2, 0, 1.1f}, Case{3, 1, 1.25f}, Case{4, 2, 1.35f}}) {
        SCOPED_TRACE(c.count);
        values->coasterCarCounts = {2, c.count};
        shop->SetupCarButtons();
        engine::Transform* icon = Car(3)->transform()->Find("CoasterIcon");
        EXPECT_EQ(icon->gameObject()->GetComponent<engine::Image>()->sprite,
                  Car(3)->sportsCarFlamesCars[static_cast<std::size_t>(c.sprite)]);
        EXPECT_FLOAT_EQ(icon->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(icon->localScale().z, 1.0f);
    }
}

TEST_F(Customisation, PressingTheChosenCarAgainOnlyClicksAndSaves) {
    values->playerCoins = 5000;
    OpenCustomizationAt(0);
    // Removes the old save, so what Saved() returns below must have been written by this press.
    SaveSystem::DeleteSaveGame();
    Car(0)->CustomCarButtonPress();
    EXPECT_EQ(values->playerCoins, 5000);
    EXPECT_EQ(values->lastCarUsed, "StandardBlue");
    EXPECT_EQ(Saved().lastCarUsed, "StandardBlue");
    EXPECT_EQ(Analytics("StandardBlue"), 0);
}

TEST_F(Customisation, ASkinBoughtInALevelShowsOnItsPiecesAfterTheClose) {
    LayThreePieces();
    // Exactly the price of the skin, so the balance ends at 0.
    values->playerCoins = 1500;
    OpenCustomizationAt(1);
    Skin(1)->CustomTrackButtonPress();
    EXPECT_EQ(values->playerCoins, 0);
    EXPECT_EQ(values->lastTrackUsed, "RedSteel");
    EXPECT_EQ(Analytics("RedSteel"), 1);
    EXPECT_TRUE(Mark(Skin(1), "UsingContainer"));
    EXPECT_TRUE(Mark(Skin(0), "UseContainer"));
    auto* piece = Track()->GetChild(1)->gameObject()->GetComponent<RotateTrack>();
    EXPECT_EQ(piece->GetTrackMesh(), 0) << "the pieces wait for the close";
    shop->CloseStore();
    Run(70);
    // The mesh number matches the skin's position, 1 for RedSteel.
    EXPECT_EQ(piece->GetTrackMesh(), 1);
    // The skin is named once although three pieces were laid.
    EXPECT_EQ(session->PieceSkinsJson().ToString(), R"(["RedSteel"])");
}

}  // namespace
}  // namespace loopvard::test
