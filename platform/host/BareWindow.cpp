/*
 * Opens a window, builds one small shader program and draws the same triangle for a given number
 * of frames, then reports what that cost. RunBareWindow does the whole run, filling the report as
 * it goes; ToJson turns the result into text. The timing and memory figures come from FrameStats.
 */
#include "platform/host/BareWindow.h"

#include <epoxy/gl.h>

#include <nlohmann/json.hpp>

#include "platform/host/FrameStats.h"

namespace Platform {

namespace {

// A triangle over most of the window, coloured from corner to corner, so
// every pixel runs a fragment shader with interpolated inputs.
constexpr const char* kVertex = R"(#version 330 core
out vec3 colour;
void main() {
    vec2 corner = vec2(float(gl_VertexID == 1), float(gl_VertexID == 2));
    colour = vec3(corner, 1.0 - corner.x - corner.y);
    gl_Position = vec4(corner * 3.6 - 0.9, 0.0, 1.0);
}
)";
constexpr const char* kFragment = R"(#version 330 core
in vec3 colour;
out vec4 pixel;
void main() { pixel = vec4(colour, 1.0); }
)";

// Returns 0 when the source does not compile; GL never gives that name to a shader, so the caller
// can test for it.
GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::string BareWindowReport::ToJson() const {
    nlohmann::json j;
    j["frames"] = frames;
    j["firstFrameMs"] = firstFrameMs;
    j["peakResidentKb"] = peakResidentKb;
    j["renderer"] = renderer;
    return j.dump(2);
}

bool RunBareWindow(const WindowConfig& config, long frames, BareWindowReport& report, std::string& error) {
    Window window;
    WindowConfig c = config;
    // Waiting for the display would add its refresh time to the first frame's figure.
    c.vsync = false;
    if (!window.Open(c, error)) return false;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    report.renderer = renderer ? renderer : "";

    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    GLuint program = glCreateProgram();
    if (vs) glAttachShader(program, vs);
    if (fs) glAttachShader(program, fs);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // An attached shader is only marked here and lives on until the program is deleted, so this
    // cannot harm the link.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!vs || !fs || !linked) {
        glDeleteProgram(program);
        error = "the driver did not build the triangle's shader";
        return false;
    }
    // A core profile refuses to draw without a vertex array bound, even an empty one.
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);

    int width = 0, height = 0;
    window.DrawableSize(width, height);
    for (long i = 0; i < frames; ++i) {
        glViewport(0, 0, width, height);
        glClearColor(0.1f, 0.1f, 0.12f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glBindVertexArray(vao);
        // No vertex buffer is read: the shader places corners by gl_VertexID. Ids 0, 1 and 2 land
        // at (-0.9, -0.9), (2.7, -0.9) and (-0.9, 2.7), and the window clips the rest.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        window.Swap();
        if (i == 0) {
            // The swap may return before the GPU is done; finishing first makes the time cover the
            // drawing too.
            glFinish();
            report.firstFrameMs = MsSinceProcessStart();
        }
    }
    glFinish();
    report.frames = frames;
    report.peakResidentKb = PeakResidentKb();
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    return true;
}

}  // namespace Platform
