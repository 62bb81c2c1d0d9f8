#pragma once
// Constant: the named constants of the save file and the scene flow. The cipher key and the save
// folder, constants of the game's lifetime as well, come from the settings and the platform's
// paths at start-up (SaveCipher, SaveManangr::Config).

#include <string_view>

class Constant {
public:
    static constexpr std::string_view DataName = "/XqData";  // appended to the save folder
    static constexpr std::string_view LoadSceneName = "LoadScene";
    static constexpr std::string_view StartSceneName = "StartScene";
    static constexpr std::string_view BalanceSceneName = "BalanceScene";

    // DataName as a file name ("XqData").
    static constexpr std::string_view SaveFileName() { return DataName.substr(1); }
};
