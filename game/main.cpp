#include "engine/core/Log.h"

int main() {
    engine::log::info("vortane: placeholder");
    return 0;
}
