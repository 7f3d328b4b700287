// The adverts: the facade's per-scene check and its countdown against a spy service, the
// house-ad service's adverts (load time, countdown and skip, a rewarded video, pausing the
// game), the rewards tab against a small HTTP server on the loopback address, the promo
// links and the free-coins promotion's pick, and a scripted garage session.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

#include <atomic>
#include <chrono>
#include <map>
#include <sstream>
#include <thread>

#include "ads/ad_countdown.h"
#include "ads/ad_service.h"
#include "ads/banner_ad_script.h"
#include "ads/house_ad_player.h"
#include "ads/house_ad_service.h"
#include "ads/option_rewards.h"
#include "ads/promo.h"
#include "app/script_driver.h"
#include "common/profile_keys.h"
#include "core/time.h"
#include "engine/audio.h"
#include "game_fixture.h"
#include "menu/menu_script.h"
#include "net/curl_web_client.h"
#include "net/url_opener.h"
#include "test_support.h"
#include "tls_server.h"

namespace cs {
namespace {

using testing::TestEngine;

// Records every call; every placement is ready unless told otherwise.
class SpyAds final : public AdvertisingService {
public:
    // Stands in for the real service: each request is written down and answered at once, with no
    // loading time, no pause of the game and nothing drawn. The engine is kept only to read its
    // frame counter when a video is shown.
    explicit SpyAds(Engine& engine) : engine_(engine) {}
    bool supported = true;
    bool ready = true;
    // Calls in the order they arrive, as short texts. Tests compare the whole joined list, so an
    // extra call, a missing one or a swapped pair fails them alike.
    std::vector<std::string> calls;
    std::vector<uint64_t> videoFrames;  // frames in which "video" was shown

