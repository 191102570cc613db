// Vertices and indices: kept per mesh part, or streamed for the draws of the
// moment.
#include "Engine/zuzorev/DeviceGLDevice.h"

#include <cstring>

namespace zuzorev::gldevice {

// Puts the vertices where the draw reads them (the part's own buffers, or
// the stream) and binds their vertex array.
SSource CDeviceGL::BindVertices(int primitive, const SVertex* vertices, int vertexCount, const uint32_t* indices,
                                int indexCount, const SGeometryKey& key) {
  if (primitive == kPrimTriangleStrip && !indices && vertexCount >= 3) {
    // A strip goes as the list of the same triangles (each odd one turned
    // to keep its winding; the same pixels): a software rasteriser finds
    // the rectangles that pairs of listed triangles make and fills them
    // on its fast path.
    mStripIndices.clear();
    for (int i = 0; i + 2 < vertexCount; ++i) {
      const uint32_t a = static_cast<uint32_t>(i);
      if (i % 2 == 0) mStripIndices.insert(mStripIndices.end(), {a, a + 1, a + 2});
      else mStripIndices.insert(mStripIndices.end(), {a + 1, a, a + 2});
    }
    primitive = kPrimTriangleList;
    indices = mStripIndices.data();
    indexCount = static_cast<int>(mStripIndices.size());
  }
  SSource src;
  src.indexed = indices && indexCount > 0;
  src.vertexCount = vertexCount;
  src.indexCount = src.indexed ? indexCount : 0;
  src.mode = primitive == kPrimTriangleStrip ? GL_TRIANGLE_STRIP : GL_TRIANGLES;
  if (key.id != 0) {
    SGeometry& g = GeometryFor(key, vertices, vertexCount, indices, src.indexCount);
    BindVao(g.vao);
    src.kind = g.kind;
  } else {
    BindVao(mStreamVao);
    src.baseVertex = Stream(vertices, vertexCount);
    if (src.indexed) src.indexOffset = StreamIndices(indices, indexCount);
    src.kind = ClassifyVertices(vertices, vertexCount);
  }
  return src;
}

// The attribute layout of SVertex over the bound array buffer, into the
// bound vertex array.
void CDeviceGL::SetVertexLayout() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SVertex), reinterpret_cast<void*>(0));
  // Packed 0xAARRGGBB is B, G, R, A in memory: GL_BGRA reads it as RGBA.
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SVertex), reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SVertex), reinterpret_cast<void*>(16));
}

// The device's copy of a part's vertices and indices, made or refreshed
// when the part's generation moved.
SGeometry& CDeviceGL::GeometryFor(const SGeometryKey& key, const SVertex* vertices, int vertexCount,
                                  const uint32_t* indices, int indexCount) {
  SGeometry& g = mGeometry[key.id];
  g.lastUsed = mFrame;
  if (g.vao && g.generation == key.generation && g.vertexCount == vertexCount && g.indexCount == indexCount)
    return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    BindVao(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    SetVertexLayout();
  } else {
    BindVao(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(SVertex)), vertices, GL_STATIC_DRAW);
  if (indexCount > 0)
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)), indices,
                 GL_STATIC_DRAW);
  g.generation = key.generation;
  g.vertexCount = vertexCount;
  g.indexCount = indexCount;
  g.kind = ClassifyVertices(vertices, vertexCount);
  return g;
}

void CDeviceGL::DeleteGeometry(SGeometry& g) {
  if (mCache.vao == g.vao) mCache.vao = 0;
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ebo) glDeleteBuffers(1, &g.ebo);
  g = SGeometry{};
}

// Parts not drawn for a while (their meshes may be gone) give their
// buffers back.
void CDeviceGL::DropIdleGeometry() {
  for (auto it = mGeometry.begin(); it != mGeometry.end();) {
    if (mFrame - it->second.lastUsed > kGeometryIdleFrames) {
      DeleteGeometry(it->second);
      it = mGeometry.erase(it);
    } else {
      ++it;
    }
  }
}

// Writes bytes into a stream buffer past what earlier draws use; answers
// where they start. A full buffer is orphaned: the driver gives fresh
// storage while queued draws keep the old. The element buffer is the one
// of the bound vertex array.
GLintptr CDeviceGL::Write(SStream& stream, const void* data, GLsizeiptr bytes) {
  if (stream.target == GL_ARRAY_BUFFER) glBindBuffer(GL_ARRAY_BUFFER, stream.buffer);
  GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
  if (stream.used + bytes > stream.capacity) {
    if (bytes > stream.capacity) {
      stream.capacity = bytes * 2;
      glBufferData(stream.target, stream.capacity, nullptr, GL_STREAM_DRAW);
    }
    access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;
    stream.used = 0;
  }
  const GLintptr at = stream.used;
  if (void* dst = glMapBufferRange(stream.target, at, bytes, access)) {
    std::memcpy(dst, data, static_cast<size_t>(bytes));
    glUnmapBuffer(stream.target);
  }
  stream.used += bytes;
  return at;
}

// The first vertex of vertices written to the stream.
GLint CDeviceGL::Stream(const SVertex* vertices, int count) {
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(count) * static_cast<GLsizeiptr>(sizeof(SVertex));
  return static_cast<GLint>(Write(mStreamVertices, vertices, bytes) / static_cast<GLintptr>(sizeof(SVertex)));
}

const void* CDeviceGL::StreamIndices(const uint32_t* indices, int count) {
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(count) * static_cast<GLsizeiptr>(sizeof(uint32_t));
  return reinterpret_cast<const void*>(Write(mStreamIndices, indices, bytes));
}

}  // namespace zuzorev::gldevice
