/*
 * Loads the start-up configuration from an XML file into gAppConfig and later hands what it
 * gathered to engine subsystems. LoadFromXml resets every field first, then reads each optional
 * section, leaving defaults wherever an element or attribute is missing; the DefaultInit elements
 * under Fonts and Text go to rovovoz at once rather than being stored. ApplyToFileSystem,
 * ApplyRenderSettings and LoadTexts read only the stored fields, passing data packs and search
 * folders to the file system, render-settings files and fonts to the render system, and text roots
 * and files to the text manager.
 */
#include "AppConfig.h"

#include <cstdio>
#include <filesystem>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/TextManager.h"
#include "Engine/zorfile/FileSystem.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Platform/Paths.h"

AppConfig gAppConfig;

namespace {

// Passes c_str so that a wstring can feed a %s format.
void LogError(zuzorev::SLogFormat format, const std::wstring& argument) {
  zuzorev::LogError(format, argument.c_str());
}

// Appends attribute `attribute` of every child `child` of `parent`.
void ReadNames(const TiXmlElement* parent, const char* child, const char* attribute,
               std::vector<std::wstring>& out) {
  // A missing section adds nothing, so callers can pass a lookup result without checking it.
  if (!parent) return;
  for (const TiXmlElement* e = IterateChildrenElementUpper(parent, child, nullptr); e;
       e = IterateChildrenElementUpper(parent, child, e)) {
    // Children without the attribute are skipped; document order and duplicates are kept.
    if (const TiXmlAttribute* a = FindUpper(e, attribute)) out.push_back(ValueUtf8(a));
  }
}

// The marker is dropped by hand into the install folder, which is the
// current folder at start-up.
bool CheatMarkerExists() {
  const std::filesystem::path marker = Platform::FindPathNoCase(std::filesystem::current_path(), L"DataLoc\\CheatOn");
  if (marker.empty()) return false;
  // Existence is tested by opening for reading, so a marker that exists but cannot be read counts
  // as absent.
  std::FILE* f = std::fopen(marker.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

}  // namespace

// Assigning a fresh object also empties every list, so a second load does not append to the first.
void AppConfig::SetDefaults() { *this = AppConfig(); }

bool AppConfig::LoadFromXml(const std::wstring& fileName) {
  // Reset before parsing, so a missing file or a missing Config root returns false with everything
  // at defaults.
  SetDefaults();

  TiXmlDocument document;
  if (!LoadXmlDocument(document, fileName)) return false;
  const TiXmlElement* root = FirstChildElementUpper(&document, "Config");
  if (!root) return false;

  // Only the first SaveDir element is read.
  if (const TiXmlElement* e = FirstChildElementUpper(root, "SaveDir"))
    if (const TiXmlAttribute* a = FindUpper(e, "Value")) mSaveDir = ValueUtf8(a);

  if (const TiXmlElement* paths = FirstChildElementUpper(root, "Path")) {
    // Pairs each group element under Path with its list; for example, <Textures><Path
    // Value="t"/></Textures> appends "t" to mTexturePaths.
    const struct {
      const char* group;
      std::vector<std::wstring>* list;
    } kinds[] = {{"Textures", &mTexturePaths}, {"Models", &mModelPaths}, {"Sounds", &mSoundPaths},
                 {"Videos", &mVideoPaths},     {"Xml", &mXmlPaths},       {"Animations", &mAnimationPaths}};
    for (const auto& kind : kinds) ReadNames(FirstChildElementUpper(paths, kind.group), "Path", "Value", *kind.list);
  }

  // Only the first File of the first RenderSetings is taken, although the field is a list.
  if (const TiXmlElement* rs = FirstChildElementUpper(root, "RenderSetings"))
    if (const TiXmlElement* file = FirstChildElementUpper(rs, "File"))
      if (const TiXmlAttribute* a = FindUpper(file, "Name")) mRenderSetingsFiles.push_back(ValueUtf8(a));

  ReadNames(FirstChildElementUpper(root, "Data"), "File", "Name", mDataPacks);

  if (const TiXmlElement* fonts = FirstChildElementUpper(root, "Fonts")) ReadFonts(fonts);

  if (const TiXmlElement* text = FirstChildElementUpper(root, "Text")) {
    ReadNames(text, "File", "Name", mTextFiles);
    ReadNames(text, "AddRoot", "Name", mTextGroupRoots);
    if (const TiXmlElement* def = FirstChildElementUpper(text, "DefaultInit")) rovovoz::LoadDefaultInitText(def);
  }

  if (const TiXmlElement* beta = FirstChildElementUpper(root, "Beta_Test")) {
    if (const TiXmlAttribute* a = FindUpper(beta, "URL")) mTestUrl = ValueUtf8(a);
    if (const TiXmlElement* date = FirstChildElementUpper(beta, "Date")) {
      // Each date attribute present overwrites its own default; missing ones keep theirs.
      if (const TiXmlAttribute* a = FindUpper(date, "Year")) mTestYear = IntValue(a);
      if (const TiXmlAttribute* a = FindUpper(date, "Month")) mTestMonth = IntValue(a);
      if (const TiXmlAttribute* a = FindUpper(date, "Day")) mTestDay = IntValue(a);
    }
  }

  // The presence of GuideOn alone decides; its attributes and content are ignored.
  mGuideOn = FirstChildElementUpper(root, "GuideOn") ? 1 : 0;
  // The cheat flag comes from the marker file, not from the XML.
  mCheatOn = CheatMarkerExists() ? 1 : 0;

  if (const TiXmlElement* logo = FirstChildElementUpper(root, "Logo")) {
    if (const TiXmlAttribute* a = FindUpper(logo, "TimePlus")) mLogoTimePlus = FloatValue(a);
    if (const TiXmlAttribute* a = FindUpper(logo, "TimeVisible")) mLogoTimeVisible = FloatValue(a);
    if (const TiXmlAttribute* a = FindUpper(logo, "TimeMinus")) mLogoTimeMinus = FloatValue(a);
    if (const TiXmlAttribute* a = FindUpper(logo, "Skip")) mLogoSkip = IntValue(a);
  }
  // Succeeds once the root is found, even when every section is missing.
  return true;
}

void AppConfig::ReadFonts(const TiXmlElement* fonts) {
  for (const TiXmlElement* font = IterateChildrenElementUpper(fonts, "Font", nullptr); font;
       font = IterateChildrenElementUpper(fonts, "Font", font)) {
    // A fresh record for each Font, so nothing carries from one Font to the next.
    SFontRecord record;
    if (const TiXmlAttribute* name = FindUpper(font, "FontName")) {
      record.mFontName = ValueUtf8(name);
      // One working sub-font per Font: a SubFont without FileEffect keeps
      // the effect of the one before it.
      SSubFont working;
      for (const TiXmlElement* sub = IterateChildrenElementUpper(font, "SubFont", nullptr); sub;
           sub = IterateChildrenElementUpper(font, "SubFont", sub)) {
        const TiXmlAttribute* fileFont = FindUpper(sub, "FileFont");
        // A SubFont without FileFont is skipped and leaves the working values unchanged.
        if (!fileFont) continue;
        working.mFileFont = ValueUtf8(fileFont);
        if (const TiXmlAttribute* a = FindUpper(sub, "FileEffect")) working.mFileEffect = ValueUtf8(a);
        // Only a SubFont with FileMetrik is stored, yet its FileFont and FileEffect still carry
        // on: SubFont (a, e, m) then SubFont (b, no effect, n) yields (a, e, m) and (b, e, n).
        if (const TiXmlAttribute* a = FindUpper(sub, "FileMetrik")) {
          working.mFileMetrik = ValueUtf8(a);
          record.mSubFonts.push_back(working);
        }
      }
      // An empty FontName discards the gathered sub-fonts, so the Font falls through to the plain
      // form.
      if (record.mFontName.empty()) record.mSubFonts.clear();
      if (!record.mSubFonts.empty()) {
        mFonts.push_back(record);
        continue;
      }
      // The name is cleared so that a plain-form record has an empty name, which
      // ApplyRenderSettings uses to choose the plain branch.
      record.mFontName.clear();
    }
    // A plain font with its own three files.
    const TiXmlAttribute* fileFont = FindUpper(font, "FileFont");
    // A plain font needs FileFont and FileMetrik; FileEffect is optional.
    if (!fileFont) continue;
    record.mFileFont = ValueUtf8(fileFont);
    if (const TiXmlAttribute* a = FindUpper(font, "FileEffect")) record.mFileEffect = ValueUtf8(a);
    if (const TiXmlAttribute* a = FindUpper(font, "FileMetrik")) {
      record.mFileMetrik = ValueUtf8(a);
      mFonts.push_back(record);
    }
  }
  if (const TiXmlElement* def = FirstChildElementUpper(fonts, "DefaultInit")) rovovoz::LoadDefaultInitFont(def);
}

bool AppConfig::ApplyToFileSystem(zorfile::CFileSystem* fileSystem) const {
  if (!fileSystem) return false;
  // Packs go in before any folder; folders go in kind by kind in this table's order, each list in
  // file order.
  for (const auto& pack : mDataPacks) fileSystem->InsertPack(pack);
  const struct {
    const std::vector<std::wstring>* list;
    uint32_t kind;
  } kinds[] = {{&mModelPaths, zorfile::kKindModels}, {&mTexturePaths, zorfile::kKindTextures},
               {&mSoundPaths, zorfile::kKindSounds}, {&mXmlPaths, zorfile::kKindXml},
               {&mVideoPaths, zorfile::kKindVideos}, {&mAnimationPaths, zorfile::kKindAnimations}};
  for (const auto& kind : kinds)
    for (const auto& folder : *kind.list) fileSystem->InsertPath(folder, kind.kind);
  return true;
}

bool AppConfig::ApplyRenderSettings(zuzorev::CRenderSystem* renderSystem) const {
  if (!renderSystem) return false;
  // Stops at the first failure; settings and fonts added before it stay registered.
  for (const auto& file : mRenderSetingsFiles) {
    if (renderSystem->GetRenderSetingsManager()->LoadSetingsFromXml(file, 1) < 0) {
      LogError(L"Init render setings. File %s", file);
      return false;
    }
  }
  for (const auto& font : mFonts) {
    // Each sub-font is registered under the font's shared name, using the effect call only when it
    // has an effect file.
    if (!font.mFontName.empty()) {
      for (const auto& sub : font.mSubFonts) {
        if (!sub.mFileEffect.empty()) {
          if (renderSystem->AddResourceFontEffect(font.mFontName, sub.mFileFont, sub.mFileEffect, sub.mFileMetrik) <
              0) {
            LogError(L"No add ResourceFontEffect %s.", sub.mFileMetrik);
            return false;
          }
        } else if (renderSystem->AddResourceFont(font.mFontName, sub.mFileFont, sub.mFileMetrik) < 0) {
          LogError(L"No add ResourceFont %s.", sub.mFileMetrik);
          return false;
        }
      }
      continue;
    }
    // A plain font is registered by its files alone.
    if (!font.mFileEffect.empty()) {
      if (renderSystem->AddResourceFontEffect(font.mFileFont, font.mFileEffect, font.mFileMetrik) < 0) {
        LogError(L"No add ResourceFontEffect %s.", font.mFileMetrik);
        return false;
      }
    } else if (renderSystem->AddResourceFont(font.mFileFont, font.mFileMetrik) < 0) {
      LogError(L"No add ResourceFont %s.", font.mFileMetrik);
      return false;
    }
  }
  return true;
}

bool AppConfig::LoadTexts(rovovoz::CTextManager* textManager) const {
  if (!textManager) return false;
  // Empty roots are skipped, and roots are added before any text file is loaded.
  for (const auto& root : mTextGroupRoots)
    if (!root.empty()) textManager->AddGroupRoot(root);
  for (const auto& file : mTextFiles)
    if (!textManager->Load(file)) LogError(L"Load text from file %s", file);
  return true;
}
