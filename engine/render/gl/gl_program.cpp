/*
 * Compiles a vertex and a fragment shader, links them and remembers uniform locations by name.
 * Build replaces the held program only after the link succeeds, so a failed build leaves the
 * earlier program and its locations in place. Use and Uniform act on the program held at the time,
 * so Build has to come first.
 */
#include "engine/render/gl/gl_program.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl/gl_api.h"

namespace engine {
namespace {

GLuint Compile(const char* what, GLenum stage, const char* source) {
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed char, so text.data() is a valid empty string even when GL has no log.
    std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, static_cast<GLsizei>(text.size()), nullptr, text.data());
    Log::Error(std::string("render: ") + what +
               (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
               " shader does not compile: " + text.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* what, const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(what, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = vs ? Compile(what, GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // An attached shader is only marked for deletion here; it goes when the program does, on either
  // path below.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1));
    glGetProgramInfoLog(p, static_cast<GLsizei>(text.size()), nullptr, text.data());
    Log::Error(std::string("render: ") + what + " program does not link: " + text.data());
    glDeleteProgram(p);
    return false;
  }
  if (program_) glDeleteProgram(program_);
  program_ = p;
  // Locations belong to one linked program and mean nothing in the next.
  uniforms_.clear();
  return true;
}

void GlProgram::Use() const { glUseProgram(program_); }

int GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const int loc = glGetUniformLocation(program_, name);
  // A name that is not found is kept as -1, which glUniform calls ignore.
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace engine
