/*
 * Turns the text columns of a skill row into number lists and answers amounts and probabilities
 * from them. skillBasic fills the lists, so it has to run before amount and RefProbability.
 */
#include "game/battle/hero/SkillBasic.h"

#include <charconv>

#include "engine/core/Log.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/hero/SkillMananger.h"
#include "game/core/data/EnumNames.h"

namespace Skill {

// "3|5" gives 3 and 5. A bad part becomes 0 instead of being dropped, so later numbers keep their
// index; empty text gives a single 0.
std::vector<int> parseSkillNumbers(const std::string& text, char separator, ::SkillType type) {
    std::vector<int> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The pointer check rejects trailing characters such as "5x", which from_chars alone would
        // accept as 5.
        if (part.empty() || ec != std::errc{} || ptr != part.data() + part.size()) {
            engine::log::error(engine::log::concat("Skill: the row of ", enumName(type), " holds \"", text,
                                                   "\"; the part \"", part, "\" is not a whole number, 0 is used"));
            value = 0;
        }
        out.push_back(value);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

void SkillBasic::skillBasic(const ::SkillData& skillData) {
    playerBasic = PlayerMove::playerMove;
    GameType = skillData.Type;
    Probability = skillData.Probability;
    Number = skillData.Number;
    addData = parseSkillNumbers(Number, '|', GameType);
    probablityData = parseSkillNumbers(Probability, '+', GameType);
    HeroData = SkillMananger::GetHero();
}

int SkillBasic::amount(std::size_t i) const {
    if (i < addData.size()) return addData[i];
    engine::log::error(engine::log::concat("Skill: the row of ", enumName(GameType), " has no amount ", i + 1,
                                           " in \"", Number, "\"; 0 is used"));
    return 0;
}

float SkillBasic::RefProbability(int i) const {
    // Fewer than two numbers, or a second one of 0, means no probability.
    if (probablityData.size() < 2 || probablityData[1] == 0) return 0.0f;
    const std::size_t at = static_cast<std::size_t>(i);
    const int part = at < probablityData.size() ? probablityData[at] : 0;
    // With 20, 5, 10, index 1 gives 20 + 5 * 1 = 25 and index 2 gives 20 + 10 * 2 = 40. An index
    // past the list gives the base, 20.
    return static_cast<float>(probablityData[0] + part * i);
}

}  // namespace Skill
