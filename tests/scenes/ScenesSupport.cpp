/*
 * Helpers shared by the scene suites. They build a key-frame export of one node moving in a
 * straight line, find a random seed whose first draw is the largest value, and stage the sample
 * game's room files in the harness's data folder. CopySceneRooms runs CopyRoom for each stem in
 * kSceneRooms, then copies the animation and particle files and only then loads the emitters.
 * StartRoom loads and starts one staged room, and ExpectNoError checks a log capture afterwards.
 */
#include "scenes/ScenesSupport.h"

#include <cstdio>

#include <cctype>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/ParticleStateManager.h"
#include "Platform/Random.h"
#include "Platform/Strings.h"
#include "support/TestSupport.h"

namespace scenestest {

std::string LineExport(const std::string& node, const zormath::Vec3f& a, const zormath::Vec3f& b) {
  std::string samples;
  for (int i = 0; i <= 10; ++i) {
    // b + a * -1 is b - a, so sample i lies i tenths of the way along: a = (0,0,0), b = (10,0,20),
    // i = 5 gives (5,0,10).
    const zormath::Vec3f p = a + (b + a * -1.0f) * (static_cast<float>(i) / 10.0f);
    char row[160];
    std::snprintf(row, sizeof row, "<S v=\"1 0 0 0 1 0 0 0 1 %g %g %g\"/>", p.x, p.z, p.y);  // an export gives y and z the other way round
    samples += row;
  }
  // The count of 11 must match the loop's samples; at 10 frames a second they span 0 to 1 s.
  return "<MaxAnimation><SceneInfo frameRate=\"10\" ticksPerFrame=\"160\"/><Node name=\"" + node +
         "\" parentNode=\"Scene Root\"><Samples count=\"11\">" + samples + "</Samples></Node></MaxAnimation>";
}

uint32_t SeedDrawingTheLargest() {
  for (uint32_t seed = 1;; ++seed) {
    Platform::SeedRandom(seed);
    if (Platform::Random() == Platform::kRandMax) {
      // Seeding again undoes the draw used for the check, so the caller's next draw is the largest
      // value.
      Platform::SeedRandom(seed);
      return seed;
    }
  }
}

}  // namespace scenestest

namespace scenestest {

const char* const kSceneRooms[11] = {"Back_8",  "Back_12", "Back_16", "Back_17", "Back_18", "Back_19",
                                     "Back_21", "Back_23", "Back_27", "Back_31", "Back_41"};

void CopyRoom(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path game = testsupport::GameDir() / "Data";
  const fs::path data = puzzletest::CPuzzleHarness::DataDir();
  const auto over = fs::copy_options::overwrite_existing;
  // Each file is copied only if the game has it, replacing any copy already staged; missing ones
  // are skipped.
  for (const std::string& level : {name + ".xml", name + "_anim.xml"})
    if (fs::exists(game / "Level" / level)) fs::copy_file(game / "Level" / level, data / "Level" / level, over);
  for (const std::string& model : {name + ".zorm", name + "_tr.zorm", name + ".mtl", name + ".zorp"})
    if (fs::exists(game / "Models" / model)) fs::copy_file(game / "Models" / model, data / "Models" / model, over);
}

void CopySceneRooms() {
  namespace fs = std::filesystem;
  const fs::path game = testsupport::GameDir() / "Data";
  const fs::path data = puzzletest::CPuzzleHarness::DataDir();
  const auto over = fs::copy_options::overwrite_existing;
  for (const std::string name : kSceneRooms) CopyRoom(name);
  // These two are copied with no existence check and by exactly this spelling, so a missing one
  // makes copy_file throw.
  for (const char* model : {"Back_23.ZORP", "P_spline_tyanut.ZORP"})
    fs::copy_file(game / "Models" / model, data / "Models" / model, over);
  // The rooms' exports and effects are named after their rooms: B16.., B23...
  for (const char* folder : {"Animation", "Particles"}) {
    // copy_file does not create folders, so the target folder is made first.
    fs::create_directories(data / folder);
    for (const auto& file : fs::directory_iterator(game / folder)) {
      const std::string n = file.path().filename().string();
      // Needs more than three characters, a 'B', then two digits: B16 with any suffix passes, a
      // bare B16 fails, and B5 followed by anything fails on its third character.
      const bool ours = n.size() > 3 && n[0] == 'B' && std::isdigit(static_cast<unsigned char>(n[1])) &&
                        std::isdigit(static_cast<unsigned char>(n[2]));
      if (ours || n == "Emiters.xml") fs::copy_file(file.path(), data / folder / n, over);
    }
  }
  fs::copy_file(game / "Textures" / "glow.png", data / "Textures" / "glow.png", over);
  // Must come after the copy, since it reads the emitter list just staged.
  puzzletest::CPuzzleHarness::Core()->GetParticleStateManager()->LoadEmiters(L"Data\\Particles\\Emiters.xml");
}

}  // namespace scenestest

namespace scenestest {

CBaseLevel* StartRoom(puzzletest::CPuzzleHarness& h, const char* name, bool (*isClass)(CBaseLevel*),
                      const std::vector<const wchar_t*>& objects) {
  CBaseLevel* scene = h.LoadScene(Platform::Utf8ToWide(name) + L".xml", 3);
  if (!scene) {
    ADD_FAILURE() << name << " did not load";
    return nullptr;
  }
  EXPECT_TRUE(isClass(scene));
  for (const wchar_t* object : objects) EXPECT_NE(scene->GetObject(object), nullptr) << Platform::WideToUtf8(object);
  scene->LoadBack(nullptr, nullptr);
  h.Action(L"a_back_start");
  return scene;
}

void ExpectNoError(const testsupport::LogCapture& log) {
  const std::vector<std::wstring> errors = log.Texts(zuzorev::ELogLevel::Error);
  // The streamed message is built only when the check fails, so front() is read only when there is
  // at least one error; just the first one is printed.
  EXPECT_TRUE(errors.empty()) << Platform::WideToUtf8(errors.front());
}

}  // namespace scenestest
