#pragma once
// Saves what the bound framebuffer holds as a PNG.
#include <filesystem>
#include <string>

namespace Platform {

// Reads the framebuffer's colour (width x height pixels, origin bottom left)
// and writes it top row first. False with a reason on failure.
bool SaveScreenshot(const std::filesystem::path& file, int width, int height, std::string& error);

// "ashgrove-YYYYMMDD-HHMMSS.png" in `folder`, with a counter when the name is taken.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder);

}  // namespace Platform
