#pragma once
// ClassEnum::RankData: the ranking server's reply to a ranking fetch, as the game keeps it
// (GameMananger::m_RankData) for the ranking panel. Read by field names from the reply; every
// value is a JSON string. Not to be confused with ::RankData, the player's own saved card.

#include <string>
#include <vector>

#include "game/core/data/RecordFields.h"

namespace ClassEnum {

// The player's own entry of the list.
struct mData {
    std::string device_id;
    std::string avatar;  // avatar picture name, also shown as the flag
    std::string name;
    std::string score;  // power rating as decimal text
    std::string rank;   // place in the list, as decimal text
};

// One entry of the list.
struct PlayerRank {
    std::string device_id;
    std::string avatar;
    std::string name;
    std::string score;
};

struct RankData {
    mData user_rank_data;
    std::vector<PlayerRank> rank_data;  // in the server's order
};

}  // namespace ClassEnum

template <>
struct RecordDescription<ClassEnum::mData> {
    static const RecordFields<ClassEnum::mData>& fields() {
        using R = ClassEnum::mData;
        static const RecordFields<R> list = RecordFields<R>()
                                                .field("device_id", &R::device_id)
                                                .field("avatar", &R::avatar)
                                                .field("name", &R::name)
                                                .field("score", &R::score)
                                                .field("rank", &R::rank);
        return list;
    }
};

template <>
struct RecordDescription<ClassEnum::PlayerRank> {
    static const RecordFields<ClassEnum::PlayerRank>& fields() {
        using R = ClassEnum::PlayerRank;
        static const RecordFields<R> list = RecordFields<R>()
                                                .field("device_id", &R::device_id)
                                                .field("avatar", &R::avatar)
                                                .field("name", &R::name)
                                                .field("score", &R::score);
        return list;
    }
};

template <>
struct RecordDescription<ClassEnum::RankData> {
    static const RecordFields<ClassEnum::RankData>& fields() {
        using R = ClassEnum::RankData;
        static const RecordFields<R> list =
            RecordFields<R>().field("user_rank_data", &R::user_rank_data).field("rank_data", &R::rank_data);
        return list;
    }
};
