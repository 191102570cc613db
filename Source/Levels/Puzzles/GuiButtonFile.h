#pragma once
// The buttons of a puzzle scene, read from its GUI file: the root "GUI" (any
// letter case) holds one element per button, whatever its tag, named by its
// "Name" attribute; every other attribute is the engine button's own
// description. Only the names the scene knows make buttons (compared
// ignoring case); other children are skipped. A name given twice keeps the
// later button.
#include <memory>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace rovovoz {
class CGameCore;
class CGUIButton;
}  // namespace rovovoz

class CGuiButtonFile {
 public:
  // The scene's button names, in the order Get answers them.
  explicit CGuiButtonFile(std::vector<std::wstring> names);
  ~CGuiButtonFile();
  CGuiButtonFile(const CGuiButtonFile&) = delete;
  CGuiButtonFile& operator=(const CGuiButtonFile&) = delete;

  // Deletes the buttons held, then reads the file. False (and "Load %s")
  // when the file cannot be read or has no "GUI" root: there are no buttons
  // then. A button that does not load is logged and kept as loaded; a known
  // name the file lacks, and a Width or Height that is no size above 0, are
  // logged with the file's name.
  bool Load(const std::wstring& file, rovovoz::CGameCore* core);
  // The same from a parsed document; file names it in the log lines.
  bool Read(const TiXmlDocument& document, const std::wstring& file, rovovoz::CGameCore* core);
  void Clear();

  // The button of the index'th known name, null when the file had none.
  rovovoz::CGUIButton* Get(size_t index) const;
  size_t Count() const { return mNames.size(); }

 private:
  int FindName(const std::wstring& name) const;
  // Logs a Width or Height of the button's element that is no size above 0,
  // and one left out when the button has no picture to take it from.
  void CheckSize(const TiXmlElement* element, const rovovoz::CGUIButton& button, const std::wstring& name,
                 const std::wstring& file) const;

  std::vector<std::wstring> mNames;
  std::vector<std::unique_ptr<rovovoz::CGUIButton>> mButtons;
};
