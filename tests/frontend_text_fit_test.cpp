// No text of either language runs out of its widget at any supported window size: every
// screen and panel of the garage, a track and the test ground is brought up the way a player
// brings it up, and every drawn text is laid out with the game's real fonts, as the window
// draws it, against its own rectangle and the panel or button it is written on.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "frontend/glyph_atlas.h"
#include "frontend/text_layout.h"
#include "menu/display_settings.h"
#include "screen_walk.h"
#include "settings/stored_display.h"

namespace cs {
namespace {

using testing::Game;
using testing::WalkARun;
using testing::WalkTheGarage;

// 16:9, 4:3, 21:9, a phone's 20:9 and 4K; a small phone screen too.
constexpr Vec2 kSizes[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {2400, 1080}, {3840, 2160}, {854, 480}};
constexpr float kSlackPx = 1;

GlyphAtlas& Atlas() {
    static GlyphAtlas atlas;
    return atlas;
}

// The nearest ancestor that is a box drawn behind the text (a panel or a button).
const GameObject* BoxOf(const Text& text) {
    for (const GameObject* o = text.gameObject().parent(); o; o = o->parent())
        if (o->Get<Panel>() || o->Get<Button>()) return o;
    return nullptr;
}

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.x >= outer.x - kSlackPx && inner.y >= outer.y - kSlackPx &&
           inner.x + inner.w <= outer.x + outer.w + kSlackPx && inner.y + inner.h <= outer.y + outer.h + kSlackPx;
}

struct FitCheck : testing::ScreenVisitor {
    explicit FitCheck(Game& game) : g(game) {}
    Game& g;
    std::set<std::string> seen;                // paths, so a reloaded scene counts as the same
    std::map<std::string, std::string> found;  // one line per text that runs out, at its first state and size

    std::string faults() const {
        std::string out;
        for (const auto& [what, where] : found) out += what + " " + where + "\n";
        return out;
    }

    // Every text drawn now, at every window size.
    void Check(const std::string& state) override {
        for (Vec2 size : kSizes) {
            UiTree tree;
            tree.Build(g.engine.uiScenes(), size);
            for (const UiItem& item : tree.items()) {
                const auto* text = dynamic_cast<const Text*>(item.widget);
                if (!text || text->text.empty()) continue;
                seen.insert(text->gameObject().path());
                CheckOne(state, size, tree, *text, item);
            }
        }
    }

    // Laid out as the window draws it: at the size the layout set it in, in its rectangle.
    void CheckOne(const std::string& state, Vec2 size, const UiTree& tree, const Text& text, const UiItem& item) {
        const ScreenRect& r = item.rect;
        const TextBlock block = LayoutText(Atlas(), text.text, text.font, item.fontPx, r, text.alignment, text.wrap);
        const int col = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
        const ScreenRect drawn{r.x + (r.w - block.width) * 0.5f * static_cast<float>(col),
                               r.y + (r.h - block.height) * 0.5f * static_cast<float>(row), block.width, block.height};
        const GameObject* box = BoxOf(text);
        const ScreenRect* boxRect = nullptr;
        if (box)
            for (const auto& c : box->components())
                if (auto* w = dynamic_cast<const Widget*>(c.get()); w && (boxRect = tree.RectOf(w))) break;
        const bool fitsOwn = Inside(drawn, r);
        const bool fitsBox = !boxRect || Inside(drawn, *boxRect);
        const bool onScreen = Inside(drawn, {0, 0, size.x, size.y});
        if (fitsOwn && fitsBox && onScreen) return;
        const std::string what = "'" + text.text + "' (" + text.gameObject().path() + ", " + text.font.name + ")";
        if (found.count(what)) return;
        std::ostringstream where;
        where << "needs " << block.width << "x" << block.height << " px in " << state << " at " << size.x << "x"
              << size.y << ", but ";
        if (!fitsOwn) where << "its rectangle is " << r.w << "x" << r.h;
        else if (!fitsBox) where << "its " << box->name << " is " << boxRect->w << "x" << boxRect->h;
        else where << "it is drawn at " << drawn.x << "," << drawn.y << ", off the screen";
        found[what] = where.str();
    }

    // After both runs, every text of the track has been drawn in some state.
    void Leaving(const std::string&, int mode) override {
        if (mode == 2) {
            EXPECT_EQ(Unseen({}), "") << "texts of the track no state above shows";
        }
    }

    // Texts of the scene that were never drawn, apart from those under `waiting` (screens
    // that come with later features and are never shown yet).
    std::string Unseen(const std::vector<std::string>& waiting) {
        std::string out;
        for (const Text* text : g.engine.scenes().active()->FindObjectsOfType<Text>(true)) {
            if (text->text.empty() || seen.count(text->gameObject().path())) continue;
            bool waits = false;
            for (const GameObject* o = &text->gameObject(); o; o = o->parent())
                for (const std::string& name : waiting) waits = waits || o->name == name;
            if (!waits) out += text->gameObject().path() + " ";
        }
        return out;
    }
};

// A language (0 Russian, 1 English) at a text size (per cent): the normal one and the largest.
struct FitCase {
    int language;
    int textSize;
};

class TextFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFit, NoTextRunsOutOfItsWidgetInTheGarage) {
    Game g;
    FitCheck fit(g);
    WalkTheGarage(g, fit, GetParam().language, GetParam().textSize);
    EXPECT_EQ(fit.faults(), "");
    // The Graphics tab marks one level at a time: the same glyph on each button.
    // No offer pays gold: its button stays hidden.
    EXPECT_EQ(fit.Unseen({"money_panel", "gold_panel", "FreeGold", "free_money_btn", "quality_mark_0", "quality_mark_1",
                          "quality_mark_2", "quality_mark_3", "quality_mark_5"}),
              "")
        << "texts no state above shows";
}

TEST_P(TextFit, NoTextRunsOutOfItsWidgetOnATrackOrTheTestGround) {
    Game g;
    FitCheck fit(g);
    g.profile.WriteInt("language", GetParam().language);
    g.profile.WriteInt("TextSize", GetParam().textSize);
    ApplyDisplayOptions(g.profile, g.engine);  // as the game does at start
    for (int mode : {1, 2}) WalkARun(g, fit, mode);
    g.engine.scenes().LoadScene("TestGround");
    g.Frames(3);
    fit.Check("test ground");
    EXPECT_EQ(fit.faults(), "");
    EXPECT_EQ(fit.Unseen({}), "") << "texts no state above shows";
}

INSTANTIATE_TEST_SUITE_P(BothLanguagesAndTextSizes, TextFit,
                         ::testing::Values(FitCase{0, 100}, FitCase{1, 100},
                                           FitCase{0, DisplaySettings::kTextSizes.back()},
                                           FitCase{1, DisplaySettings::kTextSizes.back()}),
                         [](const ::testing::TestParamInfo<FitCase>& p) {
                             return std::string(p.param.language == 0 ? "Russian" : "English") +
                                    (p.param.textSize > 100 ? "Largest" : "Normal");
                         });

}  // namespace
}  // namespace cs
