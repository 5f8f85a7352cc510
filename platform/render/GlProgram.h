#pragma once
// A linked GLSL ES 3.00 program made from a vertex and a fragment shader, with its
// uniform locations looked up by name.
#include <string>

namespace render {

class GlProgram {
public:
    // Compiles and links; throws std::runtime_error naming `name` and the compiler's log.
    GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return program_; }
    void Use() const;
    // -1 when the program has no such uniform (or the compiler dropped it).
    int Uniform(const char* name) const;

private:
    unsigned program_ = 0;
};

}  // namespace render
