/*
 * Snaps the chapter strip to a card and tells the hub when the chapter changes. onCreated works
 * out the snap positions from the grid, and onStarted places the strip at the hub's current
 * section. Drags and wheel steps both finish in endDrag, which picks the target, starts the tween,
 * recycles a card if needed, calls the hub and moves the centre mark. Strip x falls as the chapter
 * number rises. _CurrX has to equal an entry of _childrenPos exactly, because the snap search
 * compares the floats for equality.
 */
#include "game/menu/carousel/CenterOnChild_byDoTween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "game/core/resources/Resource.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/menu/hub/UiMainPanel.h"

void CenterOnChild_byDoTween::onCreated() {
    if (engine::RectTransform* con = _con.get())
        for (const auto& child : con->object().children()) _ItemList.emplace_back(child.get());
    UiMainPanel_ = object().getComponentInParent<UiMainPanel>();
    engine::ScrollRect* scroll = object().getComponentInChildren<engine::ScrollRect>(true);
    _scrollView = scroll;
    if (!scroll) {
        engine::log::error("CenterOnChild_byDoTween: no scroll view among the strip's children; it will not snap");
        return;
    }
    engine::RectTransform* content = scroll->content();
    _content_recttsf = content;
    const engine::GridLayoutGroup* grid = content ? content->object().getComponent<engine::GridLayoutGroup>() : nullptr;
    if (!grid) {
        engine::log::error("CenterOnChild_byDoTween: the scroll view's content has no layout group");
        return;
    }
    // Lets the content go beyond the view's edges, so that the snapping here alone decides where
    // it rests.
    scroll->setMovementType(engine::ScrollRect::MovementType::Unrestricted);
    const engine::RectTransform* view = engine::RectTransform::of(scroll->object());
    const float w = view ? view->size().x : 0.0f;
    if (Dir != ScrollDir::Horizontal) {
        // Only the horizontal strip snaps; a vertical one keeps the scroll view's own movement.
        engine::log::error("CenterOnChild_byDoTween: a vertical strip with a grid layout has no snap positions here");
        return;
    }
    const float cell = grid->cellSize().x;
    const float step = cell + grid->spacing().x;
    // Strip x that centres the first card; each further card lies one step lower. With a view 720
    // wide, cells of 600 and spacing 53, the positions are 60, -593, -1246 and so on.
    float p = w * 0.5f - cell * 0.5f;
    for (std::size_t i = 0; i < _ItemList.size(); ++i, p -= step) _childrenPos.push_back(p);
    ready_ = true;
}

void CenterOnChild_byDoTween::onStarted() {
    UiMainPanel* hub = UiMainPanel_.get();
    if (!ready_ || !hub) return;
    const int s = std::max(1, hub->section());
    engine::RectTransform* con = _con.get();
    // Chapters beyond the card count need snap positions too. With five cards and section 7, two
    // entries are added, each _ConOffects below the one before, and the content grows by twice
    // _ConX. _ConOffects should match the grid's cell plus spacing, or cards and snap positions
    // drift apart.
    while (static_cast<int>(_childrenPos.size()) < s) {
        _childrenPos.push_back(_childrenPos.back() - _ConOffects);
        if (con) con->setSizeDelta({con->sizeDelta().x + _ConX, con->sizeDelta().y});
    }
    if (engine::ScrollRect* scroll = _scrollView.get()) scroll->stopMovement();
    const std::vector<engine::Object*> items = cards();
    const auto item = [&](std::size_t i) -> engine::Object* { return i < items.size() ? items[i] : nullptr; };
    if (s == 1) {
        moveContentTo(_ConX);
        _CurrItem = item(0);
        // The search for the last snap needs _ConX to be the same value as _childrenPos[0];
        // without a match a drag returns to the last snap.
        _CurrX = _ConX;
    } else if (s == 2) {
        setContentX(_childrenPos[1]);
        _CurrItem = item(1);
        _CurrX = contentX();
    } else {
        setContentX(_childrenPos[static_cast<std::size_t>(s - 1)]);
        _CurrItem = item(2);
        _CurrX = contentX();
        // From chapter 3 on the third card is the centre one, so the cards shift to meet the
        // strip. For section 5 they move 2 * 653 = 1306 to the right, which puts the third card
        // where a fifth would be.
        for (engine::Object* card : items) setCardX(*card, cardX(*card) + static_cast<float>(s - 3) * _ConOffects);
    }
    SetIcon();
    scaleCards(0.3f);
}

void CenterOnChild_byDoTween::onBeginDrag(engine::PointerEvent& event) {
    // Ends a running snap first, so the start point below is a snap position and not a place
    // halfway.
    _conmove.complete();
    // The strip returns here when the drag goes past the first or the last open chapter.
    _startConPoint = contentX();
    _curCenterChildIndex = -1;
    _OnDrag_x = event.position.x;
}

void CenterOnChild_byDoTween::onDrag(engine::PointerEvent&) {
    // The scroll view moves the content while the finger drags.
}

