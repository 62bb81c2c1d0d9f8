#pragma once
// T_LoadData: the game configuration the event server hands out at start-up,
// {"configure": {"CrossPromote": n}}: the level from which cross promotion opens.

struct T_Data {
    int CrossPromote = 0;
};

struct T_LoadData {
    T_Data configure;
};
