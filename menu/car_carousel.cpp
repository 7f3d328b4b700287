/*
 * Shows the selected car in the garage: spawns it, turns it with the turntable, feeds its figures
 * to the stat bars and frames the camera on it. MenuScript::CarIndex picks the car, and
 * MenuScript::playerObj links the steps: SpawnDisplayedCar stores the new car there, and Turn,
 * ReadStatBars and FrameCar work on it. Framing runs from SizeOf, which measures the meshes,
 * through FramingFor, which computes the view, to the camera. Begin sets up the scene references
 * that Update's work relies on.
 */
#include "menu/car_carousel.h"

#include <algorithm>
#include <cmath>

#include "common/profile_keys.h"
#include "common/tags.h"
#include "core/input.h"
#include "core/math.h"
#include "core/table_index.h"
#include "core/time.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/rigidbody.h"
#include "engine/ui_tree.h"
#include "menu/garage_shop.h"
#include "menu/menu_script.h"
#include "net/url_opener.h"
#include "race/camera_move.h"
#include "race/score_drift.h"
#include "store/profile_store.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

namespace {

void SetBar(const Ref<Slider>& bar, float value) {
    if (bar) bar->SetValue(value);
}

void SetBarMax(const Ref<Slider>& bar, float maximum) {
    if (bar) bar->maxValue = maximum;
}

}  // namespace

// FrameCar comes last because it measures the car just spawned and scales the shadow patch just
// looked up. Passing true asks the camera to take the framing at once, where later calls pass
// false.
void CarCarousel::Begin() {
    SpawnDisplayedCar();
    if (camera) camera->distance = cameraDistance;
    SetBarMaxima();
    if (GameObject* table = scene().Find("turntable")) table_ = *table;
    if (GameObject* patch = scene().Find("turntable/car_shadow")) shadow_ = *patch;
    FrameCar(true);
}

void CarCarousel::SetBarMaxima() {
    SetBarMax(VehicleSpeed, maxSpeedBar);
    SetBarMax(VehicleWeight, maxWeightBar);
    SetBarMax(VehiclePower, maxPowerBar);
    SetBarMax(VehicleEngineRPM, maxEngineRPMBar);
    SetBarMax(VehicleEngineTorque, maxEngineTorqueBar);
    SetBarMax(VehicleBrake, maxBrakeBar);
}

void CarCarousel::Update() {
    ReadStatBars();
    Turn();
    ShowTitle();
    const View view = ViewNow();
    // Reframing measures every vertex of the car, so it runs only when the view or the screen size
    // changes. FrameCar records the size it framed for, which ends the mismatch.
    if (view != view_ || input().screenSize() != framedScreen_) {
        view_ = view;
        FrameCar(false);
    }
}

void CarCarousel::ShowTitle() {
    const MenuScript* m = menu();
    if (!title || !m) return;
    using S = MenuScript::Screen;
    const S s = m->screen();
    const bool shown = s == S::Garage || s == S::GarageOwned || s == S::CarPurchase;
    if (title->activeSelf() != shown) title->SetActive(shown);
}

// Screens without a framing of their own, and a scene without a menu, use the carousel view.
CarCarousel::View CarCarousel::ViewNow() const {
    const MenuScript* m = menu();
    if (!m) return View::Carousel;
    switch (m->screen()) {
        case MenuScript::Screen::Customize: return View::Customize;
        case MenuScript::Screen::Tuning: return View::Tuning;
        default: return View::Carousel;
    }
}

// A drag that starts on the showroom, not on a panel or a button, turns the car by hand;
// while a question holds the screen, nothing behind it turns.
void CarCarousel::Turn() {
    const Input& in = input();
    const float dt = time().deltaTime();
    const Vec2 screen = in.screenSize();
    if (in.touchCount() == 1) {
        const Touch touch = in.GetTouch(0);
        if (touch.phase == TouchPhase::Began) {
            UiTree tree;
            tree.Build(engine().uiScenes(), screen);
            // Decided once, when the touch begins: a drag that started on the showroom keeps
            // turning the car even when the finger later passes over a panel.
            dragging_ = tree.HitTest(touch.position) == nullptr && tree.modal() == nullptr;
        } else if (touch.phase == TouchPhase::Moved && dragging_ && screen.x > 0 && screen.y > 0) {
            // Movement is taken as a share of the screen, so resolution does not matter: dragging
            // across a quarter of the width turns the car by a quarter of dragTurn.
            turn_ -= touch.deltaPosition.x / screen.x * dragTurn;
            if (camera) camera->Tilt(touch.deltaPosition.y / screen.y * dragTilt);
        }
    }
    // The drag ends only when no finger is left. While a second finger is down the car neither
    // follows the touch nor turns by itself.
    if (dragging_ && in.touchCount() == 0) {
        dragging_ = false;
        sinceDrag_ = 0;
    }
    if (!dragging_) {
        sinceDrag_ += dt;
        // The automatic turn waits until resumeAfter seconds have passed since the drag ended,
        // then goes on from the angle the hand left.
        if (sinceDrag_ >= resumeAfter) turn_ += turnSpeed * dt;
    }
    // Keeps the angle within one turn so it does not grow and lose float precision; the sign
    // stays, so -370 becomes -10.
    turn_ = std::fmod(turn_, 360.0f);
    const Quat turned = Quat::Euler(0, turn_, 0);
    if (table_) table_->transform.localRotation = turned;
    MenuScript* m = menu();
    GameObject* car = m ? m->playerObj.get() : nullptr;
    // The turn is applied on top of the spawn point's rotation, and from the same angle as the
    // table, so car and table move together.
    if (car && point) car->transform.SetRotation(turned * point->transform.rotation());
}

