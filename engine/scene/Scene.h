#pragma once
// Scene: a named set of root objects. The world has one active scene at a time and one hidden
// scene for objects kept across loads.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

private:
    friend class World;
    friend class Transform;
    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace engine
