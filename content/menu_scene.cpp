/*
 * Fills the scene behind the builder with a camera, a light, an environment and a canvas; the text
 * is made before the Money component, which is then handed a reference to it.
 */
#include "content/menu_scene.h"

#include "platform/render.h"
#include "profile/money.h"

namespace cs {

// The garage so far: a camera, a sun and the money display.
void BuildMenuScene(SceneBuilder& builder) {
    Scene& scene = builder.scene();
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.Add<Camera>();
    cameraObject.transform.localPosition = {0, 2, -6};
    scene.CreateObject("Sun").Add<Light>().transform().SetEulerAngles({50, 30, 0});
    scene.CreateObject("Environment").Add<Environment>();

    GameObject& canvas = scene.CreateObject("Canvas");
    auto& moneyText = scene.CreateObject("money_text", canvas).Add<Text>();
    // Anchor and pivot share the top right corner, so the offset moves the text 24 left and 20
    // down.
    moneyText.rect.anchorMin = moneyText.rect.anchorMax = {1, 0};
    moneyText.rect.pivot = {1, 0};
    moneyText.rect.offset = {-24, 20};
    moneyText.rect.size = {240, 48};
    moneyText.fontSize = 32;
    moneyText.alignment = TextAlign::MiddleRight;

    auto& money = scene.CreateObject("Money").Add<Money>();
    money.money_text = moneyText;
}

}  // namespace cs
