// The profile key table: each builder spells its keys as the game writes them, and every key
// a whole session writes (purchases, settings, paint, parts, upgrades, a won run, the way
// back) is one the table
// knows, so no call site spells a key of its own.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "app/script_driver.h"
#include "common/profile_keys.h"
#include "common/tags.h"
#include "garage/game_scenes.h"
#include "test_support.h"

namespace cs {
namespace {

TEST(ProfileKeys, BuildersSpellTheGamesKeys) {
    const struct {
        std::string built;
        const char* spelled;
    } cases[] = {
        {keys::CarBought(3), "car3_buy"},
        {keys::TrackBought(7), "track7_buy"},
        {keys::PartOwned(3, ItemType::Body, 2), "3Body2"},
        {keys::PartOwned(0, ItemType::Sidepanels, 1), "0SidePanels1"},
        {keys::PartOwned(6, ItemType::Ring, 0), "6Ring0"},
        {keys::PartFitted(0, ItemType::BumperF), "0BumperF_ID"},
        {keys::PartFitted(1, ItemType::BumperR), "1BumperR_ID"},
        {keys::PartFitted(6, ItemType::Sidepanels), "6SidePanelsID"},
        {keys::PartFitted(2, ItemType::Mirror), "2MirrorID"},
        {keys::PartFitted(4, ItemType::Spoiler), "4SpoilerID"},
        {keys::CarColor(4), "CarColor4"},
        {keys::CarColorRims(4), "CarColorRims4"},
        {keys::CarColor(std::string("3")), "CarColor3"},  // a paint loader's text id
        {keys::CarColorRims(std::string("3")), "CarColorRims3"},
        {keys::Speed(2), "Speed2"},
        {keys::Brake(0), "Brake0"},
        {keys::EngineTorque(1), "EngineTorque1"},
        {keys::EngineRPM(5), "EngineRPM5"},
        {keys::Car(5), "Car5"},
        {keys::UnclockSector(2), "UnclockSector2"},
        {keys::CareerTrack(3), "CareerTrack3"},
        {keys::BestScore(1, 2), "BestScore1_2"},
    };
    // The left side is a std::string, so EXPECT_EQ compares text here. The named keys below are
    // checked with EXPECT_STREQ, because EXPECT_EQ on two C strings would compare their addresses.
    for (const auto& c : cases) EXPECT_EQ(c.built, c.spelled);
    EXPECT_STREQ(keys::TotalMoney, "TotalMoney");
    EXPECT_STREQ(keys::drift_points, "drift_points");
    EXPECT_STREQ(tags::Player_Car, "Player_Car");

    std::set<std::string> named;
    // insert reports false in its second member when the name is already in the set, so a repeated
    // entry fails with its own name in the message.
    for (const char* key : keys::kNamed) EXPECT_TRUE(named.insert(key).second) << key << " is listed twice";
}

// Every key the table can produce, over the ranges the game uses.
std::set<std::string> KnownKeys() {
    // The fixed names come first; the loops below add the keys that are built from numbers.
    std::set<std::string> known(std::begin(keys::kNamed), std::end(keys::kNamed));
    for (int car = 0; car < 7; ++car) {
        for (auto key : {keys::CarBought(car), keys::CarColor(car), keys::CarColorRims(car), keys::Speed(car),
                         keys::Brake(car), keys::EngineTorque(car), keys::EngineRPM(car), keys::Car(car)})
            known.insert(key);
        // Each number below kItemTypeCount is cast to an ItemType, so the kinds must stay numbered
        // from 0 without gaps for this loop to reach them.
        for (int kind = 0; kind < kItemTypeCount; ++kind) {
            known.insert(keys::PartFitted(car, static_cast<ItemType>(kind)));
            for (int design = 0; design < 10; ++design)
                known.insert(keys::PartOwned(car, static_cast<ItemType>(kind), design));
        }
    }
    for (int track = 0; track < 8; ++track) known.insert(keys::TrackBought(track));
    // Tracks and modes both count from 1 here, while TrackBought above counts from 0. The 11
    // tracks with 3 modes give 33 keys, from BestScore1_1 to BestScore11_3.
    for (int track = 1; track <= 11; ++track)  // the eight tracks, then the three level places
        for (int mode = 1; mode <= 3; ++mode) known.insert(keys::BestScore(track, mode));
    for (int n = 1; n <= 3; ++n) known.insert(keys::UnclockSector(n));
    for (int level = 1; level <= 9; ++level) known.insert(keys::CareerTrack(level));
    return known;
}

// Plays a scripted session against a test engine, then looks up the keys left in its profile in
// KnownKeys. The check runs one way: a key in the table that the session never writes does not
// fail. When a new feature saves a key, add its clicks to the script as well, or this test will
// not see it.
TEST(ProfileKeys, EveryKeyASessionWritesIsInTheTable) {
    testing::TestEngine t;
    RegisterGameScenes(t.engine.scenes());
    std::ostringstream out, err;
    ScriptDriver driver(t.engine, out, err);
    // The order of the steps matters, since each click acts on the state the earlier ones left.
    // TotalMoney is set before the upgrade, mirror and track are bought, and ReputationPlayer
    // before the win is accepted and a sector unlocked.
    std::istringstream session(R"(scene 0
frames 1
click select_language/SelectLanguage_1
click setting_btn
click selectOptions_2
frames 1
click SelectQualityGame_3
click selectOptions_1
frames 1
click ShowControls
click ShowPad
click DeadZoneUp
click SensitivityDown
click throttleButtonsToggle
click ResetPad
click ClosePad
click CloseControls
click ShowDisplay
click SelectTextSize_3
click paletteToggle
click vsyncToggle
click SelectFrameCap_0
click CloseDisplay
click back_setting_btn
click unlock_car_btn
click BuyCar
set TotalMoney 9000
click customize_btn
click color_btn
click SetColor_2
click color_rims_btn
click SetColorRims_1
click upgrade_btn
click ShowModification_2
click BrakeUpgrade
click BuyUpgrade
click tuning_btn
frames 1
click SelectMirror_1
click BuyItem
click SelectRing_3
click ShowWindow_0
click CloseTuning
click next_mode_btn
click SelectMode_1
click next_track_btn
click unlock_track_btn
click Buy_Track
click play_btn
until scene 1 10
autopilot on
until active:accept_win true 300
set ReputationPlayer 100
click accept_win
until scene 0 10
frames 1
click achievements_btn
click GetDriftPointReward
click GetButton
click CloseAchievements
click next_mode_btn
click open_map_btn
click SelectSector_1
click unlock_btn_sector
click level_btn_0
click start_btn_0
frames 1
)");
    // A script that stopped early would have written fewer keys and could still pass the lookups
    // below, so a nonzero result ends the test and prints the driver's messages.
    ASSERT_EQ(driver.Run(session), 0) << err.str();
    const std::set<std::string> known = KnownKeys();
    const std::vector<std::string> written = t.profile.Keys();
    // The loop below passes on an empty list, so this first proves that the session did write to
    // the profile.
    EXPECT_GT(written.size(), 10u);
    for (const std::string& key : written) EXPECT_TRUE(known.count(key)) << "\"" << key << "\" is not in the key table";
}

}  // namespace
}  // namespace cs
