// On a phone every screen of the game is made for thumbs: each target a finger presses is at
// least 44 points square, no text is under 12 points, no control sits under the notch or the
// home bar, and no two targets a finger can reach overlap. Checked over the player's walk
// through every screen (tests/screen_walk.h), laid out as a phone lays it out: a 667x375-point
// screen at 2 pixels a point, and an 844x390 one, each with a notch on both long sides (47
// points) and a home bar (21 points).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "core/screen_metrics.h"
#include "menu/display_settings.h"
#include "screen_walk.h"
#include "settings/stored_display.h"

namespace cs {
namespace {

using testing::Game;

constexpr float kPixelsPerPoint = 2;
constexpr Vec2 kPhones[] = {{667 * kPixelsPerPoint, 375 * kPixelsPerPoint},
                            {844 * kPixelsPerPoint, 390 * kPixelsPerPoint}};
// Rounding in the layout's arithmetic.
constexpr float kSlackPx = 0.5f;

ScreenMetrics Notched() {
    ScreenMetrics m;
    m.pixelsPerPoint = kPixelsPerPoint;
    m.touch = true;
    m.safeLeft = m.safeRight = 47 * kPixelsPerPoint;
    m.safeBottom = 21 * kPixelsPerPoint;
    return m;
}

bool IsTarget(const Widget& w) {
    if (!w.raycastTarget) return false;
    if (const auto* b = dynamic_cast<const Button*>(&w)) return b->interactable;
    if (const auto* t = dynamic_cast<const Toggle*>(&w)) return t->interactable;
    if (const auto* s = dynamic_cast<const Slider*>(&w)) return s->interactable;
    return false;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x + kSlackPx < b.x + b.w && b.x + kSlackPx < a.x + a.w && a.y + kSlackPx < b.y + b.h &&
           b.y + kSlackPx < a.y + a.h;
}

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.x >= outer.x - kSlackPx && inner.y >= outer.y - kSlackPx &&
           inner.x + inner.w <= outer.x + outer.w + kSlackPx && inner.y + inner.h <= outer.y + outer.h + kSlackPx;
}

bool Related(const GameObject& a, const GameObject& b) { return IsWithin(a, b) || IsWithin(b, a); }

struct ThumbCheck : testing::ScreenVisitor {
    // The walk's own taps land on the smaller phone's layout.
    explicit ThumbCheck(Game& game) : g(game) {
        g.engine.input().SetScreenMetrics(Notched());
        g.engine.input().SetScreenSize(kPhones[0]);
    }
    Game& g;
    std::map<std::string, std::string> found;  // one line per fault, at its first state and phone

    std::string faults() const {
        std::string out;
        for (const auto& [what, where] : found) out += what + " " + where + "\n";
        return out;
    }

    void Check(const std::string& state) override {
        for (Vec2 phone : kPhones) {
            UiTree tree;
            tree.Build(g.engine.uiScenes(), phone);
            std::ostringstream where;
            where << "in " << state << " on " << phone.x / kPixelsPerPoint << "x" << phone.y / kPixelsPerPoint;
            CheckTexts(tree, where.str());
            CheckTargets(tree, phone, where.str());
        }
    }

    void CheckTexts(const UiTree& tree, const std::string& where) {
        for (const UiItem& item : tree.items()) {
            const auto* text = dynamic_cast<const Text*>(item.widget);
            if (!text || text->text.empty()) continue;
            if (item.fontPx + kSlackPx < ScreenMetrics::kSmallestTextPt * kPixelsPerPoint)
                Note("text '" + text->text + "' (" + text->gameObject().path() + ")",
                     "is " + std::to_string(item.fontPx / kPixelsPerPoint) + " pt " + where);
        }
    }

    // The targets a finger can reach now: all of them, or only the topmost modal panel's.
    void CheckTargets(const UiTree& tree, Vec2 phone, const std::string& where) {
        const ScreenMetrics m = Notched();
        const ScreenRect safe{m.safeLeft, m.safeTop, phone.x - m.safeLeft - m.safeRight,
                              phone.y - m.safeTop - m.safeBottom};
        std::vector<const UiItem*> reachable;
        for (const UiItem& item : tree.items()) {
            if (!IsTarget(*item.widget)) continue;
            if (tree.modal() && !IsWithin(item.widget->gameObject(), *tree.modal())) continue;
            reachable.push_back(&item);
        }
        const float smallest = ScreenMetrics::kSmallestTouchTargetPt * kPixelsPerPoint;
        for (const UiItem* item : reachable) {
            const std::string name = "target " + item->widget->gameObject().path();
            const ScreenRect& r = item->rect;
            if (r.w + kSlackPx < smallest || r.h + kSlackPx < smallest) {
                std::ostringstream size;
                size << "is " << r.w / kPixelsPerPoint << "x" << r.h / kPixelsPerPoint << " pt " << where;
                Note(name, size.str());
            }
            if (!Inside(r, safe)) Note(name, "meets the notch or the home bar " + where);
        }
        for (size_t i = 0; i < reachable.size(); ++i)
            for (size_t j = i + 1; j < reachable.size(); ++j) {
                const GameObject& a = reachable[i]->widget->gameObject();
                const GameObject& b = reachable[j]->widget->gameObject();
                if (!Related(a, b) && BothPressable(tree, *reachable[i], *reachable[j]))
                    Note("target " + a.path(), "overlaps " + b.path() + " " + where);
            }
    }

