/*
 * Copies the bound framebuffer into memory as packed RGB bytes, reverses the row order and hands
 * the result to stb's PNG writer. A second function picks a free, time-stamped file name and
 * shares no state with the first. Saving needs a current GL context.
 */
#include "platform/render/Screenshot.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace Platform {

bool SaveScreenshot(const std::filesystem::path& file, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the window has no pixels to save";
        return false;
    }
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(height));
    // GL's default alignment of 4 would pad the rows: at width 5 a row is 15 bytes but GL would
    // step 16, overrunning `pixels`.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    flipped.data() + static_cast<size_t>(y) * row);

    std::error_code ec;
    // The error code goes unread because a folder that could not be made shows up as a failed
    // write below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), width, height, 3, flipped.data(), static_cast<int>(row))) {
        error = "cannot write \"" + file.string() + "\"";
        return false;
    }
    return true;
}

std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::filesystem::path p = folder / (std::string("ashgrove-") + stamp + ".png");
    // Counting starts at 2, so a second shot within the same second ends in "-2".
    for (int i = 2; std::filesystem::exists(p); ++i)
        p = folder / (std::string("ashgrove-") + stamp + "-" + std::to_string(i) + ".png");
    return p;
}

}  // namespace Platform
