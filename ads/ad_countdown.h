#pragma once
// AdCountdown: an interstitial video every `timeDelay` seconds of game time, announced on
// screen for the last three. It runs on scaled time, so slow motion and the pause slow it.
#include <functional>
#include <string>

#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class Text;

class AdCountdown : public Component {
    CS_COMPONENT(AdCountdown)
public:
    Ref<Text> text;         // the announcement
    float timeDelay = 180;  // seconds between videos
    float timer = 180;      // seconds left
    CS_FIELDS(text)
    // The announcement with the whole seconds left, in the player's language (the builder's);
    // none: "Advertising will start in... 2 sec".
    std::function<std::string(int seconds)> words;

    void Start() override;
    void Update() override;

private:
    void ShowText(bool shown);
};

}  // namespace cs
