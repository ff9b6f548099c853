// ".X19", run after "SV" collected and highlighted the objects: they are
// written to a new native drawing; the current drawing stays as it is.
// ".IDLOAD": the first drawing of a start without one, asked for.
#pragma once

#include "commands/CCommand.h"
#include "drawing/ui/DrawingLoadCommands.h"
#include "entities/DrawObjectArray.h"

#include <QStringList>

class CSelectionSaveCommand : public CCommand {
  DECLARE_SERIAL(CSelectionSaveCommand)

public:
  ~CSelectionSaveCommand() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Save Selected"); }
  [[nodiscard]] QString GetPrompt() const override { return QStringLiteral(" "); }
  bool Start() override;
  bool OnTextInput(const QString& text) override;

  // The name the save proposes: the drawing's with "-S" before ".zqd".
  static QString ProposedName(const QString& drawingPath);

private:
  void Save();
  // Only the names of the layers the selection uses, until RestoreNames.
  void KeepUsedNamesOnly();
  void RestoreNames();
  void ClearSelection();

  CDrawObjectPtrArray m_selection;
  QStringList m_savedLayerNames;  // by layer number
  bool m_namesReplaced = false;
};

class CInitialDrawingLoadCommand : public CDrawingLoadBaseCommand {
  DECLARE_SERIAL(CInitialDrawingLoadCommand)

public:
  bool Start() override;
  // The start-up drawing question is asked; off, the drawing is named
  // "Untitled.zqd" without a dialog.
  static bool& AskAtStartUp();
};