    bool isSupported() const override { return supported; }
    void Initialize(const std::string& gameId, bool testMode) override {
        // Test mode shows as a suffix: game-1 in test mode gives "Initialize game-1 test", and
        // game-2 without it gives "Initialize game-2".
        calls.push_back("Initialize " + gameId + (testMode ? " test" : ""));
    }
    bool isInitialized() const override { return true; }
    void SetDebugMode(bool debug) override { calls.push_back(debug ? "Debug on" : "Debug off"); }
    // One flag answers for all placements, and the question is not recorded, so a component that
    // polls for readiness leaves no trace in the expected lists.
    bool IsReady(const std::string&) const override { return ready; }
    void Show(const std::string& placement, ResultHandler handler) override {
        calls.push_back("Show " + placement);
        if (placement == "video") videoFrames.push_back(engine_.time().frameCount());
        // The handler runs before Show returns, so a caller must cope with its result arriving
        // inside its own call.
        if (handler) handler(ShowResult::Finished);
    }
    void ShowBanner(const std::string& placement) override { calls.push_back("ShowBanner " + placement); }
    void HideBanner(bool destroy) override { calls.push_back(destroy ? "HideBanner destroy" : "HideBanner"); }
    void SetBannerPosition(BannerPosition p) override {
        // The position is written as the enum's number; the expected lists below rely on
        // BottomRight being 5 and on the default corner being 0.
        calls.push_back("Position " + std::to_string(static_cast<int>(p)));
    }

private:
    Engine& engine_;
};

struct SpyEngine : TestEngine {
    // Not owned: the engine holds the service, so this pointer is good for as long as the engine
    // keeps it.
    SpyAds* ads = nullptr;
    SpyEngine() {
        auto spy = std::make_unique<SpyAds>(engine);
        // Taken before the move below, which leaves the local unique_ptr null.
        ads = spy.get();
        engine.SetAds(std::move(spy));
    }
};

// Separates the calls with ", " and puts none before the first; a list with no calls gives an
// empty text, which is how a case states that nothing may be called.
std::string Joined(const std::vector<std::string>& calls) {
    std::string out;
    for (const std::string& c : calls) out += (out.empty() ? "" : ", ") + c;
    return out;
}

// ---- AdService ----------------------------------------------------------------------------

struct CheckCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    std::vector<int> banner, interstitial;
    bool dontHide, autoBanner, autoInterstitial, ready;
    const char* calls;  // for build index 2
};

class PerSceneCheck : public ::testing::TestWithParam<CheckCase> {};

// Calls the check directly for build index 2 and compares the service calls. The banner step comes
// before the interstitial step in the expected lists, and within the banner step the banner is
// shown before it is positioned.
TEST_P(PerSceneCheck, CallsTheServiceInItsFourSteps) {
    const CheckCase& c = GetParam();
    SpyEngine t;
    AdService* facade = nullptr;
    t.Load([&](Scene& s) {
        facade = &s.CreateObject("AdService").Add<AdService>();
        facade->bannerPosition = BannerPosition::BottomRight;
    });
    facade->SceneShowBanner = c.banner;
    facade->SceneInterstalAds = c.interstitial;
    facade->DontHideBannerOnLoadScene = c.dontHide;
    facade->AutoLoadBannerAds = c.autoBanner;
    facade->AutoLoadInterstalAds = c.autoInterstitial;
    t.ads->ready = c.ready;
    // Loading the scene may already have led to calls; they are dropped so that the list holds
    // those of the one check below.
    t.ads->calls.clear();
    facade->CheckShowAds(2);
    EXPECT_EQ(Joined(t.ads->calls), c.calls);
}

// With index 2, the lists {1, 2} and {5, 2} both match, while {1} does not and the banner is
// destroyed unless dontHide is set. The automatic flags add to the lists instead of replacing
// them: a listed scene with autoInterstitial asks for the video twice. The last case shows that
// readiness holds back the video but not the banner.
INSTANTIATE_TEST_SUITE_P(
    AdService, PerSceneCheck,
    ::testing::Values(
        CheckCase{"both_lists", {1, 2}, {5, 2}, false, false, false, true, "ShowBanner banner, Position 5, Show video"},
        CheckCase{"neither", {1}, {1}, false, false, false, true, "HideBanner destroy"},
        CheckCase{"neither_kept", {1}, {1}, true, false, false, true, ""},
        CheckCase{"auto_banner_shows_it_again",
                  {},
                  {},
                  false,
                  true,
                  false,
                  true,
                  "HideBanner destroy, ShowBanner banner, Position 5"},
        CheckCase{"auto_interstitial_twice",
                  {2},
                  {2},
                  false,
                  false,
                  true,
                  true,
                  "ShowBanner banner, Position 5, Show video, Show video"},
        CheckCase{"video_not_ready", {2}, {2}, false, false, true, false, "ShowBanner banner, Position 5"}),
    [](const ::testing::TestParamInfo<CheckCase>& param) { return std::string(param.param.name); });

TEST(AdServiceTest, StartsOnceKeepsItselfAcrossLoadsAndChecksEveryLoadedScene) {
    SpyEngine t;
    // Runs at each load of scene A, so the second load builds a second facade with the same
    // settings, as a real scene that contains one would.
    auto build = [](Scene& s) {
        auto& facade = s.CreateObject("AdService").Add<AdService>();
        facade.gameId = "game-1";
        facade.DebugMode = true;
        // The banner belongs to build index 0 alone; that is why loading scene B, index 1, must
        // give "HideBanner destroy".
        facade.SceneShowBanner = {0};
    };
    t.engine.scenes().SetBuildList({{"A", [&](SceneBuilder& b) { build(b.scene()); }}, {"B", [](SceneBuilder&) {}}});
    t.engine.scenes().LoadScene(0);
    t.Frames(1);
    EXPECT_EQ(Joined(t.ads->calls), "Initialize game-1 test, Debug on, ShowBanner banner, Position 0");
    AdService* first = AdService::instance();
    ASSERT_NE(first, nullptr);

    t.ads->calls.clear();
    t.engine.scenes().LoadScene(1);
    t.Frames(1);
    EXPECT_EQ(Joined(t.ads->calls), "HideBanner destroy");
    t.ads->calls.clear();
    t.engine.scenes().LoadScene(0);  // builds a second facade, which removes itself
    t.Frames(2);
    // No second "Initialize" appears: the facade kept from the first load made this check, and the
    // new one removed itself without touching the service.
    EXPECT_EQ(Joined(t.ads->calls), "ShowBanner banner, Position 0");
    EXPECT_EQ(AdService::instance(), first);
    // The survivor lives in the persistent scene, which outlasts loads, and the active scene is
    // left with none.
    EXPECT_EQ(t.engine.scenes().persistent().FindObjectsOfType<AdService>().size(), 1u);
    EXPECT_EQ(t.engine.scenes().active()->FindObjectsOfType<AdService>().size(), 0u);
}

// The spy stays ready here, so the missing ShowBanner proves that the banner script stopped
// because of the platform and not because it was still waiting. The facade's scene check still
// runs and hides the banner.
TEST(AdServiceTest, AnUnsupportedDeviceSkipsInitialisationButNotTheChecks) {
    SpyEngine t;
    t.ads->supported = false;
    t.Load([](Scene& s) {
        s.CreateObject("AdService").Add<AdService>();
        s.CreateObject("BannerAdScript").Add<BannerAdScript>();
    });
    // One second, longer than the banner script's half-second interval, so a wrongly started wait
    // would have shown the banner by now.
    t.Frames(60);
    EXPECT_EQ(Joined(t.ads->calls), "HideBanner destroy");
    int notSupported = 0;
    // The comparison adds 1 for each equal line. Both components are in the scene, and together
    // they may log the message once.
    for (const std::string& line : t.log.lines()) notSupported += line == "Platform is not supported!";
    EXPECT_EQ(notSupported, 1);
}

TEST(AdServiceTest, BannerScriptWaitsForTheBannerThenShowsItTopLeft) {
    SpyEngine t;
    t.ads->ready = false;
    t.Load([](Scene& s) {
        auto& script = s.CreateObject("BannerAdScript").Add<BannerAdScript>();
        script.gameId = "game-2";
        script.testMode = false;
    });
    // Two seconds cover several half-second checks, and none of them may show anything while the
    // spy is not ready.
    t.Frames(120);
    EXPECT_EQ(Joined(t.ads->calls), "Initialize game-2");
    t.ads->ready = true;
    t.Frames(31);  // the next half-second check
    // This script positions the banner before showing it, the reverse of the facade's order.
    EXPECT_EQ(Joined(t.ads->calls), "Initialize game-2, Position 0, ShowBanner banner");
}

// ---- AdCountdown --------------------------------------------------------------------------

struct CountdownRig : SpyEngine {
    AdCountdown* countdown = nullptr;
    Text* text = nullptr;
    // Builds the scene but runs no frame; each test runs the first one itself, so that game time
    // and frame numbers have a known start.
    CountdownRig() {
        Load([&](Scene& s) {
            s.CreateObject("AdService").Add<AdService>();
            text = &s.CreateObject("text").Add<Text>();
            countdown = &s.CreateObject("AdCountdown").Add<AdCountdown>();
            countdown->text = *text;
        });
    }
    // Judged by whether the object is active and not by its words, since a hidden text may still
    // hold the last announcement.
    bool announced() const { return text->gameObject().activeSelf(); }
};

TEST(AdCountdownTest, AnnouncesAtOneHundredSeventySevenSecondsAndShowsEveryThreeMinutes) {
    CountdownRig t;
    t.Frames(1);
    EXPECT_FALSE(t.announced());
    // emplace leaves an existing entry alone, so each text keeps the first frame it was seen in
    // even though it stays up for about a second.
    std::map<std::string, uint64_t> firstShown;  // announcement text -> frame
    uint64_t announcedAt = 0;
    // 365 seconds at 60 frames a second: enough for the videos at 180 and 360 seconds, and well
    // short of a third at 540.
    for (int frame = 0; frame < 60 * 365; ++frame) {
        t.engine.Tick();
        // Zero can mean "not yet" because the frame counter is already past it when the loop
        // begins.
        if (t.announced() && !announcedAt) announcedAt = t.engine.time().frameCount();
        if (t.announced()) firstShown.emplace(t.text->text, t.engine.time().frameCount());
    }
    // Frame n ends n/60 s after the scene started (frame 1 started it).
    EXPECT_NEAR(static_cast<double>(announcedAt - 1) / 60, 177, 0.05);
    ASSERT_EQ(t.ads->videoFrames.size(), 2u);
    EXPECT_NEAR(static_cast<double>(t.ads->videoFrames[0] - 1) / 60, 180, 0.05);
    EXPECT_NEAR(static_cast<double>(t.ads->videoFrames[1] - 1) / 60, 360, 0.05);
    EXPECT_FALSE(t.announced()) << "hidden again after the request";
    for (const char* line : {"Advertising will start in... 2 sec", "Advertising will start in... 1 sec",
                             "Advertising will start in... 0 sec"})
        EXPECT_TRUE(firstShown.count(line)) << line;
    // The number shown is the whole seconds left, rounded down: just after 178 seconds about 1.98
    // remain, which reads as 1. If the line had never appeared, the lookup would give 0, the
    // unsigned subtraction would wrap to a huge number, and this would fail as well.
    EXPECT_NEAR(static_cast<double>(firstShown["Advertising will start in... 1 sec"] - 1) / 60, 178, 0.05);
}

TEST(AdCountdownTest, RunsOnScaledTime) {
    for (float scale : {0.25f, 0.01f}) {
        SCOPED_TRACE(scale);
        CountdownRig t;
        t.Frames(1);
        // Set after the first frame, so the scene has started at normal speed and the 180 seconds
        // that follow are all scaled.
        t.engine.time().SetTimeScale(scale);
        t.Frames(60 * 180);
        EXPECT_TRUE(t.ads->videoFrames.empty()) << "three real minutes are less than three of game time";
        // The timer counts down from 180 in game time: at a scale of 0.25, 180 real seconds take
        // off 45 and leave 135; at 0.01 they take off 1.8 and leave 178.2.
        EXPECT_NEAR(t.countdown->timer, 180 - 180 * scale, 0.1);
    }
    CountdownRig slow;
    slow.Frames(1);
    slow.engine.time().SetTimeScale(0.25f);
    // 720 real seconds at a quarter speed are exactly 180 of game time; the extra second keeps
    // rounding in the summed frame times from deciding the result.
    slow.Frames(60 * 721);
    EXPECT_EQ(slow.ads->videoFrames.size(), 1u) << "slow motion: the video after twelve real minutes";
}

// ---- the house-ad service -----------------------------------------------------------------

HouseAdCreative Creative(const std::string& headline) {
    HouseAdCreative c;
    c.headline = headline;
    c.detail = "9000 $";
    c.sprite = "car";
    return c;
}

struct HouseRig : TestEngine {
    HouseAdService* house = nullptr;
    // Puts the service in place before the scene loads but does not initialise it, since some
    // tests check what happens before that. With fill false no creatives are set, and the
    // placements never become ready.
    explicit HouseRig(bool fill = true) {
        auto service = std::make_unique<HouseAdService>(engine);
        house = service.get();
        if (fill) house->SetCreatives([](AdFormat) { return std::vector<HouseAdCreative>{Creative("Coupe")}; });
        engine.SetAds(std::move(service));
        Load([](Scene&) {});
    }
    // Cuts off a fraction of a frame, so callers that wait for a limit add a margin, such as 0.1
    // seconds, which is six frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60)); }
    // Adverts are built in the persistent scene, not in the loaded one. A null result means either
    // missing or hidden, so tests that must tell these apart look the object up themselves.
    GameObject* Shown(const std::string& name) {
        GameObject* o = engine.scenes().persistent().Find(name);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    void Press(const std::string& name) {
        GameObject* o = Shown(name);
        // A fatal assertion leaves only this helper; the calling test carries on with its next
        // line.
        ASSERT_NE(o, nullptr) << name;
        engine.Dispatch([o] { o->Get<Button>()->Press(); });
        Frames(1);
    }
};

// Three ways to fail: before initialisation, while loading, and for a placement the service does
// not know. The results are compared with no frame in between, so the handler must have been
// called before each Show returned.
TEST(HouseAdServiceTest, PlacementsLoadAfterInitialisationAndFailWhenNothingCanBeShown) {
    HouseRig t;
    std::vector<ShowResult> results;
    auto record = [&](ShowResult r) { results.push_back(r); };
    t.house->Show("video", record);  // not initialised
    t.house->Initialize("g", true);
    EXPECT_FALSE(t.house->IsReady("video"));
    t.house->Show("video", record);  // still loading
    t.Seconds(t.house->settings().loadSeconds + 0.1f);
    EXPECT_TRUE(t.house->IsReady("video"));
    EXPECT_TRUE(t.house->IsReady("rewardedVideo"));
    EXPECT_FALSE(t.house->IsReady("nothing"));
    t.house->Show("nothing", record);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Failed, ShowResult::Failed}));

    // The same wait with no creatives: time alone must not make a placement ready.
    HouseRig empty(false);
    empty.house->Initialize("g", true);
    empty.Seconds(5);
    EXPECT_FALSE(empty.house->IsReady("video")) << "no creative, no fill";
}

