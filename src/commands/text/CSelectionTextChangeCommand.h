// ".X13", the text change of a selection ("TG" runs the selection first): the
// text editor dialog in selection mode shows what the selected texts share
// and lists the text lines' texts under numbered markers; on OK every text is
// replaced by a changed copy in one undo level. Each text line takes back the
// block that was made from its own text, whatever stands before it.
#pragma once

#include "commands/CCommand.h"
#include "config/CTextSettings.h"

#include <QStringList>

#include <vector>

class CDrawObject;

class CSelectionTextChangeCommand : public CCommand {
  DECLARE_SERIAL(CSelectionTextChangeCommand)

public:
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Text Change"); }

  // What the dialog is given, for the selection in order: the shared record
  // (differing fields marked unchanged), the text list, and for each object
  // the number (from 1) of its first block.
  struct Merged {
    CTextSettings record;
    QStringList texts;
    std::vector<int> firstBlock;
  };
  // False when the first object is neither a text line nor a multi-line text with a piece.
  static bool MergeSelection(const std::vector<CDrawObject*>& objects, Merged& merged);
  // The text of block n in the dialog's lines (marker lines included), trailing
  // line ends left out; empty when its marker is missing.
  static QString TextOfBlock(const QStringList& lines, int n);
  // The merged record onto one text's record (unchanged fields skipped).
  static void ApplyMerged(const CTextSettings& merged, CTextSettings& target);

  // The text list kept while "Match" runs.
  static QStringList& KeptTexts();
};
