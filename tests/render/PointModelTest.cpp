// Spoilt records of a point model: each is refused with a line naming the
// model file (as it is spelt on disk) and the record, and the points left
// are all finite, so that a path along them stays on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Engine/zuzorev/ModelFile.h"
#include "Platform/Strings.h"
#include "render/RenderTestSupport.h"

namespace {

// Every case is kHead, a middle vertex and kTail, giving four vertices and a line through 1 2 3 4.
// When a vertex is refused, index 4 names nothing, which leaves three points.
const std::string kHead = "o Path\nv 0 0 0\n";
const std::string kTail = "v 20 0 0\nv 30 0 10\nl 1 2 3 4\n";

TEST(PointModel, SpoiltRecordsAreRefusedByLineAndThePathStaysFinite) {
  // 1e39 overflows a float and so counts as not finite, while -3e30 fits a float yet is refused as
  // out of range. In both cases the vertex is dropped and three points remain.
  const struct {
    const char* name;
    std::string text;
    size_t points;
    std::wstring line;  // empty: no warning at all
  } cases[] = {
      {"clean", kHead + "v 10 0 0\n" + kTail, 4, L""},
      {"cut", kHead + "v 10 0 0\n" + kTail.substr(0, kTail.size() - 1), 4,
       L"the file ends inside a record, at line 6"},
      {"coordinate missing", kHead + "v 10 0\n" + kTail, 3,
       L"line 3 \"v 10 0\": a coordinate is missing; the vertex is left out"},
      {"coordinate no number", kHead + "v 10 ten 0\n" + kTail, 3,
       L"line 3 \"v 10 ten 0\": the coordinate ten is not a number; the vertex is left out"},
      {"coordinate nan", kHead + "v nan 0 0\n" + kTail, 3,
       L"line 3 \"v nan 0 0\": the coordinate nan is not a finite number; the vertex is left out"},
      {"coordinate beyond a float", kHead + "v 10 0 1e39\n" + kTail, 3,
       L"line 3 \"v 10 0 1e39\": the coordinate 1e39 is not a finite number; the vertex is left out"},
      {"coordinate out of range", kHead + "v -3e30 0 0\n" + kTail, 3,
       L"line 3 \"v -3e30 0 0\": the coordinate -3e30 is out of range; the vertex is left out"},
      {"index out of range", kHead + "v 10 0 0\n" + "v 20 0 0\nv 30 0 10\nl 1 2 99999 3 4\n", 4,
       L"line 6 \"l 1 2 99999 3 4\": the index 99999 names no vertex (4 read so far); the point is left out"},
      {"negative index before the first", kHead + "v 10 0 0\n" + "v 20 0 0\nv 30 0 10\nl 1 2 3 -7 4\n", 4,
       L"line 6 \"l 1 2 3 -7 4\": the index -7 names no vertex (4 read so far); the point is left out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    dir.Write("Path.zorp", c.text);
    rendertest::ScopedFileSystem fs(dir.Path());
    testsupport::LogCapture log;
    zuzorev::CModelCache cache;
    // Asked in another spelling, named as it is on disk.
    auto model = cache.Get(L"path.ZORP");
    ASSERT_TRUE(model);
    const zuzorev::SModelMesh* path = model->Find(L"Path");
    ASSERT_TRUE(path);
    EXPECT_EQ(path->points.size(), c.points);
    for (const auto& p : path->points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    const auto lines = log.Texts(zuzorev::ELogLevel::Warning);
    if (c.line.empty()) {
      EXPECT_TRUE(lines.empty()) << testing::PrintToString(lines);
    } else {
      const std::wstring expected = L"Model file Path.zorp: " + c.line;
      EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
          << Platform::WideToUtf8(expected) << " among " << testing::PrintToString(lines);
    }
  }
}

// Twenty nan vertices follow one good vertex, and p 1 uses only the good one. The warnings name
// the first eight and then one line counts the other twelve, for 8 + 1 = 9 lines.
TEST(PointModel, AFileOfBrokenRecordsNamesTheFirstFewAndCountsTheRest) {
  std::string text = "o Path\nv 0 0 0\n";
  for (int i = 0; i < 20; ++i) text += "v nan 0 0\n";
  text += "p 1\n";
  testsupport::TempDir dir;
  dir.Write("Path.zorp", text);
  rendertest::ScopedFileSystem fs(dir.Path());
  testsupport::LogCapture log;
  zuzorev::CModelCache cache;
  ASSERT_TRUE(cache.Get(L"Path.zorp"));
  const auto lines = log.Texts(zuzorev::ELogLevel::Warning);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines.back(), L"Model file Path.zorp: 12 more records like these left out");
}

// A bad file is named as it is on disk too, with its folders.
TEST(PointModel, ABadFileIsNamedAsSpeltOnDisk) {
  testsupport::TempDir dir;
  // The object holds no vertex for its line to name. The cache returns nothing and logs exactly
  // one error.
  dir.Write("Data/Models/Back_2.zorp", "o Path\nl 0 1\n");
  rendertest::ScopedFileSystem fs(dir.Path());
  testsupport::LogCapture log;
  zuzorev::CModelCache cache;
  // The name is asked with backslashes and other letter case, yet the error gives the folders and
  // name as spelt on disk. rfind from 0 checks only the start of the message.
  EXPECT_FALSE(cache.Get(L"data\\MODELS\\Back_2.zorP"));
  const auto errors = log.Texts(zuzorev::ELogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind(L"Bad model file Data/Models/Back_2.zorp: ", 0), 0u) << Platform::WideToUtf8(errors[0]);
}

}  // namespace
