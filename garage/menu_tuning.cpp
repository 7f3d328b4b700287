// Customising an owned car in the garage: the buttons that take the carousel's place in the
// bottom bar (the two palettes, the upgrades, the tuning screen, the way back), the body and
// rim palettes, and the upgrade panel with a sub-panel and a mark per kind. Which of them a
// moment shows is CustomizeWindows' business; the customise screen (a row of the screen
// table) shows their two groups.
#include <algorithm>

#include "cars/car_model.h"
#include "common/notice.h"
#include "engine/back_key.h"
#include "garage/localized_ui.h"
#include "garage/menu_build.h"
#include "garage/menu_tuning.h"
#include "menu/button_ready.h"
#include "tuning/customize_windows.h"
#include "tuning/upgrade_offer.h"
#include "tuning/upgrade_system.h"

namespace cs {

namespace {

using ui::At;
using ui::Fill;
using ui::Sized;
namespace palette = ui::palette;
namespace style = ui::style;
namespace tt = tuning_texts;

using ui::kBarButton;
// Shared by the cards and what lies in them: a card keeps 18 free on each side, so its contents
// get 430 - 36 = 394.
constexpr float kPanelWidth = 430;

// Made hidden, and it stays so until whoever holds the returned object switches it on;
// BuildUpgradePanel files it in the CustomizeWindows field of its kind.
GameObject& Mark(MenuBuild& b, const std::string& name, GameObject& parent) {
    GameObject& mark = ui::MakePanel(b.scene, name, parent, At({1, 0}, {-6, 6}, {28, 28}, {1, 0}), palette::kGood);
    // Half of the 28 side, which rounds the square into a disc; the two numbers have to change
    // together.
    mark.Get<Panel>()->cornerRadius = 14;
    ui::MakeText(b.scene, name + "_sign", mark, Fill(), "\u2713", 20);
    mark.SetActive(false);
    return mark;
}

// The bar that replaces the carousel while customising: back on the left, the four ways
// into customising in the middle (Next stays on the right).
void BuildCustomizeBar(MenuBuild& b, CustomizeWindows& w) {
    // Reads back_str from the language script and hangs the bar on the menu's bottom panel, so
    // both have to be filled in before the call.
    LanguageScript& l = *b.language;
    // One row, with room kept on the right for Next: on a phone, where every button is a
    // thumb's size, the four in the middle push along rather than overlap Back or Next.
    GameObject& bar = b.scene.CreateObject("customize_bar", *b.menu->bottom_panel);
    Container& row = bar.Add<Container>();
    row.kind = LayoutKind::Row;
    row.spacing = 8;
    row.rect = Fill();
    b.customizeBar = &bar;
    // An empty group that only takes up room in the row: width is what it holds at least, flex its
    // share of what the row has left over.
    auto space = [&](const char* name, float width, float flex) {
        ui::Group(b.scene, name, bar, Sized({width, 0}), LayoutKind::Row).flex = flex;
    };

    // The same size as the room kept for Next at the other end. With equal flex on both sides of
    // the middle group, that symmetry is what centres the four buttons, so a change of width here
    // has to be made there too.
    Button& back = ui::MakeButton(b.scene, "back_tuning", bar, Sized(kBarButton), "", style::kBack);
    back.OnClick(CS_OP(w, Back));
    b.Localize(ui::LabelOf(back), l.back_str);
    ui::WithIcon(b.scene, back, "back");
    w.back_tuning = back.gameObject();

    space("customize_space_left", 0, 1);
    Container& middle = ui::Group(b.scene, "customize_buttons", bar, Sized({}), LayoutKind::Row, 10);
    // Four slots of 120 with three gaps of 10 make the middle group 510 wide, whether or not a
    // button in it is hidden.
    const Vec2 size{120, 58};
    // Each button stands in a slot of its own, so the others keep their places when one hides.
    auto slot = [&](const char* name) {
        // The slot keeps the fixed size and the button inside merely fills it. Hiding the button
        // leaves the slot active, so the row is laid out as before.
        return &ui::Group(b.scene, std::string(name) + "_slot", middle.gameObject(), Sized(size), LayoutKind::Stack)
                    .gameObject();
    };
    w.color_btn = ui::MakeButton(b.scene, l, "color_btn", *slot("color_btn"), Fill(), CS_TEXT(color_txt), style::kSmall,
                                 CS_OP(w, ShowColorPanel))
                      .gameObject();
    w.color_rims_btn = ui::MakeButton(b.scene, l, "color_rims_btn", *slot("color_rims_btn"), Fill(),
                                      CS_TEXT(color_rims_txt), style::kSmall, CS_OP(w, ShowColorRimsPanel))
                           .gameObject();
    w.upgrade_btn = ui::MakeButton(b.scene, l, "upgrade_btn", *slot("upgrade_btn"), Fill(), CS_TEXT(upgrade_txt),
                                   style::kSmall, CS_OP(w, ShowUpgradePanel))
                        .gameObject();
    // Its text comes from the tuning texts and not from a slot of LanguageScript, so it is
    // attached by Localize after the button is made, unlike the three before it.
    Button& tuning = ui::MakeButton(b.scene, "tuning_btn", *slot("tuning_btn"), Fill(), "", {palette::kAccentDark, 20});
    tuning.OnClick(CS_OP(w, ShowTuning));
    b.Localize(ui::LabelOf(tuning), tt::kParts);
    w.tuning_btn = tuning.gameObject();
    space("customize_space_right", 0, 1);
    // No flex, so this room does not grow or take a share of the leftover: it stands in for Next,
    // which is not a child of this bar.
    space("customize_space_next", kBarButton.x, 0);
}

// The common frame of both palettes and the upgrade panel. It comes back hidden, with the title as
// its first child, so whatever the caller adds lines up below the title.
GameObject& Card(MenuBuild& b, const std::string& name, GameObject& parent, const LanguageTexts& title) {
    GameObject& card = ui::MakePanel(b.scene, name, parent, Sized({kPanelWidth, 0}));
    Container& column = ui::Arrange(card, LayoutKind::Column, 12, Insets::All(18));
    column.across = LayoutAlign::Center;
    b.Localized(name + "_title", card, Sized({kPanelWidth - 36, 36}), title, 26);
    card.SetActive(false);
    return card;
}

// Eight swatches, each a button passing its palette index.
template <class Method>
GameObject& Palette(MenuBuild& b, const std::string& name, GameObject& parent, const LanguageTexts& title,
                    const Operation<CustomizeWindows, Method>& op) {
    GameObject& card = Card(b, name, parent, title);
    Container& grid = ui::Group(b.scene, name + "_swatches", card, Sized({}), LayoutKind::Grid, 12);
    // Four swatches of 78 with three gaps of 12 take 348, which fits the 394 inside a card; a
    // fifth column would need 438 and run over.
    grid.columns = 4;
    // The index a swatch passes on is a position in this list. BuildCustomizeWindows fills
    // w.Colors from the same function, and the two must stay in the same order or a swatch would
    // paint another colour than it shows.
    const std::vector<Color>& colors = PaintColors();
    for (size_t k = 0; k < colors.size(); ++k) {
        Button& swatch = ui::CardButton(b.scene, std::string(op.name) + "_" + std::to_string(k), grid.gameObject(),
                                        Sized({78, 62}), colors[k]);
        swatch.OnClick(op, static_cast<int>(k));
        swatch.gameObject().Get<Panel>()->cornerRadius = 12;
    }
    return card;
}

// One kind of the upgrade panel: its button with the mark, and its sub-panel with the
// level, the next step's price and the buy button.
struct UpgradeKind {
    // Numbered from 1 and separate from the upgrade enumerator below; the table in
    // BuildUpgradePanel is what ties the two together.
    int id;  // ShowModification's
    const char* label;
    // Pointers to members let one loop build every kind: each says which field of the shared
    // script or component receives the object just made.
    std::vector<Ref<Text>> LanguageScript::*labels;
    Ref<GameObject> CustomizeWindows::*panel;
    Ref<GameObject> CustomizeWindows::*mark;
    const char* panelName;
    const char* markName;
    Ref<Text> UpgradeSystem::*levelText;
    const char* levelName;
    Ref<Text> UpgradeSystem::*priceText;
    const char* priceName;
    Operation<UpgradeOffer, void (UpgradeOffer::*)()> buy;  // asks first
    // What the buy button's readiness is asked for; it has to name the same kind as the buy
    // operation, or the button would turn green for another upgrade.
    UpgradeSystem::Upgrade upgrade;
};

// The question before an upgrade is bought, over the screen: the kind and the level it
// reaches, the price, Yes and No.
void BuildUpgradeWindow(MenuBuild& b, UpgradeOffer& offer) {
    // Hung on the canvas and not on the upgrade card, so it is placed against the whole screen and
    // does not take part in the card's column.
    GameObject& window = ui::MakePanel(b.scene, "upgradeWindow", *b.canvas, At({0.5f, 0.5f}, {}, {480, 0}));
    window.Get<Panel>()->modal = true;
    ui::Arrange(window, LayoutKind::Column, 14, Insets::Sides(24, 22));
    window.SetActive(false);
    offer.upgradeWindow = window;
    b.Localized("upgradeWindow_title", window, Sized({432, 44}), tt::kBuyUpgrade, 30);
    // The step and the price depend on the kind being asked about, so only the two text objects
    // are made here and handed to the offer.
    offer.upgradeOfferStep = ui::MakeText(b.scene, "upgradeOfferStep", window, Sized({432, 36}), "", 24);
    offer.upgradeOfferPrice = ui::MakeText(b.scene, "upgradeOfferPrice", window, Sized({432, 52}), "", 38,
                                           TextAlign::MiddleCenter, palette::kAccent);
    GameObject& answers =
        ui::Group(b.scene, "upgradeWindow_answers", window, Sized({}), LayoutKind::Row, 30).gameObject();
    b.LocalizedButton(answers, Sized({190, 60}), CS_OP(offer, BuyUpgrade), tt::kYes, style::kGo);
    // The back key is tied to the No button, so leaving the question that way runs CloseUpgrade
    // and buys nothing.
    window.Add<PanelBack>().button =
        b.LocalizedButton(answers, Sized({190, 60}), CS_OP(offer, CloseUpgrade), tt::kNo, style::kBack);
}

void FillOfferTexts(UpgradeOffer& offer, const LanguageScript& l) {
    using U = UpgradeSystem::Upgrade;
    // Indexed by the enumerator, not by ShowModification's id or the order of the buttons. A fifth
    // kind needs a larger size here as well as its own line, since operator[] does not grow a
    // vector.
    offer.kind_str.resize(4);
    offer.kind_str[static_cast<size_t>(U::EngineTorque)] = l.enginetorque_str;
    offer.kind_str[static_cast<size_t>(U::EngineRPM)] = l.enginerpm_str;
    offer.kind_str[static_cast<size_t>(U::Speed)] = l.speed_str;
    offer.kind_str[static_cast<size_t>(U::Brake)] = l.brake_str;
    offer.step_str = tt::kUpgradeStep;
    offer.money_short_str = tt::kUpgradeMoneyShort;
    offer.top_level_str = tt::kUpgradeTop;
    offer.not_owned_str = tt::kUpgradeNotOwned;
}

void BuildUpgradePanel(MenuBuild& b, CustomizeWindows& w, GameObject& parent) {
    LanguageScript& l = *b.language;
    GameObject& card = Card(b, "upgrade_panel", parent, tt::kUpgrades);
    w.upgrade_panel = card;
    // The system sits on the card itself, while the offer gets a child object of its own and
    // refers back to it. Prices are filled in before anything can ask about them.
    auto& u = card.Add<UpgradeSystem>();
    u.upgradeMenu = card;
    tuning_values::FillUpgradePrices(u);
    auto& sound = b.scene.CreateObject("boxSound", card).Add<AudioSource>();
    sound.clip = {"box"};
    u.boxSound = sound;
    // Has to exist before the table of kinds below, whose buy operations are bound to this very
    // object.
    auto& offer = b.scene.CreateObject("UpgradeOffer", card).Add<UpgradeOffer>();
    offer.upgrades = u;
    offer.notice = NoticeOn(b.scene, *b.canvas);
    FillOfferTexts(offer, l);
    BuildUpgradeWindow(b, offer);

    using W = CustomizeWindows;
    using U = UpgradeSystem;
    using L = LanguageScript;
    // Each row must speak of one kind throughout. The first passes 1 to ShowModification, files
    // its page in speed_upgrade_panel and its mark in speed_ok, and buys through SpeedUpgrade; a
    // field swapped between rows still compiles, as the types are the same.
    const UpgradeKind kinds[] = {
        {1, "speed_txt_1", &L::speed_txt, &W::speed_upgrade_panel, &W::speed_ok, "speed_upgrade_panel", "speed_ok",
         &U::SpeedTXT, "SpeedTXT", &U::speedPriceText, "speedPriceText", CS_OP(offer, SpeedUpgrade),
         UpgradeSystem::Upgrade::Speed},
        {2, "brake_txt_1", &L::brake_txt, &W::brake_upgrade_panel, &W::brake_ok, "brake_upgrade_panel", "brake_ok",
         &U::BrakeTXT, "BrakeTXT", &U::brakePriceText, "brakePriceText", CS_OP(offer, BrakeUpgrade),
         UpgradeSystem::Upgrade::Brake},
        {3, "enginerpm_txt_1", &L::enginerpm_txt, &W::enginerpm_upgrade_panel, &W::enginerpm_ok,
         "enginerpm_upgrade_panel", "enginerpm_ok", &U::EngineRPMTXT, "EngineRPMTXT", &U::enginerpmPriceText,
         "enginerpmPriceText", CS_OP(offer, EngineRPMUpgrade), UpgradeSystem::Upgrade::EngineRPM},
        {4, "enginetorque_txt_1", &L::enginetorque_txt, &W::enginetorque_upgrade_panel, &W::enginetorque_ok,
         "enginetorque_upgrade_panel", "enginetorque_ok", &U::EnginetorqueTXT, "EnginetorqueTXT",
         &U::enginetorquePriceText, "enginetorquePriceText", CS_OP(offer, EngineTorqueUpgrade),
         UpgradeSystem::Upgrade::EngineTorque},
    };
    Container& choices = ui::Group(b.scene, "upgrade_kinds", card, Sized({}), LayoutKind::Grid, 10);
    choices.columns = 2;
    // A stack puts the pages on top of one another in one place, so the panel does not shift when
    // another kind is chosen.
    GameObject& pages = ui::Group(b.scene, "upgrade_pages", card, Sized({}), LayoutKind::Stack).gameObject();
    for (const UpgradeKind& k : kinds) {
        // The label is kept in the language script's list for its kind. The brackets around the
        // member pointer in the next statement are needed, because a plain member access binds
        // tighter than .* does.
        Button& choice = ui::OpButton(b.scene, choices.gameObject(), Sized({190, 52}), CS_OP(w, ShowModification), k.id,
                                      "", style::kSmall, k.label);
        (l.*(k.labels)).push_back(ui::LabelOf(choice));
        w.*(k.mark) = Mark(b, k.markName, choice.gameObject());

        GameObject& page =
            ui::MakePanel(b.scene, k.panelName, pages, At({0.5f, 0}, {}, {kPanelWidth - 36, 0}, {0.5f, 0}),
                          Color::Rgb(26, 31, 44, 0.9f));
        Container& column = ui::Arrange(page, LayoutKind::Column, 8, Insets::All(12));
        column.across = LayoutAlign::Center;
        page.SetActive(false);
        w.*(k.panel) = page;
        // Builds one caption and value row and files the value's text in the given field of
        // UpgradeSystem. The row takes 170 + 12 + 150 = 332, within the 370 that a 394 page leaves
        // between its insets of 12.
        auto line = [&](const std::string& name, const LanguageTexts& caption, const char* valueName,
                        Ref<Text> U::*field, Color color) {
            Container& row = ui::Group(b.scene, name, page, Sized({}), LayoutKind::Row, 12);
            b.Localized(name + "_caption", row.gameObject(), Sized({170, 36}), caption, 20, TextAlign::MiddleRight)
                .color = palette::kMuted;
            u.*field = ui::MakeText(b.scene, valueName, row.gameObject(), Sized({150, 36}), "", 26,
                                    TextAlign::MiddleLeft, color);
        };
        line(std::string(k.panelName) + "_level", tt::kLevel, k.levelName, k.levelText, palette::kText);
        line(std::string(k.panelName) + "_price", tt::kNextStep, k.priceName, k.priceText, palette::kAccent);
        // Goes to the offer and not straight to UpgradeSystem, so a press leads to the question
        // first.
        Button& buy = ui::OpButton(b.scene, l, page, Sized({220, 56}), k.buy, CS_TEXT(upgrade_txt), style::kGo);
        // Green only while the step can be bought; a press otherwise says why.
        buy.gameObject().Add<ButtonReady>().ready = [asks = Ref<UpgradeOffer>(offer), upgrade = k.upgrade] {
            // Runs long after the build, so the reference and the enumerator are captured by
            // value: k points into a local table that is gone by then. An empty reference counts
            // as not ready.
            return asks && asks->Offerable(upgrade);
        };
    }
}

}  // namespace

// Expects the menu's own buttons, its bottom panel and the canvas to be in place: it copies the
// references as they are now, and later changes in the menu would not reach w.
void BuildCustomizeWindows(MenuBuild& b) {
    MenuScript& m = *b.menu;
    auto& w = m.gameObject().Add<CustomizeWindows>();
    w.menu = m;
    w.customize_btn = m.customize_btn;
    w.next_car = m.next_car;
    w.prev_car = m.prev_car;
    w.Colors = PaintColors();
    for (int car = 0; car < kCarModelCount; ++car) {
        // One body and one rim material per model, pushed in step, so both lists are indexed by
        // car.
        w.body_cars_material.push_back(CarBodyMaterial(car));
        w.rims_cars_material.push_back(CarRimMaterial(car));
    }
    // Either the reference or the Button on it may be absent; then no handler is added and the
    // rest is still built.
    if (Button* customize = m.customize_btn ? m.customize_btn->Get<Button>() : nullptr)
        customize->OnClick(CS_OP(w, ShowCustomize));
    // The garage's Next leaves customising first, then opens the mode screen.
    if (Button* next = m.next_mode_btn ? m.next_mode_btn->Get<Button>() : nullptr) {
        next->OnClick(CS_OP(w, Back));
        // OnClick has put Back last; the rotation brings it to the front and keeps the order of
        // the others. Handlers [open] become [open, Back] and then [Back, open]. The list cannot
        // be empty here, so end() - 1 is valid.
        std::rotate(next->onClick.begin(), next->onClick.end() - 1, next->onClick.end());
    }

    BuildCustomizeBar(b, w);
    GameObject& windows =
        ui::Group(b.scene, "customize_windows", *b.canvas, At({1, 0.5f}, {-24, -10}, {}, {1, 0.5f}), LayoutKind::Stack)
            .gameObject();
    // Kept for the customise screen, which shows this group together with the bar; the cards
    // within it stay hidden until one is asked for.
    b.customizeWindows = &windows;
    w.color_panel = Palette(b, "color_panel", windows, tt::kBodyPaint, CS_OP(w, SetColor));
    w.color_rims_panel = Palette(b, "color_rims_panel", windows, tt::kRimPaint, CS_OP(w, SetColorRims));
    // Shares the stack with the two palettes, so all three cards appear in the same place by the
    // screen's edge.
    BuildUpgradePanel(b, w, windows);
}

}  // namespace cs
