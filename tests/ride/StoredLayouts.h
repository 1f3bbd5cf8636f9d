#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/StoredLevel.h"
#include "engine/core/Engine.h"
#include "level/GameManager.h"
#include "support/TempDir.h"

namespace loopvard::test {

// One stored layout of the catalogue.
struct StoredLayout {
    std::string table;  // "seaside_easy"
    int world = 1;
    int difficulty = 1;
    int level = 1;
    catalogue::Layout layout = catalogue::Layout::Default;

    std::string Name() const;
};

// Every stored layout, table by table in catalogue order.
std::vector<StoredLayout> AllStoredLayouts();

// A headless world scene that builds stored layouts through the level
// session, the alternative ones chosen by fetched remote values as in play.
class LayoutScene {
public:
    explicit LayoutScene(catalogue::Layout variants);
    ~LayoutScene();
    LayoutScene(const LayoutScene&) = delete;
    LayoutScene& operator=(const LayoutScene&) = delete;

    // The session with `layout` built at its start pose; null when the scene
    // did not open or the layout is of the other variant set.
    GameManager* Build(const StoredLayout& layout);
    void Run(int frames);
    engine::Engine& engine() { return *engine_; }

private:
    bool OpenWorld(int world);

    catalogue::Layout variants_;
    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
    int openWorld_ = 0;
};

}  // namespace loopvard::test
