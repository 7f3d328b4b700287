/*
 * Trigger and collision events both feed Meet, which sets or clears the armed flag by tag;
 * FixedUpdate reads the flag and the arming time to decide whether to push.
 */
#include "objectives/gun_script.h"

#include "platform/collider.h"
#include "platform/collision.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/rigidbody.h"
#include "platform/time.h"

namespace cs {

void gunScript::Start() { zatvorTime = static_cast<float>(time().time()); }

void gunScript::Meet(const std::string& tag) {
    if (tag == armTag) {
        isCarCollide = true;
        zatvorTime = static_cast<float>(time().time());
    } else if (tag == clearTag) {
        isCarCollide = false;
    }
}

void gunScript::OnTriggerEnter(Collider& other) { Meet(other.gameObject().tag); }

void gunScript::OnCollisionEnter(Collision& collision) {
    if (collision.gameObject) Meet(collision.gameObject->tag);
}

void gunScript::FixedUpdate() {
    // Armed at 10 s with a 2 s delay, it starts pushing at the first step after 12 s.
    if (!isCarCollide || static_cast<float>(time().time()) - zatvorTime <= delaySeconds) return;
    if (auto* body = gameObject().Get<Rigidbody>()) body->AddForce(force, ForceMode::Force);
}

}  // namespace cs
