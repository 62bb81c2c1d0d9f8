/*
 * Builds a canvas holding a single text in a fresh world for each row of a table, steps that world
 * once and takes the one draw item the UI system lists. What placeText answers for that item is
 * then held against the item's own toScreen mapping, corner by corner. Rows with nothing to draw
 * end after the drawable check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/CanvasPass.h"
#include "engine/ui/Text.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A text is laid out straight in screen pixels only while its item is moved and evenly scaled;
// otherwise its layout plane, at the item's upward pixel scale, lands exactly on the item's
// corners on screen, so the glyphs turn, lean and narrow with the image below them.
TEST(CanvasPass, TextPlacementFollowsTheWholeRectTransform) {
    // One row: the set-up (canvas scale, then the card's local rotation and scale) followed by the
    // expected placement. When drawable is false, screenAligned and pixelScale are never compared,
    // so their values in such rows are only filler.
    struct Case {
        const char* what;
        float canvasScale;
        Vector3 degrees;
        Vector3 scale;
        bool drawable;
        bool screenAligned;
        float pixelScale;
    };
    // pixelScale follows the item's upward direction only. In the narrowing row the canvas scale 2
    // times the vertical scale 1 gives 2, and the 0.25 across must come from layoutToScreen
    // instead.
    const Case cases[] = {
        {"plain", 1, {0, 0, 0}, {1, 1, 1}, true, true, 1},
        {"evenly scaled canvas", 2, {0, 0, 0}, {1, 1, 1}, true, true, 2},
        {"turned in the screen plane", 1, {0, 0, 30}, {1, 1, 1}, true, false, 1},
        {"card flip by a turn about the vertical axis", 1, {0, 65, 0}, {1, 1, 1}, true, false, 1},
        {"card flip by a narrowing scale", 2, {0, 0, 0}, {0.25f, 1, 1}, true, false, 2},
        {"mirrored", 1, {0, 0, 0}, {-1, 1, 1}, true, false, 1},
        {"card flip at its middle: scaled to 0 across", 1, {0, 0, 0}, {0, 1, 1}, false, false, 0},
        {"seen edge-on", 1, {0, 90, 0}, {1, 1, 1}, false, false, 0},
        {"laid flat: no height left", 1, {90, 0, 0}, {1, 1, 1}, false, false, 0},
    };
    for (const Case& c : cases) {
        engine::World caseWorld;
        engine::UiSystem& caseUi = engine::UiSystem::install(caseWorld);
        caseWorld.findService<engine::Input>()->setScreenSize(1000, 500);
        auto* root = engine::RectTransform::create(caseWorld, "Canvas");
        auto* canvas = root->object().addComponent<engine::Canvas>();
        canvas->setScaleMode(engine::Canvas::ScaleMode::ConstantPixelSize);
        canvas->setConstantScaleFactor(c.canvasScale);
        auto* card = engine::RectTransform::create(caseWorld, "Card", root);
        card->setSizeDelta({200, 80});
        card->setAnchoredPosition({60, -20});
        card->transform().setLocalEulerAngles(c.degrees);
        card->transform().setLocalScale(c.scale);
        card->object().addComponent<engine::Text>()->setText("Card");
        caseWorld.step(1.0 / 60);
        ASSERT_EQ(caseUi.drawList().size(), 1u) << c.what;
        const engine::UiDrawItem& item = caseUi.drawList().front();

        const engine::TextPlacement place = engine::placeText(item);
        ASSERT_EQ(place.drawable, c.drawable) << c.what;
        // A placement that can't be drawn has no corners to compare, so the loop goes on to the
        // next row.
        if (!c.drawable) continue;
        EXPECT_EQ(place.screenAligned, c.screenAligned) << c.what;
        EXPECT_NEAR(place.pixelScale, c.pixelScale, 1e-4f) << c.what;
        const engine::UiRect& r = item.localRect;
        for (const Vector2 f : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)}) {
            const Vector2 local(r.x + r.width * f.x, r.y + r.height * f.y);
            const Vector2 laidOut(place.rect.x + place.rect.width * f.x, place.rect.y + place.rect.height * f.y);
            // An aligned placement's rect is in screen pixels already. Otherwise the corner goes
            // through the matrix with a fourth component of 1, so that the matrix's translation
            // applies to it.
            const Vector2 onScreen = c.screenAligned ? laidOut : Vector2(place.layoutToScreen * engine::Vector4(laidOut, 0, 1));
            const Vector2 expected = item.toScreen(local);
            EXPECT_NEAR(onScreen.x, expected.x, 1e-2f) << c.what << " corner " << f.x << "," << f.y;
            EXPECT_NEAR(onScreen.y, expected.y, 1e-2f) << c.what << " corner " << f.x << "," << f.y;
        }
    }
}

}  // namespace
