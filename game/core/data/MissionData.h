#pragma once
// MissionData: one daily mission; the save keeps one completion flag per row, in table order.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

struct MissionData {
    int ID = 0;             // key
    std::string Content;    // not read
    int Target = 0;         // count to reach
    std::string English;    // mission text when the language is "EN"
    std::string Chinese;    // mission text when the language is "CH"
    int AwardNum = 0;       // reward amount
    std::string AwardType;  // "Gold" pays gold, anything else diamonds
    std::string Title;      // mission key naming the daily counter it measures ("LEVEL", "WATCHAD", ...)
};
