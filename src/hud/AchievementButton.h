#pragma once

#include "engine/core/Component.h"

namespace loopvard {

class AudioManager;

// The claim button of an achievement row: claims a complete goal, or asks for
// a rewarded video that claims an incomplete one.
class AchievementButton : public engine::Component {
public:
    void AchievementButtonPressed();
    engine::GameObject* GetRuntimeScripts() const;
    AudioManager* GetAudioManager() const;
};

}  // namespace loopvard