TEST(HouseAdServiceTest, InterstitialPausesTheGameUntilItsSkipButtonAfterTheCountdown) {
    HouseRig t;
    t.house->Initialize("g", true);
    t.Seconds(3);
    // A scale other than 1, so that the check after the advert can tell restoring the earlier
    // value from simply resetting to normal speed.
    t.engine.time().SetTimeScale(0.25f);
    std::vector<ShowResult> results;
    t.house->Show("video", [&](ShowResult r) { results.push_back(r); });
    t.Frames(1);
    ASSERT_NE(t.Shown("advert"), nullptr);
    EXPECT_TRUE(t.engine.scenes().persistent().Find("advert")->Get<Panel>()->modal);
    EXPECT_EQ(t.engine.time().timeScale(), 0);
    EXPECT_TRUE(t.engine.audio().paused());
    EXPECT_FALSE(t.house->IsReady("video")) << "one full-screen advert at a time";
    EXPECT_EQ(t.Shown("advert_skip_btn"), nullptr);
    EXPECT_EQ(t.Shown("advert_countdown_txt")->Get<Text>()->text, "Skip in 5");
    // Together with the 0.6 seconds below this brackets the five-second countdown: at about 4.5
    // the button is still hidden, at about 5.1 it is there. The time scale is 0 throughout, so a
    // countdown on game time would never end.
    t.Seconds(4.5f);
    EXPECT_EQ(t.Shown("advert_skip_btn"), nullptr) << "the countdown runs on real time";
    t.Seconds(0.6f);
    t.Press("advert_skip_btn");
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    EXPECT_EQ(t.Shown("advert"), nullptr);
    EXPECT_EQ(t.engine.time().timeScale(), 0.25f);
    EXPECT_FALSE(t.engine.audio().paused());
    // Paced: the next interstitial is ready only after the pacing time.
    t.Seconds(t.house->settings().interstitialPacingSeconds - 1);
    EXPECT_FALSE(t.house->IsReady("video"));
    // The last check was about a second before the end of the pacing time; two more seconds reach
    // about a second past it.
    t.Seconds(2);
    EXPECT_TRUE(t.house->IsReady("video"));
}

