/*
 * Defines the shared pointer to the current body, null until one is created.
 */
#include "game/battle/PlayerMove.h"

PlayerMove* PlayerMove::playerMove = nullptr;
