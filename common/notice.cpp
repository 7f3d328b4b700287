/*
 * Shows a refusal message and hides it again after a countdown. NoticeOn builds the panel, text
 * and sound once per scene and hands them to the component; Say then picks the text and starts the
 * countdown, which Update runs down. The countdown left_ is the only state the two share.
 */
#include "common/notice.h"

#include "common/profile_keys.h"
#include "common/ui_kit.h"
#include "core/time.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "store/profile_store.h"

namespace cs {

namespace {
constexpr int kAboveEverything = 1000;  // the canvas draws its children by `order`
}  // namespace

void Notice::Say(const std::vector<std::string>& texts) {
    if (texts.empty()) return;
    const int language = profile().ReadInt(keys::language, keys::kDefaultLanguage);
    const auto index = static_cast<size_t>(language);
    // With the default language 1, a list of two or more texts falls back to entry 1 and a list of
    // one to entry 0.
    const size_t fallback = texts.size() > static_cast<size_t>(keys::kDefaultLanguage) ? keys::kDefaultLanguage : 0;
    SetText(notice_txt, language >= 0 && index < texts.size() ? texts[index] : texts[fallback]);
    Show(notice_panel, true);
    if (notice_sound) notice_sound->Play();
    // Restarts the full time, so a message said while another shows is not cut short.
    left_ = seconds;
}

bool Notice::showing() const { return notice_panel && notice_panel->activeSelf(); }

void Notice::Update() {
    // Zero or below means no countdown is running, so the panel is left alone.
    if (left_ <= 0) return;
    left_ -= time().unscaledDeltaTime();
    if (left_ <= 0) Show(notice_panel, false);
}

Notice& NoticeOn(Scene& scene, GameObject& canvas) {
    // An existing notice is returned as it is, and `canvas` is then ignored.
    if (Notice* existing = scene.FindObjectOfType<Notice>()) return *existing;
    Notice& notice = scene.CreateObject("Notice").Add<Notice>();
    GameObject& panel = ui::MakePanel(scene, "notice_panel", canvas, ui::At({0.5f, 1}, {0, -132}, {}, {0.5f, 1}),
                                      Color::Rgb(60, 20, 24, 0.96f));
    Panel& look = *panel.Get<Panel>();
    look.order = kAboveEverything;
    look.raycastTarget = false;
    ui::Arrange(panel, LayoutKind::Row, 0, Insets::Sides(28, 12));
    Text& text = ui::MakeText(scene, "notice_txt", panel, ui::Sized({360, 40}), "", 26);
    text.wrap = false;
    panel.SetActive(false);
    auto& sound = scene.CreateObject("notice_sound", notice.gameObject()).Add<AudioSource>();
    sound.clip = {"error"};
    notice.notice_panel = panel;
    notice.notice_txt = text;
    notice.notice_sound = sound;
    return notice;
}

}  // namespace cs
