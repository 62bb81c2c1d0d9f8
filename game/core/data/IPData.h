#pragma once
// IPData: one country of the country list.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

struct IPData {
    float CPM0 = 0.0f;
    std::string country_code;
    std::string upper_country_code;  // upper-case code, matched by the ad service
};
