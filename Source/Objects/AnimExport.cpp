/*
 * Reads one node's animation from an XML export whose root element is "MaxAnimation". ReadExport
 * loads the document, takes frameRate and ticksPerFrame from SceneInfo, finds the named Node and
 * passes it to CExportReader. CExportReader first turns the node's Samples into keys holding
 * position, direction and up. It then bakes the node's Controller tracks (visibility, scale, U and
 * V offset, per-vertex) onto those keys. A node whose parentNode is not "Scene Root" also gets its
 * parent's controllers baked onto the same keys, read from a second parse.
 */
#include "Objects/AnimExport.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>
#include <optional>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/zorlog/LogHere.h"
#include "MiniGame/MiniGameMath.h"
#include "Objects/AnimTrackBake.h"

namespace animfile {

namespace {

using zormath::Vec3f;

// Logs and returns false, so callers can write return Refuse(...).
template <class... Args>
bool Refuse(zuzorev::SLogFormat format, Args... args) {
  zuzorev::LogError(format, args...);
  return false;
}

// Absent and empty attributes both give an empty string, so callers cannot tell them apart.
std::wstring Attribute(const TiXmlElement* element, const char* name) {
  const TiXmlAttribute* attribute = FindUpper(element, name);
  return attribute ? ValueUtf8(attribute) : std::wstring();
}

// The numbers of a blank-separated list; none when any word is no number.
std::optional<std::vector<float>> Numbers(const std::wstring& text) {
  std::vector<float> numbers;
  const wchar_t* p = text.c_str();
  while (true) {
    while (*p == L' ' || *p == L'\t' || *p == L'\n' || *p == L'\r') ++p;
    if (!*p) break;
    wchar_t* end = nullptr;
    // For example, "1 2.5 x" gives nullopt, while a blank or empty text gives an empty vector
    // rather than nullopt.
    const double value = std::wcstod(p, &end);
    if (end == p) return std::nullopt;
    numbers.push_back(static_cast<float>(value));
    p = end;
  }
  return numbers;
}

// Maps an outOfRange attribute to a fill mode. "cycle" counts as loop; unknown or empty text gives
// kFillNone.
int32_t ModeOf(const std::wstring& text) {
  if (text == L"constant") return kFillConstant;
  if (text == L"oscillate") return kFillOscillate;
  if (text == L"loop" || text == L"cycle") return kFillLoop;
  if (text == L"linear") return kFillLinear;
  if (text == L"relativeRepeat") return kFillRelativeRepeat;
  return kFillNone;
}

// Splits on spaces only; tabs stay inside words. For example, "Box01 Vertex 12" gives three words.
std::vector<std::wstring> Words(const std::wstring& text) {
  std::vector<std::wstring> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == L' ') ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != L' ') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// Alpha to OffsetV have the values 1 to 4, and ReadControllers uses kind-1 as the slot index into
// its kinds array, so this order must match that array.
enum class EKind { None, Alpha, Scale, OffsetU, OffsetV, Vertex };

// The kind comes from the last two words only. "Visibility" gives Alpha, "X Scale" gives None
// because per-axis scale is not read, "Scale" gives Scale, "U Offset" gives OffsetU, "Vertex 12"
// gives Vertex and "Vertex abc" gives None.
EKind KindOf(const std::wstring& controllerName) {
  const std::vector<std::wstring> words = Words(controllerName);
  if (words.empty()) return EKind::None;
  const std::wstring& last = words.back();
  const std::wstring before = words.size() > 1 ? words[words.size() - 2] : std::wstring();
  if (last == L"Visibility") return EKind::Alpha;
  if (last == L"Scale") return (before == L"X" || before == L"Y" || before == L"Z") ? EKind::None : EKind::Scale;
  if (last == L"Offset" && before == L"U") return EKind::OffsetU;
  if (last == L"Offset" && before == L"V") return EKind::OffsetV;
  if (before == L"Vertex" && Numbers(last).has_value() && !last.empty()) return EKind::Vertex;
  return EKind::None;
}

// The default also covers Vertex.
const wchar_t* WarningOf(EKind kind) {
  switch (kind) {
    case EKind::Alpha:
      return L"AnimKeyAlpha out of range";
    case EKind::Scale:
      return L"AnimKeyScale out of range";
    case EKind::OffsetU:
      return L"AnimKeyU out of range";
    case EKind::OffsetV:
      return L"AnimKeyV out of range";
    default:
      return L"AnimKeyVertex out of range";
  }
}

// Holds references to the file name, the rest pose and the target data, so all three must outlive
// the reader. ReadSamples must build the keys before any controller is read, because track frames
// are clamped to the key count and index into the keys.
class CExportReader {
 public:
  CExportReader(const std::wstring& file, const std::vector<Vec3f>& restPose, SAnimData& anim)
      : mFile(file), mRestPose(restPose), mAnim(anim) {}

