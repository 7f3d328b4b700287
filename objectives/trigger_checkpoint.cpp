#include "objectives/trigger_checkpoint.h"

#include "platform/collider.h"
#include "platform/engine.h"
#include "race/car_tags.h"

namespace cs {

void Trigger_checkpoint::Update() {
    const Vec3 p = transform().position();
    x = static_cast<int>(p.x);  // truncation toward zero: -12.7 stores -12
    y = static_cast<int>(p.y);
    z = static_cast<int>(p.z);
}

void Trigger_checkpoint::OnTriggerEnter(Collider& other) {
    if (!IsCarTag(other.gameObject().tag)) {
        check = false;
        return;
    }
    check = true;
    profile().WriteInt("X", x);
    profile().WriteInt("Y", y);
    profile().WriteInt("Z", z);
}

void Trigger_checkpoint::OnTriggerExit(Collider& other) {
    if (IsCarTag(other.gameObject().tag)) StartRoutine(Exit_trig());
}

Routine Trigger_checkpoint::Exit_trig() {
    co_await WaitForSeconds(2.0f);
    if (closed_) co_return;
    closed_ = true;
    if (auto* box = gameObject().Get<BoxCollider>()) box->isTrigger = false;
    if (gateMesh) gateMesh->SetActive(true);
}

}  // namespace cs
