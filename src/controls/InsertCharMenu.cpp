// The special-character menu of the edit boxes: the list file's entries as
// menu items, the chosen one inserted at the caret.
#include "controls/InsertCharMenu.h"

#include "platform/MessageBoxService.h"
#include "platform/Windows1252.h"
#include "util/SmallListFiles.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>

#include <vector>

namespace {

bool IsWritable(const QWidget* edit) {
  if (!edit->isEnabled())
    return false;
  if (const auto* rich = qobject_cast<const QTextEdit*>(edit))
    return !rich->isReadOnly();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(edit))
    return !plain->isReadOnly();
  return false;
}

// One edit block, so a single undo takes the character out and gives the
// replaced selection back.
template <typename Edit>
void InsertWithCursor(Edit& edit, const QString& text) {
  QTextCursor cursor = edit.textCursor();
  cursor.beginEditBlock();
  cursor.insertText(text);
  cursor.endEditBlock();
  edit.setTextCursor(cursor);
}

void InsertAtCaret(QWidget& edit, const QString& text) {
  if (auto* rich = qobject_cast<QTextEdit*>(&edit))
    InsertWithCursor(*rich, text);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(&edit))
    InsertWithCursor(*plain, text);
}

}  // namespace

QString InsertCharText(unsigned code) {
  if (code == 0)
    return {};
  if (code < 256) {
    const char byte = char(code);
    return Windows1252::Decode(&byte, 1);
  }
  const auto character = char32_t(code);
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return {};
  return QString::fromUcs4(&character, 1);
}

bool ShowInsertCharMenu(QWidget* edit) {
  if (edit == nullptr || !IsWritable(edit))
    return false;
  QStringList labels;
  std::vector<unsigned> codes;
  const FileResult result = LoadInsertCharList(labels, codes);
  if (!result.ok && labels.isEmpty()) {
    tv::MessageBox(result.errors.front().text);
    return false;
  }
  // Without a parent: the edit may go while the menu is up (its dialog
  // closed by a timer), and the menu must not go with it.
  QMenu menu;
  for (qsizetype i = 0; i < labels.size(); ++i) {
    if (codes[size_t(i)] == kNoCharCode && labels[i] == QLatin1String("Separator")) {
      menu.addSeparator();
      continue;
    }
    const QString text = InsertCharText(codes[size_t(i)]);
    QAction* action = menu.addAction(labels[i]);
    action->setData(text);
    action->setEnabled(!text.isEmpty());
  }
  const QPointer<QWidget> target(edit);
  const QAction* chosen = menu.exec(QCursor::pos());
  if (target.isNull())
    return false;
  if (chosen != nullptr)
    InsertAtCaret(*target, chosen->data().toString());
  target->setFocus(Qt::PopupFocusReason);
  return chosen != nullptr;
}
