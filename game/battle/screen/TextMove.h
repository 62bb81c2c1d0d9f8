#pragma once
// TextMove: one floating number over an enemy (damage, or a Gold level's kill gold), on the
// battle screen's floating-number template. The screen keeps a pool of them (UICon::textMoves):
// a number is free (IsOpen, and hidden) until Move starts it and frees itself when its animation
// ends, so a busy wave reuses the same few objects. The number follows its world point: every frame it is
// placed at the point's projection into the battle screen's canvas rectangle (UICon::WorldToCanvas).

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

class TextMove final : public engine::Component {
    ENGINE_COMPONENT(TextMove)
public:
    template <class F>
    static void describe(F& f) {
        f.field("text", &TextMove::text);
        f.field("_Gold", &TextMove::_Gold);
    }

    // Called once by the screen after it made this number: free, and its own text taken.
    void MStart();
    // Starts one number: `damage` "- 36" style (red for a head hit), or gold "+60" with the coin.
    void Move(float damage, const engine::Vector3& pos, bool isGold, bool ishead);

    bool IsOpen = true;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::CanvasGroup> _Gold;
    engine::Vector3 Screen{0.0f};      // world end point of the number
    engine::Vector3 _start_pos{0.0f};  // world point it is drawn at
    bool followStart_ = false;         // which of the two points it follows
    // A damage number's shift in canvas units from its world point's projection: to the side of
    // the enemy, where neither the hit marker (at the centre) nor the enemy's hit-point bar
    // (centred over the enemy) is; to its right, or to its left when the enemy stands well right
    // of the centre. Zero for a gold number.
    engine::Vector2 sideOffset{0.0f};

    // A damage number starts this far right of its hit (plus up to kSideSpread more) and this far
    // up or down (kRise spread): half the hit-point bar (60) and the aim's slack (30) clear, plus
    // half of the widest number ("- 9999" at 1.2 x 34 points, about 65).
    static constexpr float kSideOffset = 160.0f;
    static constexpr float kSideSpread = 40.0f;
    static constexpr float kRise = 30.0f;
    static constexpr float kFlipBeyond = 100.0f;  // canvas units right of the centre: numbers go left
    static constexpr float kRiseWorld = 0.8f;  // a damage number drifts up this far (world units)
    // A damage number grows to a random scale in this range (larger ones reached the bar).
    static constexpr float kMinScale = 0.8f;
    static constexpr float kMaxScale = 1.2f;

    static constexpr engine::Color kGoldColor{0.93333334f, 0.7254902f, 0.0f, 1.0f};

protected:
    void onLateUpdate() override;

private:
    void place();
    void free();
    void setTextAlpha(float a);
    engine::Tween scale_, fade_, path_, goldFade_;
};
