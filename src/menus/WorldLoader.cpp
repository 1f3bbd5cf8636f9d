#include "menus/WorldLoader.h"

namespace loopvard {

void WorldLoader::FadeOutLoadingScreen() {
    for (engine::Transform* child : transform()->children()) {
        child->gameObject()->SetActive(false);
    }
}

}  // namespace loopvard
