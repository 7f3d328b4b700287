/*
 * Switches a sound object on and off from trigger events.
 */
#include "objectives/sound_script.h"

#include "engine/audio.h"
#include "engine/game_object.h"

namespace cs {

void SoundScript::OnTriggerStay(Collider&) {
    GameObject* o = sound.get();
    if (!o) return;
    if (!o->activeSelf()) o->SetActive(true);
    // The isPlaying test avoids restarting the sound on every stay event.
    if (auto* source = o->Get<AudioSource>(); source && !source->isPlaying()) source->Play();
}

void SoundScript::OnTriggerExit(Collider&) {
    if (GameObject* o = sound.get()) o->SetActive(false);
}

}  // namespace cs
