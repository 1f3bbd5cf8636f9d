#pragma once

namespace loopvard {

// What a tutorial level asks of the level build.
struct TutorialData {
    static constexpr int NO_CAMERA_ANGLE = 1000;

    // Start angle of the camera rig in quarter turns; NO_CAMERA_ANGLE for none.
    int cameraAngle = 0;
    bool hideHintButton = false;
};

}  // namespace loopvard
