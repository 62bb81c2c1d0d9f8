#pragma once
// CenterOnChild_byDoTween: the chapter strip above the stage map. The card of the shown chapter
// sits in the middle at full size, its neighbours slightly smaller. A drag of more than half a card
// snaps the strip to the neighbouring card and moves the map one chapter through the hub's CutL /
// CutR; a shorter drag, or one past the first or the last open chapter, snaps back. Five card
// objects make the strip: from the fourth chapter on, the card leaving one end goes to the other
// end with the next of the five pictures, so the strip seems endless. The mouse wheel over the
// strip moves one chapter by the same path as a long enough drag.
//
// On the scroll view's object (beside its ScrollRect, which moves the content while a finger
// drags); finds the hub among its parents. The card positions are the anchored x of the cards in
// the content; the content's anchored x is the strip's position.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Object;
class RectTransform;
class ScrollRect;
}  // namespace engine
class UiMainPanel;

class CenterOnChild_byDoTween final : public engine::Component,
                                      public engine::BeginDragHandler,
                                      public engine::DragHandler,
                                      public engine::EndDragHandler,
                                      public engine::ScrollHandler {
    ENGINE_COMPONENT(CenterOnChild_byDoTween)
public:
    enum class ScrollDir { Horizontal = 0, Vertical = 1 };

    template <class F>
    static void describe(F& f) {
        f.field("Dir", &CenterOnChild_byDoTween::Dir);
        f.field("_ConX", &CenterOnChild_byDoTween::_ConX);
        f.field("_con", &CenterOnChild_byDoTween::_con);
    }

    void onBeginDrag(engine::PointerEvent& event) override;
    void onDrag(engine::PointerEvent& event) override;
    void onEndDrag(engine::PointerEvent& event) override;
    // The wheel: one chapter back (up) or forward (down), as a drag past half a card.
    void onScroll(engine::PointerEvent& event) override;

    // One chapter back (-1) or forward (+1) through the drag's end, as if the strip had been
    // dragged just past half a card; what the wheel and the desktop keys use.
    void stepChapter(int direction);

    // The snap target of an end of drag at strip x `currentPos`, from the last snap position
    // `lastSnap`; `index` gets the entry of _childrenPos it snapped to, -1 when none.
    float FindClosestChildPos(float currentPos, int& index, float lastSnap) const;
    // Moves the centre mark one card left (direction not 0) or right (0) and rescales the cards.
    void SetCellScale(int direction);
    // Card i of the content gets picture i of the resource holder's SceneSprites.
    void SetIcon();

    // The card at _curCenterChildIndex, null when the index is outside the cards.
    engine::Object* CurCenterChildItem() const;
    engine::Object* currentItem() const { return _CurrItem.get(); }
    float contentX() const;
    bool snapping() const { return _conmove.isPlaying(); }
    const std::vector<float>& childrenPos() const { return _childrenPos; }

    ScrollDir Dir = ScrollDir::Horizontal;
    float ToCenterTime = 0.5f;
    float CenterScale = 1.0f;
    float UnCenterScale = 0.9f;
    float _ConX = 0.0f;       // strip x for chapter 1; width added per extra chapter
    float _CurrX = 0.0f;      // strip x at the last snap
    float _ConOffects = 653.0f;  // the card step
    engine::Handle<engine::RectTransform> _con;

    static constexpr float kRecycleX = -720.0f;  // the strip is this far left before cards recycle
    static constexpr int kMinCardsToRecycle = 5;

protected:
    void onCreated() override;
    void onStarted() override;

private:
    void endDrag(float contentX, float pointerX);
    void setContentX(float x);
    void moveContentTo(float x);
    void scaleCards(float seconds);
    std::vector<engine::Object*> cards() const;
    float cellWidth() const;
    void setCardX(engine::Object& card, float x);
    float cardX(const engine::Object& card) const;

    engine::Handle<engine::ScrollRect> _scrollView;
    engine::Handle<engine::RectTransform> _content_recttsf;
    std::vector<engine::Handle<engine::Object>> _ItemList;
    std::vector<float> _childrenPos;
    engine::Handle<UiMainPanel> UiMainPanel_;
    engine::Handle<engine::Object> _CurrItem;
    float _startConPoint = 0.0f;
    float _targetPos = 0.0f;
    engine::Tween _conmove;
    float _OnDrag_x = 0.0f;
    int _curCenterChildIndex = -1;
    bool ready_ = false;  // a scroll view and a grid were found
};