  // Samples and controllers of the node.
  bool ReadNode(const TiXmlElement* node) {
    if (!ReadSamples(node)) return false;
    return ReadControllers(node);
  }

  bool ReadSamples(const TiXmlElement* node) {
    const TiXmlElement* samples = FirstChildElementUpper(node, "Samples");
    const TiXmlAttribute* countAttribute = samples ? FindUpper(samples, "count") : nullptr;
    const int count = countAttribute ? IntValue(countAttribute) : 0;
    // A missing Samples element or count attribute gives 0 here and is refused.
    if (count < 1) return Refuse(L"Animation %s: node without samples", mFile.c_str());
    std::vector<const TiXmlElement*> rows;
    for (const TiXmlElement* s = IterateChildrenElementUpper(samples, "S", nullptr); s;
         s = IterateChildrenElementUpper(samples, "S", s)) {
      // Rows without a v attribute are skipped and do not count toward the limit.
      if (!FindUpper(s, "v")) continue;
      // More samples than the count: the rest is not part of the animation.
      if (static_cast<int>(rows.size()) == count) break;
      rows.push_back(s);
    }
    if (rows.empty()) return Refuse(L"Animation %s: node without samples", mFile.c_str());
    if (static_cast<int>(rows.size()) < count)
      zuzorev::LogWarning(L"Animation %s: %d samples of %d", mFile.c_str(), static_cast<int>(rows.size()), count);
    // The keys are the samples the file holds.
    mAnim.keys.assign(rows.size(), SAnimKey());
    // For example, 31 rows at 30 fps give a length of 1.0; a single row gives 0.
    mAnim.length = static_cast<float>(static_cast<int>(rows.size()) - 1) / static_cast<float>(mAnim.frameRate);
    for (size_t i = 0; i < rows.size(); ++i) {
      const std::optional<std::vector<float>> t = Numbers(Attribute(rows[i], "v"));
      if (!t || t->size() != 12) return Refuse(L"Animation %s: sample without 12 numbers", mFile.c_str());
      const std::vector<float>& m = *t;
      SAnimKey& key = mAnim.keys[i];
      // The 12 numbers form four rows of three. Row 3 is the position and rows 1 and 2 are
      // direction and up; row 0 is not used. Each vector swaps y and z, so m[9..11]=(1,2,3) gives
      // position (1,3,2).
      key.position = Vec3f(m[9], m[11], m[10]);
      key.direction = Vec3f(m[3], m[5], m[4]);
      key.up = Vec3f(m[6], m[8], m[7]);
    }
    return true;
  }

  bool ReadControllers(const TiXmlElement* node) {
    // One track per non-vertex kind. A later controller of the same kind replaces an earlier one.
    // Vertex tracks are baked as soon as they are read, each on its own.
    std::vector<SAnimTrackKey> tracks[4];
    bool present[4] = {};
    for (const TiXmlElement* c = IterateChildrenElementUpper(node, "Controller", nullptr); c;
         c = IterateChildrenElementUpper(node, "Controller", c)) {
      const EKind kind = KindOf(Attribute(c, "name"));
      if (kind == EKind::None) continue;
      std::vector<SAnimTrackKey> track;
      if (!ReadTrack(c, kind, track)) return false;
      if (kind == EKind::Vertex) {
        BakeVertexTrack(track);
        continue;
      }
      const int slot = static_cast<int>(kind) - 1;
      tracks[slot] = std::move(track);
      present[slot] = true;
    }
    const ETrack kinds[4] = {ETrack::Alpha, ETrack::Scale, ETrack::OffsetU, ETrack::OffsetV};
    // Tracks are baked only after every controller is read, in the order alpha, scale, U, then V.
    for (int i = 0; i < 4; ++i)
      if (present[i]) BakeTrack(mAnim.keys, tracks[i], kinds[i]);
    return true;
  }

