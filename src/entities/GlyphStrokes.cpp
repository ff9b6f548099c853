// The shared cache of font characters' strokes, forgotten whenever the font
// table's revision moves (fonts or built-in definitions came or went).
#include "entities/GlyphStrokes.h"

#include "entities/CFontChar.h"
#include "entities/CFontCharTable.h"
#include "entities/FontServices.h"
#include "entities/XDataMgr.h"
#include "util/EntityTypeCodes.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

struct GlyphStrokeCache {
  std::mutex mutex;
  quint64 revision = 0;
  std::unordered_map<const CFontChar*, std::unique_ptr<GlyphStrokes>> entries;
};

GlyphStrokeCache& SharedGlyphStrokes() {
  static GlyphStrokeCache cache;
  return cache;
}

// Only a line of a hairline width, without extended data (bearing labels),
// draws as nothing but its one segment.
bool IsPlainStroke(const CDrawObject& member) {
  if (member.GetTypeCode() != EntityType::kLine || member.GetVertexCount() < 2 || member.GetWidth() >= 2)
    return false;
  const XDataMgr* xData = member.FindXDataMgr();
  return xData == nullptr || xData->GetSize() == 0;
}

std::unique_ptr<GlyphStrokes> TakeStrokes(const CFontChar& definition) {
  auto strokes = std::make_unique<GlyphStrokes>();
  strokes->definition = &definition;
  for (const auto& member : definition.Members()) {
    if (!IsPlainStroke(*member)) {
      strokes->membersDrawThemselves = true;
      strokes->ends.clear();
      break;
    }
    strokes->ends.push_back(member->Vertex(0));
    strokes->ends.push_back(member->Vertex(1));
  }
  return strokes;
}

}  // namespace

const GlyphStrokes& StrokesOfDefinition(const CFontChar& definition) {
  GlyphStrokeCache& cache = SharedGlyphStrokes();
  const std::lock_guard lock(cache.mutex);
  const quint64 revision = GetFontCharTable().Revision();
  if (cache.revision != revision) {
    cache.entries.clear();
    cache.revision = revision;
  }
  auto& entry = cache.entries[&definition];
  if (!entry)
    entry = TakeStrokes(definition);
  return *entry;
}
