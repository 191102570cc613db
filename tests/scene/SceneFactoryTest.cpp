// The object factory: every type keyword, the order of elements for one
// entry, the failure messages, the particle effect's placement and the
// meshes composite objects draw themselves.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>

#include "Engine/RerivuzoZurodo/ParticleEffect.h"
#include "Engine/rovovoz/ParticleSystem.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/VideoObject3D.h"
#include "Objects/AnimObject3D.h"
#include "Objects/AnimTexture3D.h"
#include "Objects/Blesk.h"
#include "Objects/Derevo.h"
#include "Objects/Fire.h"
#include "Objects/FirePart.h"
#include "Objects/Lampa.h"
#include "Objects/LuchiPil.h"
#include "Objects/MaxAnim.h"
#include "Objects/MolniiElektr.h"
#include "Objects/Morfing.h"
#include "Objects/Oblaka.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROAnimTextureLoop.h"
#include "Objects/ROBliki.h"
#include "Objects/ROListopad.h"
#include "Objects/ROLuchi.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/ROMolnia.h"
#include "Objects/ROMoveSpline.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/ROOtragenie.h"
#include "Objects/ROPlavaet.h"
#include "Objects/RORain.h"
#include "Objects/ROSimpleDerevo.h"
#include "Objects/SimpleFrameAnim.h"
#include "Objects/Struya.h"
#include "scene/SceneTestSupport.h"

namespace {

using scenetest::CTestBack;
using zuzorev::ELogLevel;
using Check = std::function<bool(rovovoz::CBaseGeometryObject*)>;

// Exercises the scene's object factory: each test writes a Draw_anim.xml of Object elements, loads
// it over a freshly loaded Draw.xml scene through WithObjects, then inspects the entries the
// elements name (kBox, 1, 2, 5) and the captured log's error and warning lines. Is<T> turns a
// target type into a check that the case tables carry alongside their expected messages. The log
// is cleared after the scene loads and before the object file is read, so every assertion on log
// lines sees only what the object file produced. Entries start with mRender2D zeroed, so any
// nonzero value afterwards comes from the object load.
template <class T>
Check Is() {
  // The lambda captures nothing, so one Check per type can be stored in a table; dynamic_cast
  // yields null for a null or foreign object, so either gives false.
  return [](rovovoz::CBaseGeometryObject* o) { return dynamic_cast<T*>(o) != nullptr; };
}

using enum scenetest::EDrawEntry;

// Each test gets its own scene core, log capture and temporary directory; WithObjects needs all
// three, and the directory holds the object files the tests write.
class SceneFactory : public ::testing::Test {
 protected:
  // A scene of Draw.xml whose object file is the given Object elements.
  std::unique_ptr<CTestBack> WithObjects(const std::string& objects) {
    // The scene is loaded before the object file is written and read, so its own lines and flags
    // are in place first and can be reset below.
    auto back = scenetest::LoadScene(L"Level\\Draw.xml");
    // The file is always named Draw_anim.xml, which the tests use to recognise the file path in
    // log lines.
    const auto file = dir.Write("Draw_anim.xml", "<?xml version=\"1.0\"?>\n<Objects>\n" + objects + "</Objects>\n");
    // Zeroing mRender2D on every entry lets the case table tell which object types set it back to
    // 1 during the object load, whether that load succeeds or fails.
    for (int i = 0; i < back->GetEntryCount(); ++i) back->GetEntry(i).mRender2D = 0;
    // Cleared here so the scene load's own error lines never mix with the object file's.
    log.Clear();
    // LoadObjects is expected to return 1 even when an element fails, because the failing cases
    // below also go through this helper.
    EXPECT_EQ(back->LoadObjects(Platform::FromPath(file), back->GetFileRender()), 1);
    return back;
  }