// The frame an advert is built in is drawn before its player's first update: it is built in
// its first state. An interstitial's skip button reads Skip from the countdown's end to its
// own end; a rewarded video's close button shows from the start.
TEST(HouseAdServiceTest, AnAdvertIsBuiltInItsFirstStateAndItsButtonsKeepTheirLabels) {
    HouseRig t;
    t.house->SetTexts([] {
        // Sets the two labels and leaves the other texts at their defaults, which is why the
        // countdown still reads "Skip in 5" below.
        HouseAdTexts texts;
        texts.skip = "Пропустить";
        texts.close = "Закрыть";
        return texts;
    });
    t.house->Initialize("g", true);
    t.Seconds(3);
    // Asks for the object's own active flag and expects the object to exist: these checks are
    // about buttons that are built but hidden, which Shown would report as null.
    auto shown = [&](const char* name) { return t.engine.scenes().persistent().Find(name)->activeSelf(); };
    auto text = [&](const char* name) { return t.engine.scenes().persistent().Find(name)->Get<Text>()->text; };
    // No frame runs between this call and the three checks after it, so they see the advert
    // exactly as it was built.
    t.house->Show("video");
    EXPECT_FALSE(shown("advert_skip_btn")) << "before its first frame";
    EXPECT_FALSE(shown("advert_close_btn"));
    EXPECT_EQ(text("advert_countdown_txt"), "Skip in 5");
    t.Seconds(t.house->settings().skipAfterSeconds + 0.1f);
    EXPECT_EQ(text("advert_skip_btn_label"), "Пропустить");
    // Added to the wait above, this goes past the interstitial's full length. A finished advert
    // stays open until its button is pressed, so the label can still be read.
    t.Seconds(t.house->settings().interstitialSeconds);
    ASSERT_TRUE(t.house->fullScreen()->Get<HouseAdPlayer>()->finished());
    EXPECT_EQ(text("advert_skip_btn_label"), "Пропустить") << "one label, to the end";
    t.Press("advert_skip_btn");
    t.Seconds(3);
    t.house->Show("rewardedVideo");
    EXPECT_TRUE(shown("advert_close_btn"));
    EXPECT_FALSE(shown("advert_skip_btn"));
    EXPECT_EQ(text("advert_close_btn_label"), "Закрыть");
    EXPECT_NE(text("advert_countdown_txt"), "");
}

TEST(HouseAdServiceTest, BannerShowsOnceLoadedWhereItIsPlacedAndGoesWithDestroy) {
    HouseRig t;
    t.house->Initialize("g", true);
    // Asked for while still loading. The request is remembered: the banner appears below with no
    // second call.
    t.house->ShowBanner("banner");
    t.Frames(1);
    EXPECT_EQ(t.house->banner(), nullptr) << "still loading";
    t.Seconds(2.1f);
    ASSERT_NE(t.Shown("banner_ad"), nullptr);
    t.house->SetBannerPosition(BannerPosition::BottomRight);
    const UiRect& r = t.house->banner()->Get<Panel>()->rect;
    // Anchors run from 0 to 1 with y growing downwards, so (1, 1) is the bottom right corner.
    EXPECT_EQ(r.anchorMin.x, 1);
    EXPECT_EQ(r.anchorMin.y, 1);
    t.house->HideBanner(false);
    EXPECT_EQ(t.Shown("banner_ad"), nullptr);
    EXPECT_NE(t.house->banner(), nullptr) << "hidden, not destroyed";
    t.house->ShowBanner("banner");
    // The banner is already loaded and was merely hidden, so it is back at once, without a frame
    // or another loading time.
    EXPECT_NE(t.Shown("banner_ad"), nullptr);
    t.house->HideBanner(true);
    // Destruction gets a frame to complete; after it both the service's pointer and the object in
    // the scene must be gone.
    t.Frames(1);
    EXPECT_EQ(t.house->banner(), nullptr);
    EXPECT_EQ(t.engine.scenes().persistent().Find("banner_ad"), nullptr);
}