 private:
  bool ReadTrack(const TiXmlElement* controller, EKind kind, std::vector<SAnimTrackKey>& track) {
    const TiXmlElement* keys = FirstChildElementUpper(controller, "Keys");
    // A controller without Keys is not an error. It leaves the track empty, and a non-vertex kind
    // is still marked present.
    if (!keys) return true;
    const TiXmlAttribute* countAttribute = FindUpper(keys, "count");
    // textureOffset is set as soon as a U or V controller has a count attribute, even when it
    // yields no keys.
    if (countAttribute && (kind == EKind::OffsetU || kind == EKind::OffsetV)) mAnim.textureOffset = 1;
    // The count is the track: key elements beyond it are not part of it.
    const int count = countAttribute ? std::max(IntValue(countAttribute), 0) : 0;
    const bool vectorKeys = kind == EKind::Scale || kind == EKind::Vertex;
    // Scale and vertex keys are "K" elements with three numbers; the others are "Key" elements
    // with one.
    const char* keyName = vectorKeys ? "K" : "Key";
    const int n = static_cast<int>(mAnim.keys.size());
    for (const TiXmlElement* k = IterateChildrenElementUpper(keys, keyName, nullptr);
         k && static_cast<int>(track.size()) < count; k = IterateChildrenElementUpper(keys, keyName, k)) {
      SAnimTrackKey key;
      const TiXmlAttribute* t = FindUpper(k, "t");
      const long long ticks = t ? IntValue(t) : 0;
      // Integer division truncates: t=480 with 160 ticks per frame gives frame 3. Frames outside
      // the keys are clamped to 0 or n-1 with a warning; n is at least 1 because ReadSamples
      // refused empty samples.
      long long frame = ticks / mAnim.ticksPerFrame;
      if (frame >= n || frame < 0) {
        zuzorev::LogWarning(WarningOf(kind));
        frame = frame < 0 ? 0 : n - 1;
      }
      key.frame = static_cast<int32_t>(frame);
      const std::optional<std::vector<float>> v = Numbers(Attribute(k, "v"));
      const size_t wanted = vectorKeys ? 3 : 1;
      if (!v || v->size() != wanted)
        return Refuse(L"Animation %s: key of a track without its value", mFile.c_str());
      const std::vector<float>& a = *v;
      switch (kind) {
        case EKind::Alpha:
          key.value = a[0];
          break;
        case EKind::OffsetU:
          key.u = a[0];
          break;
        case EKind::OffsetV:
          // The V offset is stored negated.
          key.v = -a[0];
          break;
        default:
          // Swaps y and z as the samples do. For vertex tracks this value is the vertex position
          // and is stored in scale.
          key.scale = Vec3f(a[0], a[2], a[1]);
          break;
      }
      track.push_back(key);
    }
    if (static_cast<int>(track.size()) < count)
      zuzorev::LogWarning(L"Animation %s: %d track keys of %d", mFile.c_str(), static_cast<int>(track.size()), count);
    // Fill modes go only on tracks with more than one key: modeBefore on the first key, modeAfter
    // on the last.
    if (track.size() > 1 && kind != EKind::Vertex) {
      track.front().modeBefore = ModeOf(Attribute(controller, "outOfRangeBefore"));
      track.back().modeAfter = ModeOf(Attribute(controller, "outOfRangeAfter"));
    }
    return true;
  }

