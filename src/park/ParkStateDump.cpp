/*
 * Registers a callback that builds the "park" object of the state dump. It captures nothing and
 * finds guests, manager and ships through the current engine when it runs, so it keeps no pointers
 * into a scene.
 */
#include "park/ParkStateDump.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/core/World.h"
#include "level/SceneLookup.h"
#include "park/GuestMovement.h"
#include "park/PirateShipMovement.h"
#include "park/PiratesBayGameManager.h"

namespace loopvard {

namespace {

// A float as its shortest decimal (3.18, not 3.1800000667572021).
engine::JsonValue Short(float value) {
    char text[32];
    // to_chars writes no terminator, so one byte is held back for the '\0' that strtod needs.
    const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    // Reading the short text back as a double gives the double nearest to 3.18, where widening the
    // float directly would carry its rounding error along.
    return engine::JsonValue(std::strtod(text, nullptr));
}

engine::JsonValue Point(engine::Vector3 p) {
    engine::JsonValue v = engine::JsonValue::MakeArray();
    v.Push(Short(p.x)).Push(Short(p.y)).Push(Short(p.z));
    return v;
}

engine::JsonValue Guests() {
    engine::JsonValue guests = engine::JsonValue::MakeArray();
    engine::Engine::Current().world().ForEachLiveOfType<GuestMovement>([&](GuestMovement& g) {
        engine::JsonValue guest = engine::JsonValue::MakeObject();
        guest.Set("walking", g.walkingGuest);
        guest.Set("targetType", g.targetType);
        guest.Set("lastAttractionVisited", g.lastAttractionVisited);
        guest.Set("position", Point(g.transform()->position()));
        guests.Push(std::move(guest));
    });
    return guests;
}

void AddPiratesBay(engine::JsonValue& park) {
    // Without this manager none of the three keys below is set, and the dump holds only the
    // guests.
    auto* manager = FindInRoot<PiratesBayGameManager>("PiratesBayScripts");
    if (manager == nullptr) {
        return;
    }
    if (engine::Transform* scene = manager->GetSceneXform()) {
        engine::Transform* depot = FindChildNamed(scene, "DepotContainer");
        if (engine::Transform* cannon =
                depot != nullptr ? FindChildNamed(depot, "CannonContainer") : nullptr) {
            // The local height runs from CANNON_DOWN_Y to CANNON_UP_Y during the rise; the key is
            // left out when the depot or its cannon is not found.
            park.Set("cannonY", Short(cannon->localPosition().y));
        }
    }
    park.Set("rotateFireCannon", manager->rotateFireCannon);
    engine::JsonValue speeds = engine::JsonValue::MakeArray();
    // Takes the live ships of the whole world, not just those under the manager's ship container.
    engine::Engine::Current().world().ForEachLiveOfType<PirateShipMovement>(
        [&](PirateShipMovement& ship) { speeds.Push(Short(ship.shipSpeed)); });
    park.Set("shipSpeeds", std::move(speeds));
}

}  // namespace

void AddParkStateDump() {
    engine::Engine::Current().stateDump().Add("park", [] {
        engine::JsonValue park = engine::JsonValue::MakeObject();
        park.Set("guests", Guests());
        AddPiratesBay(park);
        return park;
    });
}

}  // namespace loopvard
