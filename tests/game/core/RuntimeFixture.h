#pragma once
// A world for the panel, audio and registry tests: a started save store in a scratch folder (so
// the sound and music switches are real), the audio service on a recording back end, tweens and
// the UI services on a 1000 x 500 screen, and an empty resource registry.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Preferences.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Components.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/save/SaveManangr.h"
#include "game/core/panels/PanelHooks.h"
#include "tests/game/core/CoreFixtures.h"

namespace coretest {

// The panels' "a panel is showing" flag, kept in `into` (the last value given).
struct RecordingPanelHooks final : PanelHooks {
    explicit RecordingPanelHooks(std::optional<bool>& into) : flag(into) {}
    void stopGameActivity(bool stopped) override { flag = stopped; }
    std::optional<bool>& flag;
};

class RuntimeTest : public DataTablesTest {
protected:
    void SetUp() override {
        DataTablesTest::SetUp();
        registerCoreComponents();  // content templates name the game's types
        ResourceMananger::Reset();
        prefs_.emplace(dir_.path() / "prefs.json");
        makeStore();
        audio_ = &world.addService<engine::Audio>();
        engine::Tweens::of(world);
        engine::UiSystem::install(world);
        input = world.findService<engine::Input>();
        input->setScreenSize(1000, 500);
        world.addServiceAs<PanelHooks, RecordingPanelHooks>(stopFlag);
    }
    void TearDown() override {
        ResourceMananger::Reset();
        DataTablesTest::TearDown();
    }

    ::PlayerInfo& record() { return store_->PlayerInfo(); }
    // The save store is destroyed and made again on the same folder; the new record is read back
    // from the file as the last save point wrote it. A pointer kept to the old record now points
    // at freed memory (the sanitizers report a read of it).
    ::PlayerInfo& remakeStore() {
        store_.reset();
        makeStore();
        return record();
    }
    engine::RecordingAudioBackend& backend() { return static_cast<engine::RecordingAudioBackend&>(audio_->backend()); }
    void frame(double realSeconds = 1.0 / 60.0) { world.step(realSeconds); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // A screen-space canvas tagged "Canvas", one canvas unit per pixel, centred on the screen.
    engine::RectTransform* makeCanvas(const std::string& name = "Canvas") {
        auto* rt = engine::RectTransform::create(world, name);
        rt->object().setTag("Canvas");
        rt->object().addComponent<engine::Canvas>()->setScaleMode(engine::Canvas::ScaleMode::ConstantPixelSize);
        return rt;
    }

    void makeStore() {
        SaveCipher cipher;
        cipher.key = "31415926";
        cipher.iv = {1, 2, 3, 4, 5, 6, 7, 8};
        store_ = std::make_unique<SaveManangr>(SaveManangr::Config{dir_.path() / "data", cipher, &*prefs_});
        store_->runCreationStep();
    }

    ScratchDir dir_;
    std::optional<engine::Preferences> prefs_;
    std::unique_ptr<SaveManangr> store_;
    engine::World world;
    engine::Audio* audio_ = nullptr;
    engine::Input* input = nullptr;
    std::optional<bool> stopFlag;  // the last value given to the "a panel is showing" flag
};

}  // namespace coretest
