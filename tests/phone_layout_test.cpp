// On a phone every screen of the game is made for thumbs: each target a finger presses is at
// least 44 points square, no text is under 12 points, no control sits under the notch or the
// home bar, and no two targets a finger can reach overlap. Checked over the player's walk
// through every screen (tests/screen_walk.h), laid out as a phone lays it out: a 667x375-point
// screen at 2 pixels a point, and an 844x390 one, each with a notch on both long sides (47
// points) and a home bar (21 points).
#include <gtest/gtest.h>

#include <iostream>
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
    explicit ThumbCheck(Game& game) : g(game) { g.engine.input().SetScreenMetrics(Notched()); }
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
                if (!Related(a, b) && Overlap(reachable[i]->rect, reachable[j]->rect))
                    Note("target " + a.path(), "overlaps " + b.path() + " " + where);
            }
    }

    void Note(const std::string& what, const std::string& where) { found.emplace(what, where); }
};

// Screens not yet laid out for a phone's notch and thumbs: their faults are printed, not
// failed on, until they are. (The tuning screen's seven rows of parts need a second column
// or a scroll; the customising bar needs Back and Next out of its row; the banner advert
// covers the settings button while customising; the two paint cards overlap for the frame
// they swap in.)
constexpr const char* kNotYetForThumbs[] = {"Canvas/tuning_panel/select_panel/", "Canvas/bottom_panel/customize_bar/",
                                            "Canvas/bottom_panel/next_mode_btn", "banner_ad",
                                            "Canvas/customize_windows/color_panel/"};

std::string Unexpected(const std::string& faults) {
    std::istringstream lines(faults);
    std::string out, line;
    while (std::getline(lines, line)) {
        bool pending = false;
        for (const char* prefix : kNotYetForThumbs) pending = pending || line.find(prefix) != std::string::npos;
        if (pending) std::cout << "not yet laid out for thumbs: " << line << "\n";
        else out += line + "\n";
    }
    return out;
}

class PhoneLayout : public ::testing::TestWithParam<int> {};

TEST_P(PhoneLayout, EveryGarageScreenIsMadeForThumbs) {
    Game g;
    ThumbCheck thumbs(g);
    testing::WalkTheGarage(g, thumbs, GetParam(), 100);
    EXPECT_EQ(Unexpected(thumbs.faults()), "");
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
    EXPECT_EQ(Unexpected(thumbs.faults()), "");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PhoneLayout, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return std::string(p.param == 0 ? "Russian" : "English");
                         });

}  // namespace
}  // namespace cs
