/*
 * Maps data file names to the classes that play them. Two tables pair a scene or close-up file
 * with a class name and a maker; a lookup takes the first row whose name matches ignoring ASCII
 * case, and the base class of its kind is the fallback. Puzzle makers look up puzzle rules by
 * class name and pass them to the constructor; without rules the scene is a plain CBaseLevel.
 * Episods come from a factory that tests can set, mini-games are always CBaseMiniGame, and roliks
 * become CRolikFinal for one exact name. Objects are allocated with nothrow new, so failure yields
 * null rather than an exception.
 */
#include "Logic/LogicFactories.h"

#include <new>

#include "Engine/zorlog/LogHere.h"
#include "Game.h"
#include "Levels/BaseLevel.h"
#include "Levels/Puzzles/Level_04_MG_01.h"
#include "Levels/Puzzles/Level_05_MG_02.h"
#include "Levels/Puzzles/Level_06_MG_18.h"
#include "Levels/Puzzles/Level_12_MG_04.h"
#include "Levels/Puzzles/Level_13_MG_11.h"
#include "Levels/Puzzles/Level_17_MG_05.h"
#include "Levels/Puzzles/Level_19_MG_06.h"
#include "Levels/Puzzles/Level_19_MG_07.h"
#include "Levels/Puzzles/Level_20_MG_09.h"
#include "Levels/Puzzles/Level_21_MG_08.h"
#include "Levels/Puzzles/Level_22_MG_06.h"
#include "Levels/Puzzles/Level_23_MG_10.h"
#include "Levels/Puzzles/Level_24_MG_16.h"
#include "Levels/Puzzles/Level_25_MG_12.h"
#include "Levels/Puzzles/Level_26_MG_13.h"
#include "Levels/Puzzles/Level_28_MG_14.h"
#include "Levels/Puzzles/Level_30_MG_15.h"
#include "Levels/Puzzles/Level_41_MG_01.h"
#include "Levels/Puzzles/Level_45_MG2.h"
#include "Levels/Puzzles/Level_48_MG3.h"
#include "Levels/Puzzles/Level_51_MG4.h"
#include "Levels/Puzzles/Level_55_MG19.h"
#include "Levels/Puzzles/PuzzleRules.h"
#include "Levels/Scenes/Back_24_Hog.h"
#include "Levels/Scenes/Back_53_Hog.h"
#include "Levels/Scenes/Back_5_Hog.h"
#include "Levels/Scenes/Dialog_8.h"
#include "Levels/Scenes/Level_1.h"
#include "Levels/Scenes/Level_12.h"
#include "Levels/Scenes/Level_16.h"
#include "Levels/Scenes/Level_17.h"
#include "Levels/Scenes/Level_18.h"
#include "Levels/Scenes/Level_19.h"
#include "Levels/Scenes/Level_21.h"
#include "Levels/Scenes/Level_23.h"
#include "Levels/Scenes/Level_27.h"
#include "Levels/Scenes/Level_31.h"
#include "Levels/Scenes/Level_4.h"
#include "Levels/Scenes/Level_41.h"
#include "Levels/Scenes/Level_5.h"
#include "Levels/Scenes/Level_8.h"
#include "Logic/BaseEpisod.h"
#include "MiniGame/BaseMiniGame.h"
#include "Platform/Strings.h"
#include "Regions/BaseRegion.h"
#include "Regions/CloseUps/Region_11_3.h"
#include "Regions/CloseUps/Region_18_2.h"
#include "Regions/CloseUps/Region_18_3.h"
#include "Regions/CloseUps/Region_18_4.h"
#include "Regions/CloseUps/Region_19_3.h"
#include "Regions/CloseUps/Region_1_4.h"
#include "Regions/CloseUps/Region_21_2.h"
#include "Regions/CloseUps/Region_23_1.h"
#include "Regions/CloseUps/Region_25_2.h"
#include "Regions/CloseUps/Region_29_3.h"
#include "Regions/CloseUps/Region_31_1.h"
#include "Regions/CloseUps/Region_7_2.h"
#include "Regions/CloseUps/Region_8_1.h"
#include "Regions/CloseUps/Region_8_2.h"
#include "Regions/CloseUps/Region_8_5.h"
#include "Roliki/BaseRolik.h"
#include "Roliki/RolikFinal.h"

