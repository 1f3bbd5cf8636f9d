#include "menus/WorldLoader.h"

namespace loopvard {

void WorldLoader::FadeOutLoadingScreen() {
    for (engine::Transform* child : transform()->children()) {
        child->gameObject()->SetActive(false);
    }
}

void WorldLoader::PlayLoadingAnimation() {
    for (engine::Transform* child : transform()->children()) {
        child->gameObject()->SetActive(true);
    }
    Invoke("FadeOutLoadingScreen", LOADING_ANIMATION_SECONDS, [this] { FadeOutLoadingScreen(); });
}

}  // namespace loopvard
