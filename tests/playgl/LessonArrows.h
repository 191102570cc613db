#pragma once
// The lessons' arrows as a player sees them in a play: every lesson the
// hint pop-ups show, where its arrow reaches while it bobs, where its point
// is, and the words of its box; and the table of what each lesson of the
// sample marks, with the check that its arrow points at that and leaves it
// and the box's words in sight.
#include <cstdint>
#include <string>
#include <vector>

#include "support/TestSupport.h"

class TiXmlElement;

namespace lessonarrows {

using testsupport::SScreenBox;

// The first element under `e` (at any depth) of the tag ("" any) and the
// name ("" any).
const TiXmlElement* XmlFind(const TiXmlElement* e, const std::string& tag, const std::string& name = "");

// The box of a widget of an interface form (`Data/Interface/<file>`), as its
// file places it; empty when the form or the widget is not there.
SScreenBox FormWidgetBox(const std::string& file, const std::string& name);

// A mesh of a sample model file as it is drawn: its box around its
// placement point ("#@pivot", else the box's middle) in window directions
// (x to the right, y down), and the picture its material names.
struct SLessonMesh {
  SScreenBox box;
  std::string picture;
  bool found = false;
};
SLessonMesh LessonMesh(const std::string& modelFile, const std::string& mesh);

SScreenBox BoxAt(const SScreenBox& box, float x, float y, float scale = 1.0f);
SScreenBox BoxUnion(const SScreenBox& a, const SScreenBox& b);
std::string BoxText(const SScreenBox& b);

// The box of the texels of a picture that `keep(x, y)` takes, in the
// picture's own texels (empty: right <= left).
template <class Keep>
SScreenBox TexelBox(const std::vector<uint32_t>& texels, int width, Keep keep) {
  SScreenBox box{1e9f, 1e9f, -1e9f, -1e9f};
  for (size_t i = 0; i < texels.size(); ++i) {
    const int x = static_cast<int>(i % static_cast<size_t>(width));
    const int y = static_cast<int>(i / static_cast<size_t>(width));
    if (!keep(x, y)) continue;
    box = BoxUnion(box, {static_cast<float>(x), static_cast<float>(y), x + 1.0f, y + 1.0f});
  }
  return box;
}

// The lessons' arrow as its picture draws it, around the point the code
// hangs it from: its mesh, its drawn texels' box, which end is its point
// (the end whose drawn row is the narrower), how much its clip swells it
// and how far it bobs.
struct SArrowShape {
  SScreenBox mesh, drawn;
  bool pointAtBottom = false;
  float swell = 1.0f, bob = 0.0f;
};
const SArrowShape& ArrowShape();

// One lesson as a turn showed it (turns that showed it alike are kept once).
struct SLessonLook {
  std::string lesson;
  bool arrow = false;       // shown with its arrow
  bool turned = false;      // the arrow was turned away from straight down
  SScreenBox reach;         // where the arrow reaches while it bobs (and swells)
  float pointX = 0, pointY = 0;  // its drawn point at the low end of its bob
  SScreenBox box;           // the lesson's box
  std::vector<SScreenBox> words;  // its title's and its text's lines
  std::string said;         // what they say, the title first
  std::wstring firstItem;   // the panel strip's first item ("" none)
  float itemX = 0, itemY = 0;
  bool operator==(const SLessonLook& o) const;
};

// Adds the lessons the three hint pop-ups show this turn (for a turn's
// probe).
void LookAtLessons(std::vector<SLessonLook>& looks);

// Where a strip item's picture draws anything, around its window point.
SScreenBox ItemPictureBox(const std::wstring& item, float x, float y);

// What a lesson marks.
enum class EMarks {
  kNotShown,     // nothing in the sample shows it
  kNoArrow,      // shown without an arrow
  kFirstPlace,   // the panel strip's first place, whatever stands there
  kFormButton,   // a button of an interface form (file, name)
  kPanelButton,  // a button the panel draws from a picture (mesh of LHT60_GP.zorm); its label stays in sight
  kShape,        // a scene's thing, by its trigger shape (model file, mesh; raise: how far up it stands)
};

struct SLessonMark {
  const char* lesson;
  EMarks marks;
  const char* file;
  const char* name;
  int raise;
  const char* play;   // the suite whose play looks at it (none: no GL play shows it)
  const char* where;  // where the sample shows it
};

// Every lesson of HintMenu.xml and what it marks.
const std::vector<SLessonMark>& LessonMarks();
const SLessonMark* FindLessonMark(const std::string& lesson);
// The lesson names of HintMenu.xml.
std::vector<std::string> LessonNames();

// "" when every look at the lesson shows its arrow pointing down at what it
// marks, its point over it or at it, the arrow covering neither its box's
// words nor the thing (a scene's thing: no more than a quarter of it), and
// the box not covering the thing; else the first look's fault. A lesson
// marked as shown without an arrow is seen without one.
std::string CheckLessonArrow(const SLessonMark& mark, const std::vector<SLessonLook>& looks);

// For each lesson of the table that the suite's play looks at: it was seen,
// and CheckLessonArrow finds no fault (a failure naming the lesson).
void ExpectLessonArrows(const std::string& play, const std::vector<SLessonLook>& looks);

}  // namespace lessonarrows
