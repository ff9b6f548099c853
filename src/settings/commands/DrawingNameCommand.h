// "DN": renames the drawing of the current drawing tab, or the current layout
// or view tab. The present name stands on the command line; the first key
// typed replaces it. A tab may not take the drawing's name nor another
// layout tab's.
#pragma once

#include "commands/CCommand.h"

class CDrawingNameCommand : public CCommand {
  DECLARE_SERIAL(CDrawingNameCommand)

public:
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  // A Space belongs to the name.
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;
  void OnCancel() override;

private:
  // The present name onto the command line, outside macros.
  void Propose();
  // The prompt bar's plain flag off and, outside macros, the line emptied.
  void ClearLine();

  bool m_drawingTab = true;
  bool m_layoutTab = false;
  bool m_viewTab = false;
  bool m_firstKey = false;
};
