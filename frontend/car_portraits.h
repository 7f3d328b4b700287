#pragma once
// CarPortraits: the house adverts' car pictures, named "car_render_<index>": the car's own
// model, from the scene's car template (Car_<index>), lit as in the showroom and rendered
// once into a texture, three-quarters from the front. Where the scene holds no such car the
// advert keeps its drawn car.
#include "frontend/gl_api.h"

#include <map>
#include <string>
#include <vector>

namespace cs {

class Scene;
class SceneRenderer;

class CarPortraits {
public:
    static constexpr const char* kPrefix = "car_render_";
    static constexpr int kWidth = 320, kHeight = 200;

    CarPortraits() = default;
    ~CarPortraits();
    CarPortraits(const CarPortraits&) = delete;
    CarPortraits& operator=(const CarPortraits&) = delete;

    // The texture of the sprite's portrait, rendered on first asking; 0 when the name is no
    // portrait's or its car is in none of the scenes. Leaves the framebuffer unbound.
    GLuint Get(const std::string& sprite, const std::vector<Scene*>& scenes, SceneRenderer& renderer);

    struct Portrait {
        GLuint fbo = 0, texture = 0, depth = 0;
    };

private:
    std::map<std::string, Portrait> portraits_;
};

// The car's portrait as a square, opaque PNG of size x size pixels (16 to 1024): the page's
// icons. False when no scene holds the car or the file cannot be written.
bool WriteCarIcon(const std::string& path, int size, const std::string& carName, const std::vector<Scene*>& scenes,
                  SceneRenderer& renderer);

}  // namespace cs
