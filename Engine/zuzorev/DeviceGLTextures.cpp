// Textures: made, refreshed and deleted, with what their texels are.
#include "Engine/zuzorev/DeviceGLDevice.h"

namespace zuzorev::gldevice {

// Texels go up as B, G, R, A bytes into an unsized format, so the driver
// keeps them in that order and copies them as they are.
uint32_t CDeviceGL::CreateTexture(int width, int height, const uint32_t* texels) {
  if (!mContext || width <= 0 || height <= 0) return 0;
  GLuint id = 0;
  glGenTextures(1, &id);
  BindTexture(0, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels);
  mTextures[id] = DescribeTexels(width, height, texels);
  return id;
}

void CDeviceGL::UpdateTexture(uint32_t id, int width, int height, const uint32_t* texels) {
  if (!mContext || !id || !texels || width <= 0 || height <= 0) return;
  auto it = mTextures.find(id);
  if (it == mTextures.end()) return;
  BindTexture(0, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (it->second.width == width && it->second.height == height)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels);
  it->second = DescribeTexels(width, height, texels);
}

void CDeviceGL::DeleteTexture(uint32_t id) {
  auto it = mTextures.find(id);
  if (it == mTextures.end()) return;
  mTextures.erase(it);
  if (!mContext) return;
  for (GLuint& bound : mCache.texture)
    if (bound == id) bound = 0;
  GLuint t = id;
  glDeleteTextures(1, &t);
}

const STextureInfo* CDeviceGL::Info(uint32_t id) const {
  if (!id) return nullptr;
  auto it = mTextures.find(id);
  return it == mTextures.end() ? nullptr : &it->second;
}

}  // namespace zuzorev::gldevice