namespace {

// A file name and the class its scene, puzzle or close-up gets. Every class
// of the game has its row; a file no row names is made as the base class of
// its kind, which plays the scene from its data alone.
template <class TBase>
struct SClassRow {
  // Compared against the whole file name given, so a name carrying a folder matches no row.
  const wchar_t* file;
  // Returned by the *ClassName lookups, and the key by which a puzzle finds its rules row.
  const wchar_t* className;
  // A maker receives its own row, so a puzzle maker can read className.
  TBase* (*make)(const SClassRow& row);
};

// TBase lets a derived object come back as its base pointer. The result is null when allocation
// fails.
template <class T, class TBase = T>
TBase* Make() {
  return new (std::nothrow) T();
}

// Adapts Make to the row maker signature; the row is not used.
template <class T, class TBase>
TBase* MakeOf(const SClassRow<TBase>&) {
  return Make<T, TBase>();
}

// The captureless lambda is called only when a rules row exists, so T is built with those rules
// and nothing else.
template <class T>
CBaseLevel* MakePuzzle(const SClassRow<CBaseLevel>& row) {
  return MakePuzzleByRules(row.className, [](const SPuzzleRules& rules) -> CBaseLevel* {
    return new (std::nothrow) T(rules);
  });
}

using SBackRow = SClassRow<CBaseLevel>;
using SRegionRow = SClassRow<CBaseRegion>;

// Renaming a puzzle row's className also changes which rules row it finds. Rows are unsorted, and
// a repeated file name would never reach its later row.
const SBackRow kBackRows[] = {
    {L"Back_1.xml", L"CLevel_1", &MakeOf<CLevel_1, CBaseLevel>},
    {L"Back_4.xml", L"CLevel_4", &MakeOf<CLevel_4, CBaseLevel>},
    {L"Back_4_MG3.xml", L"CLevel_04_MG_01", &MakePuzzle<CLevel_04_MG_01>},
    {L"Back_5.xml", L"CLevel_5", &MakeOf<CLevel_5, CBaseLevel>},
    {L"Back_5_Hog.xml", L"CBack_5_Hog", &MakeOf<CBack_5_Hog, CBaseLevel>},
    {L"Back_05_MG1.xml", L"CLevel_05_MG_02", &MakePuzzle<CLevel_05_MG_02>},
    {L"Back_6_MG18.xml", L"CLevel_06_MG_18", &MakePuzzle<CLevel_06_MG_18>},
    {L"Back_8.xml", L"CLevel_8", &MakeOf<CLevel_8, CBaseLevel>},
    {L"Back_8_dialog.xml", L"CDialog_8", &MakeOf<CDialog_8, CBaseLevel>},
    {L"Back_12.xml", L"CLevel_12", &MakeOf<CLevel_12, CBaseLevel>},
    {L"Back_12_MG4.xml", L"CLevel_12_MG_04", &MakePuzzle<CLevel_12_MG_04>},
    {L"Back_13_MG11.xml", L"CLevel_13_MG_11", &MakePuzzle<CLevel_13_MG_11>},
    {L"Back_16.xml", L"CLevel_16", &MakeOf<CLevel_16, CBaseLevel>},
    {L"Back_17.xml", L"CLevel_17", &MakeOf<CLevel_17, CBaseLevel>},
    {L"Back_17_MG5.xml", L"CLevel_17_MG_05", &MakePuzzle<CLevel_17_MG_05>},
    {L"Back_18.xml", L"CLevel_18", &MakeOf<CLevel_18, CBaseLevel>},
    {L"Back_19.xml", L"CLevel_19", &MakeOf<CLevel_19, CBaseLevel>},
    {L"Back_19_MG2.xml", L"CLevel_19_MG_06", &MakePuzzle<CLevel_19_MG_06>},
    {L"Back_19_MG7.xml", L"CLevel_19_MG_07", &MakePuzzle<CLevel_19_MG_07>},
    {L"Back_20_MG9.xml", L"CLevel_20_MG_09", &MakePuzzle<CLevel_20_MG_09>},
    {L"Back_21_MG8.xml", L"CLevel_21_MG_08", &MakePuzzle<CLevel_21_MG_08>},
    {L"Back_22_MG6.xml", L"CLevel_22_MG_06", &MakePuzzle<CLevel_22_MG_06>},
    {L"Back_23.xml", L"CLevel_23", &MakeOf<CLevel_23, CBaseLevel>},
    {L"Back_23_MG10.xml", L"CLevel_23_MG_10", &MakePuzzle<CLevel_23_MG_10>},
    {L"Back_24_MG16.xml", L"CLevel_24_MG_16", &MakePuzzle<CLevel_24_MG_16>},
    {L"Back_25_MG12.xml", L"CLevel_25_MG_12", &MakePuzzle<CLevel_25_MG_12>},
    {L"Back_26_MG13.xml", L"CLevel_26_MG_13", &MakePuzzle<CLevel_26_MG_13>},
    {L"Back_21.xml", L"CLevel_21", &MakeOf<CLevel_21, CBaseLevel>},
    {L"Back_27.xml", L"CLevel_27", &MakeOf<CLevel_27, CBaseLevel>},
    {L"Back_24_Hog.xml", L"CBack_24_Hog", &MakeOf<CBack_24_Hog, CBaseLevel>},
    {L"Back_28_MG14.xml", L"CLevel_28_MG_14", &MakePuzzle<CLevel_28_MG_14>},
    {L"Back_30_MG15.xml", L"CLevel_30_MG_15", &MakePuzzle<CLevel_30_MG_15>},
    {L"Back_31.xml", L"CLevel_31", &MakeOf<CLevel_31, CBaseLevel>},
    {L"Back_41.xml", L"CLevel_41", &MakeOf<CLevel_41, CBaseLevel>},
    {L"Back_41_MG1.xml", L"CLevel_41_MG_01", &MakePuzzle<CLevel_41_MG_01>},
    {L"Back_45_MG2.xml", L"CLevel_45_MG2", &MakePuzzle<CLevel_45_MG2>},
    {L"Back_48_MG3.xml", L"CLevel_48_MG3", &MakePuzzle<CLevel_48_MG3>},
    {L"Back_53_Hog.xml", L"CBack_53_Hog", &MakeOf<CBack_53_Hog, CBaseLevel>},
    {L"Back_55_MG19.xml", L"CLevel_55_MG19", &MakePuzzle<CLevel_55_MG19>},
    {L"Back_51_MG4.xml", L"CLevel_51_MG4", &MakePuzzle<CLevel_51_MG4>},
};

// Each close-up row builds its class directly; no close-up goes through puzzle rules.
const SRegionRow kRegionRows[] = {
    {L"Back_1_reg_4.xml", L"CRegion_1_4", &MakeOf<CRegion_1_4, CBaseRegion>},
    {L"Back_7_reg_2.xml", L"CRegion_7_2", &MakeOf<CRegion_7_2, CBaseRegion>},
    {L"Back_8_reg_1.xml", L"CRegion_8_1", &MakeOf<CRegion_8_1, CBaseRegion>},
    {L"Back_8_reg_2.xml", L"CRegion_8_2", &MakeOf<CRegion_8_2, CBaseRegion>},
    {L"Back_8_reg_5.xml", L"CRegion_8_5", &MakeOf<CRegion_8_5, CBaseRegion>},
    {L"Back_11_reg_3.xml", L"CRegion_11_3", &MakeOf<CRegion_11_3, CBaseRegion>},
    {L"Back_18_reg_2.xml", L"CRegion_18_2", &MakeOf<CRegion_18_2, CBaseRegion>},
    {L"Back_18_reg_3.xml", L"CRegion_18_3", &MakeOf<CRegion_18_3, CBaseRegion>},
    {L"Back_18_reg_4.xml", L"CRegion_18_4", &MakeOf<CRegion_18_4, CBaseRegion>},
    {L"Back_19_reg_3.xml", L"CRegion_19_3", &MakeOf<CRegion_19_3, CBaseRegion>},
    {L"Back_21_reg_2.xml", L"CRegion_21_2", &MakeOf<CRegion_21_2, CBaseRegion>},
    {L"Back_23_reg_1.xml", L"CRegion_23_1", &MakeOf<CRegion_23_1, CBaseRegion>},
    {L"Back_25_reg_2.xml", L"CRegion_25_2", &MakeOf<CRegion_25_2, CBaseRegion>},
    {L"Back_29_reg_3.xml", L"CRegion_29_3", &MakeOf<CRegion_29_3, CBaseRegion>},
    {L"Back_31_reg_1.xml", L"CRegion_31_1", &MakeOf<CRegion_31_1, CBaseRegion>},
};

// The first row whose file name equals the name ignoring ASCII case.
template <class TRow, size_t N>
const TRow* FindRow(const TRow (&rows)[N], const std::wstring& fileName) {
  // A linear scan. Example: "back_8.XML" finds the Back_8.xml row.
  for (const TRow& row : rows)
    if (Platform::EqualsNoCase(row.file, fileName)) return &row;
  return nullptr;
}

// Null means CreateEpisod builds a plain CBaseEpisod.
EpisodFactory gEpisodFactory = nullptr;

}  // namespace

