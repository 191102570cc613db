/*
 * Gives a test suite one shared game core over a temporary install folder, and lets each harness
 * write a small scene from rectangles, load it through the scene factory and drive it frame by
 * frame. SetUpSuite must run before any harness is built, because the constructor, Load and every
 * frame method reach the core through the shared suite record; TearDownSuite puts the earlier
 * global core back. Each input method queues window events, advances the input system and the
 * cursor, runs one scene update and records the cursor image name. While a harness lives, puzzle
 * observer calls are stored as "kind:name" strings.
 */
#include "puzzles/PuzzleHarness.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Engine/zorfile/FileSystem.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Engine/zuzorev/WindowSystem.h"
#include "Game.h"
#include "Levels/Puzzles/PuzzleLevel.h"
#include "Logic/LogicFactories.h"
#include "Platform/Random.h"
#include "Platform/Strings.h"
#include "support/CoreSupport.h"

namespace puzzletest {

namespace {

// Suite-wide record: the temporary folder, the core built over it, the global core that was active
// before, and whether the GL device can really draw.
struct SSuite {
  std::unique_ptr<testsupport::TempDir> dir;
  std::unique_ptr<rovovoz::CGameCore> core;
  rovovoz::CGameCore* previous = nullptr;
  bool drawsPixels = false;
};

// A function-local static, built on first use and shared by every harness in the process.
SSuite& Suite() {
  static SSuite suite;
  return suite;
}

std::string Utf8(const std::wstring& text) { return Platform::WideToUtf8(text); }

// Two triangles over the rectangle, as an OBJ mesh.
// A model uses the material of its own name; a trigger has none.
void WriteQuad(std::ostringstream& obj, const std::string& name, const SShape& s, int& base, bool material) {
  // Writes four vertices at height y in the order (x0,z0), (x1,z0), (x1,z1), (x0,z1) and two faces
  // sharing the first. OBJ indices are 1-based and count across the whole file, so base carries
  // over between calls: the first quad uses 1..4, the second 5..8.
  obj << "o " << name << "\n";
  if (material) obj << "usemtl " << name << "\n";
  obj << "v " << s.x0 << " " << s.y << " " << s.z0 << "\n";
  obj << "v " << s.x1 << " " << s.y << " " << s.z0 << "\n";
  obj << "v " << s.x1 << " " << s.y << " " << s.z1 << "\n";
  obj << "v " << s.x0 << " " << s.y << " " << s.z1 << "\n";
  obj << "f " << base << " " << base + 1 << " " << base + 2 << "\n";
  obj << "f " << base << " " << base + 2 << " " << base + 3 << "\n";
  base += 4;
}

}  // namespace

std::wstring NumberedName(const wchar_t* pattern, int n) {
  wchar_t buffer[32];
  // For example, "S_Angel_%.2d" with 3 gives "S_Angel_03".
  std::swprintf(buffer, 32, pattern, n);
  return buffer;
}

void CPuzzleHarness::SetUpSuite(zuzorev::EDeviceKind kind) {
  SSuite& suite = Suite();
  // The offscreen video driver is requested only for GL and before any window exists, so a context
  // can be tried without a display.
  if (kind == zuzorev::EDeviceKind::GL) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  suite.dir = std::make_unique<testsupport::TempDir>();
  // The game's cursor list, so that cursor images have their names.
  const std::filesystem::path cursors = testsupport::GameDir() / "Data" / "Cursors";
  std::filesystem::create_directories(suite.dir->Path() / "Data" / "Cursors");
  std::filesystem::create_directories(suite.dir->Path() / "Data" / "Models");
  std::filesystem::create_directories(suite.dir->Path() / "Data" / "Textures");
  std::filesystem::create_directories(suite.dir->Path() / "Data" / "Level");
  // The cursor files are copied so that the constructor's Cursors.xml load finds them under the
  // temporary install folder.
  for (const auto& file : std::filesystem::directory_iterator(cursors))
    std::filesystem::copy_file(file.path(), suite.dir->Path() / "Data" / "Cursors" / file.path().filename());
  std::filesystem::copy_file(testsupport::GameDir() / "Data" / "BaseSetings.xml",
                             suite.dir->Path() / "Data" / "BaseSetings.xml");
  suite.core = testsupport::MakeGameCore(kind);
  zorfile::CFileSystem* fs = suite.core->GetFileSystem();
  fs->SetInstallFolder(suite.dir->Path());
  testsupport::AddGameDataPaths(*fs);
  // StartWindowAndRender runs for every device kind, because it comes first in the chain. Pixels
  // count as drawable only if it succeeds, the device is GL, and the render settings load returns
  // a non-negative value.
  suite.drawsPixels = testsupport::StartWindowAndRender(*suite.core, L"puzzles") &&
                      kind == zuzorev::EDeviceKind::GL &&
                      suite.core->GetRender()->GetRenderSetingsManager()->LoadSetingsFromXml(
                          L"Data\\BaseSetings.xml", 1) >= 0;
  suite.core->GetInput()->Init(suite.core->GetWindow());
  // The earlier global is saved before being replaced, so TearDownSuite can restore it.
  suite.previous = gGameCore;
  gGameCore = suite.core.get();
}

void CPuzzleHarness::TearDownSuite() {
  SSuite& suite = Suite();
  gGameCore = suite.previous;
  // The core goes before the folder, so it is destroyed while its files still exist.
  suite.core.reset();
  suite.dir.reset();
}

rovovoz::CGameCore* CPuzzleHarness::Core() { return Suite().core.get(); }

bool CPuzzleHarness::DrawsPixels() { return Suite().drawsPixels; }

std::filesystem::path CPuzzleHarness::DataDir() { return Suite().dir->Path() / "Data"; }

// Needs SetUpSuite to have run. The observer lambda captures this, which is why the destructor
// unregisters it.
CPuzzleHarness::CPuzzleHarness() : mCursor(std::make_unique<rovovoz::CMouseCursor>(Core())) {
  mCursor->Load(L"Data\\Cursors\\Cursors.xml");
  CPuzzleLevel::SetObserverForTests(
      [this](const std::wstring& kind, const std::wstring& name) { mEvents.push_back(kind + L":" + name); });
}

CPuzzleHarness::~CPuzzleHarness() {
  CPuzzleLevel::SetObserverForTests(nullptr);
  // By member order the scene would be destroyed last, after the cursor. Resetting it here
  // destroys it while the cursor and event lists still exist, and only after the observer is gone.
  mScene.reset();
}

CBaseLevel* CPuzzleHarness::Load(const std::wstring& file, const std::vector<SShape>& shapes, uint32_t seed) {
  const std::filesystem::path root = Suite().dir->Path() / "Data";
  // The stem is the name up to the first dot: "Protocol_test.xml" gives "Protocol_test". A name
  // without a dot is kept whole.
  const std::string stem = Utf8(file.substr(0, file.find(L'.')));
  std::ostringstream render, triggers, level, materials;
  render << "# puzzle fixture models\nmtllib " << stem << ".mtl\n";
  triggers << "# puzzle fixture triggers\n";
  level << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Level FileRender=\"" << stem << ".zorm\" FileTriangle=\""
        << stem << "_tr.zorm\">\n  <RenderObject>\n";
  // Models and triggers go to separate OBJ files, so each file has its own 1-based vertex counter.
  int modelBase = 1, triggerBase = 1;
  for (const SShape& shape : shapes) {
    level << "    <Object";
    if (!shape.model.empty()) {
      level << " NameModel=\"" << Utf8(shape.model) << "\"";
      WriteQuad(render, Utf8(shape.model), shape, modelBase, true);
      // Each model gets a material of its own name. A null colour becomes white, "1 1 1".
      materials << "newmtl " << Utf8(shape.model) << "\nKd " << (shape.colour ? shape.colour : "1 1 1") << "\n";
    }
    if (!shape.trigger.empty()) {
      level << " TriangleModel=\"" << Utf8(shape.trigger) << "\"";
      WriteQuad(triggers, Utf8(shape.trigger), shape, triggerBase, false);
    }
    level << "/>\n";
  }
  level << "  </RenderObject>\n</Level>\n";
  std::filesystem::create_directories(root / "Level");
  std::filesystem::create_directories(root / "Models");
  std::ofstream(root / "Level" / (stem + ".xml")) << level.str();
  std::ofstream(root / "Models" / (stem + ".zorm")) << render.str();
  std::ofstream(root / "Models" / (stem + "_tr.zorm")) << triggers.str();
  std::ofstream(root / "Models" / (stem + ".mtl")) << "# puzzle fixture colours\n" << materials.str();
  // The same file names may have held other shapes in an earlier test.
  Core()->GetRender()->Models().Clear();
  // The model cache is cleared before loading, so the rewritten files are read again instead of
  // reusing earlier shapes.
  return LoadScene(file, seed);
}

CBaseLevel* CPuzzleHarness::LoadScene(const std::wstring& file, uint32_t seed) {
  // The previous scene is deleted only after the factory has made the new one. A null result
  // leaves no scene and returns null.
  mScene.reset(CreateBack(file));
  if (!mScene) return nullptr;
  mScene->InitBack(L"Data\\Level\\" + file);
  mScene->SetName(file);
  mScene->Load(3);
  // Seeding just before "a_back_start" makes the start's random draws repeat for a given seed.
  Platform::SeedRandom(seed);
  Action(L"a_back_start");
  return mScene.get();
}

int32_t CPuzzleHarness::Action(const std::wstring& name, int mode) { return mScene->OnAction(name, mode); }

void CPuzzleHarness::Feed(std::initializer_list<zuzorev::SInputEvent> events, float dt) {
  Feed(std::vector<zuzorev::SInputEvent>(events), dt);
}

void CPuzzleHarness::Feed(const std::vector<zuzorev::SInputEvent>& events, float dt) {
  zuzorev::CWindowSystem* window = Core()->GetWindow();
  // Events are queued before BeginFrame so the input update of this same frame sees them. dt is
  // not used here.
  for (const zuzorev::SInputEvent& e : events) window->GetEvents().Push(e);
  window->BeginFrame();
  Core()->GetInput()->Update();
  mCursor->UpdatePosition();
  (void)dt;
}

void CPuzzleHarness::Frame(float dt, bool withCursor) {
  // Even with no events, the input system advances, so a press from the previous frame now counts
  // as held or released.
  Feed({}, dt);
  mScene->UpdateLevel(dt, withCursor ? mCursor.get() : nullptr);
  mCursorImages.push_back(mCursor->GetCursorName());
}

void CPuzzleHarness::Frames(int count, float dt, bool withCursor) {
  for (int i = 0; i < count; ++i) Frame(dt, withCursor);
}

namespace {
// Scene x and z map to window pixels around (512, 384). For example, z = 100 gives y = 284, so
// larger z lies higher on screen. The cast truncates toward zero: x = -0.5 gives 511.
int WindowX(float x) { return static_cast<int>(x + 512.0f); }
int WindowY(float z) { return static_cast<int>(384.0f - z); }
}  // namespace

void CPuzzleHarness::Hover(float x, float z, float dt) {
  Feed({zuzorev::SInputEvent::MouseMove(WindowX(x), WindowY(z))}, dt);
  mScene->UpdateLevel(dt, mCursor.get());
  mCursorImages.push_back(mCursor->GetCursorName());
}

void CPuzzleHarness::FeedClick(float x, float z, int button, float dt) {
  const int wx = WindowX(x), wy = WindowY(z);
  // The move, press and release all arrive in one batch, so the whole click falls within a single
  // frame.
  Feed({zuzorev::SInputEvent::MouseMove(wx, wy), zuzorev::SInputEvent::MouseDown(button, wx, wy),
        zuzorev::SInputEvent::MouseUp(button, wx, wy)},
       dt);
}

void CPuzzleHarness::Click(float x, float z, int button, float dt, bool withCursor) {
  FeedClick(x, z, button, dt);
  mScene->UpdateLevel(dt, withCursor ? mCursor.get() : nullptr);
  mCursorImages.push_back(mCursor->GetCursorName());
}

void CPuzzleHarness::HoverInFadeIn(float x, float z, float dt) {
  Feed({zuzorev::SInputEvent::MouseMove(WindowX(x), WindowY(z))}, dt);
  // The fade-in path calls UpdateFromEpisode instead of UpdateLevel and always hands over the
  // cursor.
  mScene->UpdateFromEpisode(dt, mCursor.get());
  mCursorImages.push_back(mCursor->GetCursorName());
}

void CPuzzleHarness::ClickInFadeIn(float x, float z, float dt) {
  // A fade-in click always uses button 0.
  FeedClick(x, z, 0, dt);
  mScene->UpdateFromEpisode(dt, mCursor.get());
  mCursorImages.push_back(mCursor->GetCursorName());
}

void CPuzzleHarness::Press(float x, float z, int button, float dt) {
  const int wx = WindowX(x), wy = WindowY(z);
  // No release is queued, so the button stays down through later frames until Release.
  Feed({zuzorev::SInputEvent::MouseMove(wx, wy), zuzorev::SInputEvent::MouseDown(button, wx, wy)}, dt);
  mScene->UpdateLevel(dt, mCursor.get());
  mCursorImages.push_back(mCursor->GetCursorName());
}

void CPuzzleHarness::Release(float x, float z, int button, float dt) {
  const int wx = WindowX(x), wy = WindowY(z);
  Feed({zuzorev::SInputEvent::MouseUp(button, wx, wy)}, dt);
  mScene->UpdateLevel(dt, mCursor.get());
  mCursorImages.push_back(mCursor->GetCursorName());
}

void CPuzzleHarness::KeyFrame(const std::vector<int>& scancodes, bool down, float dt) {
  std::vector<zuzorev::SInputEvent> events;
  // All listed keys change in the same direction within one frame.
  for (const int key : scancodes)
    events.push_back(down ? zuzorev::SInputEvent::KeyDown(key) : zuzorev::SInputEvent::KeyUp(key));
  Feed(events, dt);
  mScene->UpdateLevel(dt, mCursor.get());
  mCursorImages.push_back(mCursor->GetCursorName());
}

void CPuzzleHarness::KeysDown(const std::vector<int>& scancodes, float dt) { KeyFrame(scancodes, true, dt); }

void CPuzzleHarness::KeysUp(const std::vector<int>& scancodes, float dt) { KeyFrame(scancodes, false, dt); }

int CPuzzleHarness::Count(const std::wstring& event) const {
  // Counts exact matches only: "action:a_x" does not match "action:a_x2".
  return static_cast<int>(std::count(mEvents.begin(), mEvents.end(), event));
}

}  // namespace puzzletest
