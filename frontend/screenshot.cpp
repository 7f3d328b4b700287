/*
 * Copies the back buffer from GL into memory, makes it opaque, turns it upside down and hands it
 * to stb as a PNG. SaveScreenshot leaves the read framebuffer binding, read buffer and pack
 * alignment changed.
 */
#include "frontend/screenshot.h"

#include <stb_image_write.h>  // libstb provides the implementation
#include "frontend/gl_api.h"

#include <algorithm>

#include "core/log.h"

namespace cs {

bool WritePngBottomUp(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The sign checks come first, since a negative size would turn huge in the cast. A buffer
    // longer than needed passes and its tail is ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
    const auto stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> topDown(stride * static_cast<size_t>(height));
    // With height 3, output rows 0, 1, 2 take source rows 2, 1, 0.
    for (int row = 0; row < height; ++row)
        std::copy_n(rgba.begin() + static_cast<ptrdiff_t>(stride * static_cast<size_t>(height - 1 - row)), stride,
                    topDown.begin() + static_cast<ptrdiff_t>(stride * static_cast<size_t>(row)));
    return stbi_write_png(path.c_str(), width, height, 4, topDown.data(), static_cast<int>(stride)) != 0;
}

bool SaveScreenshot(const std::string& path, int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Alpha carries blending leftovers; a screenshot is opaque.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return WritePngBottomUp(path, width, height, pixels);
}

std::string TimestampedScreenshotName() { return "countersteer-" + LocalTimestamp() + ".png"; }

}  // namespace cs
