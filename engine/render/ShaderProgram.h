#pragma once
// ShaderProgram: a linked GLSL 3.30 core program. Compile and link failures are logged with the
// driver's message and leave the program invalid (drawing with it draws nothing) instead of
// stopping the game. Needs a current GL context for its whole life.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    // `name` is used in log lines only.
    ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return program_ != 0; }
    // The last compile or link message (empty when both succeeded).
    const std::string& errorLog() const { return errorLog_; }

    void use() const;
    // Uniform setters act on the program in use; an unknown name is ignored (the GLSL compiler
    // removes unused uniforms, so this is not an error).
    void set(const char* name, int value);
    void set(const char* name, float value);
    void set(const char* name, const Vector2& value);
    void set(const char* name, const Vector3& value);
    void set(const char* name, const Vector4& value);
    void set(const char* name, const Color& value);
    void set(const char* name, const Matrix4& value);
    // `count` elements of a uniform array, from its first.
    void set(const char* name, const Vector3* values, int count);
    void set(const char* name, const float* values, int count);

private:
    int location(const char* name);
    unsigned compile(unsigned stage, std::string_view source, std::string_view name);

    unsigned program_ = 0;
    std::string errorLog_;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
