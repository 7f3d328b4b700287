// The garage's adverts and rewards: the advertising facade with its scene lists, the
// countdown to an interstitial, the banner script, what the house adverts show (the cars
// and tracks the player has not bought yet), the rewards tab with the follow-us buttons and
// the free-coins promotion with its board of colliders under the UI camera.
//
// Which scene shows what: the garage (build index 0) shows the banner at the top left,
// under the top bar, and an interstitial when it is loaded again after a run (the house
// service paces interstitials, so that is at most one every two and a half minutes); every
// three minutes in the garage the countdown announces one and shows it. The tracks show no
// advert: loading one removes the banner.
#include <functional>
#include <memory>

#include "ads/ad_countdown.h"
#include "ads/ad_service.h"
#include "ads/banner_ad_script.h"
#include "ads/free_coins_ad_promotion.h"
#include "ads/house_ad_service.h"
#include "ads/option_rewards.h"
#include "ads/promo.h"
#include "ads/ui_pick_board.h"
#include "cars/car_catalog.h"
#include "cars/car_model.h"
#include "common/notice.h"
#include "common/profile_keys.h"
#include "core/number_format.h"
#include "engine/advertising_service.h"
#include "engine/back_key.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "garage/game_links.h"
#include "garage/menu_build.h"
#include "localization/texts.h"
#include "menu/button_ready.h"
#include "menu/panel_switch.h"
#include "store/profile_store.h"
#include "track/track_definition.h"
#include "track/track_geometry.h"
#include "track/track_scene.h"

namespace cs {

namespace {

using ui::At;
using ui::Sized;
namespace palette = ui::palette;
namespace style = ui::style;

using ui::kCenter;
constexpr const char* kGameId = "countersteer-desktop";
constexpr float kTopBar = 64;  // the garage's top bar, which a top banner stays under

// The facade's settings: the banner in the garage, an interstitial when the garage loads.
void FillAdService(AdService& ads) {
    ads.gameId = kGameId;
    ads.DebugMode = false;
    ads.placementIdBanner = "banner";
    ads.bannerPosition = BannerPosition::TopLeft;
    ads.AutoLoadBannerAds = false;
    ads.SceneShowBanner = {0};
    ads.DontHideBannerOnLoadScene = false;
    ads.AutoLoadInterstalAds = false;
    ads.SceneInterstalAds = {0};
}

// A track's centre line fitted into a 16:9 picture, 0..1 each way.
std::vector<Vec2> TrackLayout(int track) {
    TrackDefinition def;
    std::string error;
    if (!LoadTrackDefinition(TrackFile(track), def, error)) return {};
    const TrackGeometry line = SampleTrackLine(def);
    if (line.samples.empty()) return {};
    const Vec3 lo = line.boundsMin, hi = line.boundsMax;
    constexpr float kAspect = 16.0f / 9;
    const float span = std::max({(hi.x - lo.x) / kAspect, hi.z - lo.z, 1.0f});
    const float cx = (lo.x + hi.x) * 0.5f, cz = (lo.z + hi.z) * 0.5f;
    std::vector<Vec2> points;
    for (const TrackSample& s : line.samples)
        points.push_back({0.5f + (s.position.x - cx) / (span * kAspect), 0.5f - (s.position.z - cz) / span});
    return points;
}

// A press on a car's banner steps the carousel to that car while the garage shows its cars; a
// track's steps the track list to that track while the list is up. Elsewhere it does nothing.
std::function<void()> Shows(Ref<MenuScript> menu, int car, int track) {
    return [menu, car, track] {
        MenuScript* m = menu.get();
        if (!m) return;
        using S = MenuScript::Screen;
        const S on = m->screen();
        if (car >= 0 && (on == S::Garage || on == S::GarageOwned))
            for (int i = 0; i < kCarCount && MenuScript::CarIndex != car; ++i) m->NextCar();
        if (track >= 0 && (on == S::Tracks || on == S::TracksOwned))
            for (int i = 0; i < kTrackCount && MenuScript::TrackIndex != track; ++i) m->NextTrack();
    };
}

struct TrackCard {
    std::string name[2];
    Color ground;
    std::vector<Vec2> layout;
};

// What the house adverts show, read from the profile each time one is built: the cars and
// tracks not bought yet with their prices, or the player's own cars once everything is.
class HouseCreatives {
public:
    HouseCreatives(ProfileStore& profile, MenuScript& menu, std::vector<int> carPrices, std::vector<int> trackPrices)
        : profile_(profile), menu_(&menu), carPrices_(std::move(carPrices)), trackPrices_(std::move(trackPrices)) {}

