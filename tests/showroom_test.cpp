// The garage's showroom as a player meets it: the turntable turns the car by itself, a drag
// across the room turns it by hand (a drag that starts on a panel does not), the table takes
// over again a moment after, and the camera frames each car by its size for each view.
#include <gtest/gtest.h>

#include <cmath>

#include "game_fixture.h"
#include "menu/car_carousel.h"
#include "menu/menu_script.h"
#include "race/camera_move.h"

namespace cs {
namespace {

using Game = testing::GameFixture;
using View = CarCarousel::View;

CarCarousel& Carousel(Game& g) { return *g.engine.scenes().active()->FindObjectOfType<CarCarousel>(); }

// The car on show's yaw, degrees.
float CarYaw(Game& g) {
    const MenuScript* m = g.engine.scenes().active()->FindObjectOfType<MenuScript>();
    return m->playerObj->transform.rotation().eulerAngles().y;
}

float Turned(float from, float to) {
    const float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return std::abs(d);
}

// A press, a horizontal drag of `dx` pixels over a few frames, and a release.
void Drag(Game& g, Vec2 from, float dx) {
    g.engine.input().PointerMotion(from, {});
    g.engine.input().PointerEvent(true, from);
    g.Frame();
    for (int i = 1; i <= 4; ++i) {
        const Vec2 at{from.x + dx * static_cast<float>(i) / 4, from.y};
        g.engine.input().PointerMotion(at, {dx / 4, 0});
        g.Frame();
    }
    g.engine.input().PointerEvent(false, {from.x + dx, from.y});
    g.Frame();
}

TEST(Showroom, TheTurntableTurnsTheCarAndADragAcrossTheRoomTurnsItByHand) {
    Game g;
    g.OpenGarage();
    const GameObject* table = g.engine.scenes().active()->Find("turntable");
    ASSERT_NE(table, nullptr);
    float before = CarYaw(g);
    g.Frames(120);
    const float idle = Turned(before, CarYaw(g));
    EXPECT_GT(idle, 5.0f) << "two seconds on the table turn the car";
    EXPECT_NEAR(Turned(table->transform.rotation().eulerAngles().y, CarYaw(g) - 145), 0, 0.5f)
        << "the car turns with the table";

    // An empty spot of the room, between the arrows and under the name plate.
    before = CarYaw(g);
    Drag(g, {700, 330}, 320);
    const float dragged = Turned(before, CarYaw(g));
    EXPECT_NEAR(dragged, 320.0f / 1280 * Carousel(g).dragTurn, 3) << "the drag turned it by hand";

    before = CarYaw(g);
    g.Frames(60);
    EXPECT_LT(Turned(before, CarYaw(g)), 0.01f) << "the table waits a moment after a drag";
    g.Frames(120);
    EXPECT_GT(Turned(before, CarYaw(g)), 1.0f) << "then turns again";

    // A drag that starts on the stat bars' card is the panel's, not the car's, and while the
    // test drive is offered nothing behind the question turns.
    for (const Vec2 at : {Vec2{180, 300}, Vec2{700, 330}}) {
        if (at.x == 700) {
            ASSERT_TRUE(g.WaitShown("Test_drive", 6));
        }
        before = CarYaw(g);
        Drag(g, at, 320);
        EXPECT_LT(Turned(before, CarYaw(g)), 2.0f);
    }
}

TEST(Showroom, TheCameraFramesEachCarBySizeAndGlidesBetweenViews) {
    const float aspect = 16.0f / 9.0f;
    const CarCarousel::CarSize small{2.0f, 1.3f, 0.8f, 1.9f}, large{2.8f, 1.6f, 1.0f, 2.7f};
    for (View view : {View::Carousel, View::Customize, View::Tuning}) {
        const CameraFraming a = CarCarousel::FramingFor(view, small, aspect, 50);
        const CameraFraming b = CarCarousel::FramingFor(view, large, aspect, 50);
        EXPECT_GT(b.distance, a.distance * 1.2f) << "a larger car is seen from farther";
        EXPECT_GT(b.height, a.height) << "and aimed at higher";
    }
    // Beside the panels: the parts panel fills the left of the tuning screen, so the car
    // stands right of the middle (the camera shifts left); on a tall phone it stays central.
    EXPECT_LT(CarCarousel::FramingFor(View::Tuning, small, aspect, 50).shift, -1.0f);
    EXPECT_FLOAT_EQ(CarCarousel::FramingFor(View::Tuning, small, 0.5f, 50).shift, 0);
    EXPECT_GT(CarCarousel::FramingFor(View::Carousel, small, 0.5f, 50).distance,
              CarCarousel::FramingFor(View::Carousel, small, aspect, 50).distance)
        << "a narrow screen fits the car to its width";

    Game g;
    g.profile.WriteInt("car0_buy", 1);
    g.OpenGarage();
    CameraMove& camera = *g.engine.scenes().active()->FindObjectOfType<CameraMove>();
    ASSERT_TRUE(camera.framed());
    const CameraFraming carousel = camera.framing();
    g.Click("customize_btn");
    g.Click("tuning_btn");
    const CameraFraming goal = camera.goal();
    EXPECT_NE(goal.yaw, carousel.yaw) << "tuning looks from its own side";
    g.Frames(3);
    EXPECT_GT(std::abs(camera.framing().yaw - goal.yaw), 1.0f) << "the camera glides, it does not jump";
    g.Frames(120);
    EXPECT_NEAR(camera.framing().yaw, goal.yaw, 0.5f);
    EXPECT_NEAR(camera.framing().shift, goal.shift, 0.05f);
}

// The title stands over the car screens, where a player first lands, and makes way for the
// other screens' panels.
TEST(Showroom, TheTitleShowsOnTheCarScreensOnly) {
    Game g;
    g.profile.WriteInt("car0_buy", 1);
    g.OpenGarage();
    const auto title = [&] {
        g.Frame();
        return g.Shown("game_title") &&
               g.engine.scenes().active()->Find("game_title_counter")->Get<Text>()->text +
                       g.engine.scenes().active()->Find("game_title_steer")->Get<Text>()->text ==
                   "COUNTERSTEER";
    };
    EXPECT_TRUE(title());
    g.Click("next_mode_btn");
    EXPECT_FALSE(title()) << "the mode screen";
    g.Click("back_garage_btn");
    EXPECT_TRUE(title());
    g.Click("setting_btn");
    EXPECT_FALSE(title()) << "the settings";
    g.Click("back_setting_btn");
    g.Click("customize_btn");
    EXPECT_FALSE(title()) << "customising";
}

}  // namespace
}  // namespace cs
