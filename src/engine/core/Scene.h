#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene, by value (a handle into the SceneManager). The scene of
// objects kept with DontDestroyOnLoad is named "DontDestroyOnLoad".
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    bool IsValid() const;
    bool isLoaded() const;
    const std::string& name() const;
    // The index of the scene in registration order (-1 for none and for DontDestroyOnLoad).
    int buildIndex() const;
    int handle() const { return handle_; }
    // Root objects in order (inactive ones and ones destroyed this frame included).
    std::vector<GameObject*> GetRootGameObjects() const;
    // The first root object of that name, inactive ones included.
    GameObject* FindRootObject(std::string_view name) const;

    bool operator==(const Scene&) const = default;

private:
    int handle_ = 0;
};

}  // namespace engine
