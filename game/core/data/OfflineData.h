#pragma once
// OfflineData: one level of the earnings while away; key is the saved OfflineLevel.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

struct OfflineData {
    int ID = 0;           // key
    float Income = 0.0f;  // gold per minute
};
