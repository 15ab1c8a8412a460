/*
 * Compiles a vertex and a fragment source, links them into one GL program and sends uniform values
 * to it by name. Build must succeed before Use, and Use must come before Set, because the
 * glUniform calls write to whichever program is current. Each Set goes through Location, which
 * asks the driver once per name and then answers from a map. The object owns the program and
 * deletes it in its destructor, so the GL context must still be current then.
 */
#include "platform/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#ifdef __EMSCRIPTEN__
#include "platform/web/GlslEs.h"
#endif

namespace Platform {
namespace {

// Returns a shader the caller must delete, or 0 with the stage and the driver's log in `error`.
GLuint Compile(GLenum type, const char* source, std::string& error) {
#ifdef __EMSCRIPTEN__
    // WebGL 2 takes GLSL ES: the desktop sources are rewritten as they load.
    const std::string es = Web::ToGlslEs(source);
    source = es.c_str();
#endif
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length counts the closing null and is 0 when there is no log; one zeroed
        // char then still reads as an empty string.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Attribute bindings take effect only at link time, so they must precede glLinkProgram. A
    // layout(location) in the source overrides them.
    glBindAttribLocation(program_, 0, "aPosition");
    glBindAttribLocation(program_, 1, "aNormal");
    glBindAttribLocation(program_, 2, "aUv");
    glLinkProgram(program_);
    // Detached, the shader objects are freed now: an attached one lives as
    // long as its program, holding its source and compiled form for nothing.
    glDetachShader(program_, vs);
    glDetachShader(program_, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(program_, len, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(program_);
        // Zero keeps the destructor from deleting the same program again.
        program_ = 0;
        return false;
    }
    return true;
}

GLint ShaderProgram::Location(const char* name) {
    auto it = locations_.find(std::string_view(name));
    if (it != locations_.end()) return it->second;
    GLint loc = glGetUniformLocation(program_, name);
    // A -1 is stored too, so an absent uniform does not query the driver every frame. GL ignores
    // writes to location -1.
    locations_.emplace(name, loc);
    return loc;
}

void ShaderProgram::Set(const char* name, float v) { glUniform1f(Location(name), v); }
void ShaderProgram::Set(const char* name, int v) { glUniform1i(Location(name), v); }
void ShaderProgram::Set(const char* name, const Engine::Vector2& v) { glUniform2fv(Location(name), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const char* name, const Engine::Vector3& v) { glUniform3fv(Location(name), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const char* name, const Engine::Vector4& v) { glUniform4fv(Location(name), 1, glm::value_ptr(v)); }
// No transpose is asked for, as glm already stores matrices column by column, the order GL reads.
void ShaderProgram::Set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::Set(const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace Platform
