#pragma once

namespace engine {

class AudioVoices;

// Where voices go: a sound device, or nowhere. The audio system opens its
// backend on its voices once and updates it every frame.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    // From now on the backend moves `voices` on; they outlive the backend's
    // use of them (Close comes first).
    virtual void Open(AudioVoices& voices) = 0;
    virtual void Close() = 0;
    // Once per frame, with the frame's time in seconds.
    virtual void Update(float deltaTime) = 0;
};

}  // namespace engine
