// Run-time state that several subsystems keep in the main frame because it
// lives as long as the program: layer on/off sets for layouts and viewports, a
// saved copy of a layer table, the busy counter and the dialog-refresh flag.
#pragma once

#include "entities/CLayerTable.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class DrawingDocument;
class ObjectQuickLists;

class MainFrameServices {
public:
  // Sets 1 and 2 start with every layer on; set 3 (the working set) empty.
  explicit MainFrameServices(ObjectQuickLists& quickLists);
  virtual ~MainFrameServices();
  MainFrameServices(const MainFrameServices&) = delete;
  MainFrameServices& operator=(const MainFrameServices&) = delete;

  // The frame's active document; null: none.
  void SetActiveDocument(DrawingDocument* document) { m_document = document; }
  [[nodiscard]] DrawingDocument* GetActiveDocumentOfFrame() const { return m_document; }

  // ---- Layer bit sets: bit n is bit n % 8 of byte n / 8. Set 2 holds the
  // drawing's layer states while a layout tab is current; set 3 is the
  // working set of the viewport layer commands. number is 1 to 3.
  LayerBits& GetLayerSet(int number) { return m_sets[size_t(number - 1)]; }
  // The table's on/off states into the set; the working set counts as filled.
  void StoreLayerStates(const CLayerTable& table, LayerBits& set);
  // The current document's table takes the states; null without a document.
  CLayerTable* ApplyLayerStates(const LayerBits& set);
  // Into the working set, remembering the current layer, which it answers.
  int StoreWorkingLayerStates(const CLayerTable& table);
  void ApplyWorkingLayerStates(CLayerTable& table) const { table.SetDisplayedBits(GetWorkingLayerSet()); }
  [[nodiscard]] const LayerBits& GetWorkingLayerSet() const { return m_sets[2]; }
  [[nodiscard]] bool IsWorkingLayerSetFilled() const { return m_workingFilled; }
  [[nodiscard]] int GetWorkingCurrentLayer() const { return m_workingCurrentLayer; }
  // Bit n of the working set from record n's on flag (list value n), for the
  // layers below the layer limit that the list holds; the set counts as filled.
  void SetWorkingLayerBits(const std::vector<LayerRecord>& records);
  void SetWorkingLayerBits(const std::vector<int>& values);
  // The reverse: each record's flag (list value) from its bit.
  void GetWorkingLayerBits(std::vector<LayerRecord>& records) const;
  void GetWorkingLayerBits(std::vector<int>& values) const;

  // ---- The saved layer table (at most one copy).
  // Replaces the copy, remembering the current layer and "HideCurrentLayerAllowed".
  void SaveLayerTableCopy(const CLayerTable& table);
  // When a copy exists: copies it back, makes its layer current again and drops it.
  void RestoreLayerTableCopy(CLayerTable& table);
  [[nodiscard]] bool HasLayerTableCopy() const { return m_savedTable != nullptr; }
  [[nodiscard]] int GetSavedHideCurrentLayerAllowed() const { return m_savedHideCurrentLayerAllowed; }
  // The copy was saved for a reference edit.
  void SetLayerTableSavedForXRef(bool on) { m_savedForXRef = on; }
  [[nodiscard]] bool IsLayerTableSavedForXRef() const { return m_savedForXRef; }
  // Ends reference editing: with all, every reference of the current layout
  // resets its state and the copy goes back only when it was saved for the
  // edit (else it is dropped); without, the copy goes back. The quick lists
  // are emptied either way.
  void ResetXRefStates(bool all);

  // ---- Busy counter
  void ChangeBusyCount(bool up) { m_busyCount += up ? 1 : -1; }
  // The force flag, else a count above 0 (a negative count reads 0 from here on).
  bool IsBusy();
  void ResetBusy() { m_busyCount = 0; }
  void ResetBusy(bool force) {
    m_busyCount = 0;
    m_busyForced = force;
  }

  // ---- Dialog refresh, read by the frame's dialog timer.
  // Ignored while the command processor is busy.
  void RequestDialogRefresh(bool on);
  void SetDialogRefreshFlag(bool on) { m_dialogRefresh = on; }
  [[nodiscard]] bool IsDialogRefreshRequested() const { return m_dialogRefresh; }

  // ---- Macro processor
  // The running macro's next comma-separated parameter; empty while none runs.
  virtual QString GetMacroParameter() { return {}; }
  void SkipMacroParameter() { GetMacroParameter(); }
  // A non-empty text is run by the macro processor with the flag.
  void RunMacroText(const QString& text, int flag) {
    if (!text.isEmpty())
      RunMacroInProcessor(text, flag);
  }

protected:
  // Seams of later subsystems; headless they answer no and do nothing.
  virtual void RunMacroInProcessor(const QString& /*text*/, int /*flag*/) {}
  virtual bool IsCommandProcessorBusy() { return false; }
  // Every external reference of the current layout refreshes itself and
  // clears its state and layer property map.
  virtual void ResetXRefObjects() {}
  // The configuration's reference-edit value is cleared.
  virtual void ClearXRefEditValue() {}

private:
  ObjectQuickLists& m_quickLists;
  DrawingDocument* m_document = nullptr;
  std::array<LayerBits, 3> m_sets{};
  bool m_workingFilled = false;
  int m_workingCurrentLayer = 0;
  std::unique_ptr<CLayerTable> m_savedTable;
  int m_savedCurrentLayer = 0;
  int m_savedHideCurrentLayerAllowed = 0;
  bool m_savedForXRef = false;
  int m_busyCount = 0;
  bool m_busyForced = false;
  bool m_dialogRefresh = false;
};
