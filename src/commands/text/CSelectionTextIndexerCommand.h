// ".X48", the text indexer ("TX" runs the selection first): copies a text line
// of the selection, with the other selected objects, and gives every copy the
// next text of a numbering sequence. Copies go in a row with a fixed offset
// (linear-copy method, all in one undo level when the command ends) or one
// per click (multi-copy method, one undo level each, until Escape).
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "geometry/CFTransform.h"

#include <QStringList>

#include <memory>
#include <vector>

class CTextLine;

class CSelectionTextIndexerCommand : public CCommand {
  DECLARE_SERIAL(CSelectionTextIndexerCommand)

public:
  CSelectionTextIndexerCommand();
  ~CSelectionTextIndexerCommand() override;

  bool Start() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  bool OnEnterKey() override;
  [[nodiscard]] bool IsPointStep() const override { return GetStep() <= 2; }
  [[nodiscard]] bool IsWaitingForValue() const override { return GetStep() == 3; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  [[nodiscard]] bool WantsCursorTracking() const override { return m_copyState == 2; }
  void EraseRubberBand() override;
  bool OnWheelModifier(const WheelInput& wheel) override;
  void OnCancel() override;
  void OnFinish() override;

  [[nodiscard]] const QStringList& GetTextList() const { return m_textList; }
  [[nodiscard]] bool IsMultiCopy() const { return m_multiCopy; }
  // The copies counted (the count less one); at least one is made.
  [[nodiscard]] int GetCopiesCounted() const { return m_count - 1; }
  [[nodiscard]] const CTextLine* GetIndexedText() const { return m_indexed; }

private:
  // Builds the list from the indexed text and the pattern; shows the error and answers false when
  // the pattern gives no sequence.
  bool RebuildList(const QString& nextPattern);
  void SetIndexedText(CTextLine* text);
  void RunOptionsDialog();
  void StoreMethod() const;
  // Text copy n (from 1), or null past the list.
  [[nodiscard]] std::unique_ptr<CTextLine> MakeTextCopy(int n) const;
  [[nodiscard]] int CopiesToMake() const;
  void DrawPreview();
  // The copies of this placement in one add level.
  void BuildCopies();
  [[nodiscard]] CFTransform StepTransform(int n) const;

  CTextLine* m_indexed = nullptr;                // the drawing's text or the last copy made
  CDrawObjectArray m_companions;                 // detached copies of the other selected objects
  QStringList m_textList;
  bool m_multiCopy = false;
  int m_placements = 0;
  int m_copyState = 0;
  int m_count = 1;
  bool m_countByWheel = false;
  bool m_wheelTurned = false;
  bool m_built = false;
  CFPoint m_base;
  CFPoint m_offset;
  // What the preview was drawn with, so the same draw takes it off.
  bool m_previewShown = false;
  CFPoint m_previewBase;
  CFPoint m_previewOffset;
  std::vector<std::unique_ptr<CTextLine>> m_previewTexts;
  std::vector<CFTransform> m_previewTransforms;
};
