#pragma once

// Error lines the shipped game writes as its own chatter (it logs ordinary progress at error
// level: start-up, state changes, deaths, ads, the Hero level's place in its group of three), not
// faults. The session tests fail on any other error line.

#include <string>

namespace autoplaytest {

inline bool isGameChatter(const std::string& line) {
    for (const char* known : {"Push开始", "IS====》SDK", "初始化", "gaemsceneindex", "PlayerMove: created at",
                              "ToIdle", "待机状态", "代价", "游戏结束", "子弹增加", "暴击增加", "伤害增加",
                              "看激励视频一次", "看了广告一次", "视频奖励一次", "死亡", " sec"})
        if (line.find(known) != std::string::npos) return true;
    // Each parameter of an analytics event (the results screen's stage end, an ad's report) is
    // logged as its key, three blanks and its value.
    for (const char* key : {"id   ", "next_stage_id   ", "time   ", "result   ", "type   "})
        if (line.starts_with(key)) return true;
    return false;
}

}  // namespace autoplaytest