TEST(HouseAdServiceTest, ARewardedVideoFinishedOrClosedEarlyChangesNothingInTheProfile) {
    for (bool toTheEnd : {true, false}) {
        SCOPED_TRACE(toTheEnd);
        HouseRig t;
        // Replaces the rig's empty scene. Here it is the facade that initialises the service when
        // it starts, so the test goes the way the game does.
        t.Load([](Scene& s) { s.CreateObject("AdService").Add<AdService>(); });
        t.profile.WriteInt(keys::TotalMoney, 6000);
        t.Frames(1);
        t.Seconds(3);
        // Taken after the scene has started and run for three seconds, so keys written by start-up
        // do not count as changes made by the video.
        const std::vector<std::string> keysBefore = t.profile.Keys();
        ASSERT_TRUE(AdService::isRewardVideoReady());
        AdService::showRewardedVideo();
        t.Frames(1);
        ASSERT_NE(t.Shown("advert_close_btn"), nullptr) << "a rewarded video can be closed at any time";
        auto* player = t.Shown("advert")->Get<HouseAdPlayer>();
        t.Seconds(toTheEnd ? t.house->settings().rewardedSeconds + 0.1f : 3);
        // Read while the advert is still open, because the press below closes it and the player
        // belongs to it.
        EXPECT_EQ(player->finished(), toTheEnd);
        t.Press("advert_close_btn");
        EXPECT_EQ(t.Shown("advert"), nullptr);
        EXPECT_EQ(t.profile.ReadInt(keys::TotalMoney, 0), 6000);
        EXPECT_EQ(t.profile.Keys(), keysBefore);
    }
}

// ---- OptionRewards against a loopback HTTP server -----------------------------------------

