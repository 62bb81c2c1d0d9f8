#pragma once
// DebugText: a debug component with two routines nobody starts (a clock poll and a scale-up of
// each child) and a sample payload record for the event server, never sent.

#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class DebugText final : public engine::Component {
    ENGINE_COMPONENT(DebugText)
public:
    // A sample payload of usage times.
    struct mtimes {
        std::string start;
        std::string end;
    };
    struct onlinedata {
        onlinedata();  // fills sample values
        std::vector<mtimes> times;
        std::string app_name;
        std::string phone_platform;
        std::string uid;
        std::string uid_field;
        std::string version;
        float created = 0.0f;  // seconds since 1970
    };

    // After 1 s sets isopen, then reads the clock every 0.02 s while isopen holds.
    engine::Routine startien();
    // For each child in order: a 2 s scale tween to (3, 3, 3), then a wait of 1 s.
    engine::Routine start();

    bool isopen = false;
    float MyMax = 50.0f;  // not read
    float MyMin = -50.0f;
    float speed = 10.0f;
};
