#pragma once
// StageMap: the middle of the menu hub. It shows one chapter of the current mode: 11 level nodes
// on a path (cleared, current or locked, with a marker for the kind of level), the chapter number
// in digit pictures, the title text and, in Hero mode, a progress bar in place of the nodes. The
// arrows (and the chapter strip) step between chapters; a tap on the current or a cleared node
// picks the level the battle button starts.
//
// Owned by UiMainPanel (a member), which hands it the scene references it holds; the hub calls
// build() once in its Info, ResetLevel whenever the mode or the chapter changes and update() each
// frame (the current node's ring).

#include <array>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "game/core/data/ClassEnumGameType.h"

namespace engine {
class Image;
class Object;
class RectTransform;
class Text;
class Transform;
class World;
}  // namespace engine
class SeleLevel;
class UiMainPanel;

namespace ClassEnum {
// One stage node: its images, texts and objects, found by name under its anchor.
struct LevelComponet {
    engine::Handle<engine::Image> online;  // the path line to this node ("onLine"); hidden on the first
    engine::Handle<engine::Image> icon;    // the state icon ("Icon"), the tap target
    engine::Handle<engine::Image> zuihou;  // "Image", not changed
    int wave = 0;                          // the node's level number
    engine::Handle<engine::Object> select;  // the ring of the current level ("Select")
    engine::Handle<engine::Text> num;       // the level number ("Di/Num")
    engine::Handle<SeleLevel> seleLevel;    // the highlight of the picked node
    engine::Handle<engine::Object> di;      // the number plate ("Di")
    engine::Handle<engine::Image> scale, bg, rotate, target;  // the ring's parts
    engine::Handle<engine::Image> Special;  // the level-kind marker
};
}  // namespace ClassEnum

class StageMap {
public:
    static constexpr int kNodes = 11;
    static constexpr float kRingSpeed = 5.0f;         // degrees a frame
    static constexpr float kClearedRingSpeed = 9.0f;  // while a cleared level is picked

    explicit StageMap(UiMainPanel& hub) : hub_(hub) {}

    // Builds the 11 nodes under the anchors "1" .. "11" of levelCon (once, from the hub's Info).
    void build();
    // section = maxSection = the chapter of the current mode's progress.
    void GetCection();
    // The progress the nodes compare with: wave (normal), trueWave (True), 0 (Hero).
    int GetWave() const;
    // Redraws the map for `section`: lock marks, Hero bar, arrows, title, recommendation, nodes.
    void ResetLevel();
    void CutL();
    void CutR();
    void LRButtonStateSet();
    // Picks node `index` (0 .. 10) or, with none, clears the pick.
    void CutLevel(std::optional<int> index);
    void LevelDataReset(int i, int progress);
    void SetSectionData();
    void HeroInfo(int chapter);
    // A tap on node `index`.
    void tapNode(int index);
    // Each frame: the current node's ring turns.
    void update();
    // The arrows' bounce after a tap: to half size and back in 0.1 s each; the right arrow clicks
    // again as it turns back.
    void bounceArrow(engine::Object& arrow, bool secondClick);

    // The picked node's level number, none when nothing is picked.
    std::optional<int> pickedWave() const;
    const ClassEnum::LevelComponet& node(int i) const { return levelArray[static_cast<std::size_t>(i)]; }

    int section = 1;       // the chapter shown
    int maxSection = 1;    // the chapter of the mode's progress
    int thisscetion = 0;   // the chapter whose number was drawn last
    std::array<ClassEnum::LevelComponet, kNodes> levelArray{};
    std::optional<int> CurrLevel;  // index of the picked node in levelArray
    int indexLevel = 0;            // level number of the picked node, 0 when none
    float currLevelSpeed = kRingSpeed;
    bool IsOpen = false;           // the ring turns while true
    bool built = false;

private:
    ClassEnum::GameType mode() const;
    void SelectObjEffect(engine::Object& select);
    void setDigit(engine::RectTransform& rect, char digit);
    engine::World& world() const;

    UiMainPanel& hub_;
    engine::Handle<engine::Transform> scale_;   // the current ring's "Scale"
    engine::Handle<engine::Transform> Rotate_;  // the current ring's "Rotate"
    engine::Tween scaleLoop_;
};
