// Fonts and text layout: every Latin and Cyrillic letter draws in both game fonts.
#include <gtest/gtest.h>

#include "engine/font_measurer.h"
#include "frontend/glyph_atlas.h"
#include "frontend/sprite_masks.h"
#include "frontend/text_layout.h"
#include "frontend/ui_batch.h"

namespace cs {
namespace {

// Fixture whose tests share one atlas. It is a function static, so it is built on the first call
// and then lives for the rest of the run; what one test draws from it is still there for the next,
// and no test may rely on finding it fresh.
class TextTest : public ::testing::Test {
protected:
    static GlyphAtlas& Atlas() {
        static GlyphAtlas atlas;
        return atlas;
    }
};

TEST_F(TextTest, BothGameFontsHaveEveryLatinAndCyrillicLetter) {
    std::u32string letters;
    for (char32_t c = 0x20; c <= 0x7E; ++c) letters += c;    // Basic Latin
    for (char32_t c = 0xA0; c <= 0x17F; ++c) letters += c;   // Latin-1 and Extended-A
    for (char32_t c = 0x400; c <= 0x45F; ++c) letters += c;  // Cyrillic with Ё, Ї, Ў ...
    // Gaps are counted per font and checked once, so a poor font gives one failure line with the
    // total instead of hundreds.
    for (const char* font : {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSerif"}) {
        int missing = 0;
        for (char32_t c : letters)
            if (!Atlas().HasGlyph({font}, c)) ++missing;
        EXPECT_EQ(missing, 0) << font;
    }
    // Having a glyph in the font is not enough: at 32 px the letter must also come out as a real
    // shape with a real step to the next one.
    const AtlasEntry* zhe = Atlas().Glyph({"DejaVuSans"}, 32, U'Ж');
    ASSERT_NE(zhe, nullptr);
    EXPECT_GT(zhe->width, 10);
    EXPECT_GT(zhe->advance, 10);
}

// The two calls answer different questions. Glyph must hand back something with ink even for an
// unknown font name, while HasGlyph speaks for the named font alone and says no, which is what
// lets the letter test above notice a gap.
TEST_F(TextTest, MissingFontsAndGlyphsFallBackInsteadOfVanishing) {
    const AtlasEntry* g = Atlas().Glyph({"NoSuchFont"}, 24, U'Я');
    ASSERT_NE(g, nullptr);
    EXPECT_GT(g->width, 0);
    EXPECT_FALSE(Atlas().HasGlyph({"NoSuchFont"}, U'A'));
}

// One, two and three byte sequences decode side by side: 41 is A, D0 96 is U+0416 and E2 82 AC is
// U+20AC. A byte that can never start a sequence becomes a single U+FFFD and decoding goes on with
// the very next byte, so the y survives.
TEST_F(TextTest, Utf8DecodesAndMarksBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("A\xD0\x96\xE2\x82\xAC"), U"AЖ€");
    EXPECT_EQ(DecodeUtf8("x\xFFy"), U"x\uFFFDy");
    EXPECT_EQ(DecodeUtf8("\xD0"), U"\uFFFD");  // cut off mid-letter
}

TEST_F(TextTest, LongTextWrapsAtSpacesInsideTheWidget) {
    const ScreenRect box{0, 0, 200, 300};
    const TextBlock one = LayoutText(Atlas(), "Drift", {}, 24, box, TextAlign::UpperLeft);
    const TextBlock many =
        LayoutText(Atlas(), "Купить машину за 6000 $ сейчас и покатить", {}, 24, box, TextAlign::UpperLeft);
    EXPECT_EQ(one.lines, 1);
    EXPECT_GE(many.lines, 3);
    EXPECT_LE(many.width, box.w);
    // The box starts at x = 0, so a quad's right edge compares directly with its width. Two pixels
    // are allowed because a glyph's ink may reach a little past its advance, which is what the
    // line width is made of.
    for (const GlyphQuad& q : many.quads) EXPECT_LE(q.x1, box.w + 2);
    // A newline breaks the line even where the text would easily fit on one.
    EXPECT_EQ(LayoutText(Atlas(), "a\nb", {}, 24, box, TextAlign::UpperLeft).lines, 2);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInsideTheRect) {
    const ScreenRect box{100, 100, 400, 200};
    struct Case {
        TextAlign align;
        float expectX;  // 0 left, 0.5 centre, 1 right of the free space
        float expectY;
    } cases[] = {{TextAlign::UpperLeft, 0, 0}, {TextAlign::MiddleCenter, 0.5f, 0.5f}, {TextAlign::LowerRight, 1, 1}};
    // The block should start at the box's left edge plus expectX of the free width. Were the block
    // 80 px wide, 320 would be free and the centred text would start near 100 + 160 = 260. The
    // tolerance of 6 px covers the blank margin between a glyph's origin and its ink.
    for (const auto& c : cases) {
        const TextBlock b = LayoutText(Atlas(), "Score", {}, 30, box, c.align);
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const GlyphQuad& q : b.quads) {
            minX = std::min(minX, q.x0);
            maxX = std::max(maxX, q.x1);
            minY = std::min(minY, q.y0);
            maxY = std::max(maxY, q.y1);
        }
        const float freeX = box.w - b.width;
        EXPECT_NEAR(minX - box.x, c.expectX * freeX, 6) << static_cast<int>(c.align);
        EXPECT_GE(minY, box.y);
        EXPECT_LE(maxY, box.y + box.h);
        // Vertically only the half is checked: the box's middle is at 100 + 200 * 0.5 = 200, lower
        // text must lie wholly below it and upper text wholly above. Centred text need only stay
        // inside the box.
        if (c.expectY == 1) {
            EXPECT_GT(minY, box.y + box.h * 0.5f);
        }
        if (c.expectY == 0) {
            EXPECT_LT(maxY, box.y + box.h * 0.5f);
        }
    }
}

// The layout measures headless with FontMeasurer and the window draws with the atlas: the
// two must agree to the pixel, or a label sized by the layout wraps when it is drawn.
TEST_F(TextTest, TheHeadlessMeasurerAndTheAtlasAgreeOnEveryAdvance) {
    FontMeasurer measurer;
    const std::u32string sample = DecodeUtf8("Aa Zz 0123456789 $%.,!?«»—…· Ёё Жж Щщ Ыы Яя Понятно Customize");
    // The unknown name is in the list so that both sides must also fall back to the same
    // substitute. Equality is exact, since a tiny error per letter adds up along a line.
    for (const char* font : {"DejaVuSans", "DejaVuSans-Bold", "NoSuchFont"}) {
        for (int px : {9, 16, 24, 41, 96}) {
            for (char32_t c : sample)
                ASSERT_EQ(measurer.Advance({font}, px, c), Atlas().Advance({font}, px, c))
                    << font << " " << px << " " << int(c);
            EXPECT_EQ(measurer.LineMetrics({font}, px).lineHeight, Atlas().LineMetrics({font}, px).lineHeight);
        }
    }
}

// Boxes and masks are drawn by different programs: the batch is cut where the kind changes,
// every triangle in exactly one run, in drawing order.
TEST_F(TextTest, TheBatchIsCutIntoRunsOfBoxesAndMasksInDrawingOrder) {
    UiBatch batch(Atlas());
    const ScreenRect r{10, 10, 200, 40};
    batch.Box(r, Color::White(), 4);
    batch.Box(r, Color::White(), 4, 8);
    batch.Mask(r, *Atlas().Sprite("pause"), Color::White());
    batch.Text(LayoutText(Atlas(), "Go", {"DejaVuSans"}, 20, r, TextAlign::MiddleCenter), Color::White(), 2);
    batch.Box(r, Color::White(), 0);
    batch.Box(r, {1, 1, 1, 0}, 0);  // invisible: not drawn at all
    const auto& runs = batch.runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FALSE(runs[0].mask);
    // Two boxes of two triangles each, 2 * 6 indices, share the first run although their arguments
    // differ.
    EXPECT_EQ(runs[0].indexCount, 12u);
    EXPECT_TRUE(runs[1].mask);
    EXPECT_EQ(runs[1].indexCount, 6u * (1 + 2 * 2)) << "the sprite, then two glyphs and their shadows";
    EXPECT_FALSE(runs[2].mask);
    // Each run must begin where the one before ended, and the last must end with the index buffer,
    // so no triangle is skipped or drawn twice.
    uint32_t next = 0;
    for (const UiRun& run : runs) {
        EXPECT_EQ(run.firstIndex, next);
        next += run.indexCount;
    }
    EXPECT_EQ(next, batch.indices().size());
    batch.Clear();
    EXPECT_TRUE(batch.runs().empty());
}

// A picture (a car's portrait) is a run of its own texture; a fading panel draws what it holds
// fainter and lower, and the batch is whole again after it.
TEST_F(TextTest, PicturesAreRunsOfTheirOwnAndAFadeMovesAndDimsWhatFollows) {
    UiBatch batch(Atlas());
    const ScreenRect r{10, 10, 200, 100};
    batch.Box(r, Color::White(), 4);
    batch.Picture(r, 7, Color::White(), 6);
    batch.Picture(r, 7, Color::White(), 6);
    batch.Picture(r, 9, Color::White(), 6);
    batch.Picture(r, 0, Color::White(), 6);  // no texture: nothing
    batch.SetFade(0.5f, 12);
    batch.Box(r, Color::White(), 4);
    const auto& runs = batch.runs();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].picture, 7u);
    EXPECT_EQ(runs[1].indexCount, 12u) << "two pictures of one texture share a run";
    EXPECT_EQ(runs[2].picture, 9u);
    EXPECT_EQ(runs[3].picture, 0u);
    const UiVertex& plain = batch.vertices()[0];
    const UiVertex& faded = batch.vertices().back();
    EXPECT_EQ(faded.a, 128);
    EXPECT_FLOAT_EQ(faded.y - batch.vertices()[3].y, 12);
    EXPECT_EQ(plain.a, 255);
    batch.Clear();
    batch.Box(r, Color::White(), 4);
    EXPECT_EQ(batch.vertices().back().a, 255) << "a new frame starts unfaded";
}

