#include "race/finish.h"

#include "common/tags.h"
#include "core/time.h"
#include "engine/collider.h"
#include "race/play_manager.h"
#include "race/score_drift.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

void Finish::OnTriggerEnter(Collider& other) {
    if (!tags::IsCarTag(other.gameObject().tag) || !man || !man->complete) return;
    if (man->result() != PlayManager::RunResult::Open) return;  // a lost car rolling over the line
    if (GameObject* car = man->playerObj.get()) {
        if (auto* controller = car->Get<VehicleController>()) {
            controller->canControl = false;
            controller->engineRunning = false;
            controller->SetCurrentSpeed(0);
        }
        if (auto* scoring = car->Get<ScoreDrift>()) scoring->StopAtFinish();
    }
    StartRoutine(WinRoutine());
}

Routine Finish::WinRoutine() {
    co_await WaitForSeconds(1.0f);
    if (!man) co_return;
    man->WinReward();
    // The countdown may have run out during the wait: a lost run keeps the world at speed.
    if (man->result() == PlayManager::RunResult::Won) time().SetTimeScale(kWinTimeScale);
}

}  // namespace cs
