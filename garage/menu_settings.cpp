// The settings screen: three tabs (general, graphics, language) over their pages.
#include "garage/localized_ui.h"
#include "garage/menu_build.h"
#include "menu/garage_settings.h"
#include "menu/garage_shop.h"
#include "menu/options.h"

namespace cs {

namespace {

using ui::At;
using ui::Sized;
namespace style = ui::style;
namespace mt = menu_texts;

constexpr Vec2 kPage{620, 314};  // every page as large as the largest, so the tabs stand still

GameObject& Page(MenuBuild& b, GameObject& pages, const char* name, LayoutKind kind, float spacing) {
    GameObject& page = ui::MakePanel(b.scene, name, pages, At({0.5f, 0}, {}, kPage, {0.5f, 0}), Color::Rgb(26, 31, 44));
    Container& box = ui::Arrange(page, kind, spacing, Insets::All(14));
    box.along = LayoutAlign::Center;
    return page;
}

}  // namespace

void BuildSettings(MenuBuild& b) {
    GarageSettings& m = *b.settings;
    LanguageScript& l = *b.language;
    GameObject& panel = ui::MakePanel(b.scene, "options_panel", *b.canvas, At({0.5f, 0.5f}, {0, 10}, {660, 0}));
    ui::Arrange(panel, LayoutKind::Column, 14, Insets::All(20));
    m.options_panel = panel;

    GameObject& tabs = ui::Group(b.scene, "tabs", panel, Sized({}), LayoutKind::Row, 14).gameObject();
    const texts::Id tabNames[] = {mt::kTabGeneral, mt::kTabGraphics, mt::kTabLanguage};
    for (int tab = 1; tab <= 3; ++tab)
        b.LocalizedButton(tabs, Sized({196, 52}), CS_OP(*b.tabs, selectOptions), tabNames[tab - 1], style::kPlain, tab);

    GameObject& pages = ui::Group(b.scene, "pages", panel, Sized({}), LayoutKind::Stack).gameObject();
    GameObject& general = Page(b, pages, "general", LayoutKind::Column, 24);
    // The six levels two to a row: six rows of thumb-sized buttons would not fit a phone.
    GameObject& graph = Page(b, pages, "graph", LayoutKind::Grid, 8);
    graph.Get<Container>()->columns = 2;
    GameObject& lang = Page(b, pages, "lang", LayoutKind::Row, 30);
    b.tabs->general = general;
    b.tabs->graph = graph;
    b.tabs->lang = lang;
    graph.SetActive(false);
    lang.SetActive(false);

    GameObject& sound = ui::Group(b.scene, "general_sound", general, Sized({}), LayoutKind::Row, 24).gameObject();
    ui::MakeText(b.scene, l, sound, Sized({200, 48}), CS_TEXT(enable_sound_txt), 28, TextAlign::MiddleRight);
    ui::Icon(b.scene, "sound_icon", sound, Sized({36, 36}), "sound", ui::palette::kMuted);
    auto& toggle = b.scene.CreateObject("audioToggle", sound).Add<Toggle>();
    toggle.rect = Sized({90, 48});
    toggle.isOn = true;
    toggle.OnValueChanged(CS_OP(m, UpdateAudio));
    m.audioToggle = toggle;
    GameObject& panels = ui::Group(b.scene, "general_panels", general, Sized({}), LayoutKind::Row, 24).gameObject();
    BuildControlsSettings(b, panels);
    BuildDisplaySettings(b, panels);

    const LanguageScript::Slot qualities[] = {CS_TEXT(very_low_txt), CS_TEXT(low_txt),       CS_TEXT(medium_txt),
                                              CS_TEXT(high_txt),     CS_TEXT(very_high_txt), CS_TEXT(ultra_txt)};
    for (int q = 1; q <= 6; ++q) {
        Button& button =
            ui::OpButton(b.scene, l, graph, Sized({280, 56}), CS_OP(m, SelectQualityGame), q, qualities[q - 1]);
        // The level in force carries a mark.
        Text& mark = ui::MakeText(b.scene, "quality_mark_" + std::to_string(q - 1), button.gameObject(), ui::Fill(8),
                                  "\u2713", 26, TextAlign::MiddleRight, ui::palette::kAccent);
        mark.wrap = false;
        m.quality_mark.push_back(mark.gameObject());
    }
    const LanguageTexts languageNames = mt::kLanguageName;  // each in its own language
    for (int id = 0; id <= 1; ++id) {
        Button& pick =
            ui::OpButton(b.scene, lang, Sized({230, 70}), CS_OP(*b.language, SelectLanguage), id, languageNames[id]);
        if (b.shop) pick.OnClick(CS_OP(*b.shop, ShowPrices));  // the price tags in the new language
    }

    // Under every tab; a browser's page is closed by the browser, so there it has none.
    Button& quit =
        b.LocalizedButton(panel, Sized({260, 52}), CS_OP(m, QuitGame), texts::Pair("settings.quit"), style::kBack);
#ifdef __EMSCRIPTEN__
    quit.gameObject().SetActive(false);
#else
    (void)quit;
#endif
}

}  // namespace cs
