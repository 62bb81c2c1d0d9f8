#pragma once
// ItemData: the description of a purchasable item; key ItemName.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

struct ItemData {
    std::string ItemName;   // key
    int Name = 0;
    std::string RGB;        // colour
    std::string Level;
    std::string Des;
    std::string WeaponDes;
    std::string EquipDes;
    std::string Type;       // "Box", "Weapon" or "Equip"
    std::string icon;
};
