/*
 * Arms and disarms a launcher by the tags of what touches it. Both contact handlers go through
 * Meet, and FixedUpdate reads the state it leaves.
 */
#include "objectives/gun_script.h"

#include "core/time.h"
#include "engine/collider.h"
#include "engine/collision.h"
#include "engine/game_object.h"
#include "engine/rigidbody.h"

namespace cs {

// A launcher that begins armed waits its delay from here.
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
    // Armed at 10 s, it first pushes in a step later than 12 s.
    if (!isCarCollide || static_cast<float>(time().time()) - zatvorTime <= delaySeconds) return;
    if (auto* body = gameObject().Get<Rigidbody>()) body->AddForce(force, ForceMode::Force);
}

}  // namespace cs
