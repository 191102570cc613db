/*
 * Writes a file by way of a temporary sibling made by mkostemp, which is written, flushed, synced
 * and then renamed over the target, after which the parent folder is synced so that the rename
 * survives a crash. The temporary name is the target's path plus the marker and six random
 * characters. The leftover predicates recognise that shape, and both RemoveAtomicWriteLeftovers
 * overloads pass their own name filter to one shared directory scan that deletes only regular
 * files. A process-wide failpoint set by tests can stop a write just before the rename.
 */
#include "Platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Platform {

namespace {

// Checked twice after the temporary file is synced; it is atomic so that a test can change it
// while another thread writes.
std::atomic<int> gFailpoint{kAtomicWriteNoFailure};

std::string Describe(const char* what, const std::filesystem::path& path, int err) {
  std::string text = std::string(what) + " " + path.string();
  // An err of 0 adds no system text, as the failpoint messages pass it; for example, EISDIR for
  // "/a/b" gives "cannot write /a/b: " followed by strerror's text.
  if (err) text += std::string(": ") + std::strerror(err);
  return text;
}

// Makes the rename itself durable; a failure here loses nothing already
// written, so it is not reported.
void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which means the current folder, so "." is opened.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void SetAtomicWriteFailpointForTests(int stage) { gFailpoint = stage; }

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  auto fail = [&](const char* what, int err) {
    if (error) *error = Describe(what, path, err);
    return false;
  };
  // An empty path or one ending in a separator has nothing to rename over, so it is refused before
  // any temporary file exists.
  if (!path.has_filename()) return fail("cannot write", EISDIR);

  // mkostemp needs the template to end in the X's it replaces, so "save.xml" becomes
  // "save.xml.tmp-XXXXXX"; keeping it in the target's folder keeps the rename on one filesystem.
  std::string temp = path.native() + std::string(kAtomicTempMarker) + std::string(kAtomicTempRandomChars, 'X');
  // The X's are replaced in place, so from here on temp names the real temporary file for unlink
  // and rename.
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return fail("cannot create a temporary file for", errno);
  auto discard = [&](const char* what, int err) {
    ::unlink(temp.c_str());
    return fail(what, err);
  };

  // Keep the permissions the player's file already had (mkstemp makes 0600).
  struct stat old {};
  // Only an existing regular target lends its mode; a failed fchmod is ignored and the file keeps
  // mkostemp's mode.
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

  // Once fdopen succeeds, fclose owns the descriptor, so close is called only on this failure
  // path.
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    const int err = errno;
    ::close(fd);
    return discard("cannot write", err);
  }
  // Empty bytes skip fwrite, so an empty file is a valid result.
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fflush moves the stdio buffer to the kernel and fsync moves it to the disk; both must finish
  // before the rename, or a crash could expose a short file under the real name.
  ok = ok && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
  int err = ok ? 0 : errno;
  // fclose runs even after a failure so that the descriptor is released; its error counts only
  // when nothing failed earlier, so the first cause is kept.
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) return discard("cannot write", err);
  if (gFailpoint == kAtomicWriteFailBeforeRename) return discard("interrupted while writing", 0);
  // fail instead of discard leaves the temporary file in place, as a killed process would.
  if (gFailpoint == kAtomicWriteKilledBeforeRename) return fail("killed while writing", 0);
  if (std::rename(temp.c_str(), path.c_str()) != 0) return discard("cannot replace", errno);
  SyncFolder(path.parent_path());
  return true;
}

// For "save.xml.tmp-a1B2c3" (19 chars) the tail is 11 and the marker sits at 8; the last six chars
// are alphanumeric, so the result is true. A name no longer than the tail, such as ".tmp-abcdef",
// has no written name and is rejected, as is any name with a slash.
bool IsAtomicWriteLeftover(const std::filesystem::path& fileName) {
  const std::string& name = fileName.native();
  const size_t tail = kAtomicTempMarker.size() + kAtomicTempRandomChars;
  if (name.size() <= tail || name.find('/') != std::string::npos) return false;
  const size_t marker = name.size() - tail;
  if (name.compare(marker, kAtomicTempMarker.size(), kAtomicTempMarker) != 0) return false;
  for (size_t i = marker + kAtomicTempMarker.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

bool IsAtomicWriteLeftoverOf(const std::filesystem::path& fileName, const std::filesystem::path& ofFile) {
  const std::string& name = fileName.native();
  const std::string& of = ofFile.native();
  // The length test pins the prefix to exactly ofFile: the name above matches "save.xml" but not
  // "save".
  return IsAtomicWriteLeftover(fileName) && name.size() == of.size() + kAtomicTempMarker.size() + kAtomicTempRandomChars &&
         name.compare(0, of.size(), of) == 0;
}

namespace {

// Removes the regular files directly in folder whose bare names pass ours.
std::vector<std::filesystem::path> RemoveFilesNamed(const std::filesystem::path& folder,
                                                    std::vector<std::filesystem::path>* failed,
                                                    const std::function<bool(const std::filesystem::path&)>& ours) {
  std::vector<std::filesystem::path> removed;
  std::error_code ec;
  // A folder that cannot be opened or stepped through ends the scan quietly, returning what was
  // removed so far.
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& path = it->path();
    // A failed type query counts as not regular, so the entry is kept; is_regular_file follows
    // links, which is why is_symlink is tested as well.
    std::error_code typeError;
    // A symbolic link or a folder of that name was not made by a write.
    if (!ours(path.filename()) || !it->is_regular_file(typeError) ||
        it->is_symlink(typeError))
      continue;
    std::error_code removeError;
    if (std::filesystem::remove(path, removeError))
      removed.push_back(path);
    else if (failed)
      failed->push_back(path);
  }
  return removed;
}

}  // namespace

std::vector<std::filesystem::path> RemoveAtomicWriteLeftovers(const std::filesystem::path& folder,
                                                              std::vector<std::filesystem::path>* failed,
                                                              const std::vector<std::filesystem::path>& ofFiles) {
  return RemoveFilesNamed(folder, failed, [&](const std::filesystem::path& name) {
    // With no ofFiles given, any leftover name qualifies.
    if (ofFiles.empty()) return IsAtomicWriteLeftover(name);
    for (const auto& of : ofFiles)
      if (IsAtomicWriteLeftoverOf(name, of)) return true;
    return false;
  });
}

std::vector<std::filesystem::path> RemoveAtomicWriteLeftovers(
    const std::filesystem::path& folder, std::vector<std::filesystem::path>* failed,
    const std::function<bool(const std::filesystem::path& writtenName)>& written) {
  return RemoveFilesNamed(folder, failed, [&](const std::filesystem::path& name) {
    if (!IsAtomicWriteLeftover(name)) return false;
    const std::string& text = name.native();
    // This strips the marker and random characters, so "level3.sav.tmp-Zq09ab" asks written about
    // "level3.sav".
    return written(text.substr(0, text.size() - kAtomicTempMarker.size() - kAtomicTempRandomChars));
  });
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  // Only regular files: a pipe or a device could block or never end
  // (O_NONBLOCK keeps the open itself from waiting on a pipe).
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  // fstat on the open descriptor checks the very file that will be read, not whatever the path
  // names later.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  std::string data;
  // The size is only a hint; the loop reads until end of file, however much the file holds by
  // then.
  data.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      data.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ok = false;
      break;
    }
  }
  ::close(fd);
  // bytes changes only on success.
  if (ok) bytes.swap(data);
  return ok;
}

}  // namespace Platform
