#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// A recipe builds a fresh object tree and returns its root. While it runs,
// AddComponent does not call Awake/OnEnable: they run once the whole tree is
// built, so fields set in the recipe are seen by Awake.
using Recipe = std::function<GameObject*()>;

// The named object templates of the game ("TrackPiece", "Car", ...).
class Templates {
public:
    // Registering a name again replaces its recipe.
    void Register(const std::string& name, Recipe recipe);
    bool Has(const std::string& name) const;
    // Throws std::invalid_argument for an unknown name.
    const Recipe& Get(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Recipe> recipes_;
};

// Builds a template (by name, from the current Engine's templates, or a recipe).
// Without a pose the root keeps the recipe's pose as its local pose under
// `parent`; with one, position and rotation are world values. Awake and
// OnEnable run before this returns; Start runs before the first Update.
GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);
GameObject* Instantiate(const std::string& templateName, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Recipe& recipe, Transform* parent = nullptr);
GameObject* Instantiate(const Recipe& recipe, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

}  // namespace engine
