/*
 * Registers a callback under "builder" that reads the live scene each time it is run and returns
 * it as one JSON object. Builder state and history come from the BuildManager, loop and hill
 * values from the LevelBuilder beside it, and pieces and scenery from the children of their scene
 * containers. A part that is not found gives an empty object, an empty list or a default, so the
 * keys at the top level stay the same.
 */
#include <cmath>

#include "builder/BuildManager.h"
#include "builder/BuilderSaveLoadMenu.h"
#include "builder/LevelBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"

// The builder's part of --dump-state: its state, the depot, the pieces with
// their crossings, the scenery, the move history, the coaster's slot and
// whether it is saved.

namespace loopvard {

namespace {

double Rounded(float v) {
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

// nestedIn is the position of the upper piece in the dumped list, or -1 for a piece that lies
// directly on the track.
engine::JsonValue PieceJson(const engine::Transform* piece, int nestedIn) {
    engine::JsonValue v = engine::JsonValue::MakeObject();
    const engine::Vector3 at = piece->position();
    v.Set("kind", std::string(BuildManager::GetTrackName(piece->gameObject())));
    v.Set("x", Rounded(at.x));
    v.Set("y", Rounded(at.y));
    v.Set("z", Rounded(at.z));
    v.Set("yaw", Rounded(piece->eulerAngles().y));
    v.Set("nestedIn", nestedIn);
    return v;
}

}  // namespace

void BuildManager::AddDumpContributor() {
    // The callback is kept by the engine and may run after this component is gone, so it holds a
    // handle it can test instead of a bare this.
    const engine::Handle<BuildManager> self = this;
    engine::Engine::Current().stateDump().Add("builder", [self] {
        // Outside the builder level the callback returns an empty value, without touching the
        // scene.
        if (!self || !self->gameManager ||
            self->gameManager->currentLevelNumber != GameManager::BUILDER_LEVEL_NUMBER) {
            return engine::JsonValue();
        }
        const BuildManager& builder = *self;
        engine::JsonValue v = engine::JsonValue::MakeObject();
        v.Set("builderState", builder.builderState);
        v.Set("currentMessage", builder.currentMessage);
        const auto* placer = builder.GetComponent<LevelBuilder>();
        v.Set("loopComplete", placer != nullptr ? placer->loopComplete : 0);
        v.Set("hillHeight", placer != nullptr ? placer->hillHeight : 0);

        engine::JsonValue depot = engine::JsonValue::MakeObject();
        if (engine::Transform* container = builder.GetSceneTransform("DepotContainer")) {
            depot.Set("x", Rounded(container->position().x));
            depot.Set("z", Rounded(container->position().z));
            depot.Set("yaw", Rounded(container->eulerAngles().y));
            const engine::Transform* cannons = FindChildNamed(container, "CannonContainer");
            depot.Set("cannonShown",
                      cannons != nullptr && cannons->gameObject()->activeInHierarchy());
        }
        v.Set("depot", std::move(depot));

        engine::JsonValue pieces = engine::JsonValue::MakeArray();
        int index = 0;
        if (engine::Transform* track = builder.GetSceneTransform("Track")) {
            for (engine::Transform* piece : track->children()) {
                // The index follows the dumped list, where nested pieces take a place too. If the
                // first piece carries one, they are entries 0 and 1, the second with nestedIn 0,
                // and the next piece on the track is entry 2.
                const int parent = index++;
                pieces.Push(PieceJson(piece, -1));
                for (engine::Transform* nested : piece->children()) {
                    if (NameContains(nested->gameObject(), "TrackContainer")) {
                        pieces.Push(PieceJson(nested, parent));
                        ++index;
                    }
                }
            }
        }
        v.Set("pieces", std::move(pieces));

        engine::JsonValue scenery = engine::JsonValue::MakeArray();
        if (engine::Transform* nature = builder.GetSceneTransform("TrackNature")) {
            for (engine::Transform* item : nature->children()) {
                engine::JsonValue entry = engine::JsonValue::MakeObject();
                entry.Set("name", item->gameObject()->name());
                entry.Set("x", Rounded(item->position().x));
                entry.Set("z", Rounded(item->position().z));
                entry.Set("yaw", Rounded(item->eulerAngles().y));
                scenery.Push(std::move(entry));
            }
        }
        v.Set("scenery", std::move(scenery));

        engine::JsonValue history = engine::JsonValue::MakeArray();
        for (const BuilderUndoMoveType& record : builder.playerHistoryList) {
            history.Push(record.moveType);
        }
        v.Set("history", std::move(history));
        const BuilderSaveLoadMenu* slots = builder.builderSaveLoadMenu;
        v.Set("activeSlot", slots != nullptr ? slots->activeSlotNumber : 0);
        // Without a menu nothing tracks changes, so the coaster is reported as saved, in slot 0.
        v.Set("saved", slots == nullptr || slots->saveCoasterUpToDate);
        return v;
    });
}

}  // namespace loopvard
