/*
 * Keeps one running copy per folder. Acquire takes an exclusive flock on a lock file in the folder
 * and keeps its descriptor open for as long as the lock is held. It also listens on an abstract
 * Unix socket named from a hash of the folder. A second start can check IsHeldElsewhere, then Poke
 * that socket, while the holder polls TakeRaiseRequest to learn that it was asked to come forward.
 * Release closes both descriptors.
 */
#include "SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "Engine/zorlog/LogHere.h"
#include "Platform/Paths.h"

namespace {

const char* const kLockFileName = "instance.lock";

// The socket lives in the abstract namespace (no file, no length limit from
// the folder's path): its name is a hash of the folder.
sockaddr_un SocketAddress(const std::filesystem::path& folder, socklen_t& length) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a: the same in every process
  // Hashes the lexically normalised path, so "a/./b" and "a/b" give the same name.
  for (unsigned char c : folder.lexically_normal().string()) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  // Zeroing leaves sun_path[0] as 0, which puts the name in the abstract namespace.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const int n = std::snprintf(address.sun_path + 1, sizeof(address.sun_path) - 1, "LanternHallTale-%016llx",
                              static_cast<unsigned long long>(hash));
  // The length covers the leading zero and the name, with no terminator.
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
  return address;
}

}  // namespace

SingleInstance::~SingleInstance() { Release(); }

bool SingleInstance::Acquire(const std::filesystem::path& folder) {
  Release();
  const std::filesystem::path lockPath = folder / kLockFileName;
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    zuzorev::LogWarning(L"Instance lock %s cannot be made: %hs", Platform::FromPath(lockPath).c_str(),
                        std::strerror(errno));
    // Without a lock file the game runs unguarded instead of refusing to start.
    return true;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    // The lock is held by another open of the file, so this start must not run.
    return false;
  }
  // Kept open: closing it gives the lock back.
  mLockFd = fd;

  socklen_t length = 0;
  const sockaddr_un address = SocketAddress(folder, length);
  mListenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (mListenFd >= 0 && (::bind(mListenFd, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
                         ::listen(mListenFd, 4) != 0)) {
    ::close(mListenFd);
    mListenFd = -1;
  }
  if (mListenFd < 0)
    zuzorev::LogWarning(L"A second start cannot raise this window: %hs", std::strerror(errno));
  // A missing socket only loses the raise feature; the lock still counts as acquired.
  return true;
}

bool SingleInstance::IsHeldElsewhere(const std::filesystem::path& folder) {
  const int fd = ::open((folder / kLockFileName).c_str(), O_RDWR | O_CLOEXEC);
  // Opened without creating, so a check never leaves a lock file behind.
  if (fd < 0) return false;  // no lock file: nobody ever ran here
  // A lock taken here is dropped again at once by the close below.
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

bool SingleInstance::Poke(const std::filesystem::path& folder) {
  socklen_t length = 0;
  const sockaddr_un address = SocketAddress(folder, length);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool sent = false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
    const char raise = 'R';
    // MSG_NOSIGNAL keeps a peer that closed from raising SIGPIPE; success means the byte was sent.
    sent = ::send(fd, &raise, 1, MSG_NOSIGNAL) == 1;
  }
  ::close(fd);
  return sent;
}

bool SingleInstance::TakeRaiseRequest() {
  if (mListenFd < 0) return false;
  bool poked = false;
  for (;;) {
    // The listener is non-blocking, so this drains every pending connection and stops when none is
    // left; any number of pokes counts as one request, and the byte itself is never read.
    const int fd = ::accept4(mListenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) break;
    poked = true;
    ::close(fd);
  }
  return poked;
}

void SingleInstance::Release() {
  if (mListenFd >= 0) ::close(mListenFd);
  mListenFd = -1;
  if (mLockFd >= 0) ::close(mLockFd);  // closing gives the lock back
  mLockFd = -1;
}
