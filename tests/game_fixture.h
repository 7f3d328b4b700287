#pragma once
// The whole game over an in-memory profile, driven the way a player drives the window: the
// mouse pressed and released over a button's drawn rectangle and applied by the engine's UI
// inside the frame, with the UI tree rebuilt after every frame as the window draws it.
#include <gtest/gtest.h>

#include <string>

#include "ads/house_ad_service.h"
#include "core/input.h"
#include "engine/ui_tree.h"
#include "garage/game_scenes.h"
#include "test_support.h"

namespace cs::testing {

constexpr Vec2 kScreen{1280, 720};

struct GameFixture : TestEngine {
    GameFixture() {
        // A full-screen advert would stand between the pointer and the garage in every test
        // that plays through it: the house service here serves banners only, unless a test
        // asks for the whole service (the advert tests).
        HouseAdSettings bannersOnly;
        bannersOnly.placements = {{"banner", AdFormat::Banner}};
        engine.SetAds(std::make_unique<HouseAdService>(engine, bannersOnly));
        RegisterGameScenes(engine.scenes());
        engine.input().SetScreenSize(kScreen);
    }

    // One frame, then the UI tree the window would draw after it.
    void Frame() {
        engine.Tick();
        UiTree drawn;
        drawn.Build(engine.uiScenes(), engine.input().screenSize());
        for (const UiItem& item : drawn.items()) ASSERT_FALSE(item.widget->gameObject().destroyed());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A key down for one frame, then up.
    void Press(Key key) {
        engine.input().KeyEvent(key, true);
        Frame();
        engine.input().KeyEvent(key, false);
        Frame();
    }
    bool Shown(const std::string& name) {
        GameObject* o = engine.scenes().active()->Find(name);
        return o && o->activeInHierarchy();
    }
    // Waits (up to `seconds` of frames) until the object is shown.
    bool WaitShown(const std::string& name, float seconds = 5) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (Shown(name)) return true;
            Frame();
        }
        return Shown(name);
    }
    // Where the window draws the button this frame; fails when it is not drawn.
    bool CenterOf(const std::string& name, Vec2& center) {
        GameObject* o = engine.scenes().active()->Find(name);
        const Button* button = o ? o->Get<Button>() : nullptr;
        if (!button) return false;
        UiTree tree;
        tree.Build(engine.uiScenes(), engine.input().screenSize());
        const ScreenRect* rect = tree.RectOf(button);
        if (!rect) return false;
        center = rect->center();
        return true;
    }
    // Presses and releases the mouse at a point, one frame each.
    void ClickAt(Vec2 at) {
        engine.input().PointerMotion(at, {});
        engine.input().PointerEvent(true, at);
        Frame();
        engine.input().PointerEvent(false, at);
        Frame();
    }
    void Click(const std::string& name) {
        Vec2 at;
        ASSERT_TRUE(CenterOf(name, at)) << name << " is not drawn";
        ClickAt(at);
    }
    // Frames until a scene load completes; true when one did within the time.
    bool WaitForLoad(int loadsBefore, float seconds = 5) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (engine.scenes().loadsCompleted() > loadsBefore) return true;
            Frame();
        }
        return engine.scenes().loadsCompleted() > loadsBefore;
    }
    // The first start's questions as a player answers them: the language (0 Russian,
    // 1 English), then the welcome and the getting-started hint closed.
    void PassFirstStart(int language = 1) {
        if (Shown("select_language")) Click("select_language/SelectLanguage_" + std::to_string(language));
        if (WaitShown("ClosePanel", 0.1f)) Click("ClosePanel");
        if (Shown("panel_select")) Click("panel_select_ok");
    }
    // The garage on its first frames, past the first start's questions.
    void OpenGarage() {
        engine.scenes().LoadScene(0);
        Frames(2);
        PassFirstStart();
    }
    void StartTrack(int mode) {
        profile.WriteInt("TrackMode", mode);
        engine.scenes().LoadScene(1);
        Frames(3);
    }
};

}  // namespace cs::testing
