/*
 * Keeps button states in one shared list that is searched by name, with setters that create
 * missing entries and a getter that does not.
 */
#include "game/battle/screen/MobileTouchInput.h"

std::vector<InputData>& MobileTouchInput::inputDatas() {
    static std::vector<InputData> list;
    return list;
}

InputData* MobileTouchInput::find(std::string_view name) {
    for (InputData& d : inputDatas())
        if (d.id == name) return &d;
    return nullptr;
}

void MobileTouchInput::SetButton(std::string_view name) {
    InputData* d = find(name);
    // Adding an entry may move the whole vector, so a pointer from find must not be kept across
    // calls.
    if (!d) d = &inputDatas().emplace_back(std::string(name));
    d->Pressed = true;
}

void MobileTouchInput::SetButtonDown(std::string_view name) {
    if (InputData* d = find(name)) {
        d->Pressed = false;
        return;
    }
    inputDatas().emplace_back(std::string(name));
}

bool MobileTouchInput::GetButton(std::string_view name) {
    const InputData* d = find(name);
    return d && d->Pressed;
}

void MobileTouchInput::Reset() { inputDatas().clear(); }
