// GlProgram: one linked GLSL program with its uniform locations looked up once by name.
// Compile and link errors go to the log with the shader's own message. Needs the GL context
// current. Leans on gl_api.h.
#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False (with a log line naming what) when a stage does not compile or the link fails.
  bool Build(const char* what, const char* vertexSource, const char* fragmentSource);
  bool ok() const { return program_ != 0; }
  unsigned id() const { return program_; }
  void Use() const;
  // -1 when the program has no such active uniform.
  int Uniform(const char* name);
  // Forgets the GL name without deleting it (the context that owned it is gone).
  void Abandon() { program_ = 0; }

 private:
  unsigned program_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace engine
