#pragma once
// Runs the real game binary under a virtual display and reads back what it wrote.
#include <filesystem>
#include <string>
#include <vector>

#include "common/WindowRun.h"

namespace RenderTests {

using RunResult = WindowRun::Outcome;
using WindowRun::GameBinary;
using WindowRun::HaveXvfb;

// Runs the binary with `args` (each quoted), under xvfb-run when `display` is set.
inline RunResult RunGame(const std::vector<std::string>& args, bool display) {
    const std::string game = WindowRun::Command(GameBinary(), args);
    return display ? WindowRun::UnderDisplay(game) : WindowRun::Shell(game);
}

using Image = WindowRun::Screenshot;

// A fresh folder under the temporary directory, removed by the destructor.
class TempDir : public WindowRun::TempDir {
public:
    TempDir() : WindowRun::TempDir("ashgrove-render-test-") {}
};

}  // namespace RenderTests
