// The garage's links to the quick race and the power-up store: two buttons above the bottom
// bar on the car screens.
#include "garage/menu_build.h"
#include "menu/quick_race_link.h"

namespace cs {

void BuildQuickRaceLinks(MenuBuild& b) {
    auto& link = b.scene.CreateObject("QuickRaceLink").Add<QuickRaceLink>();
    // Under the stat bars when the garage has them (the two share a column), else over the
    // bottom bar's left.
    const UiRect place = b.leftColumn ? ui::Sized({}) : ui::At({0, 1}, {24, -116}, {}, {0, 1});
    Container& row =
        ui::Group(b.scene, "quick_race_links", b.leftColumn ? *b.leftColumn : *b.canvas, place, LayoutKind::Row, 12);
    b.quickRaceLinks = &row.gameObject();
    b.LocalizedButton(row.gameObject(), ui::Sized({200, 44}), CS_OP(link, OpenQuickRace),
                      texts::Pair("common.quick_race"), ui::ButtonStyle{Color::Rgb(60, 90, 160, 0.94f), 22});
    Button& powerUps =
        b.LocalizedButton(row.gameObject(), ui::Sized({200, 44}), CS_OP(link, OpenPowerUps),
                          texts::Pair("common.power_ups"), ui::ButtonStyle{Color::Rgb(40, 120, 220, 0.94f), 22});
    ui::WithIcon(b.scene, powerUps, "coin", ui::palette::kAccent);  // bought with coins
}

}  // namespace cs
