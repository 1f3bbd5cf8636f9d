#pragma once

namespace engine {

// SDL opens ALSA itself, and ALSA prints every failed probe of a sound card
// to stderr: a dozen lines on a machine without sound. Its error handler is
// global to the library, so this sets a silent one on that same library
// before SDL loads it. Does nothing where ALSA is not installed.
void QuietAlsaErrors();

}  // namespace engine
