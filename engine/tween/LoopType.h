#pragma once
// How a looping tween begins its next loop.

namespace engine {

enum class LoopType {
    Restart,      // back to the start value, then forward again
    Yoyo,         // forward, then backward, and so on (two loops make one round trip)
    Incremental,  // each loop carries on from where the last one ended (sequences: as Restart)
};

}  // namespace engine
