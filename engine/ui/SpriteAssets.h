#pragma once
// The Sprite asset type for the asset database, so documents can name sprites ("Sprites/Coin"):
//
//   Resources/<name>.png   a sprite of the whole picture, its texture named <name>
//   Resources/<name>.json  {"texture": "Sprites/Atlas", "rect": [x, y, w, h], "border": [l, b, r, t],
//                           "pivot": [x, y], "pixelsPerUnit": 100, "textureSize": [w, h]}
//
// and the same JSON as a bundle entry of kind "Sprite". In the JSON every key is optional: the
// texture defaults to the sprite's own name, the rect (texture pixels, origin bottom-left) to the
// whole texture. The texture's size is read from the PNG header under Resources (no decoding, no
// window needed) unless "textureSize" gives it; when neither is known the sprite keeps its rect
// and the renderer measures the loaded picture. Bad values are logged with the sprite's name and
// left at their defaults.

namespace engine {

class AssetDatabase;

void registerSpriteAssets(AssetDatabase& assets);

}  // namespace engine
