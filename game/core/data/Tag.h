#pragma once
// Tag: the tags and names the game compares scene objects with.

class Tag {
public:
    Tag() = delete;
    static constexpr const char* Npc = "NPC";
    static constexpr const char* Head = "Head";
    static constexpr const char* Canvas = "Canvas";  // the canvas of every scene; panels go under it
    static constexpr const char* Weapon = "Weapon";
    static constexpr const char* Nov = "Nov";
};
