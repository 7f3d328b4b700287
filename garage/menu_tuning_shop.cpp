// The tuning screen: a row of design buttons per part kind (each with its lock mark and
// price), the shop with its purchase window, the shop's money display, and the stats panel
// behind the details switch. A row of the screen is a row of PartKinds(); the part holders
// it works on are on every car model (car_model.cpp).
#include <string>

#include "cars/car_model.h"
#include "garage/menu_build.h"
#include "garage/menu_tuning.h"
#include "menu/panel_switch.h"
#include "profile/t_money.h"
#include "tuning/customize_windows.h"
#include "tuning/part_selector.h"
#include "tuning/t_shop.h"
#include "tuning/tuning_auto.h"
#include "tuning/tuning_car.h"

namespace cs {

namespace {

using ui::At;
using ui::Fill;
using ui::Sized;
namespace palette = ui::palette;
namespace style = ui::style;
namespace tt = tuning_texts;

constexpr Vec2 kDesign{60, 56};
constexpr float kCaptionWidth = 150;

// A kind's caption: the garage's texts hold the seven kinds' in ItemType order; a kind
// beyond them has none.
LanguageTexts CaptionOf(const PartKind& kind) {
    const int type = static_cast<int>(kind.type);
    return IsItemType(type) ? tt::kPartKinds[type] : LanguageTexts{};
}

// The design buttons of a kind: its number, its price under it, the lock in the corner.
void DesignButtons(MenuBuild& b, PartShelf& shelf, GameObject& parent, PartSelector& selector) {
    const PartKind& kind = selector.kind();
    for (size_t d = 0; d < shelf.prices.size(); ++d) {
        const std::string index = std::to_string(d);
        Button& button = ui::CardButton(b.scene, std::string(kind.selectOp) + "_" + index, parent, Sized(kDesign));
        button.OnClick(MakeOperation(selector, &PartSelector::Select, kind.selectOp), static_cast<int>(d));
        GameObject& o = button.gameObject();
        ui::Arrange(o, LayoutKind::Stack);
        Container& face = ui::Group(b.scene, o.name + "_face", o, Fill(), LayoutKind::Column, 0, Insets::All(4));
        face.along = LayoutAlign::Center;
        ui::MakeText(b.scene, o.name + "_number", face.gameObject(), Sized({50, 26}), std::to_string(d + 1), 22).wrap =
            false;
        Text& price = ui::MakeText(b.scene, std::string(kind.priceTextsField) + "_" + index, face.gameObject(),
                                   Sized({50, 18}), "", 14, TextAlign::MiddleCenter, palette::kAccent);
        price.wrap = false;
        shelf.priceTexts.push_back(price);
        Image& lock = ui::MakeImage(b.scene, std::string(kind.locksField) + "_" + index, o,
                                    At({1, 0}, {-3, 3}, {18, 18}, {1, 0}), "lock", palette::kMuted);
        shelf.locks.push_back(lock.gameObject());
    }
}

// One kind's line: its selector, its caption and its design buttons on its shelf.
void KindLine(MenuBuild& b, T_Shop& shop, GameObject& column, const PartKind& kind) {
    const std::string name = std::string(kind.keys.owned) + "_row";
    Container& line = ui::Group(b.scene, name, column, Sized({}), LayoutKind::Row, 6);
    auto& selector = line.gameObject().Add<PartSelector>(kind);
    selector.tShop = shop;
    b.Localized(name + "_caption", line.gameObject(), Sized({kCaptionWidth, kDesign.y}), CaptionOf(kind), 18,
                TextAlign::MiddleLeft);
    // Three designs to a line: a kind with many (the rims) grows taller, not past a phone's width.
    Container& designs = ui::Group(b.scene, name + "_designs", line.gameObject(), Sized({}), LayoutKind::Grid, 6);
    designs.columns = 3;
    DesignButtons(b, shop.Stock(kind), designs.gameObject(), selector);
}

void BuildPartRows(MenuBuild& b, T_Shop& shop, GameObject& select) {
    for (const PartKind& kind : PartKinds()) KindLine(b, shop, select, kind);
}

// The Figures panel: a row a figure, its value now (the car's upgrades applied) beside the
// factory's, and its unit.
GameObject& BuildDetails(MenuBuild& b, GameObject& parent) {
    GameObject& details = ui::MakePanel(b.scene, "details_panel", parent, At({0, 0}, {}, {560, 0}, {0, 0}));
    Container& column = ui::Arrange(details, LayoutKind::Column, 8, Insets::All(18));
    column.across = LayoutAlign::Center;
    column.wraps = true;  // the figures beside their title where a phone is too short for both
    details.SetActive(false);
    auto& stats = details.Add<TuningCar>();
    stats.CarMeshObj = b.menu->Cars;
    b.Localized("details_title", details, Sized({520, 36}), tt::kStockFigures, 26);
    b.Localized("details_note", details, Sized({520, 40}), tt::kFiguresNote, 17).color = palette::kMuted;
    LanguageScript& l = *b.language;
    Container& grid = ui::Group(b.scene, "details_figures", details, Sized({}), LayoutKind::Grid, 6);
    grid.columns = 4;
    GameObject& cells = grid.gameObject();
    const auto cell = [&](const std::string& name, float width, TextAlign align, Color color) -> Text& {
        Text& text = ui::MakeText(b.scene, name, cells, Sized({width, 34}), "", 20, align, color);
        text.wrap = false;
        return text;
    };
    constexpr float kCaption = 190, kValue = 100, kUnit = 80;
    cell("details_head_caption", kCaption, TextAlign::MiddleLeft, palette::kMuted);
    b.Localize(cell("details_head_now", kValue, TextAlign::MiddleRight, palette::kMuted), tt::kFiguresNow);
    b.Localize(cell("details_head_factory", kValue, TextAlign::MiddleRight, palette::kMuted), tt::kFiguresFactory);
    cell("details_head_unit", kUnit, TextAlign::MiddleLeft, palette::kMuted);
    struct Figure {
        LanguageTexts caption;
        Ref<Text> TuningCar::*value;
        const char* valueName;
        LanguageTexts unit;
    };
    const Figure figures[] = {
        {l.speed_str, &TuningCar::speed_tex, "speed_tex", tt::kUnitKmh},
        {tt::kSprint, &TuningCar::sprint_tex, "sprint_tex", tt::kUnitSeconds},
        {tt::kPower, &TuningCar::power_tex, "power_tex", tt::kUnitHp},
        {l.enginetorque_str, &TuningCar::torque_tex, "torque_tex", tt::kUnitNm},
        {l.enginerpm_str, &TuningCar::engine_tex, "engine_tex", tt::kUnitRpm},
        {l.brake_str, &TuningCar::brake_torque_tex, "brake_torque_tex", tt::kUnitNm},
        {tt::kGrip, &TuningCar::grip_tex, "grip_tex", {"g", "g"}},
        {l.weight_str, &TuningCar::mass_tex, "mass_tex", tt::kUnitKg},
    };
    for (const Figure& f : figures) {
        const std::string row = f.valueName;
        b.Localize(cell(row + "_caption", kCaption, TextAlign::MiddleLeft, palette::kText), f.caption);
        stats.*(f.value) = cell(row, kValue, TextAlign::MiddleRight, palette::kAccent);
        stats.stock_tex.push_back(cell("stock_tex_" + std::to_string(stats.stock_tex.size()), kValue,
                                       TextAlign::MiddleRight, palette::kText));
        b.Localize(cell(row + "_unit", kUnit, TextAlign::MiddleLeft, palette::kMuted), f.unit);
    }
    return details;
}

// A card over the screen that holds the pointer while it is open.
GameObject& ModalCard(MenuBuild& b, const std::string& name, float width) {
    GameObject& card = ui::MakePanel(b.scene, name, *b.canvas, At({0.5f, 0.5f}, {}, {width, 0}));
    card.Get<Panel>()->modal = true;
    ui::Arrange(card, LayoutKind::Column, 14, Insets::Sides(24, 22));
    card.SetActive(false);
    return card;
}

void BuildPurchaseWindow(MenuBuild& b, T_Shop& shop) {
    GameObject& window = ModalCard(b, "shopWindow", 480);
    shop.shopWindow = window;
    b.Localized("shopWindow_title", window, Sized({432, 44}), tt::kBuyPart, 30);
    shop.offerPrice = ui::MakeText(b.scene, "offerPrice", window, Sized({432, 52}), "", 38, TextAlign::MiddleCenter,
                                   palette::kAccent);
    GameObject& answers = ui::Group(b.scene, "shopWindow_answers", window, Sized({}), LayoutKind::Row, 30).gameObject();
    b.LocalizedButton(answers, Sized({190, 60}), CS_OP(shop, BuyItem), tt::kBuy, style::kGo);
    b.LocalizedButton(answers, Sized({190, 60}), CS_OP(shop, ShowWindow), tt::kClose, style::kBack, 0);
}

void BuildOfferWindow(MenuBuild& b, T_Money& money) {
    GameObject& broke = ModalCard(b, "showOfferWindow", 520);
    broke.Get<Panel>()->color = Color::Rgb(60, 20, 24);
    money.showOfferWindow = broke;
    b.Localized("showOfferWindow_text", broke, Sized({472, 80}), tt::kNotEnoughMoney, 26);
    auto& hide = broke.Add<PanelSwitch>();
    hide.target = broke;
    Button& ok = ui::MakeButton(b.scene, "showOfferWindow_ok", broke, Sized({200, 60}), "");
    ok.OnClick(CS_OP(hide, Hide));
    b.Localize(ui::LabelOf(ok), tt::kOk);
}

// The top strip: the way back to customising, the title, the figures switch and the
// shop's money.
// The header's Figures button, which swaps the part rows for the figures: wired once both exist.
Button& BuildHeader(MenuBuild& b, GameObject& screen, CustomizeWindows& w, T_Money& money) {
    GameObject& bar = ui::MakePanel(b.scene, "tuning_top", screen, Sized({0, 64}), Color::Rgb(12, 15, 22, 0.82f));
    ui::Arrange(bar, LayoutKind::Row, 16, Insets::Sides(14, 9));
    Container& left = ui::Group(b.scene, "tuning_top_left", bar, Sized({}), LayoutKind::Row, 16);
    ui::WithIcon(b.scene,
                 b.LocalizedButton(left.gameObject(), Sized({170, 46}), CS_OP(w, CloseTuning), b.language->back_str,
                                   style::kBack),
                 "back");
    b.Localized("tuning_title", left.gameObject(), Sized({200, 46}), tt::kTuning, 30, TextAlign::MiddleLeft);
    Button& figures = ui::MakeButton(b.scene, "details_btn", left.gameObject(), Sized({190, 46}), "", style::kSmall);
    b.Localize(ui::LabelOf(figures), tt::kDetails);

    ui::Group(b.scene, "tuning_top_space", bar, Sized({}), LayoutKind::Row).flex = 1;
    GameObject& wallet = ui::MakePanel(b.scene, "tuning_wallet", bar, Sized({220, 46}), palette::kButton);
    Container& row = ui::Arrange(wallet, LayoutKind::Row, 6, Insets::Sides(12, 0));
    row.along = LayoutAlign::End;
    money.totalMoneyText = ui::MakeText(b.scene, "totalMoneyText", wallet, Sized({190, 40}), "", 28,
                                        TextAlign::MiddleRight, palette::kAccent);
    return figures;
}

void ShowFiguresFor(Button& figures, GameObject& details, GameObject& select) {
    auto& showDetails = figures.gameObject().Add<PanelSwitch>();
    showDetails.target = details;
    auto& hideSelect = figures.gameObject().Add<PanelSwitch>();
    hideSelect.target = select;
    figures.OnClick(CS_OP(showDetails, Show));
    figures.OnClick(CS_OP(hideSelect, Hide));
}

}  // namespace

void BuildTuningScreen(MenuBuild& b) {
    GameObject& screen = b.scene.CreateObject("tuning_panel", *b.canvas);
    b.tuning = &screen;
    auto& shop = screen.Add<T_Shop>();
    auto& sound = b.scene.CreateObject("boxSound", screen).Add<AudioSource>();
    sound.clip = {"box"};
    shop.boxSound = sound;
    GameObject& moneyObject = b.scene.CreateObject("T_Money", screen);
    moneyObject.Add<AudioSource>();
    auto& money = moneyObject.Add<T_Money>();
    shop.tMoney = money;

    // The header over the body, which takes the height left: the part rows wrap into a second
    // column where that is too short for them (a phone, with its thumb-sized buttons).
    Container& column = ui::Group(b.scene, "tuning_column", screen, Fill(), LayoutKind::Column, 14);
    column.across = LayoutAlign::Fill;
    CustomizeWindows& w = *b.menu->gameObject().Get<CustomizeWindows>();
    Button& figures = BuildHeader(b, column.gameObject(), w, money);
    Container& body = ui::Group(b.scene, "tuning_body", column.gameObject(), Sized({}), LayoutKind::Stack);
    body.flex = 1;
    body.padding = Insets::Sides(18, 0);
    GameObject& select = ui::MakePanel(b.scene, "select_panel", body.gameObject(), At({0, 0}, {}, {0, 0}, {0, 0}));
    Container& rows = ui::Arrange(select, LayoutKind::Column, 6, Insets::All(14));
    rows.across = LayoutAlign::Start;
    rows.wraps = true;
    BuildPartRows(b, shop, select);
    GameObject& details = BuildDetails(b, body.gameObject());
    auto& detailsSwitch = screen.Add<Tuning_Auto>();
    detailsSwitch.details_panel = details;
    detailsSwitch.select_panel = select;
    b.LocalizedButton(details, Sized({220, 52}), CS_OP(detailsSwitch, Bumper_F), tt::kBackToParts, style::kPlain);

    ShowFiguresFor(figures, details, select);
    BuildPurchaseWindow(b, shop);
    BuildOfferWindow(b, money);
}

}  // namespace cs