TEST(SpriteMasks, ControlIconsAreDrawnAndUnknownNamesAreNot) {
    std::vector<uint8_t> mask;
    for (const char* name : {"steering_wheel", "arrow_left", "arrow_right", "pause", "camera", "handbrake", "circle",
                             "settings", "sound", "sound_off", "key", "money", "back", "lock", "coin"}) {
        ASSERT_TRUE(RenderSpriteMask(name, 64, mask)) << name;
        int covered = 0;
        for (uint8_t v : mask) covered += v > 128;
        EXPECT_GT(covered, 64 * 64 / 20) << name;
        EXPECT_LT(covered, 64 * 64) << name;
    }
    EXPECT_FALSE(RenderSpriteMask("no_such_icon", 64, mask));
}

// The icons beside the garage's words come from the icon font; a machine without it draws
// the game's own masks instead, so an icon never turns into a plain box.
TEST(SpriteMasks, IconsComeFromTheIconFontOrFallBackToTheMasks) {
    GlyphAtlas withoutFont(GlyphAtlas::kFontFolder, 512, "/nonexistent/icons.ttf");
    EXPECT_FALSE(withoutFont.HasIconFont());
    GlyphAtlas withFont(GlyphAtlas::kFontFolder, 512);
    for (const char* icon : {"money", "key", "settings", "sound", "back", "lock", "pause", "camera"}) {
        EXPECT_NE(IconCodepoint(icon), 0u) << icon;
        ASSERT_NE(withoutFont.Sprite(icon), nullptr) << icon;
        ASSERT_NE(withFont.Sprite(icon), nullptr) << icon;
    }
    EXPECT_EQ(IconCodepoint("no_such_icon"), 0u);
    EXPECT_EQ(withFont.Sprite("no_such_icon"), nullptr);
    if (!withFont.HasIconFont()) GTEST_SKIP() << "the icon font (fonts-font-awesome) is not installed";
    // The font's glyph, not the mask: the two atlases hold different pixels for the gear.
    auto covered = [](GlyphAtlas& atlas, const AtlasEntry& e) {
        int n = 0;
        const int x0 = static_cast<int>(e.u0 * atlas.size()), y0 = static_cast<int>(e.v0 * atlas.size());
        for (int y = 0; y < e.height; ++y)
            for (int x = 0; x < e.width; ++x)
                n += atlas.pixels()[static_cast<size_t>((y0 + y) * atlas.size() + x0 + x)] > 128;
        return n;
    };
    const int font = covered(withFont, *withFont.Sprite("settings"));
    EXPECT_GT(font, 128 * 128 / 10) << "the glyph fills its square";
    EXPECT_NE(font, covered(withoutFont, *withoutFont.Sprite("settings")));
}

}  // namespace
}  // namespace cs
