// The layer box of the text dialogs: an editable combo of the current
// drawing's layers (each item's data its number) and the layer a typed text
// names.
#pragma once

class CLayerTable;
class QComboBox;

// The current drawing's layers; null without a drawing.
CLayerTable* TextDialogLayers();
// The current drawing's current layer (0 without a drawing).
int TextDialogCurrentLayer();

// Lists the layer, the current layer and every named layer, and shows
// wanted (a blank box when it is negative or not listed).
void FillTextLayerCombo(QComboBox& combo, int layer, int wanted);

// The layer the box shows: its item's, else the layer its text names; -1 when none.
int TextLayerComboLayer(const QComboBox& combo);
