#pragma once

#include "engine/core/Component.h"

namespace loopvard {

class GameManager;

// The undo button of puzzle levels (also shown in the builder).
class UndoButton : public engine::Component {
public:
    engine::Handle<GameManager> gameManager;

    void Awake() override;
    void UndoButtonPressed();
};

}  // namespace loopvard
