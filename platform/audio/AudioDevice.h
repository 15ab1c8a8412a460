#pragma once
// The sound card: SDL's audio device pulls float stereo frames from the
// software mixer in its callback. Without a sound card (CI, headless) Open
// says so in the log and returns false; the mixer then goes on through the
// null sink and nothing else changes.
#include <string>

namespace Platform {

class AudioDevice {
public:
    // Opens the default output at 48 kHz float stereo (SDL converts when the
    // card wants something else) and starts it. With `problem`, why there is
    // no sound goes there instead of the log: for a caller on another thread
    // that logs it on the game's.
    static bool Open(std::string* problem = nullptr);
    // Stops the callback before returning; the null sink takes over again.
    static void Close();
    static bool IsOpen();
};

}  // namespace Platform
