/*
 * Tests that each log call records its level, its formatted text, a source tag and the line of the
 * call. The tag is the source path below the build root with its extension removed. A helper that
 * takes SLogFormat can forward its caller's file and line. SourceTag's stripping rules are checked
 * case by case.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/zorlog/LogHere.h"
#include "support/TestSupport.h"

namespace {

using zuzorev::ELogLevel;

TEST(LogHere, ALineNamesTheFileAndLineItWasWrittenOn) {
  testsupport::LogCapture log;
  // The record carries the line of the call itself, so the expected line is taken one line below
  // this one.
  const int line = __LINE__ + 1;
  zuzorev::LogWarning(L"No find %s in %d", L"key", 3);
  zuzorev::Log(ELogLevel::Error, L"plain");
  ASSERT_EQ(log.Records().size(), 2u);
  const zuzorev::SLogRecord& r = log.Records()[0];
  EXPECT_EQ(r.level, ELogLevel::Warning);
  EXPECT_EQ(r.text, L"No find key in 3");
  EXPECT_EQ(r.file, L"tests/zuzorev/LogHereTest");
  EXPECT_EQ(r.line, line);
  EXPECT_EQ(log.Records()[1].level, ELogLevel::Error);
  EXPECT_EQ(log.Records()[1].line, line + 1);
}

// A helper that adds to every line takes the format, so its lines name its caller.
void Prefixed(zuzorev::SLogFormat format, const wchar_t* name) {
  // The new format reuses the caller's file and line with only its text changed, and text stays
  // alive until LogError returns.
  const std::wstring text = std::wstring(L"Puzzle: ") + format.text;
  zuzorev::LogError({text.c_str(), format.file, format.line}, name);
}

TEST(LogHere, AHelperTakingTheFormatPassesOnItsCallersPlace) {
  testsupport::LogCapture log;
  const int line = __LINE__ + 1;
  Prefixed(L"Load %s", L"Data\\A.xml");
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_EQ(log.Records()[0].text, L"Puzzle: Load Data\\A.xml");
  EXPECT_EQ(log.Records()[0].file, L"tests/zuzorev/LogHereTest");
  EXPECT_EQ(log.Records()[0].line, line);
}

TEST(LogHere, TheTagIsThePathFromTheRootWithoutItsExtension) {
  struct Case {
    const char* file;
    const char* root;
    const wchar_t* tag;
  };
  // The root is removed only when it is a whole prefix, so "game2" keeps its full path; only the
  // last extension is dropped, and dots in folder names or at the start of a file name remain.
  const Case cases[] = {
      {"Source/Logic/Logic.cpp", "", L"Source/Logic/Logic"},
      {"Engine/zorlog/LogHere.h", "", L"Engine/zorlog/LogHere"},
      {"/home/me/game/Source/Logic/Logic.cpp", "/home/me/game/", L"Source/Logic/Logic"},
      {"/usr/include/c++/12/bits/x.tcc", "/home/me/game/", L"/usr/include/c++/12/bits/x"},
      {"/home/me/game2/Source/A.cpp", "/home/me/game/", L"/home/me/game2/Source/A"},
      {"Source/Levels.v2/Makefile", "", L"Source/Levels.v2/Makefile"},
      {"Source/.hidden", "", L"Source/.hidden"},
      {"a.b.cpp", "", L"a.b"},
      {"", "", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(zuzorev::SourceTag(c.file, c.root), c.tag) << c.file;
  EXPECT_EQ(zuzorev::SourceTag(__builtin_FILE()), L"tests/zuzorev/LogHereTest") << "this build's own root";
}

}  // namespace