// Answers every request on 127.0.0.1 with one status, or holds it open until released.
class LoopbackServer {
public:
    // Port 0 is left in the zeroed address, so the system picks a free one and getsockname reads
    // it back; tests running side by side cannot collide. The thread starts last, when the socket
    // is listening and the members it uses are set, so a client may connect as soon as the
    // constructor returns.
    explicit LoopbackServer(int status, bool hold = false) : status_(status), hold_(hold) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(fd_, 4);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // The order matters: a held request must be let go first, or the thread would keep
        // sleeping and the join below would wait for ever.
        Release();
        // Wakes a thread blocked in accept, which then returns an error and ends the loop. Closing
        // the descriptor alone does not reliably do that on Linux.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    // The text before the port is 17 characters long; tests use substr(17) to get the port and
    // path and put another scheme in front.
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/generate_204"; }
    void Release() { released_ = true; }
    int requests() const { return requests_; }

private:
    void Serve() {
        for (;;) {
            // Clients are served one after another, so a held request also keeps those behind it
            // waiting in the listen queue.
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[2048];
            // Counts a connection once it has sent at least a byte, whatever the bytes are: the
            // opening of a TLS handshake counts too.
            if (recv(client, buffer, sizeof buffer, 0) > 0) ++requests_;
            while (hold_ && !released_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const std::string reply =
                "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            // MSG_NOSIGNAL matters when the client has already given up, as after a time-out:
            // writing to a closed connection then returns an error instead of raising SIGPIPE,
            // which would end the test program.
            send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(client);
        }
    }
    int fd_ = -1;
    int port_ = 0;
    int status_;
    bool hold_;
    // Set by the test's thread and read by the serving one, and the request counter goes the other
    // way; both are atomic because no lock guards them.
    std::atomic<bool> released_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

struct RewardsRig : TestEngine {
    OptionRewards* rewards = nullptr;
    GameObject *free = nullptr, *money = nullptr, *gold = nullptr;
    // trust: the CA file a loopback HTTPS server's certificate is signed with (tests only).
    explicit RewardsRig(const std::string& url, float timeout = 5, const std::string& trust = {}) {
        // Swapped in before the scene loads, so the check already goes through the client that
        // accepts the test server's certificate.
        if (!trust.empty()) engine.SetWeb(std::make_unique<CurlWebClient>(trust));
        Load([&](Scene& s) {
            free = &s.CreateObject("free_panel");
            money = &s.CreateObject("money_panel");
            gold = &s.CreateObject("gold_panel");
            rewards = &s.CreateObject("OptionRewards").Add<OptionRewards>();
            rewards->free_panel = *free;
            rewards->money_panel = *money;
            rewards->gold_panel = *gold;
            rewards->checkUrl = url;
            rewards->checkTimeoutSeconds = timeout;
        });
        // The base that Press subtracts; the two numbers must stay the same.
        profile.WriteInt(keys::TotalMoney, 6000);
    }
    // Frames until the check has its answer; a minute of wall-clock time is only when to give up.
    void AwaitCheck() {
        // Lets the component start its check first; otherwise the loop could see "not checking"
        // before anything had begun.
        Frames(1);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (rewards->checking() && std::chrono::steady_clock::now() < until) {
            // The answer arrives in real time from another thread or process, while frames here
            // run as fast as they can; the short sleep keeps the loop from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frames(1);
        }
        ASSERT_FALSE(rewards->checking());
    }
    // Returns the gain since the rig was built, not since this call: one press gives 100, and two
    // more give 300.
    int Press(int times) {
        for (int i = 0; i < times; ++i) rewards->FreeMoney();
        return profile.ReadInt(keys::TotalMoney, 0) - 6000;
    }
};

const char* const kNoContent = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";

// The target may be a full address or a path on the same server; "/loop" sent from "loop" makes a
// redirect that leads back to itself.
std::string Redirect(const std::string& to) {
    return "HTTP/1.1 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

TEST(OptionRewardsTest, OnlineOverHttpsEveryPressPaysOneHundred) {
    testing::TlsServer server(testing::TlsServer::Responses{{"generate_204", kNoContent}});
    ASSERT_TRUE(server.ok()) << "openssl could not serve on loopback";
    RewardsRig t(server.url("generate_204"), 5, server.caFile());
    t.AwaitCheck();
    EXPECT_TRUE(t.rewards->intrnetAn);
    EXPECT_EQ(t.Press(1), 100);
    EXPECT_EQ(t.Press(2), 300);
}

// The check is HTTPS only, for the request and its redirects, with a few redirects at most.
// Before, plain http counted as online (+100 $ paid), an https answer redirecting to http was
// followed, a file: address counted as online, one naming a named pipe hung the game's exit,
// and a redirect loop made 3,234 requests in 8 s.
TEST(OptionRewardsTest, OnlyAnHttpsAnswerIsOnline) {
    int closedPort = 0;
    {
        LoopbackServer gone(204);  // a port nothing listens on once it is closed
        // substr(17) leaves the port followed by the path, and stoi stops at the slash. The server
        // is destroyed at the end of this block, so connections to its port are refused.
        closedPort = std::stoi(gone.url().substr(17));
    }
    LoopbackServer plain(204);
    // The process id in the name keeps test runs at the same time apart; a pipe left by an earlier
    // run with the same id is removed, since mkfifo fails on an existing path.
    const std::filesystem::path pipe =
        std::filesystem::temp_directory_path() / ("countersteer-pipe-" + std::to_string(::getpid()));
    std::filesystem::remove(pipe);
    // Opening a pipe for reading blocks while nobody writes to it, so a client that followed the
    // file address would hang here instead of failing.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    testing::TlsServer tls(testing::TlsServer::Responses{
        {"failing", "HTTP/1.1 503 Busy\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
        {"to_plain", Redirect(plain.url())},
        {"loop", Redirect("/loop")}});
    ASSERT_TRUE(tls.ok()) << "openssl could not serve on loopback";
    const std::string cases[] = {"https://127.0.0.1:" + std::to_string(closedPort) + "/",
                                 tls.url("failing"),
                                 std::string(),
                                 plain.url(),
                                 tls.url("to_plain"),
                                 "file:///etc/hostname",
                                 "file://" + pipe.string(),
                                 tls.url("loop")};
    // Each address gets its own rig, and so a fresh balance. Whatever the reason for the failure,
    // the check must end, read as offline and make three presses pay nothing.
    for (const std::string& url : cases) {
        SCOPED_TRACE(url);
        RewardsRig t(url, 5, tls.caFile());
        t.AwaitCheck();
        EXPECT_FALSE(t.rewards->intrnetAn);
        EXPECT_EQ(t.Press(3), 0);
    }
    EXPECT_EQ(plain.requests(), 0) << "plain http is never asked, not even through a redirect";
    std::filesystem::remove(pipe);
}

TEST(OptionRewardsTest, NothingWhileTheCheckIsOpenAndATimeOutReadsAsOffline) {
    LoopbackServer slow(204, true);
    {
        // The inner block destroys this rig before the second server is made. The server takes the
        // connection but holds back its reply, which keeps the check open for as long as the test
        // needs.
        RewardsRig t("https://127.0.0.1:" + slow.url().substr(17));
        t.Frames(30);
        EXPECT_TRUE(t.rewards->checking());
        EXPECT_EQ(t.Press(2), 0);
        // The server now sends plain HTTP bytes to a client waiting for a TLS handshake, so the
        // handshake fails even though the status is 204.
        slow.Release();
        t.AwaitCheck();
        EXPECT_EQ(t.Press(1), 0) << "a plain answer to an HTTPS request is no answer";
    }
    // Never released by the test itself, so the 0.3 second limit is what ends the check. The rig
    // is declared after it and so is destroyed first, while the server is still there.
    LoopbackServer silent(204, true);
    RewardsRig t("https://127.0.0.1:" + silent.url().substr(17), 0.3f);
    t.AwaitCheck();
    EXPECT_FALSE(t.rewards->intrnetAn);
    EXPECT_EQ(t.Press(1), 0);
}

TEST(OptionRewardsTest, ShowAndClosePanelsByIdAndFreeGoldDoesNothing) {
    RewardsRig t("");
    struct Case {
        bool show;
        int id;
        bool free, money, gold;  // shown after the call, all three shown before it
    };
    const Case cases[] = {
        {true, 1, true, true, true},   {true, 2, false, false, false}, {true, 3, false, false, false},
        {false, 1, false, true, true}, {false, 2, true, false, true},  {false, 3, true, true, false},
        {false, 0, true, true, true},  {false, 4, true, true, true},   {true, -1, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.show ? "ShowPanels " : "ClosePanels ") + std::to_string(c.id));
        // Starts from the opposite state, all hidden before a show and all visible before a close,
        // so that a call that did nothing cannot pass as one that worked.
        for (GameObject* p : {t.free, t.money, t.gold}) p->SetActive(!c.show);
        c.show ? t.rewards->ShowPanels(c.id) : t.rewards->ClosePanels(c.id);
        if (c.show) {
            EXPECT_EQ(t.free->activeSelf(), c.id == 1);
            EXPECT_FALSE(t.money->activeSelf());
            EXPECT_FALSE(t.gold->activeSelf());
        } else {
            // A close hides the one panel its id names: 2 hides the money panel and leaves the
            // other two. Ids 0 and 4 name none and change nothing.
            EXPECT_EQ(t.free->activeSelf(), c.free);
            EXPECT_EQ(t.money->activeSelf(), c.money);
            EXPECT_EQ(t.gold->activeSelf(), c.gold);
        }
    }
    // Sets the online state by hand, so being offline cannot be the reason that FreeGold changes
    // nothing.
    t.rewards->intrnetAn = true;
    const std::vector<std::string> before = t.profile.Keys();
    t.rewards->FreeGold();
    EXPECT_EQ(t.profile.Keys(), before);
    EXPECT_EQ(t.profile.ReadInt(keys::TotalMoney, 0), 6000);
}

// ---- promo ----------------------------------------------------------------------------------

TEST(PromoTest, OpensOnlyWebAddressesAndLogsARefusal) {
    TestEngine t;
    auto opener = std::make_unique<RecordingUrlOpener>(t.log);
    // The move below hands over ownership but does not move the object, so this reference stays
    // good while the engine keeps the opener.
    RecordingUrlOpener& urls = *opener;
    t.engine.SetUrlOpener(std::move(opener));
    promo* pages = nullptr;
    t.Load([&](Scene& s) { pages = &s.CreateObject("promo").Add<promo>(); });
    pages->facebookUrl = "https://www.facebook.com/maker";
    pages->youtubeChannel = "UC123";
    // A file address and, in the next line, a web address with a space in it: these are the two
    // refusals counted at the end.
    pages->vkUrl = "file:///etc/passwd";
    pages->instagramUrl = "https://example.com/a b";
    pages->Facebook();
    pages->Youtube();
    pages->VK();
    pages->INSTA();
    // These two have no address set here; they open nothing and, as the count of two shows, log no
    // refusal either.
    pages->RateGame();
    pages->MoreGames();
    EXPECT_EQ(urls.opened,
              (std::vector<std::string>{"https://www.facebook.com/maker",
                                        "https://www.youtube.com/channel/UC123/videos?view=0&sort=dd&shelf_id=0"}));
    int refusals = 0;
    for (const std::string& line : t.log.lines()) refusals += line.rfind("promo: not opening", 0) == 0;
    EXPECT_EQ(refusals, 2);
}

// ---- the garage ------------------------------------------------------------------------------

struct Garage : testing::GameFixture {
    // The whole house service, full-screen adverts too.
    void FullService() { engine.SetAds(std::make_unique<HouseAdService>(engine)); }
    // The cast to a reference throws std::bad_cast when the engine holds another kind of service,
    // so a test without the house service stops here instead of going on with a wrong pointer.
    HouseAdService& house() { return dynamic_cast<HouseAdService&>(engine.ads()); }
    std::vector<std::string> LogLines(const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& line : log.lines())
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
    Vec2 CentreOf(const std::string& name, Vec2 screen) {
        // Lays the interface out for the given screen size and takes the position from the result,
        // so the tests hold no pixel positions that a layout change would break.
        UiTree tree;
        tree.Build(engine.uiScenes(), screen);
        const ScreenRect* r = tree.RectOf(engine.scenes().active()->Find(name)->Get<Widget>());
        // A widget without a rectangle gives a point outside the screen, so a click there hits
        // nothing and the next check fails.
        return r ? r->center() : Vec2{-1, -1};
    }
};

TEST(FreeCoinsPromotionTest, BackReturnsToTheRewardsAndAnyOtherPickOnlyLogs) {
    // A 16:9 and a 4:3 screen, as the layout, and with it what lies under the pointer, can differ
    // between them.
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}}) {
        SCOPED_TRACE(screen.x);
        Garage g;
        g.OpenGarage();
        // Must match the size handed to CentreOf, or the clicks would land beside the widgets.
        g.engine.input().SetScreenSize(screen);
        g.ClickAt(g.CentreOf("free_money_btn", screen));
        ASSERT_TRUE(g.Shown("free_panel"));
        g.engine.Dispatch([&] { g.engine.scenes().active()->Find("free_coins_btn")->Get<Button>()->Press(); });
        g.Frames(2);
        ASSERT_TRUE(g.Shown("free_coins_panel"));
        // Press and release each get a frame of their own, so the panel sees a pointer go down and
        // then come up at the same place.
        auto releaseAt = [&](Vec2 at) {
            g.engine.input().PointerEvent(true, at);
            g.Frame();
            g.engine.input().PointerEvent(false, at);
            g.Frame();
        };
        // The release is over the title, yet the log names the card: that is the object picked at
        // this point. A pick other than BACK is logged and leaves the panel open.
        releaseAt(g.CentreOf("free_coins_title", screen));
        EXPECT_EQ(g.LogLines("free_coins_panel"), std::vector<std::string>{"free_coins_panel    free_coins_card"});
        EXPECT_TRUE(g.Shown("free_coins_panel"));
        EXPECT_FALSE(g.Shown("free_panel"));
        releaseAt(g.CentreOf("free_coins_back", screen));
        EXPECT_EQ(g.LogLines("free_coins_panel").back(), "free_coins_panel    BACK");
        EXPECT_FALSE(g.Shown("free_coins_panel"));
        EXPECT_TRUE(g.Shown("free_panel"));
    }
}