  scenetest::SceneCore core;
  testsupport::LogCapture log;
  testsupport::TempDir dir;
};

TEST_F(SceneFactory, EveryKeywordMakesItsObject) {
  // One row per type keyword; the uppercase and lowercase rows for one type show matching ignores
  // case, e.g. STRUYA with empty properties fails but struya with NameModel makes a CStruya.
  struct Case {
    const char* type;
    const char* properties;  // the Properties element; "" an empty one
    Check made;              // null: the load fails
    const wchar_t* failure;  // the failure message
    int render2D;
  } cases[] = {
      {"FIRE", "", nullptr, L"Load object fire name = S_Box", 0},
      {"fire", "<Properties NameModel=\"S_Box\"/>", nullptr, L"Load object fire name = S_Box", 0},
      {"DEREVO", "", Is<CDerevo>(), nullptr, 0},
      {"MOLNII_ELEKTR", "", Is<CMolniiElektr>(), nullptr, 0},
      {"LUCHIPIL", "<Properties NameModel=\"S_Box\"/>", Is<CLuchiPil>(), nullptr, 0},
      {"PARTICLE", "<Properties><Emiter Type=\"TBaseEmiter\"/></Properties>", Is<rovovoz::CParticleSystem>(), nullptr,
       0},
      {"Particle", "", nullptr, L"Load object particle name = S_Box", 0},
      {"STRUYA", "", nullptr, L"Load object struya name = S_Box", 0},
      {"struya", "<Properties NameModel=\"S_Box\"/>", Is<CStruya>(), nullptr, 0},
      {"MOVE_TEXTURE", "", Is<CROMoveTexture>(), nullptr, 0},
      {"OBLAKA", "", nullptr, L"Load object oblako name = S_Box", 0},
      {"oblaka", "<Properties NameModel=\"S_Box\"/>", Is<COblaka>(), nullptr, 0},
      {"ANIMATION3D", "", nullptr, L"Load object anim 3d name = S_Box", 0},
      {"ANIMTEXTURE3D", "", nullptr, L"Load object anim texture 3d name = S_Box", 0},
      {"animtexture3d", "<Properties NameModel=\"S_Box\" BaseTexture=\"None\"/>", Is<CAnimTexture3D>(), nullptr, 0},
      {"LAMPA", "<Properties NameModel=\"S_Box\"/>", Is<CLampa>(), nullptr, 1},
      {"BLESK", "", nullptr, L"Load object blesk name = S_Box", 0},
      {"blesk",
       "<Properties NameModel=\"S_Box\" NamePoint=\"Scene.zorm\" NameModelPoint=\"S_Box\">"
       "<Point/><Begin/><Center/><End/></Properties>",
       Is<CBlesk>(), nullptr, 0},
      {"KACHANIE", "", Is<CROSimpleDerevo>(), nullptr, 0},
      {"MOVE_SPLINE", "", Is<CROMoveSpline>(), nullptr, 0},
      {"ANIM_TEXTURE_LOOP", "", Is<CROAnimTextureLoop>(), nullptr, 0},
      {"ROBLIKI", "", Is<CROBliki>(), nullptr, 0},
      {"MODEL_ANIMATOIN_LIST", "", Is<CROModelAnimatoinList>(), nullptr, 0},
      {"LUCHI", "", Is<CROLuchi>(), nullptr, 0},
      {"ANIM_MODEL_LOOP", "", Is<CROAnimModelLoop>(), nullptr, 0},
      {"FRAME_ANIM", "", Is<CSimpleFrameAnim>(), nullptr, 0},
      {"MOLNIA", "", Is<CROMolnia>(), nullptr, 0},
      {"RAIN", "", Is<CRORain>(), nullptr, 0},
      {"OTRAGENIE", "", Is<CROOtragenie>(), nullptr, 0},
      {"FIRE_PART", "", Is<CFirePart>(), nullptr, 0},
      {"PLAVAET", "", Is<CROPlavaet>(), nullptr, 0},
      {"LISTOPAD", "", nullptr, L"Load object ROListopad name = S_Box", 0},
      {"listopad", "<Properties File=\"Scene.zorm\"/>", Is<CROListopad>(), nullptr, 0},
      {"MAX_ANIM", "", Is<CMaxAnim>(), nullptr, 0},
      {"VIDEO_OBJ", "", nullptr, L"Load object video name = S_Box", 1},
      {"PARTICLE_EFFECT", "", nullptr, L"Load object particle effect name = S_Box", 1},
      {"particle_effect", "<Properties Path=\"Particles\\Sparks\" Infinity=\"1\"/>",
       Is<RerivuzoZurodo::CParticleEffect>(), nullptr, 1},
      {"MORFING", "", Is<CMorfing>(), nullptr, 0},
  };
  // Every case loads a fresh scene, so an object left by one case cannot affect the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // An empty string has '\0' as its first character, so "" becomes "<Properties/>", giving an
    // empty Properties element rather than none.
    const std::string properties = *c.properties ? c.properties : "<Properties/>";
    // For the first row this builds <Object Type="FIRE" NameObj="S_Box"><Properties/></Object>
    // followed by a newline.
    auto back =
        WithObjects(std::string("<Object Type=\"") + c.type + "\" NameObj=\"S_Box\">" + properties + "</Object>\n");
    const SObjectEntry& entry = back->GetEntry(kBox);
    // Naming an entry from the object file clears its mFromObjectFile flag, on success and failure
    // alike.
    EXPECT_EQ(entry.mFromObjectFile, 0);
    EXPECT_EQ(entry.mRender2D, c.render2D) << "set after the load, whether it succeeded or not";
    if (c.made) {
      ASSERT_NE(entry.mObject, nullptr);
      EXPECT_TRUE(c.made(entry.mObject));
      // A made object clears mMakeModel, so no static model is built for the entry afterwards.
      EXPECT_EQ(entry.mMakeModel, 0);
      EXPECT_TRUE(log.Texts(ELogLevel::Error).empty());
    } else {
      EXPECT_EQ(entry.mObject, nullptr) << "a failed object is deleted";
      ASSERT_FALSE(log.Texts(ELogLevel::Error).empty());
      // Only the last error is compared, since the object may log its own errors before the
      // factory's closing line.
      EXPECT_EQ(log.Texts(ELogLevel::Error).back(), c.failure) << "after what the object itself reports";
    }
  }
}