void CenterOnChild_byDoTween::onEndDrag(engine::PointerEvent& event) {
    if (Dir != ScrollDir::Horizontal || !ready_) {
        if (engine::ScrollRect* scroll = _scrollView.get()) scroll->stopMovement();
        return;
    }
    endDrag(contentX(), event.position.x);
}

void CenterOnChild_byDoTween::onScroll(engine::PointerEvent& event) {
    // The stronger axis counts, the vertical one on a tie. The horizontal value is negated so that
    // a positive result means back on both axes: a delta of (2, 0) gives -2, one chapter forward.
    const float wheel = std::abs(event.scrollDelta.y) >= std::abs(event.scrollDelta.x) ? event.scrollDelta.y : -event.scrollDelta.x;
    if (wheel == 0.0f) return;
    stepChapter(wheel > 0.0f ? -1 : 1);
}

void CenterOnChild_byDoTween::stepChapter(int direction) {
    if (!ready_ || direction == 0) return;
    _conmove.complete();  // a snap under way ends first, so the step starts from a card
    _startConPoint = contentX();
    _curCenterChildIndex = -1;
    _OnDrag_x = 0.0f;
    // Just past half a card from the last snap, as a drag would leave it.
    const float past = cellWidth() * 0.5f + 1.0f;
    // With cells of 600, a step forward from -593 puts the strip at -593 - 301 = -894, more than
    // the 300 that FindClosestChildPos needs to pick the next card.
    const float x = _CurrX - static_cast<float>(direction) * past;
    setContentX(x);
    // With the start set to 0, only the sign of this pointer value matters: -1 reads as a drag to
    // the left, forward, and 1 as a drag to the right, back.
    endDrag(x, direction > 0 ? -1.0f : 1.0f);
}

void CenterOnChild_byDoTween::endDrag(float x, float pointerX) {
    UiMainPanel* hub = UiMainPanel_.get();
    if (engine::ScrollRect* scroll = _scrollView.get()) scroll->stopMovement();
    if (!hub) return;
    const float oldX = _CurrX;
    _targetPos = FindClosestChildPos(x, _curCenterChildIndex, _CurrX);
    _CurrX = _targetPos;
    moveContentTo(_targetPos);
    // An unchanged target means the strip snapped back, so the chapter, the cards and the centre
    // mark stay.
    if (_targetPos == oldX) return;
    const bool toRight = pointerX > _OnDrag_x;
    const bool toLeft = pointerX < _OnDrag_x;
    // At either end the target is the drag's start point, which can differ from the last snap;
    // these checks still keep the chapter from changing.
    if (hub->section() <= 1 && toRight) return;
    if (hub->section() >= hub->maxSection() && toLeft) return;
    engine::RectTransform* content = _content_recttsf.get();
    // The hub is told of the change only at the end, so section() here is still the chapter being
    // left.
    if (_curCenterChildIndex != -1 && content && content->transform().childCount() >= kMinCardsToRecycle &&
        hub->section() > 3) {
        engine::Transform& c = content->transform();
        engine::RectTransform* con = _con.get();
        if (toRight && x < kRecycleX) {
            engine::Object& last = c.child(4)->object();
            // Positions are read before the sibling order changes, because child(0) is another
            // card afterwards.
            setCardX(last, cardX(c.child(0)->object()) - _ConOffects);
            last.transform().setAsFirstSibling();
            if (con) con->setSizeDelta({con->sizeDelta().x - _ConX, con->sizeDelta().y});
            // The card moved to the front keeps its old picture, so on the way back from chapter 5
            // the pictures are dealt anew in card order.
            if (hub->section() == 5) SetIcon();
        } else if (toLeft && (con ? con->anchoredPosition().x : x) < kRecycleX) {
            engine::Object& first = c.child(0)->object();
            setCardX(first, cardX(c.child(4)->object()) + _ConOffects);
            first.transform().setAsLastSibling();
            if (con) con->setSizeDelta({con->sizeDelta().x + _ConX, con->sizeDelta().y});
            // Adds a position for the steps to come. Without it the search would clamp to the last
            // entry, the target would equal the last snap and the strip could go no further.
            if (_childrenPos.size() >= 2) _childrenPos.push_back(_childrenPos.back() + (_childrenPos[1] - _childrenPos[0]));
            if (hub->section() > 5) {
                // The next of the five pictures after the one of the card before it.
                const engine::Image* before = c.child(3)->object().getComponent<engine::Image>();
                // A sprite name ending in 3 gives 4, one ending in 4 gives 5 and wraps to 0. No
                // sprite, an empty name or a last character that is no digit gives 0 as well.
                int n = 0;
                if (before && before->sprite() && !before->sprite()->name().empty()) {
                    const char last = before->sprite()->name().back();
                    n = last >= '0' && last <= '9' ? last - '0' + 1 : 0;
                }
                if (n > 4) n = 0;
                if (auto* image = first.getComponent<engine::Image>())
                    image->setSprite(ResourceMananger::GetSceneSprites("XQ_Scene_00" + std::to_string(n)));
            }
        }
    }
    if (toRight) hub->CutL();
    else hub->CutR();
    // Runs after the recycling because it counts in sibling order. Going back, the last card moved
    // to the front pushes the centre card from index 2 to 3, and one step left makes index 2 the
    // centre again.
    SetCellScale(toRight ? -1 : 0);
}

