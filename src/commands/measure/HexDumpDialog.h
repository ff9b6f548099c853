// CHexDumpDlg, "Hex Dump": a text as its stored bytes in hexadecimal, twenty
// to a line, above the text itself; and "/HEXDUMP", which shows the clipboard's
// text that way.
#pragma once

#include "commands/CCommand.h"
#include "controls/CDialogEx.h"
#include "util/CommandIds.h"

#include <QByteArray>

// Each byte as two lower-case hex digits and a blank; a line end after every twentieth.
QString HexDumpText(const QByteArray& bytes);

class CHexDumpDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 410;
  enum ItemId { kHexField = 1221, kTextField = 1222, kOk = 1 };

  // A non-empty title becomes the caption.
  CHexDumpDlg(const QString& text, const QString& title, QWidget* parent = nullptr);
  const QString& GetHexText() const { return m_hex; }

private:
  QString m_hex;
};

// Runs the dialog modally.
void ShowHexDump(const QString& text, const QString& title);
// Nothing while Shift is held.
void ShowHexDumpUnlessShift(const QString& text, const QString& title, bool shiftDown);

class CHexDumpCommand : public CCommand {
  DECLARE_SERIAL(CHexDumpCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Hex Dump"); }
  bool Start() override;
};
