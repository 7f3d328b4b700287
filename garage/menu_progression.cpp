// The achievement screen: the garage's button to it, a card per ladder (its title, what it
// counts, the progress towards the next rung with a bar, a mark while a press would pay, and
// the claim button), the keys balance, the way back and the reward panel. The thresholds
// and rewards are the screen's values, set here. It opens over the car screens, whose row
// shows its button, and goes back to them.
#include "engine/back_key.h"
#include "garage/menu_build.h"
#include "menu/button_ready.h"
#include "menu/garage_settings.h"
#include "progression/achievement_script.h"

namespace cs {

namespace {

using ui::At;
using ui::Fill;
using ui::Sized;
namespace palette = ui::palette;
namespace style = ui::style;

// The header and the ladder cards share this width, and the board is 40 wider. A card's row takes
// 18 + 500 + 16 + 200 + 18 = 752 of the 760, so widening the figures or the claim column by more
// than 8 means raising it too.
constexpr float kCardWidth = 760;

constexpr texts::Id kAchievements{"achievements.title"};
constexpr texts::Id kDriftTitle{"achievements.drift_title"};
constexpr texts::Id kDriftTarget{"achievements.drift_target"};
constexpr texts::Id kDistanceTitle{"achievements.distance_title"};
constexpr texts::Id kDistanceTarget{"achievements.distance_target"};
constexpr texts::Id kUpgradeTitle{"common.upgrades"};
constexpr texts::Id kUpgradeTarget{"achievements.upgrade_target"};
constexpr texts::Id kClaim{"achievements.claim"};
constexpr texts::Id kReady{"achievements.ready"};
constexpr texts::Id kDone{"achievements.all_claimed"};
constexpr texts::Id kReward{"achievements.reward"};
constexpr texts::Id kKeys{"achievements.keys"};
constexpr texts::Id kMoney{"common.money"};
constexpr texts::Id kOk{"achievements.great"};

// A new player's first good run (about 5 000 points) reaches the first drift rung; the last
// rungs of each ladder take a long career.
void FillAchievementValues(AchievementScript& a) {
    // Drift and upgrades have nine rungs, distance has five, and both reward lists have nine
    // entries. Keep the reward lists at least as long as the longest ladder, so that a rung of any
    // ladder has an entry in them.
    a.points_drift = {3000, 10000, 25000, 50000, 100000, 200000, 400000, 700000, 1000000};
    a.points_distance = {1000, 10000, 40000, 120000, 300000};
    a.upgrades_cars = {1, 3, 6, 10, 20, 35, 55, 80, 120};
    a.money_reward = {500, 1000, 2000, 3500, 5000, 8000, 12000, 18000, 25000};
    a.keys_reward = {1, 1, 2, 2, 3, 3, 4, 5, 6};
    // These are the texts the script writes itself, so it is given them for both languages. The
    // upgrade card's hint has no entry: its row names no field for it, and Ladder localizes that
    // text directly.
    a.get_btn_str = kClaim;
    a.drift_point_title_str = kDriftTitle;
    a.drift_point_target_str = kDriftTarget;
    a.distance_title_str = kDistanceTitle;
    a.distance_target_str = kDistanceTarget;
    a.upgrade_title_str = kUpgradeTitle;
    a.title_str = kReward;
    a.done_str = kDone;
}

// One ladder's card. The title and hint fill the script's fields where it names them.
struct LadderCard {
    // Also the stem for the names of the card's two groups: "drift_ladder" gives
    // "drift_ladder_figures" and "drift_ladder_claim".
    const char* name;
    // Pointers to members let one builder fill a different set of the script's fields for each
    // ladder.
    Ref<Text> AchievementScript::*title;
    const char* titleName;
    Ref<Text> AchievementScript::*target;  // nullptr: a hint of the builder's own
    const char* targetName;
    // Read only when target is nullptr. The drift and distance rows carry a value here too, but
    // the card then leaves the text to the script.
    texts::Id targetTexts;
    Ref<Text> AchievementScript::*progress;
    const char* progressName;
    Ref<Slider> AchievementScript::*bar;
    const char* barName;
    Ref<GameObject> AchievementScript::*ready;
    const char* readyName;
    // The ladder the claim button asks the script about; it must match the claim operation passed
    // next to the row, or the button would light up for another ladder's reward.
    AchievementScript::Ladder ladder;
};

// Builds one card in two columns, figures on the left and the claim on the right, and stores the
// parts in the script's fields that the row names. Method is deduced from the operation passed in,
// so a claim may have any signature. The claim button is returned with an empty label: the caller
// has to label it, and may add further operations to its click.
template <class Method>
Button& Ladder(MenuBuild& b, AchievementScript& a, GameObject& parent, const LadderCard& c,
               const Operation<AchievementScript, Method>& claim, const char* claimLabel) {
    GameObject& card = ui::MakePanel(b.scene, c.name, parent, Sized({kCardWidth, 0}), Color::Rgb(26, 31, 44, 0.92f));
    Container& row = ui::Arrange(card, LayoutKind::Row, 16, Insets::Sides(18, 8));
    row.across = LayoutAlign::Center;
    Container& left =
        ui::Group(b.scene, std::string(c.name) + "_figures", card, Sized({500, 0}), LayoutKind::Column, 2);
    left.across = LayoutAlign::Fill;
    // Built empty; the reference stored in the script is what lets it write the title later. The
    // progress line below works the same way.
    a.*(c.title) =
        ui::MakeText(b.scene, c.titleName, left.gameObject(), Sized({500, 30}), "", 25, TextAlign::MiddleLeft);
    Text& target = ui::MakeText(b.scene, c.targetName, left.gameObject(), Sized({500, 22}), "", 17,
                                TextAlign::MiddleLeft, palette::kMuted);
    // A hint either belongs to the script, which then fills it, or is a fixed text that follows
    // the language by itself.
    if (c.target) a.*(c.target) = target;
    else b.Localize(target, c.targetTexts);
    a.*(c.progress) = ui::MakeText(b.scene, c.progressName, left.gameObject(), Sized({500, 28}), "", 22,
                                   TextAlign::MiddleLeft, palette::kAccent);
    // A slider used purely as a progress bar: with both flags off the player cannot drag it, and
    // it does not catch the pointer.
    auto& bar = b.scene.CreateObject(c.barName, left.gameObject()).Add<Slider>();
    bar.rect = Sized({500, 12});
    bar.interactable = false;
    bar.raycastTarget = false;
    a.*(c.bar) = bar;

    Container& right = ui::Group(b.scene, std::string(c.name) + "_claim", card, Sized({200, 0}), LayoutKind::Column, 6);
    right.across = LayoutAlign::Center;
    // The mark has a slot of fixed size to itself, so the claim button below keeps its place
    // whether the mark is shown or hidden.
    GameObject& slot =
        ui::Group(b.scene, std::string(c.readyName) + "_slot", right.gameObject(), Sized({200, 26}), LayoutKind::Stack)
            .gameObject();
    Text& ready = b.Localized(c.readyName, slot, Fill(), kReady, 17);
    ready.color = palette::kGood;
    // The script gets the object and not the text, since it switches the whole mark on and off and
    // never rewrites it.
    a.*(c.ready) = ready.gameObject();
    Button& press = ui::OpButton(b.scene, right.gameObject(), Sized({190, 52}), claim, "", style::kGo, claimLabel);
    // Greyed and deaf until the ladder has a rung to pay.
    ButtonReady& claimable = press.gameObject().Add<ButtonReady>();
    claimable.holdsPress = true;
    // The check outlives this call, so it copies what it needs. The row is a temporary of the
    // caller, and a captured reference to it would dangle. The script is held through a Ref that
    // is tested first, so once the script is gone the button just reports that nothing can be
    // claimed.
    claimable.ready = [ladders = Ref<AchievementScript>(a), ladder = c.ladder] {
        return ladders && ladders->Claimable(ladder);
    };
    return press;
}

// One panel serves all three ladders. It is built hidden with both amounts at "0", and the script
// reaches the title and the amounts through the fields stored here.
void BuildRewardPanel(MenuBuild& b, AchievementScript& a) {
    GameObject& panel = ui::MakePanel(b.scene, "reward_panel", *b.canvas, At({0.5f, 0.5f}, {}, {440, 0}));
    panel.Get<Panel>()->modal = true;
    Container& column = ui::Arrange(panel, LayoutKind::Column, 12, Insets::Sides(24, 22));
    column.across = LayoutAlign::Center;
    a.reward_panel = panel;
    a.title_txt = b.Localized("title_txt", panel, Sized({392, 44}), kReward, 32);
    // Adds a line with a caption and its figure, and stores the figure in the given field. The
    // caption is aligned right and the figure left, so they meet at the gap; 170 + 12 + 170 = 352
    // fits the 392 the panel has inside its insets.
    auto amount = [&](const char* name, const LanguageTexts& caption, Ref<Text> AchievementScript::*field) {
        Container& row = ui::Group(b.scene, std::string(name) + "_row", panel, Sized({}), LayoutKind::Row, 12);
        b.Localized(std::string(name) + "_caption", row.gameObject(), Sized({170, 40}), caption, 22,
                    TextAlign::MiddleRight)
            .color = palette::kMuted;
        a.*field = ui::MakeText(b.scene, name, row.gameObject(), Sized({170, 40}), "0", 30, TextAlign::MiddleLeft,
                                palette::kAccent);
    };
    amount("money_txt", kMoney, &AchievementScript::money_txt);
    amount("keys_txt", kKeys, &AchievementScript::keys_txt);
    // The back key presses this same button, so both ways of leaving the panel run GetButton.
    panel.Add<PanelBack>().button =
        b.LocalizedButton(panel, Sized({200, 56}), CS_OP(a, GetButton), kOk, style::kPrimary);
    panel.SetActive(false);
}

// Creates the script first, because the widgets that follow are bound to its methods or stored in
// its fields. The int that every screen builder receives is not needed here.
MenuScreenParts BuildAchievements(MenuBuild& b, int) {
    auto& a = b.scene.CreateObject("AchievementScript").Add<AchievementScript>();
    a.menu = b.menu;
    a.font_text = b.language->font_text;
    FillAchievementValues(a);

    // The garage's way in: under the top bar on the right, clear of the wallet, the car's
    // nameplate and the carousel's arrow.
    Button& open = b.LocalizedButton(b.underBar ? *b.underBar : *b.canvas,
                                     At({1, 0}, {-24, b.underBar ? 8.0f : 80.0f}, {220, 50}, {1, 0}),
                                     CS_OP(a, ShowAchievements), kAchievements, style::kSmall);
    // The button was made without a name of its own, so it is set afterwards.
    open.gameObject().name = "achievements_btn";
    a.achievements_btn = open.gameObject();

    // A bare parent for the board and the back button, so that the screen's list of objects needs
    // one entry to show or hide both.
    GameObject& screen = b.scene.CreateObject("achievements_screen", *b.canvas);
    GameObject& board =
        ui::MakePanel(b.scene, "achievements_board", screen, At({0.5f, 0.5f}, {0, 30}, {kCardWidth + 40, 0}));
    // Below the banner advert's corner, above the way back.
    Container& column = ui::Arrange(board, LayoutKind::Column, 10, Insets::All(16));
    column.across = LayoutAlign::Center;
    // The title and the wallet fill the header exactly: 520 + 12 + 228 = 760. A wider wallet has
    // to be taken off the title.
    Container& header = ui::Group(b.scene, "achievements_header", board, Sized({kCardWidth, 0}), LayoutKind::Row, 12);
    header.across = LayoutAlign::Center;
    b.Localized("achievements_title", header.gameObject(), Sized({kCardWidth - 240, 44}), kAchievements, 32,
                TextAlign::MiddleLeft);
    GameObject& wallet = ui::MakePanel(b.scene, "keys_wallet", header.gameObject(), Sized({228, 44}), palette::kButton);
    Container& figures = ui::Arrange(wallet, LayoutKind::Row, 8, Insets::Sides(12, 0));
    figures.along = LayoutAlign::End;
    ui::Icon(b.scene, "keys_icon", wallet, Sized({28, 28}), "key", palette::kAccent);
    b.Localized("keys_wallet_caption", wallet, Sized({100, 40}), kKeys, 20, TextAlign::MiddleRight).color =
        palette::kMuted;
    a.total_keys_txt = ui::MakeText(b.scene, "total_keys_txt", wallet, Sized({90, 40}), "0", 28, TextAlign::MiddleRight,
                                    palette::kAccent);

    using A = AchievementScript;
    // The drift claim is the one whose label the script keeps, together with get_btn_str as its
    // text. The other two labels are localized here and stay the same.
    Button& drift = Ladder(
        b, a, board,
        {"drift_ladder", &A::drift_point_title_txt, "drift_point_title_txt", &A::drift_point_target_txt,
         "drift_point_target_txt", kDriftTarget, &A::drift_point_progress_txt, "drift_point_progress_txt",
         &A::drift_point_bar, "drift_point_bar", &A::drift_point_ready, "drift_point_ready", A::Ladder::DriftPoints},
        CS_OP(a, GetDriftPointReward), "get_btn_txt");
    a.get_btn_txt = ui::LabelOf(drift);
    Button& distance =
        Ladder(b, a, board,
               {"distance_ladder", &A::distance_title_txt, "distance_title_txt", &A::distance_target_txt,
                "distance_target_txt", kDistanceTarget, &A::distance_progress_txt, "distance_progress_txt",
                &A::distance_bar, "distance_bar", &A::distance_ready, "distance_ready", A::Ladder::Distance},
               CS_OP(a, GetDistanceReward), "");
    b.Localize(ui::LabelOf(distance), kClaim);
    Button& upgrades = Ladder(b, a, board,
                              {"upgrade_ladder", &A::upgrade_title_txt, "upgrade_title_txt", nullptr, "upgrade_target",
                               kUpgradeTarget, &A::upgrade_progress_txt, "upgrade_progress_txt", &A::upgrade_bar,
                               "upgrade_bar", &A::upgrade_ready, "upgrade_ready", A::Ladder::CarUpgrades},
                              CS_OP(a, GetUpgradeCarReward), "");
    b.Localize(ui::LabelOf(upgrades), kClaim);
    // The upgrade ladder's claim leaves the panel as it is; the panel opens after it.
    upgrades.OnClick(CS_OP(a, OpenRewardPanel));

    ui::WithIcon(b.scene,
                 b.LocalizedButton(screen, At({0, 1}, {30, -23}, {230, 64}, {0, 1}), CS_OP(a, CloseAchievements),
                                   b.language->back_str, style::kBack),
                 "back");
    BuildRewardPanel(b, a);

    using S = MenuScript::Screen;
    // Leaving by this step closes the screen just as the button on it does. It reports true even
    // when the script is gone, so the request counts as dealt with.
    ScreenSteps steps{{}, [ladders = Ref<AchievementScript>(a)] {
                          if (ladders) ladders->CloseAchievements();
                          return true;
                      }};
    // The first list is what is visible on this screen, including the top panel and the settings
    // button it shares with others. The last one adds the opening button to the two garage
    // screens, which do not know about it otherwise.
    return {{b.menu->top_panel, b.settings->setting_btn, screen},
            std::move(steps),
            {{S::Garage, open.gameObject()}, {S::GarageOwned, open.gameObject()}}};
}

}  // namespace

MenuScreen AchievementsScreen() { return {static_cast<int>(MenuScript::Screen::Achievements), BuildAchievements}; }

}  // namespace cs
