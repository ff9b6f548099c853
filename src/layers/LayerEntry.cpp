// The typed layer entry shared by the layer commands.
#include "layers/LayerEntry.h"

#include "util/DelimitedFields.h"

#include <algorithm>

bool IsAllLayersText(const QString& text, int layerLimit) {
  return text == QLatin1String("*") || text == QLatin1String("-1") ||
         (layerLimit == 1024 && text == QLatin1String("1024"));
}

LayerEntryKind ClassifyLayerEntry(const QString& text, int layerLimit, std::vector<uint32_t>& layers) {
  layers.clear();
  if (text.isEmpty())
    return LayerEntryKind::Empty;
  if (IsAllLayersText(text, layerLimit))
    return LayerEntryKind::All;
  if (ParseNumberList(layers, text))
    return LayerEntryKind::List;
  // A list of one number is that layer; a refused list may have appended
  // numbers before it stopped, and then the text is a name.
  const bool listShaped = std::all_of(text.begin(), text.end(), [](QChar c) {
    return (c >= u'0' && c <= u'9') || c == u',' || c == u'-' || c == u' ';
  });
  if (!listShaped || layers.size() != 1)
    layers.clear();
  return LayerEntryKind::Single;
}
