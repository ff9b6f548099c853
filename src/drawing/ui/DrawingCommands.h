// The commands that clear drawings from the program: remove ("DX", ".DX2"),
// new ("/NEWDRAWING"), save and clear (".SAVEBEFORE") and close ("/DXS").
// A modified drawing is removed or replaced only after it was saved, or when
// the user said so.
#pragma once

#include "commands/CCommand.h"

class CVantroDoc;

// "DX": asks, then removes the current drawing, or every drawing and tab.
class CDrawingEraseCommand : public CCommand {
  DECLARE_SERIAL(CDrawingEraseCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Remove Drawing"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  bool Start() override;
  // The first character, in upper case, is the answer: Y, N, S or A.
  bool OnTextInput(const QString& text) override;

private:
  // Saves the current drawing and, with several drawing tabs, every other
  // modified one; false when a save was cancelled or failed.
  bool SaveBeforeRemoval(CVantroDoc& document, bool allTabs);
  void RemoveDrawing(CVantroDoc& document);

  bool m_removeAll = false;
  // The current tab at the start.
  bool m_drawingTab = false;
  int m_viewKind = 0;
  bool m_layoutTab = false;
};

// ".DX2": removes every drawing and tab without asking.
class CDrawingErase2Command : public CCommand {
  DECLARE_SERIAL(CDrawingErase2Command)

public:
  bool Start() override;
};

// "/NEWDRAWING": saves a drawing with objects, then starts a new drawing.
class CFileNewCommand : public CCommand {
  DECLARE_SERIAL(CFileNewCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("New Drawing"); }
  bool Start() override;
  void OnFinish() override;
};

// ".SAVEBEFORE": saves a modified drawing with objects, then clears it.
class CSaveBeforeEraseCommand : public CCommand {
  DECLARE_SERIAL(CSaveBeforeEraseCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Save Drawing"); }
  bool Start() override;
};

// "/DXS": offers to save a modified drawing with objects, then clears it.
class CDrawingCloseCommand : public CCommand {
  DECLARE_SERIAL(CDrawingCloseCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Drawing Close"); }
  bool Start() override;
};
