// The layer box of the text dialogs.
#include "commands/text/TextLayerCombo.h"

#include "entities/CLayerTable.h"
#include "entities/DrawObjectContext.h"

#include <QComboBox>

#include <algorithm>
#include <vector>

// Fills the text dialogs' layer box from the current drawing and turns what the box shows back
// into a layer number. Both directions get the layer table here on each call, and both cope with
// null when there is no drawing.
CLayerTable* TextDialogLayers() {
  DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument();
  return document ? &document->GetLayerTable() : nullptr;
}

int TextDialogCurrentLayer() {
  const CLayerTable* layers = TextDialogLayers();
  return layers ? layers->GetCurrentLayer() : 0;
}

// Layer 5, current layer 0 and named layers 0, 3 and 5 list as 5, 0, 3.
void FillTextLayerCombo(QComboBox& combo, int layer, int wanted) {
  const CLayerTable* layers = TextDialogLayers();
  combo.clear();
  std::vector<int> shown;
  const auto addLayer = [&](int number) {
    if (number < 0 || std::find(shown.begin(), shown.end(), number) != shown.end())
      return;
    shown.push_back(number);
    // The bare number is the label when there is no table.
    QString label = QString::number(number);
    if (layers)
      layers->GetLayerLabel(number, label);
    combo.addItem(label, number);
  };
  addLayer(layer);
  addLayer(TextDialogCurrentLayer());
  const int layerLimit = GetLayerLimit();
  for (int number = 0; layers && number < layerLimit; ++number) {
    if (layers->HasName(number))
      addLayer(number);
  }
  const int index = combo.findData(wanted);
  // Qt makes the first item added current, so a blank box needs its text cleared.
  if (wanted < 0 || index < 0)
    combo.setEditText(QString());
  else
    combo.setCurrentIndex(index);
}

// Reads the text, not the current index, which can still point at an item while the box is blank.
int TextLayerComboLayer(const QComboBox& combo) {
  const QString text = combo.currentText().trimmed();
  if (text.isEmpty())
    return -1;
  const int index = combo.findText(text, Qt::MatchFixedString);
  if (index >= 0)
    return combo.itemData(index).toInt();
  const CLayerTable* layers = TextDialogLayers();
  return layers ? layers->LayerFromText(text) : -1;
}
