#pragma once
// MobileTouchInput: the process-wide registry of named virtual buttons through which the battle
// screen's fire button reports its state ("Shoot"). An entry is made the first time a name is set
// and never removed; names compare exactly. Main thread only.
//
// A button left pressed would keep the gun firing into the next battle, so the gun controller
// releases "Shoot" when a battle starts and ends, and the fire button releases it when it is
// disabled or destroyed.

#include <string>
#include <string_view>
#include <vector>

struct InputData {
    explicit InputData(std::string name) : id(std::move(name)) {}
    std::string id;
    bool Pressed = false;
};

class MobileTouchInput {
public:
    static constexpr std::string_view kShoot = "Shoot";

    static void SetButton(std::string_view name);      // pressed
    static void SetButtonDown(std::string_view name);  // released (despite the name)
    static bool GetButton(std::string_view name);      // false for a name never set
    // Forgets every entry (tests start from a fresh registry).
    static void Reset();

private:
    static InputData* find(std::string_view name);
    static std::vector<InputData>& inputDatas();
};
