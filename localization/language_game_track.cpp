/*
 * Reads the stored language, then writes its texts and font, once in Awake and again in Start.
 */
#include "localization/language_game_track.h"

namespace cs {

void LanguageGameTrack::Awake() { Load(); }
// Picks up a language stored since Awake; texts already right are not written again.
void LanguageGameTrack::Start() { Load(); }

void LanguageGameTrack::Load() {
    ReadLanguage();
    Apply();
}

void LanguageGameTrack::TextTable(TextRows& rows) const {
    rows(kmh_txt, kmh_str)(time_txt, time_str)(resume_txt, resume_str)(restart_txt, restart_str)(
        options_txt, options_str)(menu_txt, menu_str)(finish_title_txt, finish_title_str)(
        restart_btn_txt, restart_btn_str)(accept_btn_txt, accept_btn_str)(menu_btn_txt, menu_btn_str)(
        back_txt, back_str)(control_txt, control_str);
}

}  // namespace cs
