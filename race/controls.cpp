#include "race/controls.h"

#include "engine/game_object.h"

namespace cs {

void controls::Start() {
    for (Ref<GameObject>* button : {&gas, &brake, &left, &right, &camera_btn, &handbrake, &pause})
        if (*button) (*button)->SetActive(true);
    if (mobileButtons) mobileButtons->SetActive(true);
    StartRoutine(ShowAgain());
}

Routine controls::ShowAgain() {
    co_await WaitForSeconds(1.0f);
    if (mobileButtons) mobileButtons->SetActive(true);
}

}  // namespace cs