CarCarousel::CarSize CarCarousel::SizeOf(const GameObject& car) {
    std::vector<MeshRenderer*> parts;
    car.GetAllInChildren(parts);
    if (auto* own = car.Get<MeshRenderer>()) parts.push_back(own);
    CarSize size{0, 0, 0, 0};
    for (const MeshRenderer* part : parts) {
        if (!part->enabled() || !part->mesh || !part->material || part->material->shadowStandIn) continue;
        const Mat4 model = part->transform().localToWorld();
        for (const MeshVertex& v : part->mesh->vertices) {
            const Vec3 p = car.transform.InverseTransformPoint(model.TransformPoint(v.position));
            size.reach = std::max(size.reach, std::sqrt(p.x * p.x + p.z * p.z));
            size.height = std::max(size.height, p.y);
            size.halfWidth = std::max(size.halfWidth, std::abs(p.x));
            size.halfLength = std::max(size.halfLength, std::abs(p.z));
        }
    }
    // Too small a result, as when no part could be measured, is replaced by a default CarSize, so
    // the camera is not framed on a speck.
    if (!(size.reach > 0.5f) || !(size.height > 0.3f)) return {};
    return size;
}

CameraFraming CarCarousel::FramingFor(View view, CarSize car, float aspect, float fieldOfViewDeg) {
    // The car's bounding sphere about the middle of its height, and the distance at which it
    // fills `fill` of the screen's narrower half-angle.
    const float half = car.height * 0.5f;
    // With reach 2.4 and height 1.4, half is 0.7 and the radius is 2.5.
    const float radius = std::sqrt(car.reach * car.reach + half * half);
    const float tanV = std::tan(fieldOfViewDeg * 0.5f * kDegToRad);
    // The lower bound on the aspect keeps tanH above zero, and with it the divisor of the distance
    // below.
    const float tanH = tanV * std::max(aspect, 0.1f);
    const float tanNarrow = std::min(tanV, tanH);
    struct Look {
        float yaw, pitch, fill, screenX, screenY;  // screenX, Y: the car's middle, -1..1 from the centre
    };
    Look look{0, 12, 0.8f, 0.12f, -0.02f};                             // clear of the stat bars on the left
    if (view == View::Customize) look = {-20, 13, 0.8f, 0.06f, 0.0f};  // between the bars and the paint
    if (view == View::Tuning) look = {-35, 10, 0.78f, 0.4f, 0.02f};    // right of the parts panel
    // On a narrow screen the panels cover more of it: keep the car in the middle.
    const float sideways = aspect < 1.2f ? 0.0f : 1.0f;
    // A sphere just touches the edge of a view of half-angle a at radius / sin(a); dividing by
    // fill as well moves the camera back to leave a margin. With radius 2.5, a 50 degree field of
    // view, a wide screen and fill 0.8, that is 2.5 / (0.423 * 0.8), about 7.4.
    const float distance = radius / (std::sin(std::atan(tanNarrow)) * look.fill);
    CameraFraming f;
    f.yaw = look.yaw;
    f.pitch = look.pitch;
    f.distance = distance;
    // distance * tanV is half the height visible at the car, and distance * tanH half the width,
    // which turns screen fractions into scene lengths. At distance 7.4 with half 0.7 and screenY
    // -0.02, height is 0.7 + 0.02 * 7.4 * 0.466, about 0.77.
    f.height = half - look.screenY * distance * tanV;
    f.shift = -look.screenX * sideways * distance * tanH;
    return f;
}

