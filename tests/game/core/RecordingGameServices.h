#pragma once
// The game manager's services as tests see them: GameServices that record every call (a video is
// ready only when the test says so), and a GameFramework whose calls the test sets one by one.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/GameFramework.h"
#include "game/core/GameServices.h"

class RecordingGameServices final : public GameServices {
public:
    bool videoReady() override { return ready; }
    void showVideo() override { ++videosShown; }
    void showInterstitial() override { ++interstitialsShown; }
    void loadVideo() override { ++videosLoaded; }
    void startAdValueReport() override { ++adValueReports; }
    void sendPowerScore() override { ++powerScoresSent; }
    void sendDeepLink(const std::string& uri) override { deepLinks.push_back(uri); }
    void adjustEvent(AdjustEventType id, const Pairs& list) override { events.push_back({id, list}); }
    void logStringEvent(const std::string& name, const std::string& type) override {
        serverEvents.push_back({name, type});
    }
    void logMissionPassEvent(const std::string& stage, int value) override { stageEvents.push_back({stage, value}); }
    void promote() override { ++promotions; }

    bool ready = false;
    int videosShown = 0;
    int interstitialsShown = 0;
    int videosLoaded = 0;
    int adValueReports = 0;
    int powerScoresSent = 0;
    std::vector<std::string> deepLinks;
    std::vector<std::pair<AdjustEventType, Pairs>> events;
    std::vector<std::pair<std::string, std::string>> serverEvents;  // name, type
    std::vector<std::pair<std::string, int>> stageEvents;           // stage, result
    int promotions = 0;
};

// Each call runs the test's function when it set one; otherwise the real one of this library when
// `real` is true, or nothing (no panels, no canvas, no sound, no shot effect).
class TestGameFramework final : public GameFramework {
public:
    void startPanels(GameMananger& g) override {
        if (onStartPanels) onStartPanels(g);
        else if (real) GameFramework::startPanels(g);
    }
    void openPanel(GameMananger& g, ClassEnum::UIType type) override {
        openedPanels.push_back(type);
        if (real) GameFramework::openPanel(g, type);
    }
    engine::Transform* canvas(GameMananger& g) override {
        if (onCanvas) return onCanvas(g);
        return real ? GameFramework::canvas(g) : nullptr;
    }
    void playSound(GameMananger& g, DBMusic id) override {
        if (onPlaySound) onPlaySound(g, id);
        else if (real) GameFramework::playSound(g, id);
    }
    std::shared_ptr<const engine::Template> shotEffect(int id) override {
        if (onShotEffect) return onShotEffect(id);
        return real ? GameFramework::shotEffect(id) : nullptr;
    }

    bool real = false;
    std::vector<ClassEnum::UIType> openedPanels;  // every key asked for, in order
    std::function<void(GameMananger&)> onStartPanels;
    std::function<engine::Transform*(GameMananger&)> onCanvas;
    std::function<void(GameMananger&, DBMusic)> onPlaySound;
    std::function<std::shared_ptr<const engine::Template>(int)> onShotEffect;
};
