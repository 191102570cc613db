/*
 * Tests atomic file writing. The cases show it goes through a temporary file named after the
 * target, with a .tmp- marker and six letters or digits, and then a rename. Names lists a folder
 * in sorted order so whole listings can be compared, which proves no temporary file remains.
 * Failpoints set through SetAtomicWriteFailpointForTests simulate a failure or a killed process
 * before the rename, and each test resets them to kAtomicWriteNoFailure right after its write so
 * later writes run normally. The leftover rule is checked both by name and through the folder
 * clean-up that goes by it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/AtomicFile.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Sorted, because directory_iterator gives entries in no fixed order.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(AtomicFile, WritesNewFileAndReplacesOldOne) {
  testsupport::TempDir dir;
  const fs::path file = dir.Path() / "progressInfo";
  // Five bytes with an embedded NUL and 0xFF; the explicit length keeps the string from stopping
  // at the NUL.
  const std::string binary("a\0b\xFF\n", 5);

  std::string error;
  ASSERT_TRUE(Platform::WriteFileAtomically(file, "first", &error)) << error;
  EXPECT_EQ(testsupport::ReadFile(file), "first");
  ASSERT_TRUE(Platform::WriteFileAtomically(file, binary, &error)) << error;

  // Seeded so the check shows ReadWholeFile replaces the string rather than appending to it.
  std::string read = "stale";
  ASSERT_TRUE(Platform::ReadWholeFile(file, read));
  EXPECT_EQ(read, binary);
  // An empty write still replaces the file, and the error pointer may be left out.
  ASSERT_TRUE(Platform::WriteFileAtomically(file, ""));
  EXPECT_TRUE(Platform::ReadWholeFile(file, read));
  EXPECT_EQ(read, "");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"progressInfo"});
}

TEST(AtomicFile, FailedWriteKeepsOldFileAndLeavesNoTemporaryFile) {
  testsupport::TempDir dir;
  const fs::path file = dir.Write("game.ini", "[Game]\nPlayerName=Ann\n");
  fs::create_directory(dir.Path() / "Users");

  struct Case {
    const char* what;
    fs::path target;
    int failpoint;
  };
  const std::vector<Case> cases = {
      {"interrupted before the rename", file, Platform::kAtomicWriteFailBeforeRename},
      {"target is a folder", dir.Path() / "Users", Platform::kAtomicWriteNoFailure},
      {"folder missing", dir.Path() / "missing" / "game.ini", Platform::kAtomicWriteNoFailure},
  };
  for (const auto& c : cases) {
    Platform::SetAtomicWriteFailpointForTests(c.failpoint);
    std::string error;
    const bool written = Platform::WriteFileAtomically(c.target, "new bytes", &error);
    // Reset before the checks so a failing expectation never leaves the failpoint set for later
    // writes.
    Platform::SetAtomicWriteFailpointForTests(Platform::kAtomicWriteNoFailure);

    EXPECT_FALSE(written) << c.what;
    // In every case the error message carries the target's file name.
    EXPECT_NE(error.find(c.target.filename().string()), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(testsupport::ReadFile(file), "[Game]\nPlayerName=Ann\n") << c.what;
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"Users", "game.ini"})) << c.what;
    // No temporary file is left inside the folder that was itself the target either.
    EXPECT_TRUE(fs::is_empty(dir.Path() / "Users")) << c.what;
  }
}

TEST(AtomicFile, ReadWholeFileFailsOnMissingFileOrFolder) {
  testsupport::TempDir dir;
  std::string bytes = "untouched";
  EXPECT_FALSE(Platform::ReadWholeFile(dir.Path() / "absent", bytes));
  // A folder also counts as a failed read, and on failure the output string keeps its old value.
  EXPECT_FALSE(Platform::ReadWholeFile(dir.Path(), bytes));
  EXPECT_EQ(bytes, "untouched");
}

TEST(AtomicFile, ALeftoverOfAKilledWriteIsFoundByItsNameAndRemovedAlone) {
  testsupport::TempDir dir;
  const fs::path file = dir.Write("Ann.dat", "old");
  // These look-alikes have a tail that is not six letters or digits, so they must survive both the
  // search and the clean-up.
  dir.Write("Ann.dat.tmp-", "look-alike");
  dir.Write("Ann.dat.tmp-abc", "look-alike");
  // Unlike the plain failure before the rename, a killed write leaves its temporary file behind.
  Platform::SetAtomicWriteFailpointForTests(Platform::kAtomicWriteKilledBeforeRename);
  EXPECT_FALSE(Platform::WriteFileAtomically(file, "new"));
  Platform::SetAtomicWriteFailpointForTests(Platform::kAtomicWriteNoFailure);
  EXPECT_EQ(testsupport::ReadFile(file), "old");

  std::vector<std::string> leftovers;
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    if (Platform::IsAtomicWriteLeftover(entry.path().filename())) leftovers.push_back(entry.path().filename());
  ASSERT_EQ(leftovers.size(), 1u);
  EXPECT_EQ(leftovers[0].rfind("Ann.dat.tmp-", 0), 0u);

  // Returns the paths it removed, and a missing folder yields an empty list rather than an error.
  const auto removed = Platform::RemoveAtomicWriteLeftovers(dir.Path());
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].filename(), leftovers[0]);
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"Ann.dat", "Ann.dat.tmp-", "Ann.dat.tmp-abc"}));
  EXPECT_TRUE(Platform::RemoveAtomicWriteLeftovers(dir.Path() / "missing").empty());
}

// The name a killed write leaves: the written file's name, the marker and
// six letters or digits. The tail alone names no file that was written,
// and the start's clean-up of a folder goes by the same rule.
TEST(AtomicFile, ALeftoverIsAFileNameFollowedByTheMarkerAndSixLettersOrDigits) {
  // The rejected names cover no name before the marker, tails of five and seven characters, a tail
  // with an underscore, an upper-case marker, a bare marker, no marker at all, and a marker
  // followed by more text.
  const struct {
    const char* name;
    bool leftover;
  } cases[] = {
      {"Ann.dat.tmp-Ab12Cd", true},  {"a.tmp-000000", true},         {"game.ini.tmp-zzzzzz", true},
      {".tmp-Ab12Cd", false},        {"Ann.dat.tmp-Ab12C", false},   {"Ann.dat.tmp-Ab12Cde", false},
      {"Ann.dat.tmp-Ab_2Cd", false}, {"Ann.dat.TMP-Ab12Cd", false},  {"Ann.dat.tmp-", false},
      {"Ann.dat", false},            {"Ann.tmp-Ab12Cd.ini", false},
  };
  testsupport::TempDir dir;
  std::vector<std::string> kept;
  for (const auto& c : cases) {
    EXPECT_EQ(Platform::IsAtomicWriteLeftover(c.name), c.leftover) << c.name;
    dir.Write(c.name, "bytes");
    if (!c.leftover) kept.push_back(c.name);
  }
  // Only a bare file name is judged, so a name with a folder part never counts.
  EXPECT_FALSE(Platform::IsAtomicWriteLeftover("Users/Ann.dat.tmp-Ab12Cd")) << "a bare name only";
  EXPECT_FALSE(Platform::IsAtomicWriteLeftoverOf(".tmp-Ab12Cd", ""));
  // The clean-up removes exactly what the predicate accepts, so the folder keeps only the names
  // marked false.
  Platform::RemoveAtomicWriteLeftovers(dir.Path());
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Names(dir.Path()), kept);
}
