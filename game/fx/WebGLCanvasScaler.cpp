/*
 * Puts the canvas scaler beside it into constant pixel size at start, with the mobile factor, and
 * logs the factor in its shortest form.
 */
#include "game/fx/WebGLCanvasScaler.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace {
// The shortest text that reads back as the same float: 0.29, not 0.2900000095.
std::string Shortest(float value) {
    // 32 characters hold the shortest form of any float, so the error code is not looked at.
    // to_chars writes no terminating zero, hence the string built from the end pointer.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

void WebGLCanvasScaler::Start() { SetWebGLCanvasSize(mobileScaleFactor); }

void WebGLCanvasScaler::SetWebGLCanvasSize(float scaleFactor) {
    if (auto* scaler = gameObject().GetComponent<Engine::CanvasScaler>()) {
        scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ConstantPixelSize;
        scaler->scaleFactor = scaleFactor;
    }
    Engine::Log::Info("Canvas scaler set to: " + Shortest(scaleFactor));
}
