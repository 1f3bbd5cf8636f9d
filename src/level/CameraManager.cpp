#include "level/CameraManager.h"

namespace loopvard {

void CameraManager::ResetCamera() {
    startYaw = transform()->eulerAngles().y;
}

}  // namespace loopvard