TEST_F(SceneFactory, ElementsOfOneEntryAndBadElements) {
  {
    // Two elements for one entry: the later element's object is the one the entry ends up holding.
    auto back = WithObjects(
        "<Object Type=\"FIRE_PART\" NameObj=\"S_Box\"><Properties/></Object>\n"
        "<Object Type=\"LAMPA\" NameObj=\"S_Box\"><Properties NameModel=\"S_Box\"/></Object>\n");
    EXPECT_NE(dynamic_cast<CLampa*>(back->GetEntry(kBox).mObject), nullptr) << "the second replaces the first";
  }
  {
    // ROTATE before a typed object: the entry keeps the rotation speed and also gets the later
    // object.
    auto back = WithObjects(
        "<Object Type=\"ROTATE\" NameObj=\"S_Box\"><Properties Speed=\"1.5\"/></Object>\n"
        "<Object Type=\"FIRE_PART\" NameObj=\"S_Box\"><Properties/></Object>\n");
    EXPECT_NE(dynamic_cast<CFirePart*>(back->GetEntry(kBox).mObject), nullptr);
    EXPECT_FLOAT_EQ(back->GetEntry(kBox).mRotateSpeed, 1.5f) << "a rotating typed object";
  }
  {
    // The reverse order: ROTATE does not replace the existing object, it only sets the speed.
    auto back = WithObjects(
        "<Object Type=\"FIRE_PART\" NameObj=\"S_Box\"><Properties/></Object>\n"
        "<Object Type=\"ROTATE\" NameObj=\"S_Box\"><Properties Speed=\"2\"/></Object>\n");
    EXPECT_NE(dynamic_cast<CFirePart*>(back->GetEntry(kBox).mObject), nullptr) << "ROTATE after the object keeps it";
    EXPECT_FLOAT_EQ(back->GetEntry(kBox).mRotateSpeed, 2.0f);
  }
  {
    // The lowercase keyword also works; entry 5 is S_Ball, which keeps its static model and gains
    // a speed.
    auto back = WithObjects("<Object Type=\"rotate\" NameObj=\"S_Ball\"><Properties Speed=\"0.5\"/></Object>\n");
    SObjectEntry& ball = back->GetEntry(5);
    ASSERT_NE(dynamic_cast<rovovoz::CStaticObject3D*>(ball.mObject), nullptr) << "the static model stays";
    EXPECT_FLOAT_EQ(ball.mRotateSpeed, 0.5f);
    // With a speed of 0.5 over 2.0 seconds the test expects a turn of 1 radian, so the right
    // vector's z component has magnitude sin(1).
    back->UpdateObjects(2.0f);
    EXPECT_NEAR(std::fabs(ball.mObject->GetRight3D().z), std::sin(1.0f), 1e-5f) << "and turns";
    EXPECT_TRUE(log.Texts(ELogLevel::Error).empty());
  }
  {
    // Each malformed element here: a name in the wrong case, an unknown name, no Type, no NameObj,
    // the unknown type SMOKE, and FIRE with no Properties element.
    auto back = WithObjects(
        "<Object Type=\"FIRE\" NameObj=\"s_box\"><Properties/></Object>\n"
        "<Object Type=\"FIRE\" NameObj=\"Nothing\"><Properties/></Object>\n"
        "<Object NameObj=\"S_Ball\"><Properties/></Object>\n"
        "<Object Type=\"FIRE\"><Properties/></Object>\n"
        "<Object Type=\"SMOKE\" NameObj=\"S_GreyA\"><Properties/></Object>\n"
        "<Object Type=\"FIRE\" NameObj=\"S_GreyB\"/>\n");
    // Each names the object file it is read from.
    const std::wstring file = Platform::FromPath(dir.Path() / "Draw_anim.xml");
    // Only the two unknown-name elements produce errors; the elements without Type or NameObj, the
    // unknown type and the missing Properties are passed over silently.
    const std::vector<std::wstring> errors = {L"No find object s_box. file xml " + file,
                                              L"No find object Nothing. file xml " + file};
    EXPECT_EQ(log.Texts(ELogLevel::Error), errors);
    EXPECT_NE(back->GetEntry(kBox).mObject, nullptr) << "a name differing in case names nothing";
    EXPECT_NE(back->GetEntry(5).mObject, nullptr) << "no Type: skipped whole";
    // An element that makes nothing leaves the entry's picture alone.
    for (int entry : {1, 2}) {
      // Entries 1 and 2 were named by failing or skipped elements, yet keep the static model and
      // both flags from the scene load.
      EXPECT_NE(dynamic_cast<rovovoz::CStaticObject3D*>(back->GetEntry(entry).mObject), nullptr) << entry;
      EXPECT_EQ(back->GetEntry(entry).mFromObjectFile, 1) << entry;
      EXPECT_EQ(back->GetEntry(entry).mMakeModel, 1) << entry;
    }
  }
}

