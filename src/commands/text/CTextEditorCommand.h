// CTextEditorCommand: text written or rewritten in the text editor dialog.
// "TE" edits a picked text line, or writes a new one that then follows the
// cursor until it is placed; "TQ" edits only the current text settings; the
// hidden ids place a prepared label (".TEOL"), edit the processor's current
// object (".CONTEX"), place an ASCII file (".LOADASCII") or the clipboard's
// text ("/PLACECLIPBOARDTEXT"). Every confirmed edit or placement is one undo level.
#pragma once

#include "commands/CCommand.h"
#include "commands/snaps/MidBetweenSnapCommand.h"
#include "config/CTextSettings.h"
#include "geometry/CFPoint.h"

#include <memory>

class CTextLine;
class DrawingTransaction;

class CTextEditorCommand : public CCommand, public TextPlacementHooks {
  DECLARE_SERIAL(CTextEditorCommand)

public:
  CTextEditorCommand();
  ~CTextEditorCommand() override;

  QString GetTitle() const override { return QStringLiteral("Text Editor"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool IsPointStep() const override { return m_step == 0 || m_step == 1; }
  [[nodiscard]] bool WantsCursorTracking() const override { return m_step > 0 && m_workingText != nullptr; }
  [[nodiscard]] bool Start() override;
  void OnCancel() override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnViewWillRepaint() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool OnMouseWheel(unsigned flags, int delta, POINT position) override;
  bool OnWheelModifier(const WheelInput& wheel) override;
  // TextPlacementHooks: the lines of the text (trailing white space left
  // out), for the mid-between snap that centres new text in a box.
  bool GetLineCount(int& count) const override;

  // Runs the editor dialog; true when the user confirmed.
  virtual bool RunDialog();
  [[nodiscard]] bool IsConvertToMText() const { return m_convertToMText != 0; }
  [[nodiscard]] const CTextLine* GetWorkingText() const { return m_workingText; }

  // Run-time values that other commands hand over, in no file: the file "LA"
  // chose (".LOADASCII") and the command to run again after Match.
  static QString& LoadAsciiPath();
  static quint32& AfterMatchCommandId();

private:
  void MakeText(CTextSettings record, const QString& text);
  // Stages the working text (or its pieces in the explode mode) in the change.
  void AddResult(DrawingTransaction& change, CDrawObject* replaced);
  void DrawDragImage();
  void EraseDragImage();
  void ReleaseWorkingText();
  CCommandResult EditPickedText(CDrawObject& picked);

  CFPoint m_placement;
  int m_dragDrawn = 0;
  CTextLine* m_workingText = nullptr;
  std::unique_ptr<CTextLine> m_ownedText;  // the working text when the command made it
  QString m_text;
  int m_dialogOpen = 0;
  int m_returningFromMatch = 0;
  int m_convertToMText = 0;
  CDrawObject* m_picked = nullptr;
  int m_savedExplode = 0;
};