// A missing rules row is logged, and a plain CBaseLevel is returned instead of the puzzle class.
CBaseLevel* MakePuzzleByRules(const std::wstring& className, PuzzleMaker make) {
  const SPuzzleRules* rules = FindPuzzleRules(className);
  if (rules) return make(*rules);
  zuzorev::LogError(L"Puzzle class %s has no rules row; its scene plays as a plain scene.", className.c_str());
  return Make<CBaseLevel>();
}

// An unknown file gets CBaseLevel; the result is null only when allocation fails.
CBaseLevel* CreateBack(const std::wstring& fileName) {
  const SBackRow* row = FindRow(kBackRows, fileName);
  return row ? row->make(*row) : Make<CBaseLevel>();
}

CBaseRegion* CreateRegion(const std::wstring& fileName) {
  const SRegionRow* row = FindRow(kRegionRows, fileName);
  return row ? row->make(*row) : Make<CBaseRegion>();
}

// Uses the same lookup as CreateBack. For a puzzle row with no rules, though, the puzzle class
// name is reported while CreateBack builds a CBaseLevel.
std::wstring BackClassName(const std::wstring& fileName) {
  const SBackRow* row = FindRow(kBackRows, fileName);
  return row ? row->className : L"CBaseLevel";
}

std::wstring RegionClassName(const std::wstring& fileName) {
  const SRegionRow* row = FindRow(kRegionRows, fileName);
  return row ? row->className : L"CBaseRegion";
}

CBaseEpisod* CreateEpisod() { return gEpisodFactory ? gEpisodFactory() : new (std::nothrow) CBaseEpisod(); }

// Passing null restores the default CBaseEpisod.
void SetEpisodFactoryForTests(EpisodFactory factory) { gEpisodFactory = factory; }

// Every mini-game is the base class built with gGameCore; the name is set only when allocation
// succeeded.
CBaseMiniGame* CreateMiniGame(const std::wstring& name) {
  CBaseMiniGame* game = new (std::nothrow) CBaseMiniGame(gGameCore);
  if (game) game->SetName(name);
  return game;
}

// Example: "Rolik_10_loop" gives CBaseRolik.
std::wstring RolikClassName(const std::wstring& name) {
  // Compared exactly: only this spelling is the final cut-scene.
  return name == L"rolik_10_loop" ? L"CRolikFinal" : L"CBaseRolik";
}

CBaseRolik* CreateRolik(const std::wstring& name, const std::wstring& file) {
  // Deciding through RolikClassName keeps the created class and the reported name in step.
  if (RolikClassName(name) == L"CRolikFinal") return new (std::nothrow) CRolikFinal(gGameCore, name, file);
  return new (std::nothrow) CBaseRolik(gGameCore, name, file);
}
