#pragma once
// The plain rows of the resource holder's lists, set in its scene data: a skill icon, a country
// flag, a reward card background and the stage map's selection ring of one mode.

#include <memory>
#include <string>

#include "engine/ui/Sprite.h"
#include "game/core/data/ClassEnumAwaredType.h"
#include "game/core/data/SkillType.h"

// A hero skill's icon.
struct SkillSprite {
    template <class F>
    static void describe(F& f) {
        f.field("skillsprite", &SkillSprite::skillsprite);
        f.field("SkillType", &SkillSprite::SkillType);
    }
    SkillSprite() = default;
    SkillSprite(::SkillType type, std::shared_ptr<const engine::Sprite> sprite)
        : skillsprite(std::move(sprite)), SkillType(type) {}

    std::shared_ptr<const engine::Sprite> skillsprite;
    ::SkillType SkillType = ::SkillType::Hp;
};

// A country flag, matched by `name`.
struct StateSprite {
    template <class F>
    static void describe(F& f) {
        f.field("id", &StateSprite::id);
        f.field("name", &StateSprite::name);
        f.field("sprite", &StateSprite::sprite);
    }
    StateSprite() = default;
    StateSprite(int flagId, std::shared_ptr<const engine::Sprite> flag, std::string flagName)
        : id(flagId), name(std::move(flagName)), sprite(std::move(flag)) {}

    int id = 0;
    std::string name;
    std::shared_ptr<const engine::Sprite> sprite;
};

// The background of a reward card of one kind.
struct CardSprite {
    template <class F>
    static void describe(F& f) {
        f.field("sprite", &CardSprite::sprite);
        f.field("awaredType", &CardSprite::awaredType);
    }
    std::shared_ptr<const engine::Sprite> sprite;
    ClassEnum::AwaredType awaredType = ClassEnum::AwaredType::Weapon;
};

// The four images of the stage map's selection ring in one mode.
struct SeleSprite {
    template <class F>
    static void describe(F& f) {
        f.field("scale", &SeleSprite::scale);
        f.field("bg", &SeleSprite::bg);
        f.field("rotate", &SeleSprite::rotate);
        f.field("target", &SeleSprite::target);
    }
    std::shared_ptr<const engine::Sprite> scale;
    std::shared_ptr<const engine::Sprite> bg;
    std::shared_ptr<const engine::Sprite> rotate;
    std::shared_ptr<const engine::Sprite> target;
};
