/*
 * Keeps a slot for each placement, whose readyAt says when its advert counts as loaded, and builds
 * adverts as UI objects in the persistent scene. Initialize starts the loads. Show builds a
 * full-screen advert, stops game time and sound and leaves the advert to HouseAdPlayer, whose
 * buttons come back through Close; that restores both, starts the next load and calls the handler.
 * A banner is a standing wish instead: ShowBanner records it, and Poll builds or shows the strip
 * once its slot has loaded and there is a creative.
 */
#include "ads/house_ad_service.h"

#include <algorithm>

#include "ads/house_ad_banner.h"
#include "ads/house_ad_player.h"
#include "common/ui_kit.h"
#include "core/input.h"
#include "core/log.h"
#include "core/time.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/ui.h"
#include "engine/ui_layout.h"

namespace cs {

namespace {

constexpr Color kAccent = Color::Rgb(255, 176, 32);
constexpr Color kText = Color::Rgb(245, 246, 250);
constexpr Color kMuted = Color::Rgb(170, 178, 196);

constexpr float kBannerScreenPt = 500;

Text& AddText(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const std::string& text,
              float fontSize, Color color = kText, TextAlign align = TextAlign::MiddleCenter) {
    Text& t = scene.CreateObject(name, parent).Add<Text>();
    t.rect = rect;
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = align;
    t.wrap = false;
    // Text shrinks to fit its rect instead of wrapping; the banner's words switch this to Grow.
    // Labels take no pointer, so a press goes to the button they lie on.
    t.fit = TextFit::Shrink;
    t.raycastTarget = false;
    return t;
}

Panel& AddPanel(Scene& scene, const std::string& name, GameObject* parent, UiRect rect, Color color, float radius) {
    Panel& p = scene.CreateObject(name, parent).Add<Panel>();
    p.rect = rect;
    p.color = color;
    p.cornerRadius = radius;
    return p;
}

// A button with its label over it; the label is "<name>_label".
Button& AddButton(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const std::string& label,
                  Color color) {
    GameObject& o = scene.CreateObject(name, parent);
    Panel& look = o.Add<Panel>();
    look.rect = rect;
    look.color = color;
    // The panel only draws the button; the Button on the same object, with the same rect, takes
    // the press.
    look.raycastTarget = false;
    Button& button = o.Add<Button>();
    button.rect = rect;
    AddText(scene, name + "_label", o, ui::Fill(), label, 24);
    return button;
}

// The creative's picture: the car in its paint, or the track's line as a chain of dots
// with the start marked.
Image& AddPicture(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const HouseAdCreative& c) {
    Image& picture = scene.CreateObject(name, parent).Add<Image>();
    picture.rect = rect;
    picture.raycastTarget = false;
    if (!c.sprite.empty()) {
        picture.sprite = c.sprite;
        picture.color = c.tint;
        return picture;
    }
    picture.color = c.backdrop;
    const Vec2 size = rect.size;
    // The dot scales with the picture: 360 high gives 9, while the banner's 52 would give 1.3 and
    // is raised to 3.
    const float dot = std::max(3.0f, size.y / 40);
    // Thins long tracks: 500 points give a step of 5 and so 100 dots. Under 180 points the step is
    // 1 and every point is drawn; the lower bound also keeps the loop moving when there are fewer
    // than 90.
    const size_t step = std::max<size_t>(1, c.layout.size() / 90);
    for (size_t i = 0; i < c.layout.size(); i += step) {
        // Leaves a margin of 8 percent on each side: in a picture 600 wide, 0 lands at 48 and 1 at
        // 552.
        const Vec2 p{size.x * (0.08f + 0.84f * c.layout[i].x), size.y * (0.08f + 0.84f * c.layout[i].y)};
        Image& d = scene.CreateObject(name + "_dot", picture.gameObject()).Add<Image>();
        d.rect = ui::At({0, 0}, p, {dot, dot}, {0.5f, 0.5f});
        d.color = i == 0 ? kAccent : Color::Rgb(58, 60, 66);
        d.raycastTarget = false;
        if (i == 0) d.rect.size = {dot * 2, dot * 2};
    }
    return picture;
}

}  // namespace

HouseAdService::HouseAdService(Engine& engine, HouseAdSettings settings)
    : engine_(engine), settings_(std::move(settings)) {
    // Slots are made only here, so placements changed through settings() later have no effect,
    // while the durations are read at each use. A readyAt of -1 keeps a slot unloaded until
    // Initialize.
    for (const HousePlacement& p : settings_.placements) slots_.push_back({p, -1});
}

HouseAdService::~HouseAdService() = default;

// Unscaled time, because Show sets the time scale to 0 and loads must go on meanwhile.
double HouseAdService::now() const { return engine_.time().unscaledTime(); }

void HouseAdService::Debug(const std::string& line) const {
    if (debug_) engine_.log().Write("ads: " + line);
}

HouseAdService::Slot* HouseAdService::Find(const std::string& placement) {
    // The first slot of that name wins. The pointer stays valid because slots_ does not change
    // after construction.
    for (Slot& slot : slots_)
        if (slot.placement.name == placement) return &slot;
    return nullptr;
}

const HouseAdService::Slot* HouseAdService::Find(const std::string& placement) const {
    // The cast only reuses the lookup above; the caller still gets a const slot.
    return const_cast<HouseAdService*>(this)->Find(placement);
}

// Replaces any earlier ready time. At 10 seconds, a delay of 2 makes the slot ready from 12 on; a
// negative delay counts as none.
void HouseAdService::Load(Slot& slot, double delaySeconds) { slot.readyAt = now() + std::max(0.0, delaySeconds); }

bool HouseAdService::Loaded(const Slot& slot) const { return slot.readyAt >= 0 && now() >= slot.readyAt; }

// Asks the source on each call, so a placement stops being ready as soon as there is nothing to
// advertise.
bool HouseAdService::HasCreative(AdFormat format) const { return creatives_ && !creatives_(format).empty(); }

HouseAdCreative HouseAdService::NextCreative(AdFormat format) {
    const std::vector<HouseAdCreative> all = creatives_ ? creatives_(format) : std::vector<HouseAdCreative>{};
    if (all.empty()) return {};
    // One counter serves all formats, so a banner and the video after it take successive turns.
    // With a list of three, the turns pick 0, 1, 2 and then 0 again; the modulo uses the list's
    // present size, which may differ from the last call's.
    return all[static_cast<size_t>(nextCreative_++) % all.size()];
}

HouseAdTexts HouseAdService::Texts() const { return texts_ ? texts_() : HouseAdTexts{}; }

void HouseAdService::Initialize(const std::string& gameId, bool testMode) {
    // Later calls change nothing, so a second component that initialises the service neither
    // replaces the game id nor restarts the loads.
    if (!settings_.supported || initialized_) return;
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    for (Slot& slot : slots_) Load(slot, settings_.loadSeconds);
}

bool HouseAdService::IsReady(const std::string& placement) const {
    const Slot* slot = Find(placement);
    if (!initialized_ || !slot || !Loaded(*slot) || !HasCreative(slot->placement.format)) return false;
    // Full-screen adverts exclude each other, but one that is showing does not stop a banner from
    // being ready.
    return slot->placement.format == AdFormat::Banner || !fullScreen_;
}

void HouseAdService::Show(const std::string& placement, ResultHandler handler) {
    Slot* slot = Find(placement);
    // IsReady comes first because it is false for an unknown placement, which keeps the null slot
    // from being read. A refused request still answers its handler, with Failed and before Show
    // returns.
    if (!IsReady(placement) || slot->placement.format == AdFormat::Banner) {
        Debug("nothing to show for '" + placement + "'");
        if (handler) handler(ShowResult::Failed);
        return;
    }
    const bool rewarded = slot->placement.format == AdFormat::Rewarded;
    const HouseAdCreative creative = NextCreative(slot->placement.format);
    const HouseAdTexts texts = Texts();
    Scene& scene = engine_.scenes().persistent();

    // Built in the persistent scene, so a scene load does not take the advert away before Close
    // has restored time and sound.
    Panel& screen = AddPanel(scene, "advert", nullptr, ui::Fill(), Color::Rgb(8, 10, 16, 0.97f), 0);
    screen.modal = true;
    screen.layer = UiLayer::Advert;
    GameObject& root = screen.gameObject();
    auto& player = root.Add<HouseAdPlayer>();
    player.service = this;
    player.rewarded = rewarded;
    player.lengthSeconds = rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
    player.skipAfterSeconds = settings_.skipAfterSeconds;
    player.texts = texts;

    const Vec2 center{0.5f, 0.5f};
    Panel& stage =
        AddPanel(scene, "advert_stage", &root, ui::At(center, {0, -40}, {940, 440}, center), creative.backdrop, 16);
    stage.raycastTarget = false;
    player.advert_picture =
        AddPicture(scene, "advert_picture", stage.gameObject(), ui::At(center, {}, {600, 360}, center), creative)
            .gameObject();
    AddText(scene, "advert_headline", root, ui::At(center, {0, 218}, {940, 58}, center), creative.headline, 44);
    AddText(scene, "advert_detail", root, ui::At(center, {0, 266}, {940, 40}, center), creative.detail, 30, kAccent);

    Panel& tag =
        AddPanel(scene, "advert_tag", &root, ui::At({0, 0}, {24, 20}, {150, 40}, {0, 0}), Color::Rgb(40, 48, 66), 8);
    tag.raycastTarget = false;
    AddText(scene, "advert_tag_txt", tag.gameObject(), ui::Fill(), texts.advert, 20, kMuted);
    // The right edge lies 240 in from the screen's: the button's margin of 24, its width of 200
    // and a gap of 16.
    player.advert_countdown_txt =
        AddText(scene, "advert_countdown_txt", root, ui::At({1, 0}, {-240, 18}, {320, 56}, {1, 0}), "", 26, kText,
                TextAlign::MiddleRight);

    // Skip and close share one spot; the player's Refresh shows at most one of them, depending on
    // `rewarded`.
    Button& skip = AddButton(scene, "advert_skip_btn", root, ui::At({1, 0}, {-24, 18}, {200, 56}, {1, 0}), texts.skip,
                             Color::Rgb(200, 110, 10));
    skip.OnClick(CS_OP(player, Skip));
    player.advert_skip_btn = skip.gameObject();
    Button& close = AddButton(scene, "advert_close_btn", root, ui::At({1, 0}, {-24, 18}, {200, 56}, {1, 0}),
                              texts.close, Color::Rgb(40, 48, 66));
    close.OnClick(CS_OP(player, Close));
    player.advert_close_btn = close.gameObject();

    Image& track = scene.CreateObject("advert_progress_track", root).Add<Image>();
    UiRect bar = ui::Fill();
    // Moving the upper anchor down to the bottom edge turns the filling rect into a strip 8 high
    // across the full width, used for both the track and the progress over it.
    bar.anchorMin = {0, 1};
    bar.pivot = {0, 1};
    bar.size = {0, 8};
    track.rect = bar;
    track.color = Color::Rgb(40, 48, 66);
    track.raycastTarget = false;
    Image& progress = scene.CreateObject("advert_progress", root).Add<Image>();
    progress.rect = bar;
    progress.color = kAccent;
    progress.fillAmount = 0;
    progress.raycastTarget = false;
    player.advert_progress = progress;

    fullScreen_ = root;
    shownPlacement_ = placement;
    handler_ = std::move(handler);
    // Saved before they are overwritten. IsReady refuses a second full-screen advert while this
    // one shows, so the saved values are the game's own and not those set by an advert.
    savedTimeScale_ = engine_.time().timeScale();
    savedAudioPaused_ = engine_.audio().paused();
    engine_.time().SetTimeScale(0);
    engine_.audio().SetPaused(true);
    // Marks the advert as used; the slot stays unloaded until Close starts its next load.
    slot->readyAt = -1;
    // Needs the player's references and times set above; it hides the button that does not apply
    // before the first frame.
    player.Refresh();
    Debug("showing '" + placement + "': " + creative.headline);
}

void HouseAdService::Close(ShowResult result) {
    GameObject* shown = fullScreen_.get();
    // With no advert showing there is nothing to restore, and a repeated call cannot run the
    // handler twice.
    if (!shown) return;
    shown->SetActive(false);
    shown->scene().Destroy(*shown);
    fullScreen_ = {};
    engine_.time().SetTimeScale(savedTimeScale_);
    engine_.audio().SetPaused(savedAudioPaused_);
    if (Slot* slot = Find(shownPlacement_)) {
        const bool interstitial = slot->placement.format == AdFormat::Interstitial;
        // The wait counts from the close. With the default settings an interstitial takes the
        // larger of 2 and 150 seconds, a rewarded video 2.
        Load(*slot, interstitial ? std::max(settings_.loadSeconds, settings_.interstitialPacingSeconds)
                                 : settings_.loadSeconds);
    }
    Debug("'" + shownPlacement_ + "' closed");
    // The handler is moved out and runs last, when the advert is gone and time and sound are back.
    // It may therefore show another placement that is ready, whose own handler then is not
    // overwritten here.
    ResultHandler handler = std::move(handler_);
    handler_ = {};
    if (handler) handler(result);
}

GameObject* HouseAdService::banner() const { return banner_.get(); }
GameObject* HouseAdService::fullScreen() const { return fullScreen_.get(); }

void HouseAdService::ShowBanner(const std::string& placement) {
    Slot* slot = Find(placement);
    if (!initialized_ || !slot || slot->placement.format != AdFormat::Banner) {
        Debug("no banner '" + placement + "'");
        return;
    }
    bannerPlacement_ = placement;
    bannerWanted_ = true;
    // Only a slot that is not loading starts here, so repeated calls do not push the ready time
    // back.
    if (slot->readyAt < 0) Load(*slot, settings_.loadSeconds);
    // A banner that has already loaded appears at once instead of at the next poll.
    Poll();
}

void HouseAdService::HideBanner(bool destroy) {
    // Cleared before anything else, or the next Poll would bring the banner back.
    bannerWanted_ = false;
    GameObject* shown = banner_.get();
    if (!shown) return;
    // Merely hidden, the strip keeps its creative and its loaded slot, so ShowBanner can bring it
    // back without a wait.
    if (!destroy) {
        shown->SetActive(false);
        return;
    }
    shown->SetActive(false);
    shown->scene().Destroy(*shown);
    banner_ = {};
    // The next banner is a new one: it loads again.
    if (Slot* slot = Find(bannerPlacement_)) Load(*slot, settings_.loadSeconds);
}

void HouseAdService::SetBannerPosition(BannerPosition position) {
    bannerPosition_ = position;
    PlaceBanner();
}

void HouseAdService::Poll() {
    if (!bannerWanted_) return;
    const Slot* slot = Find(bannerPlacement_);
    if (!slot || !Loaded(*slot) || !HasCreative(AdFormat::Banner)) return;
    // The strip is built once and then reused, so its creative changes only after HideBanner has
    // destroyed it.
    if (!banner_) BuildBanner();
    if (GameObject* shown = banner_.get()) shown->SetActive(true);
    PlaceBanner();  // under the bar as tall as the screen makes it now
}

void HouseAdService::BuildBanner() {
    const HouseAdCreative creative = NextCreative(AdFormat::Banner);
    const HouseAdTexts texts = Texts();
    Scene& scene = engine_.scenes().persistent();
    Panel& strip = AddPanel(scene, "banner_ad", nullptr, {}, Color::Rgb(16, 20, 30, 0.94f), 10);
    strip.layer = UiLayer::Banner;
    // A phone held sideways has no free strip to give it: the screens' own buttons fill it.
    strip.needsScreenHeightPt = kBannerScreenPt;
    strip.raycastTarget = false;
    GameObject& root = strip.gameObject();
    auto& press = root.Add<HouseAdBanner>();
    // The component keeps its own copy of the action, since the creative is local to this
    // function.
    press.open = creative.open;
    root.Add<Button>().OnClick(CS_OP(press, Open));
    Container& row = root.Add<Container>();
    row.kind = LayoutKind::Row;
    row.spacing = 12;
    row.padding = Insets::Sides(10, 6);
    AddPicture(scene, "banner_ad_picture", root, ui::At({}, {}, {92, 52}, {}), creative);
    GameObject& words = scene.CreateObject("banner_ad_words", root);
    Container& column = words.Add<Container>();
    column.kind = LayoutKind::Column;
    column.across = LayoutAlign::Start;
    column.rect.size = {0, 0};
    // The strip is a row that grows with its words: a small screen's larger text widens it.
    AddText(scene, "banner_ad_headline", words, ui::At({}, {}, {200, 28}, {}), creative.headline, 21, kText,
            TextAlign::MiddleLeft)
        .fit = TextFit::Grow;
    AddText(scene, "banner_ad_detail", words, ui::At({}, {}, {200, 24}, {}), creative.detail, 18, kAccent,
            TextAlign::MiddleLeft)
        .fit = TextFit::Grow;
    Panel& tag = AddPanel(scene, "banner_ad_tag", &root, ui::At({}, {}, {44, 24}, {}), Color::Rgb(40, 48, 66), 6);
    tag.raycastTarget = false;
    AddText(scene, "banner_ad_tag_txt", tag.gameObject(), ui::Fill(), texts.advert, 13, kMuted).fit = TextFit::Grow;
    // Must be set before PlaceBanner, which finds the strip through it.
    banner_ = root;
    PlaceBanner();
    Debug("banner '" + bannerPlacement_ + "': " + creative.headline);
}

// The bar a top banner stays under holds buttons: on a touch screen they grow to a thumb's
// size (engine/ui_tree.cpp), and the bar with them.
float HouseAdService::TopInset() const {
    const Input& input = engine_.input();
    const float scale = UiScale(input.screenSize());
    const float bar = settings_.bannerTopInset;
    // With no bar there is nothing to clear, and a scale of zero must not reach the division
    // below.
    if (bar <= 0 || scale <= 0) return bar;
    // Pixels divided by the scale give reference pixels. For example, a target of 96 pixels at
    // scale 2 with a padding of 12 needs 60: a bar of 50 becomes 60, and one of 70 stays.
    return std::max(bar, input.screenMetrics().smallestTargetPx() / scale + settings_.bannerTopBarPadding);
}

void HouseAdService::PlaceBanner() {
    GameObject* shown = banner_.get();
    Panel* strip = shown ? shown->Get<Panel>() : nullptr;
    if (!strip) return;
    constexpr float kMargin = 10;
    // Offsets grow downwards, so the bottom one is negative: with no inset, top is 10 and bottom
    // is -10.
    const float top = TopInset() + kMargin, bottom = -(settings_.bannerBottomInset + kMargin);
    struct Spot {
        Vec2 anchor;
        Vec2 offset;
    };
    Spot spot{{0.5f, 0.5f}, {}};
    switch (bannerPosition_) {
        case BannerPosition::TopLeft: spot = {{0, 0}, {kMargin, top}}; break;
        case BannerPosition::TopCenter: spot = {{0.5f, 0}, {0, top}}; break;
        case BannerPosition::TopRight: spot = {{1, 0}, {-kMargin, top}}; break;
        case BannerPosition::BottomLeft: spot = {{0, 1}, {kMargin, bottom}}; break;
        case BannerPosition::BottomCenter: spot = {{0.5f, 1}, {0, bottom}}; break;
        case BannerPosition::BottomRight: spot = {{1, 1}, {-kMargin, bottom}}; break;
        case BannerPosition::Center: break;
    }
    // The anchor also serves as the pivot, so the strip's own corner is what the offset moves: at
    // TopRight its right edge ends 10 in from the screen's. The width is 0 because the row takes
    // its width from its contents.
    strip->rect = ui::At(spot.anchor, spot.offset, {0, 64}, spot.anchor);
    // The panel and the row layout on the same object each have a rect, and the two must agree.
    if (Container* row = shown->Get<Container>()) row->rect = strip->rect;
}

}  // namespace cs
