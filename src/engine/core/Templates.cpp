/*
 * Stores recipes by name and turns a recipe into a placed object tree. The Instantiate overloads
 * all end in Build, which runs the recipe, attaches the root and applies the optional pose.
 */
#include "engine/core/Templates.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Templates::Register(const std::string& name, Recipe recipe) {
    recipes_[name] = std::move(recipe);
}

bool Templates::Has(const std::string& name) const {
    return recipes_.count(name) > 0;
}

const Recipe& Templates::Get(const std::string& name) const {
    auto it = recipes_.find(name);
    if (it == recipes_.end()) {
        throw std::invalid_argument("unknown template '" + name + "'");
    }
    return it->second;
}

// Names come out in sorted order, not in order of registration, because the map is ordered by key.
std::vector<std::string> Templates::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : recipes_) {
        names.push_back(name);
    }
    return names;
}

namespace {

// `position` and `rotation` must be both set or both null, as only `position` is tested. A recipe
// that returns null yields null.
GameObject* Build(const Recipe& recipe, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    // Held until return, so Awake and OnEnable wait for the parent and pose below as well as for
    // the recipe's own fields.
    ConstructionScope scope(Engine::Current().world());
    GameObject* root = recipe();
    if (root == nullptr) {
        return nullptr;
    }
    // With false the local values are kept, so the root takes on the recipe's pose relative to
    // `parent`. The parent must be set before the world pose, which is converted into its space.
    root->transform()->SetParent(parent, false);
    if (position != nullptr) {
        root->transform()->SetPositionAndRotation(*position, *rotation);
    }
    return root;
}

}  // namespace

GameObject* Instantiate(const std::string& templateName, Transform* parent) {
    return Build(Engine::Current().templates().Get(templateName), parent, nullptr, nullptr);
}

GameObject* Instantiate(const std::string& templateName, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return Build(Engine::Current().templates().Get(templateName), parent, &position, &rotation);
}

GameObject* Instantiate(const Recipe& recipe, Transform* parent) {
    return Build(recipe, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Recipe& recipe, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return Build(recipe, parent, &position, &rotation);
}

}  // namespace engine
