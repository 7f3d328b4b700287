/*
 * ParseWhole sorts the text: a number that fits an int loads by build index, other text by name,
 * and a number beyond an int fails here with a message. The other failures leave `error`
 * untouched.
 */
#include "app/scene_argument.h"

#include <climits>

#include "app/number_parse.h"
#include "engine/scene_manager.h"

namespace cs {

bool LoadSceneArgument(SceneManager& scenes, const std::string& text, std::string& error) {
    long index = 0;
    switch (ParseWhole(text, INT_MIN, INT_MAX, index)) {
        case NumberCheck::Ok: return scenes.LoadScene(static_cast<int>(index));
        case NumberCheck::NotANumber: return scenes.LoadScene(text);
        case NumberCheck::OutOfRange: break;
    }
    error = "no scene at build index " + text + " (the build list has " + std::to_string(scenes.buildCount()) + ")";
    return false;
}

}  // namespace cs
