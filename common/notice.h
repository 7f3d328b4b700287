#pragma once
// Notice: the short message a screen shows when it refuses a press (money short, nothing to
// claim, offline): one line over the lower middle of the screen for a few seconds, in the
// player's language, with the refusal's sound. A scene has one, which every refusal of its
// screens goes through (NoticeOn finds or builds it), so a second message replaces the first.
// It counts unscaled time, so a paused world still clears it; it takes no pointer.
#include <string>
#include <vector>

#include "core/fields.h"
#include "engine/audio.h"
#include "engine/component.h"

namespace cs {

class Scene;
class Text;

class Notice : public Component {
    CS_COMPONENT(Notice)
public:
    Ref<GameObject> notice_panel;
    Ref<Text> notice_txt;
    Ref<AudioSource> notice_sound;
    float seconds = 2.5f;  // how long a message stays, unscaled
    CS_FIELDS(notice_panel, notice_txt, notice_sound)

    // Shows the text of the player's language (entry i is language i; a missing entry falls
    // back to the default language's, then the first). An empty list shows nothing.
    void Say(const std::vector<std::string>& texts);
    bool showing() const;

    void Update() override;

private:
    float left_ = 0;
};

// The scene's notice, built over `canvas` (drawn above its other panels) the first time.
Notice& NoticeOn(Scene& scene, GameObject& canvas);

}  // namespace cs