  // The vertices of the rest pose near the track's first key follow it:
  // vertices split from one modelled vertex move together.
  void BakeVertexTrack(const std::vector<SAnimTrackKey>& track) {
    if (track.empty()) return;
    if (mRestPose.empty()) {
      zuzorev::LogWarning(L"Animation %s: vertex track without a model", mFile.c_str());
      return;
    }
    if (!mAnim.vertexAnimation) {
      for (SAnimKey& key : mAnim.keys)
        if (key.vertices.empty()) key.vertices = mRestPose;
      mAnim.vertexAnimation = 1;
    }
    const Vec3f anchor = track.front().scale;
    for (size_t v = 0; v < mRestPose.size(); ++v) {
      const Vec3f d = mRestPose[v] - anchor;
      if (Vector3LengthSquared(d.x, d.y, d.z) >= 1.0f) continue;
      for (size_t i = 0; i + 1 < track.size(); ++i) {
        const SAnimTrackKey& a = track[i];
        const SAnimTrackKey& b = track[i + 1];
        for (int f = a.frame; f <= b.frame; ++f) {
          const float w = b.frame == a.frame ? 1.0f
                                             : static_cast<float>(f - a.frame) / static_cast<float>(b.frame - a.frame);
          std::vector<Vec3f>& frame = mAnim.keys[static_cast<size_t>(f)].vertices;
          // A vertex list shorter than the rest pose is skipped at this index rather than written
          // past its end.
          if (v < frame.size()) frame[v] = a.scale * (1.0f - w) + b.scale * w;
        }
      }
    }
  }

  const std::wstring& mFile;
  const std::vector<Vec3f>& mRestPose;
  SAnimData& mAnim;
};

// Returns the first direct Node child whose name matches exactly, or nullptr.
const TiXmlElement* FindNode(const TiXmlElement* root, const std::wstring& name) {
  for (const TiXmlElement* node = IterateChildrenElementUpper(root, "Node", nullptr); node;
       node = IterateChildrenElementUpper(root, "Node", node))
    if (Attribute(node, "name") == name) return node;
  return nullptr;
}

bool LoadDocument(TiXmlDocument& document, const std::wstring& file) {
  if (LoadXmlDocument(document, file)) return true;
  return Refuse(L"Animation file %s not loaded", file.c_str());
}

}  // namespace

bool ReadExport(const std::wstring& file, const std::wstring& node, const std::vector<Vec3f>& restPose,
                SAnimData& out) {
  out = SAnimData();
  TiXmlDocument document;
  if (!LoadDocument(document, file)) return false;
  const TiXmlElement* root = RootElementUpper(document, "MaxAnimation");
  // A missing root is not an error: the result is true with out left empty.
  if (!root) return true;
  SAnimData anim;
  if (const TiXmlElement* info = FirstChildElementUpper(root, "SceneInfo")) {
    // A missing attribute keeps the SAnimData default, which the next check still has to accept.
    if (const TiXmlAttribute* a = FindUpper(info, "frameRate")) anim.frameRate = IntValue(a);
    if (const TiXmlAttribute* a = FindUpper(info, "ticksPerFrame")) anim.ticksPerFrame = IntValue(a);
  }
  if (anim.frameRate <= 0 || anim.ticksPerFrame <= 0)
    return Refuse(L"Animation %s: no frame rate", file.c_str());
  const TiXmlElement* animated = FindNode(root, node);
  // A missing node also returns true with out empty.
  if (!animated) return true;
  CExportReader reader(file, restPose, anim);
  if (!reader.ReadNode(animated)) return false;
  const std::wstring parent = Attribute(animated, "parentNode");
  // Parent names shorter than two characters are ignored.
  if (parent.size() >= 2 && parent != L"Scene Root") {
    // The parent's tracks are read from a second parse of the file.
    out = anim;
    TiXmlDocument second;
    if (!LoadDocument(second, file)) return false;
    const TiXmlElement* secondRoot = RootElementUpper(second, "MaxAnimation");
    const TiXmlElement* parentNode = secondRoot ? FindNode(secondRoot, parent) : nullptr;
    // The same reader is reused, so the parent's tracks bake onto the node's keys. A parent node
    // that is not found is skipped silently.
    if (parentNode && !reader.ReadControllers(parentNode)) return false;
  }
  out = std::move(anim);
  return true;
}

}  // namespace animfile
