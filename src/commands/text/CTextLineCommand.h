// Text typed straight into the drawing: "TL" places a text line at a picked
// point and takes the keys as they come, "TA" continues below a picked text
// with its settings, "TP" places every key as a text of its own at a moving
// caret. The three differ only in mode flags (and TP's Backspace).
#pragma once

#include "commands/CCommand.h"
#include "commands/snaps/MidBetweenSnapCommand.h"
#include "config/CTextSettings.h"
#include "geometry/CFSize.h"

#include <memory>

class CTextLine;

class CTextLineCommand : public CCommand, public TextPlacementHooks {
  DECLARE_SERIAL(CTextLineCommand)

public:
  CTextLineCommand();
  ~CTextLineCommand() override;

  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool Start() override;
  void OnCancel() override;
  void OnFinish() override;
  [[nodiscard]] bool IsPointStep() const override { return m_step == 0; }
  [[nodiscard]] bool IsWaitingForValue() const override { return m_step == 1 || m_waitingForUser != 0; }
  // The cursor is followed in step 0 too: the caret, or the carried text.
  [[nodiscard]] bool WantsCursorTracking() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnViewWillRepaint() override;
  void OnViewPaint(CWorldDC& dc) override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  // Every key of the typing step comes here first (the raw keys).
  bool OnChar(unsigned character) override;
  // Up and Down move the start of an appended text while nothing is typed.
  bool OnKeyDown(unsigned key) override;
  bool OnTextInput(const QString& text) override;
  bool OnWheelModifier(const WheelInput& wheel) override;
  // TextPlacementHooks: the lines typed so far, for the mid-between snap.
  bool GetLineCount(int& count) const override;

  // The typed lines, separated by carriage returns.
  const QString& GetTypedText() const { return m_typedText; }

protected:
  // TP takes its last placed key back; the others do nothing.
  virtual void OnBackspace() {}
  void DrawRubberBand();
  void ShowCaret(const CFPoint& point);
  void HideCaret();

  int m_objectCountAtStart = 0;
  int m_appendPick = 0;
  int m_appending = 0;
  int m_arrowKeys = 0;
  int m_place = 0;
  int m_caretHidden = 0;
  CFPoint m_caretPoint;

private:
  // A raw key of the typing step; true when it was consumed.
  bool TakeRawKey(unsigned key);
  bool IsNavigationKeyConsumed(unsigned key);
  void BuildTextLine(const CFPoint& point);
  void TakePickedSettings(CDrawObject& object);
  void ExpandLines();
  void UpdateDisplay();
  void JoinLastLines();
  // Hands the typed text to the drawing (one undo level); true when anything was added.
  bool CommitText();
  void CommitAndMove(const CFPoint& point);
  double GetWheelSizeStep() const;
  QString GetWheelSummary() const;

  int m_waitingForUser = 0;
  double m_pickedWidth = 0.0;
  int m_cancelled = 0;
  std::unique_ptr<CTextLine> m_textLine;
  CTextSettings m_savedTextSettings;
  QString m_typedText;
  QString m_carriedText;
  QString m_currentLine;
  int m_repositioning = 0;
  bool m_caretShown = false;
  CFPoint m_caretShownAt;
  double m_caretShownHeight = 0.0;
  int m_rubberBand = 1;
  COLORREF m_savedRubberbandColor = 0;
  bool m_rubberShown = false;
  CFPoint m_lineStart;
  int m_backspaceFlag = 0;
  int m_enterFlag = 0;
  int m_carriedRestore = 0;
  int m_savedLinetype = 0;
  int m_savedWidth = 0;
  int m_wheelUsed = 0;
  double m_savedTextAngle = 0.0;
  CFSize m_savedTextSize;
};

class CTextAppendCommand : public CTextLineCommand {
  DECLARE_SERIAL(CTextAppendCommand)

public:
  CTextAppendCommand();
};

class CTextPlaceCommand : public CTextLineCommand {
  DECLARE_SERIAL(CTextPlaceCommand)

public:
  CTextPlaceCommand();

protected:
  void OnBackspace() override;
};