TEST(GarageAdsTest, AScriptedSessionSeesTheBannerSkipsAnInterstitialAndWatchesAVideoForNothing) {
    Garage g;
    g.FullService();
    std::ostringstream out, err;
    ScriptDriver driver(g.engine, out, err);
    // The first visit: choose a language, close the panel, and wait three seconds for the banner
    // to load and show. Leaving for the track in scene 1 must then remove it.
    std::istringstream first(R"(
scene 0
frames 2
click select_language/SelectLanguage_1
frames 1
click ClosePanel
seconds 3
expect active:banner_ad true
expect text:banner_ad_tag_txt Advert
set TrackMode 1
scene 1
frames 2
)");
    // Run gives 0 when the whole script went through; otherwise the text collected in err says
    // why, and the steps after it would mean nothing.
    ASSERT_EQ(driver.Run(first), 0) << err.str();
    EXPECT_EQ(g.house().banner(), nullptr) << "a track removes the banner";
    // Coming back from the track opens the interstitial, which stops game time. The script waits
    // for the skip button, presses it, and checks that time runs again and that the banner
    // returns.
    std::istringstream back(R"(
scene 0
frames 1
expect active:advert true
expect timescale 0
expect active:advert_skip_btn false
until active:advert_skip_btn true 6
click advert_skip_btn
frames 1
expect timescale 1
seconds 3
expect active:banner_ad true
)");
    ASSERT_EQ(driver.Run(back), 0) << err.str();
    EXPECT_EQ(g.house().fullScreen(), nullptr);
    const int money = g.profile.ReadInt(keys::TotalMoney, 0);
    EXPECT_EQ(money, 6000);
    // Starts the rewarded video through the facade, as the game's own code would, and not by
    // calling the house service.
    g.engine.Dispatch([] { AdService::showRewardedVideo(); });
    // Watches to the end, when the countdown's text turns into the thanks, and then closes. The
    // balance must still be 6000: seeing the whole video pays nothing.
    std::istringstream video(R"(
frames 1
expect active:advert_close_btn true
until text:advert_countdown_txt "Thanks for watching" 16
click advert_close_btn
frames 1
expect timescale 1
expect key:TotalMoney 6000
)");
    ASSERT_EQ(driver.Run(video), 0) << err.str();
    EXPECT_EQ(g.house().fullScreen(), nullptr);
}