// A line about an effect object's data names the effect file and the
// object after its own words, so a maker finds the element it means.
TEST_F(SceneFactory, AnEffectsMissingOrCutDataIsNamedWithItsFileAndObject) {
  // A Blesk Properties opening with all three required attributes, so each case can drop one child
  // tag at a time.
  const std::string blesk = "<Properties NameModel=\"S_Box\" NamePoint=\"Scene.zorm\" NameModelPoint=\"S_Box\">";
  // Each case gives the level and text of a line; the place suffix is appended before the log is
  // searched.
  const struct {
    std::string object;  // the Object element
    ELogLevel level;
    const wchar_t* line;  // what the line says before its place
  } cases[] = {
      {"<Object Type=\"BLESK\" NameObj=\"S_Box\"><Properties NameModel=\"S_Box\"/></Object>", ELogLevel::Error,
       L"No find attribute  NamePoint"},
      {"<Object Type=\"BLESK\" NameObj=\"S_Box\">" + blesk + "<Begin/><Center/><End/></Properties></Object>",
       ELogLevel::Error, L"No find teg Point"},
      {"<Object Type=\"BLESK\" NameObj=\"S_Box\">" + blesk + "<Point/><Begin/><Center/></Properties></Object>",
       ELogLevel::Error, L"No find teg End"},
      {"<Object Type=\"BLESK\" NameObj=\"S_Box\"><Properties/></Object>", ELogLevel::Error,
       L"No find attribute  NameModel"},
      {"<Object Type=\"DEREVO\" NameObj=\"S_Box\"><Properties><Korni><Koren/></Korni></Properties></Object>",
       ELogLevel::Error, L"No find attribute  NameModel"},
      {"<Object Type=\"DEREVO\" NameObj=\"S_Box\"><Properties><Korni><Koren NameModel=\"S_Box\"><Child/>"
       "</Koren></Korni></Properties></Object>",
       ELogLevel::Error, L"No find attribute  NameModel"},
      {"<Object Type=\"LISTOPAD\" NameObj=\"S_Box\"><Properties File=\"Scene.zorm\" Num=\"999999\"/></Object>",
       ELogLevel::Warning, L"ROListopad Num 999999 cut to 100000"},
      {"<Object Type=\"LISTOPAD\" NameObj=\"S_Box\"><Properties/></Object>", ELogLevel::Error,
       L"No find attribute File"},
      {"<Object Type=\"STRUYA\" NameObj=\"S_Box\"><Properties/></Object>", ELogLevel::Error,
       L"No find attribute  NameModel"},
      {"<Object Type=\"OBLAKA\" NameObj=\"S_Box\"><Properties/></Object>", ELogLevel::Error,
       L"No find attribute NameModel"},
      {"<Object Type=\"ANIMTEXTURE3D\" NameObj=\"S_Box\"><Properties NameModel=\"S_Box\"/></Object>",
       ELogLevel::Error, L"No find attribute BaseTexture"},
  };
  // Every expected line ends with this suffix, e.g. "No find teg End. File: <dir>\Draw_anim.xml.
  // Object: S_Box.".
  const std::wstring place = L". File: " + Platform::FromPath(dir.Path() / "Draw_anim.xml") + L". Object: S_Box.";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    // The returned scene is discarded; only the log matters here, and WithObjects clears it first.
    WithObjects(c.object + "\n");
    // Contains checks a line at the given level anywhere in the log, since other lines may precede
    // or follow it.
    EXPECT_TRUE(log.Contains(c.level, c.line + place)) << Platform::WideToUtf8(c.line + place);
  }
}

