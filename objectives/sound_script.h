#pragma once
// SoundScript: a sound zone. While any collider stays in its trigger volume the `sound` object
// is switched on (and its source plays); as soon as any collider leaves, it is switched off,
// and on again at the next physics step if another one still stays. No tag is tested.
#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class SoundScript : public Component {
    CS_COMPONENT(SoundScript)
public:
    Ref<GameObject> sound;
    CS_FIELDS(sound)

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace cs
