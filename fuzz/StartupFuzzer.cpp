// Runs the game's start-up (the main menu scene and a few frames) on a data
// folder whose save file is the fuzzer's input. Whatever the file holds, the
// run must end with a save that reads back, and a file that was not a usable
// save must be kept aside first.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/serial/Reader.h"
#include "scenes/MainMenuScene.h"
#include "scenes/RunServices.h"
#include "state/GameData.h"
#include "state/SaveSystem.h"

namespace {

namespace fs = std::filesystem;

const std::string& DataFolder() {
    static const std::string folder =
        (fs::temp_directory_path() / ("loopvard-startup-fuzz-" + std::to_string(::getpid())))
            .string();
    return folder;
}

bool IsSave(const std::vector<std::uint8_t>& bytes) {
    const engine::serial::ReadResult stream = engine::serial::Read(bytes);
    std::string why;
    return stream.document && loopvard::GameData::FromDocument(*stream.document, why);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using loopvard::SaveSystem;
    const std::string& folder = DataFolder();
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const std::vector<std::uint8_t> input(data, data + size);
    const std::string save = engine::Files::Combine(folder, "Loopvard.save");
    if (!engine::Files::WriteAllBytes(save, input)) {
        std::abort();
    }
    engine::Engine engine(
        engine::EngineOptions{.seed = 1, .persistentDataPath = folder, .dataPath = folder});
    SaveSystem::saveFileOpen = false;
    SaveSystem::saveFileGuarded = false;
    engine.scenes().RegisterScene("MainMenu", [] {
        loopvard::scenes::CreateRunServicesOnce();
        loopvard::scenes::BuildMainMenuScene();
    });
    engine.scenes().LoadScene("MainMenu");
    for (int frame = 0; frame < 5; ++frame) {
        engine.RunFrame(1.0f / 60.0f);
    }
    const auto after = engine::Files::ReadAllBytes(save);
    if (size > engine::Files::kMaxReadBytes) {
        // too large to read or copy: left as it was, and never saved over
        if (!SaveSystem::saveFileGuarded || engine::Files::ReadAllBytes(save)) {
            std::abort();
        }
        return 0;
    }
    if (!after || !IsSave(*after)) {
        std::abort();  // the run did not end with a save
    }
    if (!input.empty() && !IsSave(input)) {
        const auto kept = SaveSystem::KeptUnreadablePaths();
        if (kept.size() != 1 || engine::Files::ReadAllBytes(kept[0]) != input) {
            std::abort();  // the bad file was not kept aside
        }
    }
    return 0;
}
