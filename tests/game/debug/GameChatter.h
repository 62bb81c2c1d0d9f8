#pragma once

// Error lines the shipped game writes as its own chatter (it logs ordinary progress at error
// level: start-up, state changes, deaths, ads, the Hero level's place in its group of three), not
// faults. They carry the chatter mark (engine::log::chatter); the session tests fail on any other
// error line.

#include <string>

#include "engine/core/Log.h"

namespace autoplaytest {

inline bool isGameChatter(const std::string& line) { return engine::log::isChatter(line); }

}  // namespace autoplaytest
