// The layer manager's rows and what its buttons do to the selected rows,
// kept apart from the window so the rules can be driven without one. Changes
// go straight into the document's layer table; only erasing data makes an
// undo step of the drawing. Everything since the manager opened can be taken
// back from a private copy of the table taken then.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CLayerTable;
class DrawingDocument;

// One row: the label from the document's name list and the layer's states
// when the row was built (the row text reads the states afresh).
struct CLayerRec {
  QString label;
  int layer = 0;
  int inUse = 0;
  int isProtected = 0;
  int isLocked = 0;
  int isNoPrint = 0;
};

// The row marker: 255, or 254 when the layer has by-layer overrides.
inline constexpr int kLayerRowMarker = 255;
inline constexpr int kLayerRowMarkerOverrides = 254;
// Set in the flags character when the layer has a by-layer colour, linetype or width.
inline constexpr int kLayerRowByLayer = 0x40;

// Marker, flags character, then "%d %s" for a named layer or the number alone.
QString FormatLayerRow(DrawingDocument& document, int layer);

class CLayerListModel {
public:
  // Takes the private copy of the layer table and notes the undo level.
  explicit CLayerListModel(DrawingDocument& document);
  ~CLayerListModel();
  CLayerListModel(const CLayerListModel&) = delete;
  CLayerListModel& operator=(const CLayerListModel&) = delete;

  // Rebuilds when there are no rows, the mode differs from the last build
  // (-1 forces it) or the name list is empty.
  void BuildRows(int listMode);
  // Forces a rebuild with "ShortLayerList" after the document recounted layer use.
  void Rebuild();
  [[nodiscard]] const std::vector<CLayerRec>& Rows() const { return m_rows; }
  [[nodiscard]] QStringList RowTexts() const;
  // The row of a layer; -1 when it is not listed.
  [[nodiscard]] int RowOf(int layer) const;

  // Rows out of range are dropped; the focused row is -1 for none.
  void Select(const std::vector<int>& rows, int focused);
  void SelectLayers(const std::vector<int>& layers);
  [[nodiscard]] std::vector<int> SelectedLayers() const;

  // What the state buttons show: each false with nothing selected.
  struct SelectionFlags {
    bool displayed = false;
    bool isProtected = false;
    bool locked = false;
    bool noPrint = false;
    bool lastIsCurrent = false;
  };
  [[nodiscard]] SelectionFlags GetSelectionFlags() const;
  // Move, copy, erase and save data need a selection.
  [[nodiscard]] bool HasSelection() const { return !m_selected.empty(); }

  // The focused row's layer becomes current (the document refuses a locked one).
  void SetCurrent();
  // The state buttons: every selected layer gets the opposite of "all selected
  // have it". Display/hide leaves the current layer alone; protect refuses a
  // locked layer and unlocks the others; lock refuses the current layer and
  // unprotects the others. Answers whether the whole list was refilled
  // (10 or more rows) rather than the rows rewritten in place.
  bool ToggleDisplayed();
  bool ToggleProtected();
  bool ToggleLocked();
  bool ToggleNoPrint();
  // On / Off: the current layer included, under the document's hide rule.
  void SetSelectedDisplayed(bool on);
  // Hides every layer but the selected ones; the current layer comes back.
  void DisplaySelectedOnly();
  // Display all / hide all (the document keeps the current layer displayed).
  void SetAllDisplayed(bool on);
  // Preview: on saves the displayed set and shows only the selected layers,
  // off puts the saved set back. While on, ShowSelectionPreview repeats it
  // after each selection change (one selected row also becomes current).
  void SetPreview(bool on);
  [[nodiscard]] bool IsPreview() const { return m_preview; }
  void ShowSelectionPreview();
  // By-layer values for the selected layers: -2 leaves a value, -1 clears it.
  void ApplyByLayer(int color, int lineType, int width) { ApplyByLayer(SelectedLayers(), color, lineType, width); }
  void ApplyByLayer(const std::vector<int>& layers, int color, int lineType, int width);
  // Erases the live objects on the selected unlocked layers as one undo step; answers how many.
  int EraseData();

  [[nodiscard]] bool IsChanged() const { return m_changed; }
  // A dialog the manager opened (name, move, copy) may have changed the drawing.
  void MarkChangedByDialog() { MarkChanged(); }
  // One click of the undo button: one drawing step back while there are
  // steps since the manager opened, then the layer table as it was then.
  void UndoSinceLaunch();

  // How many times the list was refilled as a whole, and rows rewritten in place.
  [[nodiscard]] int Refills() const { return m_refills; }
  [[nodiscard]] int RowRewrites() const { return m_rowRewrites; }

private:
  void MarkChanged() { m_changed = true; }
  [[nodiscard]] bool IsCurrent(int layer) const;
  // Counts the per-row rewrites or one refill, as the window does.
  bool FinishRows(size_t changedRows);

  DrawingDocument& m_document;
  std::vector<CLayerRec> m_rows;
  int m_listMode = -1;
  std::vector<int> m_selected;
  int m_focused = -1;
  bool m_changed = false;
  int m_launchLevel = 0;
  std::unique_ptr<CLayerTable> m_launchTable;
  bool m_preview = false;
  int m_refills = 0;
  int m_rowRewrites = 0;
};
