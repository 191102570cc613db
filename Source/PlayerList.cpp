/*
 * Keeps the in-memory list of player profiles read from the .dat files in the Users folder, plus
 * the names of files that failed to read. LoadAll rebuilds the records from the folder, and
 * lookups compare names without regard to letter case. SavePlayer and WritePlayerFile update the
 * list, write one file per player named by PlayerFileName, and then remove same-named copies in
 * other letter cases. Bad files are offered one at a time through FirstBadFile and
 * DeleteFirstBadFile, and Release writes every record back before emptying both lists.
 */
#include "PlayerList.h"

#include <algorithm>
#include <system_error>

#include "Engine/zorlog/LogHere.h"
#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"
#include "Platform/Strings.h"
#include "PlayerFile.h"
#include "PlayerFileName.h"
#include "WriteLeftovers.h"

namespace fs = std::filesystem;

PlayerList* gPlayerList = nullptr;

namespace {

void LogError(zuzorev::SLogFormat format, const std::wstring& file, const std::wstring& detail = std::wstring()) {
  zuzorev::LogError(format, file.c_str(), detail.c_str());
}

// Strips space characters only, not tabs, from both ends; an empty or all-space name gives an
// empty string. Example: L"  Ann " has first 2 and last 4, so substr(2, 3) gives L"Ann".
std::wstring TrimBlanks(const std::wstring& name) {
  const size_t first = name.find_first_not_of(L' ');
  if (first == std::wstring::npos) return std::wstring();
  return name.substr(first, name.find_last_not_of(L' ') - first + 1);
}

}  // namespace

PlayerList::PlayerList(const fs::path& userDataFolder) : mFolder(userDataFolder / "Users") { mRecords.reserve(20); }

int PlayerList::Load() {
  LoadAll();
  return 1;
}

// The error_code overloads keep filesystem errors from throwing; success is judged by the second
// directory check, not by what create_directories returned.
bool PlayerList::MakeFolder() const {
  std::error_code ec;
  if (fs::is_directory(mFolder, ec)) return true;
  fs::create_directories(mFolder, ec);
  if (fs::is_directory(mFolder, ec)) return true;
  LogError(L"Can't create the players folder %s (%s)", Platform::FromPath(mFolder), Platform::Utf8ToWide(ec.message()));
  return false;
}

// Users/ may hold files of the player's own; only the profiles' temporaries go.
void PlayerList::RemoveLeftovers() const { RemoveWriteLeftoversOfType(mFolder, ".dat"); }

// Only the records are cleared: bad file names stay from earlier loads, and the find below keeps
// each one listed once.
void PlayerList::LoadAll() {
  mRecords.clear();
  if (!MakeFolder()) return;
  RemoveLeftovers();
  for (const fs::path& path : Platform::ListFiles(mFolder, L".dat")) {
    const std::wstring fileName = Platform::FromPath(path.filename());
    PlayerRecord record;
    switch (ReadProfileFile(path, record)) {
      case EPlayerFileRead::Read:
        mRecords.push_back(std::move(record));
        break;
      case EPlayerFileRead::NotOpened:
        LogError(L"Can't open player file %s", Platform::FromPath(path));
        break;
      case EPlayerFileRead::Unreadable:
        LogError(L"Unreadable player file %s", Platform::FromPath(path));
        if (std::find(mBadFiles.begin(), mBadFiles.end(), fileName) == mBadFiles.end()) mBadFiles.push_back(fileName);
        break;
    }
  }
}

int PlayerList::Count() const { return static_cast<int>(mRecords.size()); }

int PlayerList::FindIndex(const std::wstring& name) const {
  for (size_t i = 0; i < mRecords.size(); ++i)
    if (Platform::EqualsNoCase(mRecords[i].mName, name)) return static_cast<int>(i);
  return -1;
}

int PlayerList::FindPlayer(const std::wstring& name, PlayerRecord& out) const {
  const int index = FindIndex(name);
  if (index >= 0) out = mRecords[static_cast<size_t>(index)];
  return index;
}

// Returns 0 and leaves out unchanged for an index outside the list, 1 after copying.
int PlayerList::SelectPlayer(int index, PlayerRecord& out) const {
  if (index < 0 || index >= Count()) return 0;
  out = mRecords[static_cast<size_t>(index)];
  return 1;
}

// Blanks around either name are ignored, so " Ann" counts as taken when "ann " exists, though
// FindIndex finds no match for it.
int PlayerList::IsNameTaken(const std::wstring& name) const {
  const std::wstring wanted = TrimBlanks(name);
  for (const PlayerRecord& record : mRecords)
    if (Platform::EqualsNoCase(TrimBlanks(record.mName), wanted)) return 1;
  return 0;
}

void PlayerList::CollectNames(std::vector<std::wstring>& names) const {
  names.clear();
  for (const PlayerRecord& record : mRecords) names.push_back(record.mName);
}

