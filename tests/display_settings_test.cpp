// The display settings: the palette table stays distinct for every kind of colour vision it
// promises, the text size reaches the size glyphs are drawn at, the settings hold over a
// restart and apply at once, and a stored value the game does not offer reads as one it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "common/palette.h"
#include "common/profile_keys.h"
#include "engine/render.h"
#include "frontend/glyph_atlas.h"
#include "frontend/text_layout.h"
#include "game_fixture.h"
#include "menu/display_settings.h"
#include "settings/stored_display.h"
#include "settings/stored_settings.h"

namespace cs {
namespace {

using Game = testing::GameFixture;

// ---- the palette ------------------------------------------------------------------------

// Colour vision as a linear-RGB transform: Machado, Oliveira and Fernandes (2009), full
// severity, and the identity for normal vision.
struct Vision {
    const char* name;
    float m[3][3];
};
// clang-format off
constexpr Vision kNormal{"normal", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Vision kProtan{"protanopia", {{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f},
                                        {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Vision kDeutan{"deuteranopia", {{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f},
                                          {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Vision kTritan{"tritanopia", {{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f},
                                        {0.004733f, 0.691367f, 0.303900f}}};
// clang-format on

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// CIE L*a*b* of an sRGB colour as `vision` sees it.
Vec3 LabSeen(Color c, const Vision& vision) {
    const float in[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
    float rgb[3];
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(vision.m[i][0] * in[0] + vision.m[i][1] * in[1] + vision.m[i][2] * in[2], 0.0f, 1.0f);
    const float x = (0.4124f * rgb[0] + 0.3576f * rgb[1] + 0.1805f * rgb[2]) / 0.95047f;
    const float y = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
    const float z = (0.0193f * rgb[0] + 0.1192f * rgb[1] + 0.9505f * rgb[2]) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// CIE76 colour difference: about 2 is just noticeable; 20 and more reads as another colour.
float Difference(Color a, Color b, const Vision& vision) { return (LabSeen(a, vision) - LabSeen(b, vision)).length(); }

constexpr float kDistinct = 20;

template <size_t N>
void ExpectApart(const PaletteRole (&group)[N], Palette palette, const Vision& vision) {
    for (size_t i = 0; i < N; ++i)
        for (size_t j = i + 1; j < N; ++j) {
            const Color a = RoleColor(group[i], static_cast<int>(palette));
            const Color b = RoleColor(group[j], static_cast<int>(palette));
            EXPECT_GE(Difference(a, b, vision), kDistinct)
                << "roles " << static_cast<int>(group[i]) << " and " << static_cast<int>(group[j]) << " of palette "
                << static_cast<int>(palette) << " run together under " << vision.name;
        }
}

TEST(Palette, EveryGroupStaysApartInEveryPaletteAndTheSafeOneUnderEveryColourBlindness) {
    for (size_t p = 0; p < kPalettes; ++p) {
        const auto palette = static_cast<Palette>(p);
        ExpectApart(kGateRoles, palette, kNormal);
        ExpectApart(kFlagRoles, palette, kNormal);
        ExpectApart(kComboRoles, palette, kNormal);
    }
    for (const Vision* vision : {&kProtan, &kDeutan, &kTritan}) {
        ExpectApart(kGateRoles, Palette::ColorBlindSafe, *vision);
        ExpectApart(kFlagRoles, Palette::ColorBlindSafe, *vision);
        ExpectApart(kComboRoles, Palette::ColorBlindSafe, *vision);
    }
    // What the safe palette is for: the standard red and green flags run together for a
    // deuteranope (which also shows the simulation does its work).
    EXPECT_LT(Difference(RoleColor(PaletteRole::FlagBonus, 0), RoleColor(PaletteRole::FlagPenalty, 0), kDeutan),
              kDistinct);
    // A palette index outside the table is the standard one.
    EXPECT_EQ(RoleColor(PaletteRole::FlagBonus, 7), RoleColor(PaletteRole::FlagBonus, 0));
    EXPECT_EQ(RoleColor(PaletteRole::FlagBonus, -1), RoleColor(PaletteRole::FlagBonus, 0));
}

// ---- stored values ----------------------------------------------------------------------

TEST(DisplaySettings, AStoredValueTheGameDoesNotOfferReadsAsTheNearestOneItDoes) {
    const struct {
        int stored;
        int textSize, frameCap;  // as read back
    } cases[] = {
        {INT32_MIN, 90, 60},  // a cap of 0 or less asked for none: every step is drawn
        {-7, 90, 60},        {0, 90, 60},    {7, 90, 20},    {25, 90, 30},  // between 20 and 30: the larger
        {45, 90, 60},        {95, 100, 60},                                 // between 90 and 100: the larger
        {105, 100, 60},                                                     // nearer 100 than 115
        {115, 115, 60},      {130, 130, 60}, {500, 130, 60}, {INT32_MAX, 130, 60},
    };
    for (const auto& c : cases) {
        testing::TestEngine t;
        t.profile.WriteInt(keys::TextSize, c.stored);
        t.profile.WriteInt(keys::FrameCap, c.stored);
        EXPECT_EQ(StoredTextSize(t.profile), c.textSize) << c.stored;
        EXPECT_EQ(StoredFrameCap(t.profile), c.frameCap) << c.stored;
    }
    testing::TestEngine t;  // missing, or of the wrong type: the defaults
    DisplayOptions fresh = ReadDisplayOptions(t.profile);
    EXPECT_EQ(fresh.textScale, 1.0f);
    EXPECT_EQ(fresh.palette, 0);
    EXPECT_TRUE(fresh.vsync);
    EXPECT_EQ(fresh.frameCap, 60);
    t.profile.WriteString(keys::TextSize, "huge");
    t.profile.WriteString(keys::FrameCap, "fast");
    t.profile.WriteInt(keys::ColorPalette, 9);
    t.profile.WriteInt(keys::VSync, 0);
    fresh = ReadDisplayOptions(t.profile);
    EXPECT_EQ(fresh.textScale, 1.0f);
    EXPECT_EQ(fresh.frameCap, 60);
    EXPECT_EQ(fresh.palette, 0) << "a palette the table lacks is the standard one";
    EXPECT_FALSE(fresh.vsync);
}

// ---- the panel, the text size and a restart ---------------------------------------------

// Where the window draws an object's first widget now, and a text's pixel size.
std::optional<ScreenRect> DrawnRect(Game& g, const std::string& name, float* fontPx = nullptr) {
    UiTree tree;
    tree.Build(g.engine.uiScenes(), testing::kScreen);
    const GameObject* o = g.engine.scenes().active()->Find(name);
    const UiItem* item = o ? tree.ItemOf(o->Get<Widget>()) : nullptr;
    if (!item) return std::nullopt;
    if (fontPx) *fontPx = item->fontPx;
    return item->rect;
}

// A toggle pressed where it is drawn, then the frame after it (its handler runs on the release).
void ClickToggle(Game& g, const std::string& name) {
    const std::optional<ScreenRect> rect = DrawnRect(g, name);
    ASSERT_TRUE(rect) << name << " is not drawn";
    g.ClickAt(rect->center());
    g.Frame();
}

void OpenDisplayPanel(Game& g) {
    g.OpenGarage();
    g.Click("setting_btn");
    g.Click("selectOptions_1");
    g.Click("ShowDisplay");
    g.Frame();
}

TEST(DisplaySettings, TheLargestTextSizeGrowsEveryTextAtOnceDownToTheGlyphsDrawn) {
    Game g;
    OpenDisplayPanel(g);
    float normalPx = 0, largestPx = 0;
    ASSERT_TRUE(DrawnRect(g, "display_title", &normalPx));
    const float normalPanel = DrawnRect(g, "display_box")->h;
    g.Click("SelectTextSize_3");
    EXPECT_EQ(g.profile.ReadInt(keys::TextSize), 130);
    EXPECT_TRUE(g.Shown("text_size_mark_3"));
    EXPECT_FALSE(g.Shown("text_size_mark_1"));
    ASSERT_TRUE(DrawnRect(g, "display_title", &largestPx));
    EXPECT_NEAR(largestPx / normalPx, 1.3f, 0.03f);
    EXPECT_GT(DrawnRect(g, "display_box")->h, normalPanel * 1.05f) << "the panel grows with its texts";

    // The window draws glyphs at the size the layout chose: the title's line is 1.3 times as tall.
    GlyphAtlas atlas;
    const Text& title = *g.engine.scenes().active()->Find("display_title")->Get<Text>();
    const ScreenRect wide{0, 0, 2000, 400};
    const TextBlock normal = LayoutText(atlas, title.text, title.font, normalPx, wide, TextAlign::UpperLeft);
    const TextBlock largest = LayoutText(atlas, title.text, title.font, largestPx, wide, TextAlign::UpperLeft);
    EXPECT_NEAR(largest.height / normal.height, 1.3f, 0.08f);
    EXPECT_NEAR(largest.width / normal.width, 1.3f, 0.08f);

    g.Click("SelectTextSize_0");
    float smallPx = 0;
    DrawnRect(g, "display_title", &smallPx);
    EXPECT_NEAR(smallPx / normalPx, 0.9f, 0.03f);
}

TEST(DisplaySettings, EverySettingHoldsOverARestart) {
    Game first;
    OpenDisplayPanel(first);
    first.Click("SelectTextSize_2");
    ClickToggle(first, "paletteToggle");
    ClickToggle(first, "vsyncToggle");
    first.Click("SelectFrameCap_1");
    const DisplayOptions chosen = first.engine.display();
    EXPECT_FLOAT_EQ(chosen.textScale, 1.15f);
    EXPECT_EQ(chosen.palette, static_cast<int>(Palette::ColorBlindSafe));
    EXPECT_FALSE(chosen.vsync);
    EXPECT_EQ(chosen.frameCap, 30);

    // The game again, on the same profile.
    Engine again(first.profile, first.log);
    RegisterGameScenes(again.scenes());
    again.scenes().LoadScene(0);
    again.Tick();
    EXPECT_FLOAT_EQ(again.display().textScale, 1.15f);
    EXPECT_EQ(again.display().palette, chosen.palette);
    EXPECT_FALSE(again.display().vsync);
    EXPECT_EQ(again.display().frameCap, 30);
    Scene& menu = *again.scenes().active();
    EXPECT_TRUE(menu.Find("paletteToggle")->Get<Toggle>()->isOn);
    EXPECT_FALSE(menu.Find("vsyncToggle")->Get<Toggle>()->isOn);
    EXPECT_TRUE(menu.Find("text_size_mark_2")->activeSelf());
    EXPECT_TRUE(menu.Find("frame_cap_mark_1")->activeSelf());
    EXPECT_FALSE(menu.Find("frame_cap_mark_2")->activeSelf());
}

TEST(DisplaySettings, ThePaletteSwapsThePreviewOnTheNextFrameAndColoursATrack) {
    Game g;
    OpenDisplayPanel(g);
    const Panel& bonus = *g.engine.scenes().active()->Find("preview_flag_bonus")->Get<Panel>();
    const Text& lost = *g.engine.scenes().active()->Find("preview_combo_lost")->Get<Text>();
    const Color safeBonus = RoleColor(PaletteRole::FlagBonus, static_cast<int>(Palette::ColorBlindSafe));
    EXPECT_EQ(bonus.color, RoleColor(PaletteRole::FlagBonus, 0));
    ClickToggle(g, "paletteToggle");
    EXPECT_EQ(bonus.color, safeBonus);
    EXPECT_EQ(lost.color, RoleColor(PaletteRole::ComboLost, static_cast<int>(Palette::ColorBlindSafe)));

    g.StartTrack(1);
    Scene& track = *g.engine.scenes().active();
    auto clothOf = [&](PaletteRole role) -> const GameObject* {
        for (const MeshRenderer* r : track.FindObjectsOfType<MeshRenderer>(true))
            if (r->gameObject().name == "cloth" && r->material->color == RoleColor(role, 1)) return &r->gameObject();
        return nullptr;
    };
    for (PaletteRole role : kFlagRoles) EXPECT_NE(clothOf(role), nullptr) << static_cast<int>(role);
    // The shape cue: a sign on the bonus and penalty flags only.
    EXPECT_NE(clothOf(PaletteRole::FlagBonus)->FindChild("cloth_sign"), nullptr);
    EXPECT_NE(clothOf(PaletteRole::FlagPenalty)->FindChild("cloth_sign"), nullptr);
    EXPECT_EQ(clothOf(PaletteRole::FlagPoint)->FindChild("cloth_sign"), nullptr);
    const GameObject* post = track.Find("gate_0")->FindChild("gate_post");
    const Color open = post->Get<MeshRenderer>()->material->color;
    EXPECT_EQ(open, RoleColor(PaletteRole::GateOpen, 1));
}

// What the game applies when it starts, before any scene (and so before any settings panel).
TEST(StoredSettings, TheKeysThePadAndTheDisplayApplyWithNoSceneLoaded) {
    testing::TestEngine t;
    t.profile.WriteString(keys::KeyThrottle, "I");
    t.profile.WriteString(keys::PadNitrous, "Y");
    t.profile.WriteInt(keys::TextSize, 130);
    t.profile.WriteInt(keys::FrameCap, 25);
    ApplyStoredSettings(t.profile, t.engine);
    EXPECT_EQ(t.engine.input().driveKeys().throttle, Key::I);
    EXPECT_EQ(t.engine.input().padControls().button(PadAction::Nitrous), PadButton::Y);
    EXPECT_FLOAT_EQ(t.engine.display().textScale, 1.3f);
    EXPECT_EQ(t.engine.display().frameCap, 30) << "25 reads as the nearer larger cap";
}

}  // namespace
}  // namespace cs
