// Loading a slot: its world's builder, where the coaster is rebuilt.
#include "builder/BuilderSaveLoadMenu.h"
#include "level/GameManager.h"
#include "menus/MessageMenuManager.h"
#include "menus/WorldLoader.h"
#include "state/VolatileGameValues.h"

namespace loopvard {

void BuilderSaveLoadMenu::LoadDataFromSlot(int slotNumber) {
    // Leaving a builder scene drops what was not saved: ask first.
    if (gameManager && gameManager->GetCurrentGameType() == "Builder" && !saveCoasterUpToDate) {
        potentialLoadSlotNum = slotNumber;
        if (MessageMenuManager* box = GetMessageMenuManager()) {
            box->ShowMessage("ConfirmMainMenu");
        }
        return;
    }
    potentialLoadSlotNum = slotNumber;
    ConfirmLoad();
}

void BuilderSaveLoadMenu::ConfirmLoad() {
    const int slot = potentialLoadSlotNum;
    potentialLoadSlotNum = 0;
    const std::optional<PlayerCoasterData> coaster =
        slot != 0 ? LoadSlotSaveData(slot) : std::nullopt;
    WorldLoader* loader = GetWorldLoader();
    if (!coaster || loader == nullptr) {
        return;
    }
    loader->LoadWorld(coaster->worldNumber, 1, GameManager::BUILDER_LEVEL_NUMBER, false);
    VolatileGameValues::builderLoadedFromSlot = slot;
}

}  // namespace loopvard
