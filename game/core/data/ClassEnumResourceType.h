#pragma once
// ClassEnum::ResourceType: what kind of asset a bundle loader is asked for. Only Audio changes
// behaviour: clips are never kept in a loader's cache.

namespace ClassEnum {

enum class ResourceType { player = 0, Wave = 1, Audio = 2, One = 3 };

}  // namespace ClassEnum