    std::vector<HouseAdCreative> operator()(AdFormat) {
        const int language = profile_.ReadInt(keys::language, keys::kDefaultLanguage) == 0 ? 0 : 1;
        std::vector<HouseAdCreative> out;
        for (int car = 0; car < kCarCount && car < static_cast<int>(carPrices_.size()); ++car) {
            if (profile_.ReadInt(keys::CarBought(car), 0) == 1) continue;
            out.push_back(Car(car, language, texts::In("ads.car_price", language),
                              FormatMoney(carPrices_[static_cast<size_t>(car)], language)));
            out.back().open = Shows(menu_, car, -1);
        }
        Tracks();
        for (int track = 0; track < static_cast<int>(tracks_->size()) && track < static_cast<int>(trackPrices_.size());
             ++track) {
            if (profile_.ReadInt(keys::TrackBought(track), 0) == 1) continue;
            const TrackCard& card = (*tracks_)[static_cast<size_t>(track)];
            HouseAdCreative ad;
            ad.headline = card.name[language];
            ad.detail =
                texts::In("ads.new_track", language) + FormatMoney(trackPrices_[static_cast<size_t>(track)], language);
            ad.backdrop = card.ground;
            ad.layout = card.layout;
            ad.open = Shows(menu_, -1, track);
            out.push_back(std::move(ad));
        }
        if (out.empty())
            for (int car = 0; car < kCarCount; ++car) {
                out.push_back(Car(car, language, texts::In("ads.car_waiting", language), ""));
                out.back().open = Shows(menu_, car, -1);
            }
        return out;
    }

private:
    static HouseAdCreative Car(int car, int language, const std::string& lead, const std::string& price) {
        HouseAdCreative ad;
        ad.headline = texts::In("car." + std::to_string(car) + ".name", language);
        ad.detail = lead + price;
        ad.sprite = "car_render_" + std::to_string(car);  // the car's own model, rendered by the front end
        ad.tint = CarBodyMaterial(car)->color;
        ad.backdrop = Color::Rgb(34, 38, 48);
        return ad;
    }
    // The tracks' names and layouts, read once, when the first advert needs them.
    void Tracks() {
        if (tracks_) return;
        tracks_ = std::make_shared<std::vector<TrackCard>>();
        for (int track = 0; track < kTrackCount; ++track) {
            TrackDefinition def;
            std::string error;
            TrackCard card;
            const std::string number = std::to_string(track + 1) + ". ";
            if (LoadTrackDefinition(TrackFile(track), def, error)) {
                card.name[0] = number + TrackDisplayName(def, 0);
                card.name[1] = number + TrackDisplayName(def, 1);
            }
            card.ground = Color::Rgb(72, 112, 60);
            card.layout = TrackLayout(track);
            tracks_->push_back(std::move(card));
        }
    }

