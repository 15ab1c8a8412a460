#pragma once
// The warnings a capture of the log holds, one a line, for tests that look
// for a part of one. Header only, so this folder builds no test program.
#include <string>

#include "engine/core/Log.h"

namespace LogWarnings {

inline std::string Of(const Engine::LogCapture& log) {
    std::string all;
    for (const auto& line : log.Lines())
        if (line.level == Engine::LogLevel::Warning) all += line.text + "\n";
    return all;
}

}  // namespace LogWarnings
