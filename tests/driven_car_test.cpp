// The car that drives is the one the player chose and owns, with its own upgrades: from the
// garage, from the quick race and from a level, each of cars 1 to 6 runs with its own
// top-speed level (car 0's level and the garage's SetCar change nothing). A level does not
// start in a car the player does not own, and a scene started on one drives an owned car
// instead and says so.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/script_driver.h"
#include "cars/car_catalog.h"
#include "common/alternate_choice.h"
#include "common/garage_choice.h"
#include "common/profile_keys.h"
#include "common/run_setup.h"
#include "engine/game_object.h"
#include "game_fixture.h"
#include "menu/car_select.h"
#include "menu/level_selection.h"
#include "menu/track_select.h"
#include "race/play_manager.h"

namespace cs {
namespace {

using testing::GameFixture;

enum class From { Garage, QuickRace, Level };

struct Drive : GameFixture {
    explicit Drive(int car) {
        profile.WriteInt(keys::CarBought(car), 1);
        profile.WriteInt(keys::Speed(car), 5);
        profile.WriteInt(keys::Speed(0), 2);  // another car's level
        profile.WriteInt(keys::SetCar, 0);
        profile.WriteInt(keys::TrackBought(1), 1);
        profile.WriteInt(keys::TrackMode, 1);
    }
    template <class T>
    T& Get() {
        return *engine.scenes().active()->FindObjectOfType<T>();
    }
    // Steps the quick race's car screen to `car`.
    void OpenQuickRaceAt(int car) {
        ASSERT_TRUE(engine.scenes().LoadScene("QuickRace"));
        Frames(2);
        for (int i = 0; i < car; ++i) Get<CarSelect>().NextCar();
    }
    void Start(From from, int car) {
        switch (from) {
            case From::Garage:
                GarageChoice::carIndex = car;
                ASSERT_TRUE(engine.scenes().LoadScene(2));
                break;
            case From::QuickRace:
                OpenQuickRaceAt(car);
                Get<TrackSelect>().Play();
                break;
            case From::Level:
                OpenQuickRaceAt(car);
                Get<levelSelection>().LevelSelect(1);
                Get<levelSelection>().GameModeSelect(1);
                break;
        }
        Frames(3);
    }
    std::string Read(const std::string& what) {
        std::ostringstream out, err;
        ScriptDriver driver(engine, out, err);
        EXPECT_EQ(driver.RunLine("print " + what, 1), 0) << err.str();
        const std::string line = out.str();
        const size_t eq = line.find(" = ");
        return eq == std::string::npos ? line : line.substr(eq + 3, line.find('\n') - eq - 3);
    }
    ~Drive() {
        GarageChoice::carIndex = 0;
        AlternateChoice::carIndex = 0;
    }
};

struct DrivenCar : ::testing::TestWithParam<int> {};

TEST_P(DrivenCar, RunsWithItsOwnTopSpeedLevelFromTheGarageTheQuickRaceAndALevel) {
    const int car = GetParam();
    // Five levels of 4% each on the car's own catalog top speed.
    const double expected = CarCatalog(car).topSpeedKmh * 1.2;
    for (From from : {From::Garage, From::QuickRace, From::Level}) {
        if (from != From::Garage && car > 5) continue;  // the quick race shows cars 0 to 5
        SCOPED_TRACE(static_cast<int>(from));
        Drive d(car);
        d.Start(from, car);
        ASSERT_NE(d.engine.scenes().active()->name(), "QuickRace");
        EXPECT_NEAR(std::stod(d.Read("top_speed:Car_" + std::to_string(car))), expected, 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(Cars, DrivenCar, ::testing::Range(1, 7));

TEST(DrivenCar, ALevelDoesNotStartInACarNotOwnedAndANamedSceneDrivesAnOwnedOne) {
    {
        Drive d(2);
        d.OpenQuickRaceAt(3);  // car 3: not owned
        d.Get<levelSelection>().LevelSelect(1);
        d.Get<levelSelection>().GameModeSelect(1);
        d.Frames(2);
        EXPECT_EQ(d.engine.scenes().active()->name(), "QuickRace");
        d.Get<TrackSelect>().Play();
        d.Frames(2);
        EXPECT_EQ(d.engine.scenes().active()->name(), "QuickRace");
    }
    Drive d(2);
    GarageChoice::carIndex = 4;  // a scene started by name on a car not owned
    ASSERT_TRUE(d.engine.scenes().LoadScene(1));
    d.Frames(3);
    EXPECT_EQ(d.Read("active:Car_2"), "true");
    EXPECT_EQ(d.Read("active:Car_4"), "false");
    bool said = false;
    for (const std::string& line : d.log.lines()) said = said || line.find("car 4 is not owned") != std::string::npos;
    EXPECT_TRUE(said);
}

}  // namespace
}  // namespace cs

namespace cs {
namespace {

// The run a menu launches reaches the track as a value: the setup's car, mode and story map
// level win over the standing choices, a restart plays the same setup again, and a level of
// another track is no level here.
TEST(RunSetupTest, TheLoadsSetupWinsOverTheStandingChoicesAndARestartKeepsIt) {
    Drive d(3);
    d.profile.WriteInt(keys::TrackMode, 2);
    GarageChoice::carIndex = 0;
    RunSetup run;
    run.car = 3;
    run.track = 0;
    run.mode = 1;
    run.careerLevel = 1;  // the story map's level 1 plays track 0
    ASSERT_TRUE(d.engine.scenes().LoadScene(1, run));
    d.Frames(3);
    EXPECT_EQ(d.Read("active:Car_3"), "true");
    EXPECT_EQ(PlayManager::man->mode, 1) << "the setup's mode, not TrackMode's";
    EXPECT_EQ(PlayManager::man->careerLevel, 1);

    const int loads = d.engine.scenes().loadsCompleted();
    d.engine.Dispatch([] { PlayManager::man->Restart(); });
    ASSERT_TRUE(d.WaitForLoad(loads));
    d.Frames(3);
    EXPECT_EQ(d.Read("active:Car_3"), "true") << "the restart drives the same car";
    EXPECT_EQ(PlayManager::man->careerLevel, 1);

    run.track = 4;  // level 1 is not on this track
    ASSERT_TRUE(d.engine.scenes().LoadScene(5, run));
    d.Frames(3);
    EXPECT_EQ(PlayManager::man->careerLevel, 0);
    EXPECT_EQ(GarageChoice::carIndex, 0) << "the standing choice is left as it was";
}

}  // namespace
}  // namespace cs
