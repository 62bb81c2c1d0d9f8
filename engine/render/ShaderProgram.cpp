/*
 * Builds a GL program from a vertex and a fragment source and sets its uniforms by name. The
 * constructor stores program_ only once linking has succeeded, so a nonzero value means a usable
 * program and each failure leaves it 0. Setters go through location(), which remembers each name's
 * answer, and they write to whichever program is bound, so use() has to come first. Moving hands
 * over the GL program together with its remembered locations.
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace engine {

namespace {
std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte is allocated, so a driver that reports length 0 still leaves a terminated,
    // empty text.
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    // Going through c_str() ends the string at the first NUL, which drops the terminator counted
    // in length.
    return text.c_str();
}
std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return text.c_str();
}
}  // namespace

// Returns the shader, which the caller must delete, or 0 after logging the driver's message and
// keeping it in errorLog_.
unsigned ShaderProgram::compile(unsigned stage, std::string_view source, std::string_view name) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // A string_view need not end in NUL, so the length is passed explicitly.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        errorLog_ = shaderLog(shader);
        log::error(log::concat("shader ", name, (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"),
                               " failed to compile: ", errorLog_));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexSource,
                             std::string_view fragmentSource) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
    // The fragment stage is skipped once the vertex stage has failed, so errorLog_ keeps the first
    // failure.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, name) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them when the program itself
    // goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        errorLog_ = programLog(program);
        log::error(log::concat("shader ", name, " failed to link: ", errorLog_));
        glDeleteProgram(program);
        return;
    }
    program_ = program;
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : program_(other.program_), errorLog_(std::move(other.errorLog_)), locations_(std::move(other.locations_)) {
    // Zeroing the source keeps its destructor from deleting the program that now belongs here.
    other.program_ = 0;
}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    if (this != &other) {
        if (program_) glDeleteProgram(program_);
        program_ = other.program_;
        errorLog_ = std::move(other.errorLog_);
        // Locations are valid only for the program they were asked from, so they move with it.
        locations_ = std::move(other.locations_);
        other.program_ = 0;
    }
    return *this;
}

void ShaderProgram::use() const { glUseProgram(program_); }

int ShaderProgram::location(const char* name) {
    if (!program_) return -1;
    auto found = locations_.find(name);
    if (found != locations_.end()) return found->second;
    const int loc = glGetUniformLocation(program_, name);
    // A result of -1 is remembered too, so an unknown name costs one GL query; glUniform calls
    // ignore location -1.
    locations_.emplace(name, loc);
    return loc;
}

void ShaderProgram::set(const char* name, int value) { glUniform1i(location(name), value); }
void ShaderProgram::set(const char* name, float value) { glUniform1f(location(name), value); }
void ShaderProgram::set(const char* name, const Vector2& v) { glUniform2f(location(name), v.x, v.y); }
void ShaderProgram::set(const char* name, const Vector3& v) { glUniform3f(location(name), v.x, v.y, v.z); }
void ShaderProgram::set(const char* name, const Vector4& v) { glUniform4f(location(name), v.x, v.y, v.z, v.w); }
void ShaderProgram::set(const char* name, const Color& c) { glUniform4f(location(name), c.r, c.g, c.b, c.a); }
void ShaderProgram::set(const char* name, const Matrix4& m) {
    // GL_FALSE because glm already stores matrices column by column, as GL expects.
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::set(const char* name, const Vector3* values, int count) {
    // The count test also keeps values[0] from being read for an empty array.
    if (count > 0) glUniform3fv(location(name), count, glm::value_ptr(values[0]));
}
void ShaderProgram::set(const char* name, const float* values, int count) {
    if (count > 0) glUniform1fv(location(name), count, values);
}

}  // namespace engine
