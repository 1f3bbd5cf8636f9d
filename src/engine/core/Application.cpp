/*
 * Forwards each call to whichever engine is current at that moment and keeps no state of its own.
 * The target frame rate is read and written directly in that engine's clock.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {

const std::string& Application::persistentDataPath() {
    return Engine::Current().persistentDataPath();
}
const std::string& Application::dataPath() {
    return Engine::Current().dataPath();
}
int Application::targetFrameRate() {
    return Engine::Current().clock().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    Engine::Current().clock().targetFrameRate = fps;
}
void Application::Quit() {
    Engine::Current().RequestQuit();
}
bool Application::quitRequested() {
    return Engine::Current().quitRequested();
}

}  // namespace engine
