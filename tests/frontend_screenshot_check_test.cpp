// Checks a screenshot of the test ground by its colours (scripts/screenshot_check.sh takes it
// under Xvfb and passes its path in CS_SCREENSHOT). Skipped when no screenshot is given, so
// the ordinary test run needs no display.
#include <gtest/gtest.h>
#include <stb/stb_image.h>  // libstb provides the implementation

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace cs {
namespace {

struct Picture {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    const unsigned char* At(int x, int y) const { return pixels.get() + (static_cast<ptrdiff_t>(y) * w + x) * 3; }
    // Share of pixels in a region (fractions of the picture) that pass a test.
    double Share(double x0, double y0, double x1, double y1,
                 const std::function<bool(const unsigned char*)>& test) const {
        int hits = 0, all = 0;
        for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
            for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x, ++all) hits += test(At(x, y));
        return all ? static_cast<double>(hits) / all : 0;
    }
};

class ScreenshotCheck : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("CS_SCREENSHOT");
        if (!path) GTEST_SKIP() << "set CS_SCREENSHOT to a screenshot of the test ground";
        int channels = 0;
        pic.pixels.reset(stbi_load(path, &pic.w, &pic.h, &channels, 3));
        ASSERT_NE(pic.pixels, nullptr) << "cannot read " << path;
    }
    Picture pic;
};

TEST_F(ScreenshotCheck, PictureIsNotBlank) {
    // Sky above, ground below: the two halves must differ, and neither may be one flat colour.
    const auto bright = [](const unsigned char* p) { return p[0] + p[1] + p[2] > 3 * 150; };
    EXPECT_GT(pic.Share(0, 0, 1, 0.15, bright), 0.6) << "no sky at the top";
    EXPECT_LT(pic.Share(0, 0.85, 1, 1, bright), 0.5) << "no ground at the bottom";
    const auto black = [](const unsigned char* p) { return p[0] + p[1] + p[2] < 12; };
    EXPECT_LT(pic.Share(0, 0, 1, 1, black), 0.2);
}

TEST_F(ScreenshotCheck, CarIsInTheMiddleOfTheChaseView) {
    // Car 0 is painted red; the chase camera keeps it in the centre of the lower half.
    const auto paint = [](const unsigned char* p) { return p[0] > 70 && p[0] > 2 * p[1] && p[0] > 2 * p[2]; };
    EXPECT_GT(pic.Share(0.38, 0.4, 0.62, 0.8, paint), 0.08) << "no red car body in the middle";
    EXPECT_LT(pic.Share(0, 0.85, 0.2, 1, paint), 0.02) << "red where only ground should be";
}

TEST_F(ScreenshotCheck, SpeedTextIsInTheTopLeftCorner) {
    // The HUD's speed text is white on the world, anchored to the top-left corner.
    const auto white = [](const unsigned char* p) { return p[0] > 225 && p[1] > 225 && p[2] > 225; };
    const double inCorner = pic.Share(0.01, 0.01, 0.1, 0.1, white);
    EXPECT_GT(inCorner, 0.01) << "no text pixels where the speed text is";
    EXPECT_LT(inCorner, 0.6) << "a white block is not text";
    EXPECT_LT(pic.Share(0.4, 0.01, 0.6, 0.1, white), inCorner / 4) << "white all over the sky, not a text";
}

}  // namespace
}  // namespace cs