    // Where the two overlap, a finger reaches each of them somewhere: one drawn under a card
    // that covers the overlap (the banner under a screen's panel) is no fault.
    static bool BothPressable(const UiTree& tree, const UiItem& a, const UiItem& b) {
        if (!Overlap(a.rect, b.rect)) return false;
        const float x0 = std::max(a.rect.x, b.rect.x), x1 = std::min(a.rect.x + a.rect.w, b.rect.x + b.rect.w);
        const float y0 = std::max(a.rect.y, b.rect.y), y1 = std::min(a.rect.y + a.rect.h, b.rect.y + b.rect.h);
        bool hitA = false, hitB = false;
        constexpr int kSteps = 6;
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; j <= kSteps; ++j) {
                const Vec2 p{x0 + (x1 - x0) * static_cast<float>(i) / kSteps,
                             y0 + (y1 - y0) * static_cast<float>(j) / kSteps};
                const UiItem* hit = tree.HitTest(p);
                if (!hit) continue;
                hitA = hitA || IsWithin(hit->widget->gameObject(), a.widget->gameObject());
                hitB = hitB || IsWithin(hit->widget->gameObject(), b.widget->gameObject());
            }
        return hitA && hitB;
    }

    void Note(const std::string& what, const std::string& where) { found.emplace(what, where); }
};

class PhoneLayout : public ::testing::TestWithParam<int> {};

TEST_P(PhoneLayout, EveryGarageScreenIsMadeForThumbs) {
    Game g;
    ThumbCheck thumbs(g);
    testing::WalkTheGarage(g, thumbs, GetParam(), 100);
    EXPECT_EQ(thumbs.faults(), "");
}

TEST_P(PhoneLayout, ARunAndTheTestGroundAreMadeForThumbs) {
    Game g;
    ThumbCheck thumbs(g);
    g.profile.WriteInt("language", GetParam());
    ApplyDisplayOptions(g.profile, g.engine);
    for (int mode : {1, 2}) testing::WalkARun(g, thumbs, mode);
    g.engine.scenes().LoadScene("TestGround");
    g.Frames(3);
    thumbs.Check("test ground");
    EXPECT_EQ(thumbs.faults(), "");
}

// The quick race's screens and the power-up store: the menu, the store, the options and the
// account, the cars, a purchase and its warning, the modes, the tracks, a track's purchase,
// the places and their modes.
TEST_P(PhoneLayout, TheQuickRaceAndThePowerUpStoreAreMadeForThumbs) {
    Game g;
    ThumbCheck thumbs(g);
    g.profile.WriteInt("language", GetParam());
    ApplyDisplayOptions(g.profile, g.engine);
    ASSERT_TRUE(g.engine.scenes().LoadScene("QuickRace"));
    g.Frames(2);
    auto step = [&](const std::string& button, const std::string& state) {
        testing::Click(g, button);
        thumbs.Check(state);
    };
    thumbs.Check("quick race menu");
    step("StoreButton", "power-up store");
    step("Storemenu/store_panel_bar/BackButton", "quick race menu again");
    for (const char* screen : {"Options", "MoreButton"}) {
        step(screen, std::string("quick race ") + screen);
        g.Press(Key::Escape);
    }
    step("PlayButton", "quick race cars");
    g.profile.WriteInt("TotalMoney", 0);
    step("NextCar", "quick race, a car for sale");
    step("buyButton", "quick race, not enough money");
    g.Press(Key::Escape);
    step("PrevCar", "quick race, the car driven here");
    step("playButton", "quick race modes");
    step("SelectMode_1", "quick race tracks");
    step("buy_button", "quick race track purchase");
    g.Press(Key::Escape);
    g.Press(Key::Escape);
    g.Press(Key::Escape);
    step("OpenLevels", "quick race places");
    step("LevelSelect_2", "quick race place modes");
    EXPECT_TRUE(g.Shown("GameModeSelect_2")) << "the walk reached the place's modes by taps";
    EXPECT_EQ(thumbs.faults(), "");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PhoneLayout, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return std::string(p.param == 0 ? "Russian" : "English");
                         });

}  // namespace
}  // namespace cs