// The in-memory list changes before the write, so it holds the record even when the file can't be
// written; a match by name in any letter case is replaced whole, taking the new spelling.
bool PlayerList::SavePlayer(const PlayerRecord& record) {
  if (record.mName.empty()) return false;
  if (!PlayerNameFits(record.mName)) {
    LogError(L"Player not saved: the name \"%s\" can't be kept in a profile", record.mName);
    return false;
  }
  if (PlayerFileName(record.mName).empty()) {
    LogError(L"Player not saved: the name \"%s\" can't be a file name", record.mName);
    return false;
  }
  const int index = FindIndex(record.mName);
  if (index >= 0)
    mRecords[static_cast<size_t>(index)] = record;
  else
    mRecords.push_back(record);
  return WritePlayerFile(record);
}

bool PlayerList::WritePlayerFile(const PlayerRecord& record) {
  if (record.mName.empty()) {
    LogError(L"Player file not written: the player has no name", std::wstring());
    return false;
  }
  const std::wstring fileName = PlayerFileName(record.mName);
  if (fileName.empty()) {
    LogError(L"Player file not written: the name \"%s\" can't be a file name", record.mName);
    return false;
  }
  if (!MakeFolder()) return false;
  const fs::path path = mFolder / Platform::ToPath(fileName);
  // A failed write returns before any other file is removed, so the older copies stay.
  if (!WriteProfileFile(path, record)) return false;
  // A file left under the same name in another letter case would load as a
  // second, stale copy of this player.
  RemoveFiles(fileName, &path);
  // A listed bad file of that name is now this player's profile: deleting
  // it from the list must not delete the player.
  std::erase_if(mBadFiles, [&](const std::wstring& bad) { return Platform::EqualsNoCase(bad, fileName); });
  return true;
}

// The write comes first in the && so every record is still written after a failure; with all
// first, one false would skip the rest.
bool PlayerList::WriteAll() {
  bool all = true;
  for (const PlayerRecord& record : mRecords) all = WritePlayerFile(record) && all;
  return all;
}

// Deletes each .dat file whose name matches fileName in any letter case, except the one that is
// the same file as keep; a file already gone counts as removed.
bool PlayerList::RemoveFiles(const std::wstring& fileName, const fs::path* keep) const {
  bool removed = true;
  for (const fs::path& path : Platform::ListFiles(mFolder, L".dat")) {
    if (!Platform::EqualsNoCase(Platform::FromPath(path.filename()), fileName)) continue;
    std::error_code ec;
    if (keep && fs::equivalent(path, *keep, ec)) continue;
    if (!fs::remove(path, ec) && ec) {
      LogError(L"Can't delete player file %s (%s)", Platform::FromPath(path), Platform::Utf8ToWide(ec.message()));
      removed = false;
    }
  }
  return removed;
}

// The record leaves the list first; a name that can't be a file name has no file, so that case
// succeeds at once.
bool PlayerList::DeletePlayer(const std::wstring& name) {
  const int index = FindIndex(name);
  if (index < 0) return false;
  const std::wstring fileName = PlayerFileName(mRecords[static_cast<size_t>(index)].mName);
  mRecords.erase(mRecords.begin() + index);
  return fileName.empty() || RemoveFiles(fileName, nullptr);
}

bool PlayerList::HasBadFiles() const { return !mBadFiles.empty(); }

std::wstring PlayerList::FirstBadFile() const { return mBadFiles.empty() ? std::wstring() : mBadFiles.front(); }

// The name comes off the list before any check, so a refused or failed deletion is not offered
// again.
void PlayerList::DeleteFirstBadFile() {
  if (mBadFiles.empty()) return;
  const std::wstring fileName = mBadFiles.front();
  mBadFiles.erase(mBadFiles.begin());
  // The name came from the folder listing; still, never let it leave the folder.
  const fs::path leaf = Platform::ToPath(fileName);
  // A name with a directory part differs from its own filename(): "a/b.dat" has filename "b.dat"
  // and is refused.
  if (leaf.empty() || leaf != leaf.filename() || leaf == "." || leaf == "..") return;
  // Only while it is still the unreadable file that was listed: something
  // else may have written a good profile there since.
  const fs::path path = mFolder / leaf;
  PlayerRecord record;
  // Read and NotOpened (for example, the file is gone) both leave the file alone.
  if (ReadProfileFile(path, record) != EPlayerFileRead::Unreadable) {
    zuzorev::LogInfo(L"Player file %s is no longer the unreadable file listed; not deleted",
                     Platform::FromPath(path).c_str());
    return;
  }
  std::error_code ec;
  // A false with no error code means nothing was there to delete, which is not logged.
  if (!fs::remove(path, ec) && ec)
    LogError(L"Can't delete player file %s (%s)", Platform::FromPath(path), Platform::Utf8ToWide(ec.message()));
}

void PlayerList::Release() {
  WriteAll();
  mBadFiles.clear();
  mRecords.clear();
}
