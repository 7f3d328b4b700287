#pragma once
// HouseAdPlayer: runs one full-screen house advert on real time (the game's time scale is 0
// while it shows): the countdown to an interstitial's skip button, a rewarded video's time
// left, the progress bar and the picture's slow pan. Its buttons end the advert through
// the service: before the end as skipped, after it as finished.
#include <string>

#include "ads/house_ad_creative.h"
#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"

namespace cs {

class Image;
class Text;

class HouseAdService;

class HouseAdPlayer : public Component {
    CS_COMPONENT(HouseAdPlayer)
public:
    Ref<GameObject> advert_skip_btn;   // interstitials: shown once the countdown has run out
    Ref<GameObject> advert_close_btn;  // rewarded videos: shown throughout
    Ref<Text> advert_countdown_txt;
    Ref<Image> advert_progress;
    Ref<GameObject> advert_picture;  // pans slowly while the advert runs
    CS_FIELDS(advert_skip_btn, advert_close_btn, advert_countdown_txt, advert_progress, advert_picture)

    HouseAdService* service = nullptr;
    bool rewarded = false;
    float lengthSeconds = 12;
    float skipAfterSeconds = 5;  // interstitials only
    HouseAdTexts texts;

    void Start() override;
    void Update() override;
    // Buttons, countdown and progress as they stand now: the service calls it as it builds
    // the advert, so even its first frame shows the advert's first state.
    void Refresh();

    // The skip and close buttons.
    void Skip();
    void Close();

    float elapsed() const { return elapsed_; }
    bool finished() const { return elapsed_ >= lengthSeconds; }

private:
    void End();

    float elapsed_ = 0;
    float panOrigin_ = 0;
    bool ended_ = false;
};

}  // namespace cs
