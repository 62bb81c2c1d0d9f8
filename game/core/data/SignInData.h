#pragma once
// SignInData: one day of the daily sign-in.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

struct SignInData {
    int ID = 0;        // key
    std::string Type;  // not read
    int Num = 0;       // reward amount
};
