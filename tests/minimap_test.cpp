// The HUD's track map: every road dot and the car inside its square, the car's dot following
// the car as it drives, and the setting that hides it kept in the profile.
#include <gtest/gtest.h>

#include <string>

#include "common/profile_keys.h"
#include "game_fixture.h"
#include "race/minimap.h"
#include "race/play_manager.h"

namespace cs {
namespace {

using Game = testing::GameFixture;

// Touching edges count as inside, and there is no tolerance. A rectangle is its corner plus width
// and height, so both near and far edges are compared.
bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

TEST(Minimap, ShowsTheWholeRoadAndFollowsTheCar) {
    for (int track : {1, 6, 7}) {  // a loop, an open mountain road, the widest layout
        SCOPED_TRACE("track " + std::to_string(track));
        // A new game for each track, so neither the profile nor the car's position carries over
        // from the last one.
        Game g;
        g.profile.WriteInt(keys::TrackMode, 1);
        g.engine.input().drive.autopilot = true;
        g.engine.scenes().LoadScene(track);
        g.Frames(3);
        Minimap* map = g.engine.scenes().active()->Find("minimap")->Get<Minimap>();
        ASSERT_NE(map, nullptr);
        // Both pointers lead into the items of the tree drawn last, so that tree must stay alive
        // while they are used.
        const ScreenRect* square = nullptr;
        const ScreenRect* car = nullptr;
        int dots = 0;
        auto drawn = [&](UiTree& tree) {
            tree.Build(g.engine.uiScenes(), testing::kScreen);
            square = car = nullptr;
            dots = 0;
            // The square is found in a pass of its own, so the road dots can be checked whatever
            // their place in the item order.
            for (const UiItem& item : tree.items()) {
                const std::string& name = item.widget->gameObject().name;
                if (name == "minimap") square = &item.rect;
                if (name == "car_dot") car = &item.rect;
            }
            for (const UiItem& item : tree.items()) {
                if (item.widget->gameObject().name.starts_with("minimap_road_")) {
                    ++dots;
                    // The null check makes a missing square fail the test instead of crashing it.
                    EXPECT_TRUE(square && Inside(item.rect, *square)) << item.widget->gameObject().name;
                }
            }
        };
        UiTree before;
        drawn(before);
        ASSERT_TRUE(square && car);
        EXPECT_GE(dots, 60);
        // A copy, because the second drawing points car at another item.
        const ScreenRect start = *car;
        g.Frames(300);
        UiTree after;
        drawn(after);
        ASSERT_TRUE(square && car);
        EXPECT_TRUE(Inside(*car, *square));
        // Sideways and vertical movement are added up, so the road may run in either direction.
        EXPECT_GT(std::abs(car->x - start.x) + std::abs(car->y - start.y), 4.0f)
            << "five seconds of driving move the dot";
        const GameObject& player = *PlayManager::man->playerObj;
        // The dot must sit where the map's own frame places the car's world position, within a
        // thousandth.
        const Vec2 expected = map->frame.Place(player.transform.position());
        EXPECT_NEAR(map->car_dot->rect.offset.x, expected.x, 1e-3);
        EXPECT_NEAR(map->car_dot->rect.offset.y, expected.y, 1e-3);
    }
}

TEST(Minimap, HiddenWhenTheSettingIsOff) {
    Game g;
    // Stored before the track starts, so the HUD finds the setting as it loads.
    g.profile.WriteInt(keys::Minimap, 0);
    g.StartTrack(1);
    EXPECT_FALSE(g.engine.scenes().active()->Find("minimap")->activeInHierarchy());
}

}  // namespace
}  // namespace cs
