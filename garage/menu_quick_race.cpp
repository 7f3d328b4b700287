// The garage's links to the quick race and the power-up store: two buttons above the bottom
// bar on the car screens.
#include "garage/menu_build.h"
#include "menu/quick_race_link.h"

namespace cs {

void BuildQuickRaceLinks(MenuBuild& b) {
    auto& link = b.scene.CreateObject("QuickRaceLink").Add<QuickRaceLink>();
    Container& row =
        ui::Group(b.scene, "quick_race_links", *b.canvas, ui::At({0, 1}, {24, -116}, {}, {0, 1}), LayoutKind::Row, 12);
    b.quickRaceLinks = &row.gameObject();
    b.LocalizedButton(row.gameObject(), ui::Sized({200, 44}), CS_OP(link, OpenQuickRace),
                      texts::Pair("common.quick_race"), ui::ButtonStyle{Color::Rgb(60, 90, 160, 0.94f), 22});
    Button& powerUps =
        b.LocalizedButton(row.gameObject(), ui::Sized({200, 44}), CS_OP(link, OpenPowerUps),
                          texts::Pair("common.power_ups"), ui::ButtonStyle{Color::Rgb(40, 120, 220, 0.94f), 22});
    ui::WithIcon(b.scene, powerUps, "coin", ui::palette::kAccent);  // bought with coins
}

}  // namespace cs
