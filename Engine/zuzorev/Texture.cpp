/*
 * CTexture is a handle that binds to one shared STextureData and reaches the manager only through
 * a weak reference, so every call copes with the manager being gone. Load asks the manager to make
 * the image resident and adds one to its residents count. UnLoad takes that one back and evicts
 * the image when the count reaches zero. Release unloads, then lets the manager forget the image
 * when this handle holds its last shared reference. A copy loads for itself, so each loaded handle
 * is counted once.
 */
#include "Engine/zuzorev/Texture.h"

#include "Engine/zuzorev/TextureManager.h"

namespace zuzorev {

CTexture::CTexture(const CTexture& other)
    : mManager(other.mManager), mData(other.mData), mUMax(other.mUMax), mVMax(other.mVMax) {
  // A copy names the same image; it is resident only once it is loaded itself.
  if (other.mLoaded) Load();
}

CTexture& CTexture::operator=(const CTexture& other) {
  if (this == &other) return *this;
  // The old image's residency is given back before this handle is bound to the other's image.
  Release();
  mManager = other.mManager;
  mData = other.mData;
  mUMax = other.mUMax;
  mVMax = other.mVMax;
  if (other.mLoaded) Load();
  return *this;
}

CTexture::~CTexture() { Release(); }

void CTexture::Attach(const std::shared_ptr<CTextureManager>& manager, std::shared_ptr<STextureData> data) {
  Release();
  mManager = manager;
  mData = std::move(data);
  mUMax = mVMax = 1.0f;
}

int32_t CTexture::Load() {
  if (!mData) return kFail;
  if (mLoaded) return kOk;
  auto manager = mManager.lock();
  if (!manager || !manager->MakeResident(*mData)) return kFail;
  ++mData->residents;
  mLoaded = true;
  return kOk;
}

int32_t CTexture::UnLoad() {
  if (!mLoaded) return kOk;
  mLoaded = false;
  mLocked = false;
  // The last loaded handle evicts the image; the count is clamped at zero so it cannot drift
  // negative.
  if (mData && --mData->residents <= 0) {
    mData->residents = 0;
    if (auto manager = mManager.lock()) manager->Evict(*mData);
  }
  return kOk;
}

void CTexture::Release(int) {
  UnLoad();
  // A count of one means no other shared owner remains, so the manager drops the device texture.
  if (mData && mData.use_count() == 1) {
    if (auto manager = mManager.lock()) manager->Forget(*mData);
  }
  mData.reset();
  mManager.reset();
  mUMax = mVMax = 1.0f;
}

std::wstring CTexture::GetName() const { return mData ? mData->name : std::wstring(); }
uint32_t CTexture::GetDeviceId() const { return mData && mLoaded ? mData->deviceId : 0; }
int CTexture::GetWidth() const { return mData ? mData->width : 0; }
int CTexture::GetHeight() const { return mData ? mData->height : 0; }

bool CTexture::EnsureDecoded() const {
  if (!mData) return false;
  auto manager = mManager.lock();
  // With no manager, only texels already in memory count as decoded.
  return manager ? manager->Decoded(*mData) : !mData->texels.empty();
}

int32_t CTexture::LockRect(int level, SLockedRect& out, uint32_t) {
  out = SLockedRect{};
  // Only one lock at a time; UnLoad also clears the lock.
  if (level != 0 || !mData || !mLoaded || mLocked || !EnsureDecoded()) return kFail;
  // Four bytes a texel, so a 256-wide image has a 1024-byte pitch.
  out.Pitch = mData->width * 4;
  out.pBits = mData->texels.data();
  mLocked = true;
  return kOk;
}

int32_t CTexture::UnlockRect(int) {
  if (!mLocked) return kFail;
  mLocked = false;
  if (auto manager = mManager.lock()) manager->Upload(*mData);
  return kOk;
}

int32_t CTexture::GetLevelDesc(int level, SSurfaceDesc& out) const {
  out = SSurfaceDesc{};
  if (level != 0 || !mData || mData->width <= 0) return kFail;
  // While the file's bytes wait, the format is known only after decoding, since a PNG without
  // alpha becomes X8R8G8B8.
  if (!mData->encoded.empty() && !EnsureDecoded()) return kFail;  // the format is the decoder's
  out.Format = mData->format;
  out.Width = mData->width;
  out.Height = mData->height;
  return kOk;
}

}  // namespace zuzorev
