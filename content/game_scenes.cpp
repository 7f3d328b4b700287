/*
 * Registers the menu in the scene manager's build list and the test ground by name.
 */
#include "content/game_scenes.h"

#include "content/menu_scene.h"
#include "content/test_ground.h"

namespace cs {

void RegisterGameScenes(SceneManager& scenes) {
    scenes.SetBuildList({
        {"Menu", BuildMenuScene},
    });
    scenes.AddNamedScene({"TestGround", BuildTestGround});
}

}  // namespace cs