    ProfileStore& profile_;
    Ref<MenuScript> menu_;
    std::vector<int> carPrices_, trackPrices_;
    std::shared_ptr<std::vector<TrackCard>> tracks_;
};

HouseAdTexts AdTexts(ProfileStore& profile) {
    const int language = profile.ReadInt(keys::language, keys::kDefaultLanguage);
    return {texts::In("ads.advert", language),       texts::In("ads.skip_in", language),
            texts::In("ads.skip", language),         texts::In("common.close", language),
            texts::In("ads.seconds_left", language), texts::In("ads.watched", language)};
}

// The house service of this build advertises the garage's own cars and tracks.
void FillHouseAds(MenuBuild& b) {
    Engine& engine = b.scene.engine();
    auto* house = dynamic_cast<HouseAdService*>(&engine.ads());
    if (!house) return;
    house->settings().bannerTopInset = kTopBar;
    house->settings().bannerTopBarPadding = 2 * 9;  // the top bar's (menu_screens.cpp)
    auto creatives =
        std::make_shared<HouseCreatives>(engine.profile(), *b.menu, b.menu->cost_cars, b.menu->cost_tracks);
    house->SetCreatives([creatives](AdFormat format) { return (*creatives)(format); });
    house->SetTexts([&profile = engine.profile()] { return AdTexts(profile); });
}

// The announcement of an interstitial: under the achievements button at the right, clear of
// the car's nameplate, and in the banner's layer, so no panel a screen opens is covered.
void BuildCountdown(MenuBuild& b) {
    GameObject& o = b.scene.CreateObject("text", *b.canvas);
    auto& back = o.Add<Panel>();
    back.rect = At({1, 0}, {-24, kTopBar + 78}, {290, 64}, {1, 0});
    back.color = palette::kPanel;
    back.raycastTarget = false;
    back.layer = UiLayer::Banner;
    Text& text = o.Add<Text>();
    text.rect = back.rect;
    text.fontSize = 20;
    text.color = palette::kAccent;
    text.fit = TextFit::Shrink;
    text.raycastTarget = false;
    auto& countdown = b.scene.CreateObject("AdCountdown").Add<AdCountdown>();
    countdown.text = text;
    countdown.words = [&profile = b.scene.engine().profile()](int seconds) {
        const int language = profile.ReadInt(keys::language, keys::kDefaultLanguage);
        return texts::Fill(texts::In("ads.countdown", language), {{"seconds", std::to_string(seconds)}});
    };
}

// The first start's test drive comes back to a garage with no interstitial in the way.
void SpareTheTestDrive(MenuBuild& b, AdService& ads) {
    if (GameObject* yes = b.scene.Find("Yes_test"))
        if (Button* button = yes->Get<Button>()) button->OnClick(CS_OP(ads, SpareNextInterstitial));
}

// A card in the middle of the screen, laid out as a column, hidden; modal.
GameObject& Card(MenuBuild& b, const std::string& name, float width) {
    GameObject& card = ui::MakePanel(b.scene, name, *b.canvas, At(kCenter, {}, {width, 0}));
    card.Get<Panel>()->modal = true;
    ui::Arrange(card, LayoutKind::Column, 16, Insets::Sides(24, 22));
    card.SetActive(false);
    return card;
}

GameObject& Row(MenuBuild& b, GameObject& parent, const std::string& name, float spacing) {
    return ui::Group(b.scene, name, parent, Sized({}), LayoutKind::Row, spacing).gameObject();
}

// The free-coins promotion: a panel whose pieces stand at fixed places, so that the board
// of colliders under the UI camera can mirror them.
struct PromotionPiece {
    const char* collider;
    Vec2 centre;  // reference pixels from the screen's centre
    Vec2 size;
    float depth;  // metres in front of the board: BACK lies over the card
};
constexpr Vec2 kPromotionSize{560, 380};
constexpr PromotionPiece kPromotionPieces[] = {
    {"free_coins_card", {0, 0}, kPromotionSize, 0},
    {"BACK", {0, 134}, {220, 64}, 0.05f},
};

GameObject& BuildPromotion(MenuBuild& b, GameObject& returnTo) {
    GameObject& panel = ui::MakePanel(b.scene, "free_coins_panel", *b.canvas, At(kCenter, {}, kPromotionSize));
    panel.Get<Panel>()->modal = true;
    panel.SetActive(false);
    b.Localized("free_coins_title", panel, At({0.5f, 0}, {0, 24}, {500, 44}, {0.5f, 0}),
                texts::Pair("rewards.free_coins_title"), 32)
        .fit = TextFit::Shrink;
    ui::MakeImage(b.scene, "free_coins_icon", panel, At(kCenter, {0, -50}, {76, 76}), "coin", palette::kAccent);
    b.Localized("free_coins_text", panel, At(kCenter, {0, 30}, {500, 70}), texts::Pair("rewards.free_coins_text"), 20)
        .fit = TextFit::Shrink;
    const PromotionPiece& back = kPromotionPieces[1];
    GameObject& backLook =
        ui::MakePanel(b.scene, "free_coins_back", panel, At(kCenter, back.centre, back.size), palette::kButton);
    backLook.Get<Panel>()->raycastTarget = false;
    b.Localized("free_coins_back_label", backLook, ui::Fill(6), texts::Pair("rewards.free_coins_back"), 26).fit =
        TextFit::Shrink;

    GameObject& eye = b.scene.CreateObject("uiCamera");
    eye.transform.localPosition = {0, -300, 0};  // far under the showroom, clear of its colliders
    Camera& camera = eye.Add<Camera>();
    camera.isMain = false;
    camera.fieldOfViewDeg = 60;
    GameObject& boardObject = b.scene.CreateObject("free_coins_board");
    auto& board = boardObject.Add<UiPickBoard>();
    board.uiCamera = camera;
    for (const PromotionPiece& piece : kPromotionPieces) {
        GameObject& o = b.scene.CreateObject(piece.collider, boardObject);
        o.transform.localPosition = board.LocalPoint(piece.centre) + Vec3{0, 0, -piece.depth};
        o.Add<BoxCollider>().size = {piece.size.x * board.metresPerPixel, piece.size.y * board.metresPerPixel, 0.02f};
    }
    auto& promotion = panel.Add<freeCoinsADpromotion>();
    promotion.BIKESelectionMenu = returnTo;
    promotion.uiCamera = camera;
    return panel;
}

// A reward panel that no button opens; the rewards tab only closes it.
GameObject& BuildClosedPanel(MenuBuild& b, OptionRewards& rewards, const char* name, int id, LanguageTexts title) {
    GameObject& panel = Card(b, name, 480);
    b.Localized(std::string(name) + "_title", panel, Sized({432, 44}), std::move(title), 30);
    b.LocalizedButton(panel, Sized({200, 60}), CS_OP(rewards, ClosePanels), texts::Pair("common.close"), style::kBack,
                      id);
    panel.Add<PanelBack>().Calls(CS_OP(rewards, ClosePanels), id);
    return panel;
}

void BuildRewards(MenuBuild& b) {
    GameLinks links;
    std::string error;
    if (!LoadGameLinks(GameLinksFile(), links, error)) b.scene.engine().log().Write("links: " + error);

    auto& rewards = b.scene.CreateObject("OptionRewards").Add<OptionRewards>();
    rewards.checkUrl = links.connectivityCheck;
    rewards.notice = NoticeOn(b.scene, *b.canvas);
    rewards.offline_str = texts::Pair("rewards.offline");
    rewards.checking_str = texts::Pair("rewards.checking");
    auto& pages = b.scene.CreateObject("promo").Add<promo>();
    pages.facebookUrl = links.facebook;
    pages.vkUrl = links.vk;
    pages.instagramUrl = links.instagram;
    if (!links.youtube.empty()) pages.youtubeUrl = links.youtube;
    pages.youtubeChannel = links.youtubeChannel;

    GameObject& panel = Card(b, "free_panel", 680);
    rewards.free_panel = panel;
    b.Localized("free_panel_title", panel, Sized({632, 44}), texts::Pair("rewards.title"), 32);
    GameObject& offers = Row(b, panel, "free_panel_offers", 20);
    Button& money =
        b.LocalizedButton(offers, Sized({200, 64}), CS_OP(rewards, FreeMoney), {"+100 $", "+100 $"}, style::kGo);
    // Green only while a press pays; offline a press says why.
    money.gameObject().Add<ButtonReady>().ready = [online = Ref<OptionRewards>(rewards)] {
        return online && online->paying();
    };
    // No offer pays gold, so no button offers it.
    b.LocalizedButton(offers, Sized({200, 64}), CS_OP(rewards, FreeGold), texts::Pair("rewards.gold"), style::kPlain)
        .gameObject()
        .SetActive(false);
    Button& coins = ui::MakeButton(b.scene, "free_coins_btn", offers, Sized({200, 64}), "", style::kPrimary);
    b.Localize(ui::LabelOf(coins), texts::Pair("rewards.coins"));
    b.Localized("free_panel_follow", panel, Sized({632, 32}), texts::Pair("rewards.follow_us"), 22).color =
        palette::kMuted;
    GameObject& follow = Row(b, panel, "free_panel_pages", 14);
    ui::OpButton(b.scene, follow, Sized({140, 50}), CS_OP(pages, Facebook), "Facebook", style::kSmall);
    ui::OpButton(b.scene, follow, Sized({140, 50}), CS_OP(pages, VK), "VK", style::kSmall);
    ui::OpButton(b.scene, follow, Sized({140, 50}), CS_OP(pages, INSTA), "Instagram", style::kSmall);
    ui::OpButton(b.scene, follow, Sized({140, 50}), CS_OP(pages, Youtube), "YouTube", style::kSmall);
    b.LocalizedButton(panel, Sized({200, 60}), CS_OP(rewards, ClosePanels), texts::Pair("common.close"), style::kBack,
                      1);
    panel.Add<PanelBack>().Calls(CS_OP(rewards, ClosePanels), 1);

    rewards.money_panel = BuildClosedPanel(b, rewards, "money_panel", 2, texts::Pair("common.money"));
    rewards.gold_panel = BuildClosedPanel(b, rewards, "gold_panel", 3, texts::Pair("rewards.gold"));

    GameObject& promotion = BuildPromotion(b, panel);
    auto& showPromotion = promotion.Add<PanelSwitch>();
    showPromotion.target = promotion;
    auto& hideRewards = panel.Add<PanelSwitch>();
    hideRewards.target = panel;
    coins.OnClick(CS_OP(hideRewards, Hide));
    coins.OnClick(CS_OP(showPromotion, Show));

    // The top bar's free-money button opens the tab.
    if (GameObject* open = b.scene.Find("free_money_btn"))
        if (Button* button = open->Get<Button>()) {
            button->OnClick(CS_OP(rewards, ShowPanels), 1);
            // Beside the store links of the top bar: narrow, its label shrinking to fit.
            button->rect.size.x = 150;
            if (auto* look = open->Get<Panel>()) look->rect.size.x = 150;
            Text& label = ui::LabelOf(*button);
            label.fontSize = 20;
            label.fit = TextFit::Shrink;
            open->SetActive(true);
        }
}

}  // namespace

void BuildMenuAds(MenuBuild& b) {
    FillHouseAds(b);
    auto& ads = b.scene.CreateObject("AdService").Add<AdService>();
    FillAdService(ads);
    SpareTheTestDrive(b, ads);
    BuildCountdown(b);
    auto& banner = b.scene.CreateObject("BannerAdScript").Add<BannerAdScript>();
    banner.gameId = kGameId;
    BuildRewards(b);
}

}  // namespace cs