TEST_F(SceneFactory, ParticleEffectPlacedOnItsMesh) {
  {
    // fPosT="1" places the effect at the position of the mesh its entry names, here S_Ball.
    auto back = WithObjects(
        "<Object Type=\"PARTICLE_EFFECT\" NameObj=\"S_Ball\">"
        "<Properties Path=\"Particles\\Sparks\" Infinity=\"1\" fPosT=\"1\"/></Object>\n");
    auto* effect = dynamic_cast<RerivuzoZurodo::CParticleEffect*>(back->GetEntry(5).mObject);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->IsLoaded());
    EXPECT_TRUE(effect->IsInfinity());
    EXPECT_TRUE(log.Texts(ELogLevel::Error).empty());
    zormath::Mat4f placement;
    // A positive result means the render file Scene.zorm has a transform for S_Ball, which the
    // effect's location must then equal.
    ASSERT_GT(core.Render().GetMatrixTransform(L"", placement, L"Scene.zorm", L"S_Ball"), 0);
    EXPECT_EQ(effect->GetLocationMatrix3D(), placement) << "the effect stands where its mesh does";
  }
  // A mesh the render file lacks: the effect loads unplaced, with a word.
  auto back = scenetest::LoadScene(L"Level\\Scene_1.xml");
  // Scene_1.xml has S_Missing at entry 4, a model name the render file does not contain.
  const auto file = dir.Write("Missing_anim.xml",
                              "<Objects><Object Type=\"PARTICLE_EFFECT\" NameObj=\"S_Missing\">"
                              "<Properties Path=\"Particles\\Sparks\" fPosT=\"1\"/></Object></Objects>");
  log.Clear();
  back->LoadObjects(Platform::FromPath(file), back->GetFileRender());
  // The only error names the render file and the missing model; no factory failure line follows.
  EXPECT_EQ(log.Texts(ELogLevel::Error),
            std::vector<std::wstring>{
                L"Load PARTICLE_EFFECT. Load matrix transform. File = Scene.zorm ModelName = S_Missing"});
  // The effect is still created and stored in entry 4, only without a placement.
  EXPECT_NE(dynamic_cast<RerivuzoZurodo::CParticleEffect*>(back->GetEntry(4).mObject), nullptr);
}

