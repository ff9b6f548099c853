// ".PASTEMATRIX" (and "2", "3"): the clipboard's native drawing, or a
// numbered clipboard drawing of the clipboard folder, placed once by the
// multi-copy's placement (rotation, scale, flips, destination layer) with
// the drawing origin on the placement point. ".PASTEMATRIXTT" places the
// table a command handed over in process (commands/PasteHandOver.h),
// ".PASTEPROFILE" the profile's graph handed over the same way.
#pragma once

#include "commands/edit/CSelectionMultiCopyCommand.h"
#include "components/CComponentDefinition.h"
#include "entities/CLayerTable.h"

#include <QStringList>

#include <vector>

class CPasteWithMatrixMoveCommand : public CSelectionMultiCopyCommand {
  DECLARE_SERIAL(CPasteWithMatrixMoveCommand)

public:
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return !m_layerPrompt && !m_pickMode; }
  [[nodiscard]] bool IsWaitingForValue() const override { return m_layerPrompt || m_pickMode; }
  [[nodiscard]] bool TakesInsertionPoint() const override {
    return !m_pickMode && CSelectionMultiCopyCommand::TakesInsertionPoint();
  }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  // Both endings post the table command of rows the labels still hold.
  void OnFinish() override;
  void OnCancel() override;

  // The clipboard's native drawing becomes the objects; false (with the
  // message for damaged data) when it offers none.
  bool ReadClipboard();
  // ".PASTEMATRIXTT": the group another command handed over becomes the
  // objects; false (with a message) when none waits.
  bool TakeHandOver();
  // A numbered clipboard drawing by its name: only a bare name of the
  // clipboard folder is read. False when there is none or it does not read.
  bool LoadClipboardFile(const QString& name);
  // The next (or previous) numbered clipboard drawing; empty when there is none.
  QString NextClip(bool backward);
  [[nodiscard]] const QString& GetCurrentClip() const { return m_currentClip; }

private:
  bool ReadDrawingFile(const QString& path, bool tellDamage);
  void PostWaitingTables();
  void Restart();
  CDrawObjectPtrArray Place(const CFPoint& point) override;
  // The layers the objects go to: the destination layer, else their own
  // ("2", "2,5", four at most and "...").
  [[nodiscard]] QString TargetLayersText() const;
  // Objects placed on layers this drawing hides or locks: the prompt line
  // says so, or the paste would seem to have done nothing.
  void TellHiddenOrLockedLayers(const CDrawObjectPtrArray& added);

  CDrawObjectArray m_pasted;  // the objects placed, owned until the placement
  CDrawObjectArray m_previewCopies;  // a handed-over group's members, dragged in its place
  ComponentDefList m_definitions;
  std::vector<CLayerName> m_layerNames;  // the pasted drawing's named layers
  QStringList m_clips;
  QString m_currentClip;
  bool m_pickMode = false;
};
