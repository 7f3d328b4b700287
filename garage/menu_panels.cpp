// The panels that open over the menu's screens: the two buy confirmations, the warning
// about money, the first start's questions (the language, the welcome, the getting-started
// hint, the test-drive offer) and the loading screen. Every panel that asks something is
// modal: it holds the pointer until it is answered.
#include "engine/back_key.h"
#include "garage/localized_ui.h"
#include "garage/menu_build.h"
#include "localization/in_game.h"
#include "menu/garage_shop.h"
#include "menu/panel_switch.h"
#include "progression/quest_manager.h"

namespace cs {

namespace {

using ui::At;
using ui::Sized;
namespace palette = ui::palette;
namespace style = ui::style;
namespace mt = menu_texts;

using ui::kCenter;
constexpr Vec2 kAnswer{190, 60};  // the Yes and No of a question

// A card in the middle of the screen that lays its contents out in a column, hidden.
GameObject& Card(MenuBuild& b, const std::string& name, float width, bool modal, float spacing = 16) {
    GameObject& card = ui::MakePanel(b.scene, name, *b.canvas, At(kCenter, {}, {width, 0}));
    card.Get<Panel>()->modal = modal;
    ui::Arrange(card, LayoutKind::Column, spacing, Insets::Sides(24, 22));
    card.SetActive(false);
    return card;
}

GameObject& AnswerRow(MenuBuild& b, GameObject& card) {
    return ui::Group(b.scene, card.name + "_answers", card, Sized({}), LayoutKind::Row, 30).gameObject();
}

// One buy confirmation: the two are this with their row.
struct BuyPanelRow {
    const char* panel;
    LanguageScript::Slot title;
    const char* price;
    Ref<GameObject> GarageShop::*panelField;
    Ref<Text> GarageShop::*priceField;
    Operation<GarageShop, void (GarageShop::*)()> yes, no;
};

void BuildBuyPanel(MenuBuild& b, const BuyPanelRow& row) {
    GarageShop& m = *b.shop;
    LanguageScript& l = *b.language;
    GameObject& panel = Card(b, row.panel, 500, true, 14);
    m.*(row.panelField) = panel;
    ui::MakeText(b.scene, l, panel, Sized({452, 44}), row.title, 30);
    m.*(row.priceField) =
        ui::MakeText(b.scene, row.price, panel, Sized({452, 56}), "", 40, TextAlign::MiddleCenter, palette::kAccent);
    GameObject& answers = AnswerRow(b, panel);
    ui::OpButton(b.scene, l, answers, Sized(kAnswer), row.yes, CS_TEXT(yes_txt), style::kGo);
    panel.Add<PanelBack>().button =
        ui::OpButton(b.scene, l, answers, Sized(kAnswer), row.no, CS_TEXT(no_txt), style::kBack);
}

void BuildNotEnoughMoney(MenuBuild& b) {
    GameObject& broke = Card(b, "panel_not_money", 520, true);
    broke.Get<Panel>()->color = Color::Rgb(60, 20, 24);
    b.shop->panel_not_money = broke;
    b.Localized("panel_not_money_text", broke, Sized({472, 80}), mt::kNotEnoughMoney, 26);
    broke.Add<PanelBack>().button =
        b.LocalizedButton(broke, Sized({200, 60}), CS_OP(*b.shop, Close_panel_not_money), mt::kOk, style::kPlain);
}

// The first start asks for the language before anything else; each language is offered
// under its own name.
void BuildLanguageChoice(MenuBuild& b) {
    GameObject& panel = Card(b, "select_language", 600, true, 24);
    b.inGame->select_language = panel;
    b.Localized("select_language_title", panel, Sized({552, 44}), mt::kLanguageTitle, 32);
    GameObject& answers = AnswerRow(b, panel);
    const LanguageTexts names = mt::kLanguageName;
    for (int id = 0; id <= 1; ++id) {
        Button& button = ui::OpButton(b.scene, answers, Sized({230, 70}), CS_OP(*b.language, SelectLanguage), id,
                                      names[id], style::kPrimary);
        button.OnClick(CS_OP(*b.inGame, SelectPanel));
        if (b.shop) button.OnClick(CS_OP(*b.shop, ShowPrices));  // "3 000 $" once Russian is chosen
    }
}

void BuildWelcome(MenuBuild& b) {
    Quest_Manager& q = *b.quest;
    GameObject& welcome = Card(b, "Welcome", 820, true, 20);
    q.Welcome = welcome;
    b.Localized("Welcome_title", welcome, Sized({772, 50}), mt::kWelcomeTitle, 34);
    b.Localized("Welcome_text", welcome, Sized({772, 60}), mt::kWelcomeBody, 23);
    welcome.Add<PanelBack>().button =
        b.LocalizedButton(welcome, Sized({230, 62}), CS_OP(q, ClosePanel), mt::kOk, style::kPrimary);
}

// Bottom right, above the bottom bar: clear of every screen's cards and buttons. It asks
// nothing, so it is not modal, and it steps aside while a question (the test-drive offer, a
// purchase) is open.
void BuildHint(MenuBuild& b) {
    GameObject& hint = ui::MakePanel(b.scene, "panel_select", *b.canvas, At({1, 1}, {-12, -96}, {330, 0}, {1, 1}));
    hint.Get<Panel>()->yieldsToModal = true;
    Container& column = ui::Arrange(hint, LayoutKind::Column, 6, Insets::Sides(16, 10));
    column.across = LayoutAlign::Fill;
    hint.SetActive(false);
    b.quest->panel_select = hint;
    b.Localized("panel_select_title", hint, Sized({298, 30}), mt::kHintTitle, 22, TextAlign::MiddleLeft);
    b.Localized("panel_select_text", hint, Sized({298, 40}), mt::kHintBody, 16, TextAlign::MiddleLeft);
    auto& hideHint = hint.Add<PanelSwitch>();
    hideHint.target = hint;
    Container& end = ui::Group(b.scene, "panel_select_end", hint, Sized({}), LayoutKind::Row);
    end.along = LayoutAlign::End;
    Button& gotIt = ui::MakeButton(b.scene, "panel_select_ok", end.gameObject(), Sized({90, 40}), "");
    gotIt.OnClick(CS_OP(hideHint, Hide));
    b.Localize(ui::LabelOf(gotIt), mt::kOk);
    b.hint = &hint;
    b.hintOk = &gotIt.gameObject();
}

void BuildTestDriveOffer(MenuBuild& b) {
    Quest_Manager& q = *b.quest;
    GameObject& offer = Card(b, "Test_drive", 620, true);
    q.Test_drive = offer;
    b.Localized("Test_drive_title", offer, Sized({572, 46}), mt::kTestDriveTitle, 32);
    b.Localized("Test_drive_text", offer, Sized({572, 30}), mt::kTestDriveBody, 23);
    GameObject& answers = AnswerRow(b, offer);
    b.LocalizedButton(answers, Sized(kAnswer), CS_OP(q, Yes_test), b.language->yes_str, style::kGo);
    auto& hideOffer = offer.Add<PanelSwitch>();
    hideOffer.target = offer;
    Button& no = ui::MakeButton(b.scene, "Test_drive_no", answers, Sized(kAnswer), "", style::kBack);
    no.OnClick(CS_OP(hideOffer, Hide));
    b.Localize(ui::LabelOf(no), b.language->no_str);
    offer.Add<PanelBack>().button = no;
}

}  // namespace

void BuildBuyPanels(MenuBuild& b) {
    GarageShop& m = *b.shop;
    const BuyPanelRow rows[] = {
        {"buy_car_panel", CS_TEXT(title_buy_car_txt), "car_price", &GarageShop::buy_car_panel, &GarageShop::car_price,
         CS_OP(m, BuyCar), CS_OP(m, Close_buy_cars)},
        {"buy_track_panel", CS_TEXT(title_buy_track_txt), "track_price", &GarageShop::buy_track_panel,
         &GarageShop::track_price, CS_OP(m, Buy_Track), CS_OP(m, Close_buy_tracks)},
    };
    for (const BuyPanelRow& row : rows) BuildBuyPanel(b, row);
    BuildNotEnoughMoney(b);
}

void BuildFirstStart(MenuBuild& b) {
    BuildLanguageChoice(b);
    BuildWelcome(b);
    BuildHint(b);
    BuildTestDriveOffer(b);
}

void BuildMenuLoadingScreen(MenuBuild& b) {
    const ui::LoadingScreenParts parts = ui::BuildLoadingScreen(b.scene, *b.canvas);
    b.Localize(*parts.loading->Get<Text>(), mt::kLoading);
    ui::FillLoadingFields(*b.menu, parts);
    b.quest->loading = parts.panel_background;
}

}  // namespace cs
