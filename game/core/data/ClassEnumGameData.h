#pragma once
// ClassEnum::GameData: the kill counters of one battle. The game manager holds the current one
// (GameMananger::GetGameData), starts a fresh one when a battle is entered from the menu and keeps
// it across the levels of a chained Hero run; each enemy death is counted by
// GameMananger::SetHeadCount. The battle screen and the results screen read it.

namespace ClassEnum {

struct GameData {
    int headCount = 0;  // kills by a head shot
    int killCount = 0;  // all kills
};

}  // namespace ClassEnum
