/*
 * Collects tire contacts by letting each active publisher append its own, in scene order; null
 * scenes are skipped.
 */
#include "engine/tire_contacts.h"

#include "engine/scene.h"

namespace cs {

void CollectTireContacts(const std::vector<Scene*>& scenes, std::vector<TireContact>& out) {
    out.clear();
    for (const Scene* scene : scenes) {
        if (!scene) continue;
        for (const TireContactPublisher* p : scene->FindObjectsOfType<TireContactPublisher>())
            if (p->isActiveAndEnabled()) p->PublishTires(out);
    }
}

}  // namespace cs