// Three spoilt values: a nonsense dt, Speed="inf" and Infinity="yes"; each must be reported and
// replaced by its default.
TEST_F(SceneFactory, NumbersThatAreNoNumbersAreNamedWithTheirFileAndKeepTheDefaults) {
  auto back = WithObjects(
      "<Object Type=\"RAIN\" NameObj=\"S_Box\"><Properties Texture=\"drop.png\" T=\"2\" "
      "dt=\"#-99999999999e999%n\"/></Object>\n"
      "<Object Type=\"ROTATE\" NameObj=\"S_Ball\"><Properties Speed=\"inf\"/></Object>\n"
      "<Object Type=\"PARTICLE_EFFECT\" NameObj=\"S_GreyA\"><Properties Path=\"Particles\\Sparks\" "
      "Infinity=\"yes\"/></Object>\n");
  const auto* rain = dynamic_cast<const CRORain*>(back->GetEntry(kBox).mObject);
  ASSERT_NE(rain, nullptr) << "the rain goes on with its default interval of 0.1 s";
  // The test expects a capacity of 22 from T="2" with the default interval in place of the spoilt
  // dt.
  EXPECT_EQ(rain->GetParams().Capacity, 22);
  // The infinite speed is rejected, so the rotation speed stays 0.
  EXPECT_EQ(back->GetEntry(5).mRotateSpeed, 0.0f);
  const auto* effect = dynamic_cast<const RerivuzoZurodo::CParticleEffect*>(back->GetEntry(1).mObject);
  ASSERT_NE(effect, nullptr);
  // "yes" is not accepted as a true value, so the effect is not infinite.
  EXPECT_FALSE(effect->IsInfinity());
  // The effect file's own warnings aside, one line per spoilt attribute.
  std::vector<std::wstring> warnings;
  // Only warnings naming the object file count, which leaves out what the effect file itself
  // reports.
  for (const std::wstring& line : log.Texts(ELogLevel::Warning))
    if (line.find(L"Draw_anim.xml") != std::wstring::npos) warnings.push_back(line);
  // Exactly one warning per spoilt attribute: three attributes, three warnings.
  ASSERT_EQ(warnings.size(), 3u);
  // Each warning quotes its attribute in the form name=, so each of the three must be found once.
  for (const wchar_t* attribute : {L"dt=", L"Speed=", L"Infinity="}) {
    const auto named = std::find_if(warnings.begin(), warnings.end(), [&](const std::wstring& line) {
      return line.find(attribute) != std::wstring::npos;
    });
    EXPECT_NE(named, warnings.end()) << Platform::WideToUtf8(attribute);
  }
  EXPECT_TRUE(log.Texts(ELogLevel::Error).empty());
}