// A press on the banner shows the car it advertises in the carousel; under an open panel it
// is covered, and the press is the panel's.
TEST(GarageAdsTest, APressOnTheBannerShowsItsCar) {
    Garage g;
    g.FullService();
    g.profile.WriteInt(keys::OneGame, 1);
    // With car 0 bought, the first car still for sale is the one at index 1, and that is the one
    // the banner must advertise.
    g.profile.WriteInt(keys::CarBought(0), 1);
    g.OpenGarage();
    // Two and a half seconds, enough for the banner to load and appear.
    g.Frames(150);
    GameObject* banner = g.house().banner();
    ASSERT_TRUE(banner && banner->activeInHierarchy());
    const std::string advertised = banner->FindChild("banner_ad_words/banner_ad_headline")->Get<Text>()->text;
    ASSERT_EQ(advertised, "Coupe") << "the first car not bought";
    // Measured anew at each click, so both clicks go to where the banner lies at that moment.
    auto bannerAt = [&] {
        UiTree tree;
        tree.Build(g.engine.uiScenes(), testing::kScreen);
        const ScreenRect* r = tree.RectOf(banner->Get<Panel>());
        return r ? r->center() : Vec2{-1, -1};
    };
    // Opens the settings and then the controls panel, whose dim covers the banner. The same click
    // is made with the panel open and after it is closed, and only the second may move the
    // carousel from car 0 to car 1.
    g.Click("setting_btn");
    g.Click("selectOptions_1");
    g.Click("ShowControls");
    g.ClickAt(bannerAt());
    EXPECT_EQ(MenuScript::CarIndex, 0) << "covered by the controls' dim";
    g.Click("CloseControls");
    g.Click("back_setting_btn");
    g.ClickAt(bannerAt());
    EXPECT_EQ(MenuScript::CarIndex, 1);
    EXPECT_EQ(g.engine.scenes().active()->Find("car_name_text")->Get<Text>()->text, "Coupe");
}

// A new player's test drive comes back to the garage with no interstitial; the return from
// the next run has one again.
TEST(GarageAdsTest, TheFirstStartsTestDriveComesBackToTheGarageUndisturbed) {
    Garage g;
    g.FullService();
    std::ostringstream out, err;
    ScriptDriver driver(g.engine, out, err);
    // A new player's route: language, first panel, then the offer of a test drive, accepted with
    // Yes_test. The three seconds on the track give adverts time to load, and a time scale of 1
    // back in the garage shows that no advert has paused the game.
    std::istringstream session(R"(
scene 0
frames 2
click select_language/SelectLanguage_1
frames 1
click ClosePanel
until active:Test_drive true 5
click Yes_test
until scene 1 10
seconds 3
scene 0
frames 1
expect timescale 1
)");
    ASSERT_EQ(driver.Run(session), 0) << err.str();
    EXPECT_EQ(g.house().fullScreen(), nullptr) << "no advert after the test drive";
    // The same player, driver and service go on to a normal run, and this time the return does
    // open an interstitial: the quiet return above was for the test drive alone.
    std::istringstream next(R"(
set TrackMode 1
scene 1
frames 2
scene 0
frames 1
expect active:advert true
)");
    ASSERT_EQ(driver.Run(next), 0) << err.str();
}

}  // namespace
}  // namespace cs
