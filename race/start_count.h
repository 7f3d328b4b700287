#pragma once
// StartCount: "3, 2, 1, Go!" over the first seconds of a run, big in the middle of the
// screen, with a beep on each beat. It only shows: the car can be driven and the timed mode's
// clock runs from the run's first frame, as they always have, so the count changes no
// score, reward or time. It runs in game time, so the pause menu holds it (and hides it, so
// the pause box stands alone); a run decided within the count (or a car
// stopped at the finish) ends it.
#include "core/fields.h"
#include "engine/audio.h"
#include "engine/component.h"
#include "engine/ui_types.h"
#include "localization/language_pick.h"
#include "localization/texts.h"

namespace cs {

class PlayManager;
class Text;

class StartCount : public Component {
    CS_COMPONENT(StartCount)
public:
    Ref<PlayManager> man;  // the scene's race manager, set by the track builder
    Ref<Text> start_count_text;
    CS_FIELDS(man, start_count_text)
    LanguageTexts go_str = texts::Pair("hud.go");
    float beatSeconds = 0.8f;  // game seconds each of 3, 2, 1 and "Go!" shows
    AudioClip beatClip{"count"}, goClip{"go"};
    Color goColor = Color::Rgb(70, 200, 110);  // "Go!"; the numbers keep the text's own colour

    // The beat `seconds` into the run: 3, 2, 1, then 0 for "Go!", then -1 once the count is over.
    static int BeatAt(float seconds, float beatSeconds);
    // The beat shown now, -1 once the count is over.
    int beat() const { return beat_; }

    void Start() override;
    void Update() override;

private:
    void Show(int beat);
    bool RunOver() const;

    float elapsed_ = 0;
    int beat_ = 4;  // none shown yet
    int language_ = 1;
    float fontSize_ = 0;
    Color color_;
};

}  // namespace cs
