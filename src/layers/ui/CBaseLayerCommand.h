// The base of the typed layer commands: the list mode, the option line of the
// commands that take layer lists, showing and hiding a layer with its redraw,
// and the one order in which they read a typed entry (Escape, Enter, "=", all
// layers, "$", a list, one layer, "~").
#pragma once

#include "commands/CCommand.h"

class CBaseLayerCommand : public CCommand {
  DECLARE_SERIAL(CBaseLayerCommand)

public:
  CBaseLayerCommand();

  // A typed word is a layer name, never a command code.
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  // "ShortLayerList" when the command was made (0 full ... 3 displayed layers).
  [[nodiscard]] int GetListMode() const { return m_listMode; }

  // The option line of the list-taking commands, with the layer limit.
  static QString GetListOptionLine();
  [[nodiscard]] bool IsLayerShown(int layer) const;
  // Shows or hides the layer (the document's rules apply); with redraw the
  // layer's area of the view is painted again.
  void ShowLayer(int layer, bool show, bool redraw);

protected:
  // Opens the layer pick list unless a macro runs or lists are suppressed.
  void ShowLayerList();
  // Asks the main frame to refresh its layer dialogs.
  void RequestDialogRefresh();
  // The live objects of the current layout on the layer, whatever its states.
  void CollectLayerObjects(int layer, CDrawObjectPtrArray& objects) const;
  // The typed entry of the list-taking commands, in the shared order; the
  // command's own work is OnAllLayers and OnSingleLayer. endFlag goes to
  // EndTextInput after every entry.
  bool HandleLayerEntry(const QString& text, bool endFlag);
  virtual void OnAllLayers() {}
  // A layer read from the entry; out-of-range numbers and unknown names do
  // not reach it (the reader tells them).
  virtual void OnSingleLayer(int /*layer*/) {}
  // "&" and Shift+Tab mean all layers, Tab alone Enter.
  bool OnLayerListChar(unsigned character);

  int m_listMode = 0;
};
