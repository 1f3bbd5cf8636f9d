#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"

namespace loopvard {

// The window's stand-in for a rewarded video: while one plays, a full-screen
// countdown covers the game and takes every touch.
class VideoOverlay final : public engine::EngineSystem {
public:
    void FrameUpdate() override;

private:
    engine::Handle<engine::GameObject> overlay_;
};

}  // namespace loopvard