void CarCarousel::FrameCar(bool atOnce) {
    MenuScript* m = menu();
    // Without a car the last measured size stays in use.
    if (GameObject* car = m ? m->playerObj.get() : nullptr) size_ = SizeOf(*car);
    if (shadow_ && point) {
        // The patch is looked up under the turntable, so it needs only the spawn point's rotation
        // here; the table's turn carries it round with the car.
        shadow_->transform.localRotation = point->transform.rotation();
        shadow_->transform.localScale = {size_.halfWidth * 1.7f, 1, size_.halfLength * 1.3f};
    }
    // Recorded before the camera check, so a scene without a camera does not reframe on every
    // Update.
    framedScreen_ = input().screenSize();
    if (!camera) return;
    const Camera* lens = camera->gameObject().Get<Camera>();
    // A screen with no height would divide by zero, so 16:9 stands in for it.
    const float aspect = framedScreen_.y > 0 ? framedScreen_.x / framedScreen_.y : 16.0f / 9.0f;
    const CameraFraming f = FramingFor(view_, size_, aspect, lens ? lens->fieldOfViewDeg : 50);
    // The distance limits follow the framing: at a distance of 7.4 they are about 5.2 and 11.8.
    camera->minDistance = f.distance * 0.7f;
    camera->maxDistance = f.distance * 1.6f;
    camera->FrameTo(f, atOnce);
}

// The bars read the controller every frame, so upgrades applied to the car show at once.
void CarCarousel::ReadStatBars() {
    MenuScript* m = menu();
    GameObject* car = m ? m->playerObj.get() : nullptr;
    if (!car) return;
    if (auto* controller = car->Get<VehicleController>()) {
        SetBar(VehicleSpeed, controller->maxSpeed);
        SetBar(VehicleEngineRPM, controller->maxEngineRPM);
        SetBar(VehicleEngineTorque, controller->engineTorque);
        SetBar(VehicleBrake, controller->brakeTorque);
        // Set on each pass, so a newly spawned car has its engine switched off as well.
        controller->engineRunning = false;
    }
    if (auto* body = car->Get<Rigidbody>()) SetBar(VehicleWeight, body->mass);
    // Power comes from the car_power table by car index, not from the controller, so changes to
    // the controller do not move this bar.
    const int index = MenuScript::CarIndex;
    if (InTable(car_power, index)) SetBar(VehiclePower, static_cast<float>(car_power[static_cast<size_t>(index)]));
}

void CarCarousel::SpawnDisplayedCar() {
    MenuScript* m = menu();
    if (!m || !InTable(m->Cars, MenuScript::CarIndex) || !point) return;
    GameObject* templateCar = m->Cars[static_cast<size_t>(MenuScript::CarIndex)].get();
    if (!templateCar) return;
    GameObject& car = scene().Instantiate(*templateCar, point->transform.position(), point->transform.rotation());
    // The other methods reach the car through playerObj, so it must be set before FrameCar
    // measures the car. The early returns above leave it as it was.
    m->playerObj = car;
    // Scoring is disabled on the spawned instance only; the template in Cars is left alone.
    if (auto* scoring = car.Get<ScoreDrift>()) scoring->SetEnabled(false);
}

// The car on display carries one of the car tags; only objects that are cars are removed,
// so a scene object that happens to share a tag is never taken for the car.
void CarCarousel::RemoveDisplayedCar() {
    static const char* const kCarTags[] = {tags::Player_Car, tags::Player, tags::Untagged};
    const size_t cars = menu() ? menu()->Cars.size() : 0;
    // Each pass searches afresh and destroys at most one car per tag, leaving the found list
    // straight after. The number of passes is the length of the menu's car list, so an empty list
    // removes nothing.
    for (size_t pass = 0; pass < cars; ++pass) {
        for (const char* tag : kCarTags) {
            for (GameObject* found : scene().FindGameObjectsWithTag(tag)) {
                if (!found->Get<VehicleController>()) continue;
                scene().Destroy(*found);
                break;
            }
        }
    }
}

void CarCarousel::Step(int step) {
    MenuScript* m = menu();
    if (!m || m->Cars.empty()) return;
    MenuScript::CarIndex = WrapIndex(MenuScript::CarIndex, step, static_cast<int>(m->Cars.size()));
    // Removal must come before spawning: it finds cars by tag and component, so it would take the
    // new car too. Framing follows the spawn to measure the new car, and showCarinfo runs after
    // the new index is set and stored.
    RemoveDisplayedCar();
    SpawnDisplayedCar();
    FrameCar(false);
    profile().WriteInt(keys::SetCar, MenuScript::CarIndex);
    if (auto* shop = gameObject().Get<GarageShop>()) shop->showCarinfo();
}

void CarCarousel::PrevCar() { Step(-1); }
void CarCarousel::NextCar() { Step(+1); }

}  // namespace cs
