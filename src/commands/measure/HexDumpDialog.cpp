// The hex dump dialog and the command that shows the clipboard in it.
#include "commands/measure/HexDumpDialog.h"

#include "controls/SnapDialogSupport.h"
#include "platform/Windows1252.h"
#include "util/ClipboardText.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Shows a text as hex bytes above the text itself in a modal dialog. The command takes the text
// from the clipboard, while ShowHexDump serves callers that already have one. The dialog encodes
// the text as Windows-1252 before dumping it, so the bytes are those of that code page and not
// Qt's UTF-16.
IMPLEMENT_SERIAL(CHexDumpCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr int kBytesPerLine = 20;

QPlainTextEdit* AddField(CDialogEx& dialog, QVBoxLayout& layout, int id, const QString& text) {
  auto* field = new QPlainTextEdit(&dialog);
  CDialogEx::SetItemId(field, id);
  field->setLineWrapMode(QPlainTextEdit::NoWrap);
  field->setPlainText(text);
  layout.addWidget(field, 1);
  return field;
}

}  // namespace

QString HexDumpText(const QByteArray& bytes) {
  QString text;
  // Three characters per byte and two per full line: 45 bytes need 135 + 4 = 139.
  text.reserve(bytes.size() * 3 + bytes.size() / kBytesPerLine * 2);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    // The cast to unsigned char stops sign extension, which would print byte e9 as ffffffe9 where
    // char is signed.
    text += QString::asprintf("%02x ", unsigned(static_cast<unsigned char>(bytes.at(i))));
    // Only a full line of 20 gets a line end, so a shorter last line has none.
    if ((i + 1) % kBytesPerLine == 0)
      text += QStringLiteral("\r\n");
  }
  return text;
}

CHexDumpDlg::CHexDumpDlg(const QString& text, const QString& title, QWidget* parent)
    : CDialogEx(kTemplateId, parent), m_hex(HexDumpText(Windows1252::Encode(text))) {
  setWindowTitle(title.isEmpty() ? QStringLiteral("Hex Dump") : title);
  QFont fixed(QStringLiteral("Courier"), 10);
  fixed.setStyleHint(QFont::Monospace);
  setFont(fixed);
  auto* layout = new QVBoxLayout(this);
  QString shown = m_hex;
  // m_hex keeps its CR LF line ends; just the displayed copy is changed.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  AddField(*this, *layout, kHexField, shown)->setReadOnly(true);
  AddField(*this, *layout, kTextField, text);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  SetItemId(box->button(QDialogButtonBox::Ok), kOk);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(box);
  resize(532, 584);
}

void ShowHexDump(const QString& text, const QString& title) {
  CHexDumpDlg dialog(text, title, SnapDialogs::DialogParent());
  dialog.exec();
}

void ShowHexDumpUnlessShift(const QString& text, const QString& title, bool shiftDown) {
  if (!shiftDown)
    ShowHexDump(text, title);
}

bool CHexDumpCommand::Start() {
  ShowHexDump(PasteTextFromClipboard(), QString());
  return true;
}
