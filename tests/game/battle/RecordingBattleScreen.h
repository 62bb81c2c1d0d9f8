#pragma once
// A battle screen of the test's own: published in its world while it lives, it keeps every
// operation the model asks of the screen, in order, as one line ("HpMove 30 head"). No UICon and
// no canvas are needed. It has no revive offer and no skill pick: both go on at once.

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <iterator>
#include <utility>
#include <vector>

#include "game/battle/screen/BattleScreen.h"

namespace battletest {

class RecordingBattleScreen final : public BattleScreen {
public:
    explicit RecordingBattleScreen(engine::World& world) : world_(world) { publish(world_, *this); }
    ~RecordingBattleScreen() override { withdraw(world_, *this); }
    RecordingBattleScreen(const RecordingBattleScreen&) = delete;
    RecordingBattleScreen& operator=(const RecordingBattleScreen&) = delete;

    void OpenHitNpcSinght(bool hitting) override { add(hitting ? "OpenHitNpcSinght red" : "OpenHitNpcSinght white"); }
    void OpenHitNpcSinght() override { add("OpenHitNpcSinght"); }
    void CloseHitNpcSinght() override { add("CloseHitNpcSinght"); }
    void KillNpcImageCutRed(bool isHead) override { add(isHead ? "KillNpcImageCutRed head" : "KillNpcImageCutRed"); }
    void UpDataBulletCount(int shown, int size) override {
        add("UpDataBulletCount " + std::to_string(shown) + "/" + std::to_string(size));
    }
    void ResetSkillUiShow() override { add("ResetSkillUiShow"); }
    void ShowHpTip(float alpha) override { add("ShowHpTip " + number(alpha)); }
    void ShowDeadImage() override { add("ShowDeadImage"); }
    void HeroSkillStep(std::function<void()> done) override {
        add("HeroSkillStep");
        if (done) done();
    }
    void HeroResetUiShow() override { add("HeroResetUiShow"); }
    void GameResurrection(std::function<void()> close, std::function<void()>) override {
        add("GameResurrection");
        if (close) close();  // no offer on this screen: the player gives up
    }
    void HpMove(float amount, const engine::Vector3&, bool isGold, bool isHead) override {
        add("HpMove " + number(amount) + (isGold ? " gold" : "") + (isHead ? " head" : ""));
    }
    void CloseHitNpcKillNpc() override { add("CloseHitNpcKillNpc"); }
    void ShowGoldWaveAwared(int count) override { add("ShowGoldWaveAwared " + std::to_string(count)); }
    void HpShow(NpcBasic*, float, bool isLower, bool isShow) override {
        add(std::string("HpShow") + (isLower ? " lower" : "") + (isShow ? " aimed" : ""));
    }
    void SpineTime(float, const engine::Vector3&) override { add("SpineTime"); }
    void HuoJianPaoTime(float, const engine::Vector3&) override { add("HuoJianPaoTime"); }
    void CloseTime() override { add("CloseTime"); }
    void HitSpnieShow() override { add("HitSpnieShow"); }
    void HitSpnieShow2() override { add("HitSpnieShow2"); }
    void Openflicker() override { add("Openflicker"); }

    // The lines asked for, but the aim marker's of every physics step.
    std::vector<std::string> withoutAim() const {
        std::vector<std::string> kept;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(kept),
                     [](const std::string& line) { return line.rfind("OpenHitNpcSinght ", 0) != 0; });
        return kept;
    }
    std::size_t count(const std::string& line) const {
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), line));
    }

    std::vector<std::string> calls;

private:
    void add(std::string line) { calls.push_back(std::move(line)); }
    // Shortest form: 30 for 30.0, 0.5 for 0.5.
    static std::string number(float value) {
        std::ostringstream text;
        text << value;
        return text.str();
    }

    engine::World& world_;
};

}  // namespace battletest