float CenterOnChild_byDoTween::FindClosestChildPos(float currentPos, int& index, float lastSnap) const {
    index = -1;
    float result = lastSnap;
    const int count = static_cast<int>(_childrenPos.size());
    for (int i = 0; i < count; ++i) {
        // Finds the entry of the last snap by exact comparison. Without a match, index stays -1
        // and the result is lastSnap.
        if (_childrenPos[static_cast<std::size_t>(i)] != lastSnap) continue;
        index = i;
        // With cells of 600 and a last snap at -593, a release at -900 is 307 away, so the next
        // entry, -1246, is chosen; a release at -850 is 257 away and snaps back.
        if (std::abs(currentPos - lastSnap) > cellWidth() * 0.5f) {
            index = std::clamp(currentPos > lastSnap ? i - 1 : i + 1, 0, count - 1);
            result = _childrenPos[static_cast<std::size_t>(index)];
        }
    }
    if (const UiMainPanel* hub = UiMainPanel_.get()) {
        // Overrides the position only: index may still name the neighbouring entry.
        if ((currentPos > lastSnap && hub->section() <= 1) || (currentPos < lastSnap && hub->section() >= hub->maxSection()))
            result = _startConPoint;
    }
    return result;
}

void CenterOnChild_byDoTween::SetCellScale(int direction) {
    const std::vector<engine::Object*> items = cards();
    if (items.empty()) return;
    // If the marked card is not among the cards, counting starts from the first one.
    int p = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == _CurrItem.get()) p = static_cast<int>(i);
    const int next = std::clamp(direction != 0 ? p - 1 : p + 1, 0, static_cast<int>(items.size()) - 1);
    _CurrItem = items[static_cast<std::size_t>(next)];
    scaleCards(0.3f);
}

void CenterOnChild_byDoTween::SetIcon() {
    const Resource* resource = Resource::Get();
    if (!resource) return;
    const std::vector<engine::Object*> items = cards();
    // Stops at the shorter of the two lists; cards beyond the pictures keep what they show.
    for (std::size_t i = 0; i < items.size() && i < resource->SceneSprites.size(); ++i)
        if (auto* image = items[i]->getComponent<engine::Image>()) image->setSprite(resource->SceneSprites[i]);
}

engine::Object* CenterOnChild_byDoTween::CurCenterChildItem() const {
    const std::vector<engine::Object*> items = cards();
    if (_curCenterChildIndex < 0 || _curCenterChildIndex >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<std::size_t>(_curCenterChildIndex)];
}

float CenterOnChild_byDoTween::contentX() const {
    const engine::RectTransform* content = _content_recttsf.get();
    return content ? content->anchoredPosition().x : 0.0f;
}

void CenterOnChild_byDoTween::setContentX(float x) {
    if (engine::RectTransform* content = _content_recttsf.get())
        content->setAnchoredPosition({x, content->anchoredPosition().y});
}

void CenterOnChild_byDoTween::moveContentTo(float x) {
    engine::RectTransform* content = _content_recttsf.get();
    if (!content) return;
    _conmove = engine::Tweens::of(world())
                   .to(content, [content] { return content->anchoredPosition().x; },
                       [content](const float& v) { content->setAnchoredPosition({v, content->anchoredPosition().y}); }, x,
                       ToCenterTime)
                   .onComplete([this] { _conmove = {}; });
}

void CenterOnChild_byDoTween::scaleCards(float seconds) {
    engine::Tweens& tweens = engine::Tweens::of(world());
    for (engine::Object* card : cards())
        tweens.scale(card->transform(), card == _CurrItem.get() ? CenterScale : UnCenterScale, seconds);
}

// Read from the content on each call because recycling changes the sibling order; _ItemList keeps
// the order found at creation.
std::vector<engine::Object*> CenterOnChild_byDoTween::cards() const {
    std::vector<engine::Object*> out;
    if (const engine::RectTransform* content = _content_recttsf.get())
        for (const auto& child : content->object().children()) out.push_back(child.get());
    return out;
}

float CenterOnChild_byDoTween::cellWidth() const {
    const engine::RectTransform* content = _content_recttsf.get();
    const engine::GridLayoutGroup* grid = content ? content->object().getComponent<engine::GridLayoutGroup>() : nullptr;
    // Without a grid the card step stands in for the cell width.
    return grid ? grid->cellSize().x : _ConOffects;
}

void CenterOnChild_byDoTween::setCardX(engine::Object& card, float x) {
    if (engine::RectTransform* r = engine::RectTransform::of(card)) r->setAnchoredPosition({x, r->anchoredPosition().y});
}

float CenterOnChild_byDoTween::cardX(const engine::Object& card) const {
    const engine::RectTransform* r = engine::RectTransform::of(card);
    return r ? r->anchoredPosition().x : 0.0f;
}
