// GlFrameRecords: what the surface shader reads per instance. Per camera, the instances of
// its batches in drawing order go into a vertex buffer read one record per instance (model
// matrix, normal matrix, first slot, first part matrix), and its material slots into a
// texture buffer the vertex shader looks up by the vertex's sub-mesh. Merged scenery, whose
// parts move each by its own matrix, finds the part's matrix in a second texture buffer that
// holds the frame's part matrices. Needs the GL context current. Leans on render_frame.h and
// gl_api.h.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/render_frame.h"

namespace engine {

class GlFrameRecords {
 public:
  // Texture units the two texture buffers are bound to while drawing.
  static constexpr int kMatrixUnit = 1, kSlotUnit = 2;
  // The vertex attributes of an instance record.
  static constexpr int kModelAttribute = 5;    // four columns
  static constexpr int kNormalAttribute = 9;   // three columns
  static constexpr int kRecordAttribute = 12;  // first slot, first part matrix

  GlFrameRecords() = default;
  ~GlFrameRecords() { Release(); }
  GlFrameRecords(const GlFrameRecords&) = delete;
  GlFrameRecords& operator=(const GlFrameRecords&) = delete;

  void UploadMatrices(const std::vector<Matrix4x4>& matrices);
  // The camera's slots and instances (the opaque batches before the blended ones).
  void UploadCamera(const CameraFrame& camera, const std::vector<Matrix4x4>& matrices);
  // Binds the texture buffers to their units.
  void Bind() const;
  // Points the bound vertex array's instance attributes at batch's first record.
  void UseInstancesOf(size_t batch) const;
  // Forgets every GL name without deleting (the context that owned them is gone).
  void Abandon();

 private:
  struct Buffer {
    unsigned buffer = 0, texture = 0;
  };
  void Upload(Buffer& b, unsigned format, const void* data, size_t bytes);
  void Release();

  Buffer matrices_, slots_;
  unsigned instances_ = 0;  // vertex buffer
  std::vector<float> texels_;
  std::vector<uint32_t> first_;
};

}  // namespace engine