TEST_F(SceneFactory, AParticleEffectWhoseFileDoesNotLoadIsReportedOnce) {
  auto back = WithObjects(
      "<Object Type=\"PARTICLE_EFFECT\" NameObj=\"S_Box\"><Properties Path=\"Particles\\Nowhere\"/></Object>\n");
  // An effect whose file does not load leaves the entry empty.
  EXPECT_EQ(back->GetEntry(kBox).mObject, nullptr);
  const std::vector<std::wstring> errors = log.Texts(ELogLevel::Error);
  // Two errors: the effect file's own read failure, then the factory's closing line; a second read
  // would add a third.
  ASSERT_EQ(errors.size(), 2u) << "the effect file is read once, by the factory";
  EXPECT_NE(errors[0].find(L"Nowhere"), std::wstring::npos);
  EXPECT_EQ(errors[1], L"Load object particle effect name = S_Box");

  // A path longer than the 99 characters it has room for is cut, with a word.
  const std::string longPath = "Particles\\" + std::string(100, 'x');
  // The path is "Particles\" (10 characters) plus 100 x's, 110 characters in all, over the 99 that
  // fit.
  back = WithObjects("<Object Type=\"PARTICLE_EFFECT\" NameObj=\"S_Box\"><Properties Path=\"" + longPath +
                     "\"/></Object>\n");
  EXPECT_EQ(back->GetEntry(kBox).mObject, nullptr);
  const std::vector<std::wstring> warnings = log.Texts(ELogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  // The warning names the object file, the attribute and the object.
  EXPECT_NE(warnings[0].find(L"Draw_anim.xml: attribute Path of S_Box is longer than 99 characters"),
            std::wstring::npos);
  ASSERT_FALSE(log.Texts(ELogLevel::Error).empty());
  // No error holds the first 100 characters of the path, so the load was only ever attempted with
  // the shortened path.
  EXPECT_EQ(log.Texts(ELogLevel::Error)[0].find(Platform::Utf8ToWide(longPath.substr(0, 100))), std::wstring::npos)
      << "the whole path is never asked for";
}

TEST_F(SceneFactory, MeshesACompositeDrawsLoseTheirOwnModels) {
  // The FIRE element is left empty; entry 2's object is captured so the check below can compare
  // pointers.
  auto back = WithObjects("<Object Type=\"FIRE\" NameObj=\"S_GreyB\"><Properties/></Object>\n");
  rovovoz::CBaseGeometryObject* fire = back->GetEntry(2).mObject;
  // The list mixes an entry with a static model (S_GreyA), an entry named by the object file
  // (S_GreyB), a trigger name (T_Box) and a name no entry has.
  back->TakeOverModelNames({L"S_GreyA", L"S_GreyB", L"T_Box", L"Nothing"});
  // An entry still holding its scene-loaded model loses it, and mMakeModel is cleared so it is not
  // built again.
  EXPECT_EQ(back->GetEntry(1).mObject, nullptr) << "S_GreyA is drawn by the composite";
  EXPECT_EQ(back->GetEntry(1).mMakeModel, 0);
  // The pointer is unchanged: an object the object file set for the entry is kept, though its
  // mMakeModel is cleared too.
  EXPECT_EQ(back->GetEntry(2).mObject, fire) << "an object of its own stays";
  EXPECT_EQ(back->GetEntry(2).mMakeModel, 0);
  // T_Box is matched only against model names, so entry kBox keeps its object.
  EXPECT_NE(back->GetEntry(kBox).mObject, nullptr) << "trigger names are not model names";
}

TEST_F(SceneFactory, AnObjectFileOfAnotherKindIsNamedAndAMissingOneIsNot) {
  auto back = scenetest::LoadScene(L"Level\\Scene_1.xml");
  struct Case {
    const char* bytes;  // null: no file
    std::vector<std::wstring> errors;
  };
  // The path is built before any file exists, so the first case can load a file that is not there.
  const auto file = dir.Path() / "Other_anim.xml";
  const std::wstring name = Platform::FromPath(file);
  // The missing-file case comes first: once the second case writes the file, it stays for the rest
  // of the test.
  const Case cases[] = {
      {nullptr, {}},
      {"<Form><Object Type=\"FIRE\" NameObj=\"S_GreyB\"/></Form>", {L"No find teg <Objects> file xml " + name}},
  };
  for (const Case& c : cases) {
    // Only a case with bytes writes the file, so the null row tests a load with no file at all.
    if (c.bytes) dir.Write("Other_anim.xml", c.bytes);
    log.Clear();
    // Both cases return 1; only the file with the wrong root element logs an error.
    EXPECT_EQ(back->LoadObjects(name, back->GetFileRender()), 1);
    EXPECT_EQ(log.Texts(ELogLevel::Error), c.errors);
  }
}

}  // namespace
