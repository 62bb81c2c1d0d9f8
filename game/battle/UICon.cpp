/*
 * Defines the screen's shared pointer and builds the ammunition text: 7 and 30 give "7/30", and an
 * empty clip gives "0/30".
 */
#include "game/battle/UICon.h"

UICon* UICon::instance = nullptr;

void UICon::UpDataBulletCount(int shown, int size) {
    bulletText = (shown == 0 && size == 0) ? "--/--" : std::to_string(shown) + "/" + std::to_string(size);
}
