// Texel layouts (RGBA32F unless said):
//   matrix: 7 texels, the model matrix's four columns, then the normal matrix's three;
//   slot: 4 texels, colour; emission and lit; texture scale and offset; smoothness, whether
//         it samples the texture, its part, hidden;
//   instance (vertex attributes, 28 floats): the model matrix's columns, the normal matrix's
//            columns, its first slot and its first part matrix.
#include "engine/render/gl/gl_frame_records.h"

#include "engine/core/mathf.h"
#include "engine/render/gl/gl_api.h"

namespace engine {
namespace {

// The matrix texels are 4 + 3; the instance floats are 16 + 9 + 2 and one of padding.
constexpr size_t kMatrixTexels = 7, kSlotTexels = 4, kInstanceFloats = 28;

// The inverse transpose keeps normals perpendicular to surfaces under uneven scale: a scale of 2
// along x becomes 0.5. Padding fills each column to a whole RGBA texel; vertex attributes take
// three floats and need none.
void PutNormalMatrix(std::vector<float>& out, const Matrix4x4& m, bool padded) {
  const Matrix4x4 n = m.inverse().transpose();
  for (int c = 0; c < 3; ++c) {
    out.insert(out.end(), {n(0, c), n(1, c), n(2, c)});
    if (padded) out.push_back(0);
  }
}

void Put(std::vector<float>& out, float a, float b, float c, float d) {
  out.insert(out.end(), {a, b, c, d});
}

void PutSlot(std::vector<float>& out, const DrawSlot& s) {
  const Material* m = s.material.get();
  if (!m || s.hidden) {
    // Fifteen zeros put the 1 in the slot's last float, where a visible slot writes 0.
    out.insert(out.end(), kSlotTexels * 4 - 1, 0.0f);
    out.push_back(1);  // hidden
    return;
  }
  const Color em = m->emission ? m->emissionColor : Color::black;
  Put(out, m->color.r, m->color.g, m->color.b, m->color.a);
  Put(out, em.r, em.g, em.b, m->lit ? 1.0f : 0.0f);
  Put(out, m->mainTextureScale.x, m->mainTextureScale.y, m->mainTextureOffset.x,
      m->mainTextureOffset.y);
  Put(out, Mathf::Clamp01(m->smoothness), m->mainTexture ? 1.0f : 0.0f, static_cast<float>(s.part),
      0);
}

}  // namespace

// The buffer and its texture are created together on first use, so testing the buffer covers both.
void GlFrameRecords::Upload(Buffer& b, unsigned format, const void* data, size_t bytes) {
  if (!b.buffer) {
    glGenBuffers(1, &b.buffer);
    glGenTextures(1, &b.texture);
  }
  glBindBuffer(GL_TEXTURE_BUFFER, b.buffer);
  // A fresh store each time (the driver may still read the last one); never empty.
  static const float kNothing[4] = {};
  glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(bytes ? bytes : sizeof kNothing),
               bytes ? data : kNothing, GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_BUFFER, b.texture);
  glTexBuffer(GL_TEXTURE_BUFFER, format, b.buffer);
  glBindTexture(GL_TEXTURE_BUFFER, 0);
  glBindBuffer(GL_TEXTURE_BUFFER, 0);
}

void GlFrameRecords::UploadMatrices(const std::vector<Matrix4x4>& matrices) {
  // texels_ is scratch space shared by the uploads. Clearing it keeps its capacity, and each
  // upload has handed its data to GL before the next clear.
  texels_.clear();
  texels_.reserve(matrices.size() * kMatrixTexels * 4);
  for (const Matrix4x4& m : matrices) {
    const float* d = m.data();
    texels_.insert(texels_.end(), d, d + 16);
    PutNormalMatrix(texels_, m, true);
  }
  Upload(matrices_, GL_RGBA32F, texels_.data(), texels_.size() * sizeof(float));
}

