#pragma once
// DisplayOptions: what the player chose for the screen, as the engine's parts read it: the
// UI layout multiplies every text's size by the text scale (headless too, so a script's
// `rect:` sees what the window draws), the game's colour table picks its column by the
// palette index, and the window applies vertical sync and the frame cap (headless runs
// draw nothing and ignore them). The game fills it from the profile whenever a setting
// changes and at start; nothing here reads or writes the profile.
namespace cs {

struct DisplayOptions {
    static constexpr float kSmallestTextScale = 0.9f;
    static constexpr float kLargestTextScale = 1.3f;
    // The game steps 60 times a second and draws at most once a step, so a cap of 60 (or
    // more) lets every step be drawn.
    static constexpr int kStepsPerSecond = 60;

    float textScale = 1;  // kSmallestTextScale..kLargestTextScale
    int palette = 0;      // a column of the game's colour table; 0 the standard colours
    bool vsync = true;
    int frameCap = kStepsPerSecond;  // most pictures drawn a second
};

}  // namespace cs
