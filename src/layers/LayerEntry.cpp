// The typed layer entry shared by the layer commands.
#include "layers/LayerEntry.h"

#include "util/DelimitedFields.h"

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
  // A refused list may have appended numbers before it stopped.
  if (ParseNumberList(layers, text))
    return LayerEntryKind::List;
  layers.clear();
  return LayerEntryKind::Single;
}
