#pragma once
// TextAsset: a resource file's bytes as text (JSON data, tables, scripts).

#include <string>

#include "engine/scene/Asset.h"

namespace engine {

class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace engine
