/*
 * CVideoDecoder hands every call to a backend made by the decoder module's entry point. Module
 * loads the module on the first Open through a function-local static, so loading is tried once per
 * process, and a failure's message is returned on every later Open. A closed decoder answers 0,
 * false or "no sound track".
 */
#include "Engine/zorvideo/VideoDecoder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "Engine/zorvideo/VideoDecoderBackend.h"

namespace zorvideo {
namespace {

// The FFmpeg decoder module's file: beside the executable (a game copied out
// of its build), else where the build put it.
constexpr const char* kModuleName = LHT_VIDEO_MODULE_NAME;

// The folder, with its trailing slash, of the running executable as /proc/self/exe names it.
// readlink does not terminate the text, so its length is used. Empty on failure, which leaves only
// the module name for dlopen to search.
std::string ExecutableFolder() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) return {};
  const std::string exe(path, static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

struct SModule {
  CreateVideoDecoderBackendFn create = nullptr;
  std::string error;
};

// Loaded once, on the first video, and kept to the end of the process
// (FFmpeg keeps allocations of its own for the whole run).
const SModule& Module() {
  // The candidates are tried in order: beside the executable, then the build path. The handle is
  // never closed.
  static const SModule module = [] {
    SModule m;
    void* handle = nullptr;
    for (const std::string& path : {ExecutableFolder() + kModuleName, std::string(LHT_VIDEO_MODULE_PATH)}) {
      handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
      if (handle) break;
      // The first failure's message is kept, the one for the file beside the executable.
      if (m.error.empty()) m.error = dlerror();
    }
    if (!handle) {
      m.error = "no video decoder (" + m.error + ")";
      return m;
    }
    m.create = reinterpret_cast<CreateVideoDecoderBackendFn>(dlsym(handle, kCreateVideoDecoderBackend));
    m.error = m.create ? std::string() : "no video decoder in " + std::string(kModuleName);
    return m;
  }();
  return module;
}

}  // namespace

struct CVideoDecoder::Impl {
  std::unique_ptr<IVideoDecoderBackend> backend;
};

CVideoDecoder::CVideoDecoder() = default;
CVideoDecoder::~CVideoDecoder() = default;

// Closes first, and stores the backend only after its Open succeeds, so a failed Open leaves the
// decoder closed.
bool CVideoDecoder::Open(std::string bytes, std::string& error) {
  Close();
  const SModule& module = Module();
  if (!module.create) {
    error = module.error;
    return false;
  }
  auto impl = std::make_unique<Impl>();
  impl->backend.reset(module.create());
  if (!impl->backend || !impl->backend->Open(std::move(bytes), error)) return false;
  mImpl = std::move(impl);
  return true;
}

void CVideoDecoder::Close() { mImpl.reset(); }

int CVideoDecoder::Width() const { return mImpl ? mImpl->backend->Width() : 0; }
int CVideoDecoder::Height() const { return mImpl ? mImpl->backend->Height() : 0; }
double CVideoDecoder::Duration() const { return mImpl ? mImpl->backend->Duration() : 0.0; }
double CVideoDecoder::FrameRate() const { return mImpl ? mImpl->backend->FrameRate() : 0.0; }
bool CVideoDecoder::HasAudio() const { return mImpl && mImpl->backend->HasAudio(); }

bool CVideoDecoder::NextFrame(std::vector<uint32_t>& texels, double& seconds) {
  return mImpl && mImpl->backend->NextFrame(texels, seconds);
}

bool CVideoDecoder::Rewind() { return mImpl && mImpl->backend->Rewind(); }

// Same result as a backend's failure: empty samples and an error.
bool CVideoDecoder::DecodeAudio(int rate, int channels, std::vector<int16_t>& samples, std::string& error) const {
  if (!mImpl) {
    samples.clear();
    error = "no sound track";
    return false;
  }
  return mImpl->backend->DecodeAudio(rate, channels, samples, error);
}

}  // namespace zorvideo