void GlFrameRecords::UploadCamera(const CameraFrame& camera,
                                  const std::vector<Matrix4x4>& matrices) {
  texels_.clear();
  texels_.reserve(camera.slots.size() * kSlotTexels * 4);
  for (const DrawSlot& s : camera.slots) PutSlot(texels_, s);
  Upload(slots_, GL_RGBA32F, texels_.data(), texels_.size() * sizeof(float));

  texels_.clear();
  first_.clear();
  // Opaque batches come first and transparent ones follow in the same numbering, so with 3 opaque
  // batches the second transparent one is batch 4 for UseInstancesOf.
  for (const auto* pass : {&camera.opaque, &camera.transparent})
    for (const DrawBatch& b : *pass) {
      // Counts the instances written so far: after a first batch of 5, the second starts at 5.
      first_.push_back(static_cast<uint32_t>(texels_.size() / kInstanceFloats));
      for (const DrawInstance& i : b.instances) {
        // The same index is also sent with the instance as its first part matrix, so this list
        // must match the one given to UploadMatrices.
        const Matrix4x4& m = matrices[i.matrix];
        texels_.insert(texels_.end(), m.data(), m.data() + 16);
        PutNormalMatrix(texels_, m, false);
        texels_.insert(texels_.end(),
                       {static_cast<float>(i.slots), static_cast<float>(i.matrix), 0});
      }
    }
  if (!instances_) glGenBuffers(1, &instances_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(texels_.size() * sizeof(float)),
               texels_.empty() ? nullptr : texels_.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlFrameRecords::UseInstancesOf(size_t batch) const {
  const auto stride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
  // OpenGL 3.3 has no base instance for draws, so the attribute pointers themselves start at the
  // batch. A first instance of 5 gives 5 * 28 * 4 = 560 bytes. Call this again before drawing
  // another batch, with the target vertex array bound, as that is where the pointers are stored.
  const size_t base = static_cast<size_t>(first_[batch]) * kInstanceFloats * sizeof(float);
  auto at = [&](size_t floats) { return reinterpret_cast<void*>(base + floats * sizeof(float)); };
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  for (int c = 0; c < 4; ++c) {
    const auto loc = static_cast<GLuint>(kModelAttribute + c);
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride, at(static_cast<size_t>(c) * 4));
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(loc, 1);
  }
  for (int c = 0; c < 3; ++c) {
    const auto loc = static_cast<GLuint>(kNormalAttribute + c);
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 3, GL_FLOAT, GL_FALSE, stride, at(16 + static_cast<size_t>(c) * 3));
    glVertexAttribDivisor(loc, 1);
  }
  glEnableVertexAttribArray(kRecordAttribute);
  // The two record floats follow the 16 of the model matrix and the 9 of the normal matrix.
  glVertexAttribPointer(kRecordAttribute, 2, GL_FLOAT, GL_FALSE, stride, at(25));
  glVertexAttribDivisor(kRecordAttribute, 1);
  // Each pointer has already captured its buffer, so unbinding here does not detach it.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlFrameRecords::Bind() const {
  const std::pair<int, unsigned> units[] = {{kMatrixUnit, matrices_.texture},
                                            {kSlotUnit, slots_.texture}};
  for (const auto& [unit, texture] : units) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_BUFFER, texture);
  }
  // Leaves unit 0 active, so later texture binds do not land on the record units.
  glActiveTexture(GL_TEXTURE0);
}

// Needs the context that owns the objects to be current. Zeroing the names makes a second call
// harmless and lets the next upload create new objects.
void GlFrameRecords::Release() {
  for (Buffer* b : {&matrices_, &slots_}) {
    if (b->texture) glDeleteTextures(1, &b->texture);
    if (b->buffer) glDeleteBuffers(1, &b->buffer);
    *b = Buffer{};
  }
  if (instances_) glDeleteBuffers(1, &instances_);
  instances_ = 0;
}

// Forgets the names without any GL call, so unlike Release it needs no current context and deletes
// nothing.
void GlFrameRecords::Abandon() {
  for (Buffer* b : {&matrices_, &slots_}) *b = Buffer{};
  instances_ = 0;
}

}  // namespace engine
