// The program's edit field.
#include "controls/CEditEx.h"

#include "config/Settings.h"
#include "config/ValueText.h"
#include "controls/CDialogEx.h"
#include "controls/DialogHost.h"
#include "geometry/ScalarMath.h"
#include "platform/Folders.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Couples a line edit to a variable that the wheel steps, and to an owner that hears of keys,
// clicks and turns through one handler. A Bind call stores a pointer and a step; OnWheelStep
// changes the variable directly and leaves the text for the owner to refresh. Send is for cases
// where the owner's answer decides what happens next, Post for plain news. The context menu
// follows state: a bound edit gets the edit menu, Shift with m_insertCharMenu gets characters read
// afresh from the file, otherwise Qt's menu appears. The two program hooks are static, shared by
// every edit.
constexpr double kUnset = -99999.0;

std::function<void(QWidget*)>& ScrollValuesDialog() {
  static std::function<void(QWidget*)> dialog;
  return dialog;
}

std::function<void()>& EscapeToCommand() {
  static std::function<void()> escape;
  return escape;
}

// The default list, in the Windows ANSI code page as the file has always been.
QByteArray DefaultInsertCharFile() {
  // A null value leaves out the comma as well, so "Separator" has no second field and parses back
  // as a separator. The value may be the raw character or its decimal code, as in "177".
  const auto line = [](const char* label, int labelChar, const QByteArray& value) {
    QByteArray text(label);
    if (labelChar != 0)
      text += char(labelChar);
    if (!value.isNull())
      text += ',' + value;
    return text + "\r\n";
  };
  return line("Insert Tab", 0, QByteArray(1, '\t')) + line("Degree ", 176, QByteArray(1, char(176))) +
         line("PlusMinus ", 177, "177") + line("Diameter ", 248, QByteArray(1, char(248))) +
         line("Separator", 0, QByteArray()) + line("Copyright ", 169, QByteArray(1, char(169))) +
         line("Trademark ", 174, QByteArray(1, char(174)));
}

QString InsertCharPath(const QString& folder) {
  // The older name is taken over once.
  const QString text = QDir(folder).filePath(QStringLiteral("InsertChar.txt"));
  const QString old = QDir(folder).filePath(QStringLiteral("InsertChar.dat"));
  // An existing text file wins and leaves the old one alone. The old file is removed only after
  // the copy succeeded, so a failed copy loses nothing.
  if (!QFile::exists(text) && QFile::exists(old) && QFile::copy(old, text))
    QFile::remove(old);
  return text;
}

}  // namespace

// Code -1 marks a separator. "PlusMinus x,177" gives 177, a lone non-digit gives its own character
// code, and "Separator" without a comma gives -1.
bool ParseInsertCharLine(QString line, QString& label, int& code) {
  if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
    return false;
  // Done on the whole line before the split, so a label that names the old file shows the new
  // name.
  line.replace(QStringLiteral(".dat"), QStringLiteral(".txt"));
  const QStringList fields = line.split(QLatin1Char(','));
  label = fields.value(0);
  const QString value = fields.value(1);
  code = -1;
  if (value.isEmpty()) {
    label = QStringLiteral("Separator");
    return true;
  }
  // A single digit is left to the numeric branch: "7" means code 7, not the character "7", whose
  // code is 55.
  if (value.size() == 1 && !value.front().isDigit()) {
    code = value.front().unicode();
    return true;
  }
  // Mixed text such as "12a" keeps code -1, so the menu shows a separator in its place.
  if (std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
    code = value.toInt();
  return true;
}

InsertCharList ReadInsertCharList(const QString& folder) {
  InsertCharList list;
  const QString path = InsertCharPath(folder);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    QFile made(path);
    if (made.open(QIODevice::WriteOnly))
      made.write(DefaultInsertCharFile());
    return list;
  }
  for (const QByteArray& bytes : file.readAll().split('\n')) {
    // Latin-1 maps each byte to the same code point: byte 176 becomes U+00B0, which can serve
    // directly as the code. The empty piece after the last newline is dropped by the parser.
    QString line = QString::fromLatin1(bytes);
    if (line.endsWith(QLatin1Char('\r')))
      line.chop(1);
    QString label;
    int code = -1;
    if (ParseInsertCharLine(line, label, code)) {
      // Both lists grow together; the menu code relies on one index fitting both.
      list.labels << label;
      list.codes.push_back(code);
    }
  }
  return list;
}

CEditEx::CEditEx(QWidget* parent) : QLineEdit(parent) {}

CEditEx::~CEditEx() = default;

void CEditEx::SetScrollValuesDialog(std::function<void(QWidget*)> dialog) {
  ScrollValuesDialog() = std::move(dialog);
}

void CEditEx::SetEscapeToCommand(std::function<void()> escape) {
  EscapeToCommand() = std::move(escape);
}

// A refused bind leaves the earlier binding as it was. A successful one does not clear pointers of
// another kind, and OnWheelStep tries angle, length, double, int in that order, so call Unbind
// before changing kind.
bool CEditEx::BindAngle(double* angle, double step) {
  if (!angle || !IsSetDouble(*angle))
    return false;
  // Only the pointer is kept, so the variable must outlive the binding.
  m_angle = angle;
  m_step = step;
  return m_bound = true;
}

// The step is in degrees and the variable in radians. The wheel keeps the result within -45 to 45
// degrees: 43 with a step of 5 stops at 45.
bool CEditEx::BindAngleClamped(double* angle, double step) {
  if (!BindAngle(angle, step))
    return false;
  m_angleClamped = true;
  return true;
}

bool CEditEx::BindDistance(double* length, double step) {
  if (!length || !IsSetDouble(*length))
    return false;
  m_length = length;
  m_step = step;
  return m_bound = true;
}

bool CEditEx::BindDistanceAlt(double* length, double step) {
  if (!BindDistance(length, step))
    return false;
  m_lengthAlt = true;
  return true;
}

bool CEditEx::BindDouble(double* value, double step) {
  if (!value || !IsSetDouble(*value))
    return false;
  m_double = value;
  m_step = step;
  return m_bound = true;
}

// Both limits are inclusive and apply to the wheel only; the starting value is not checked against
// them.
bool CEditEx::BindInt(int* value, int step, int minimum, int maximum) {
  if (!value || *value == int(kUnset))
    return false;
  m_int = value;
  m_step = step;
  m_minimum = minimum;
  m_maximum = maximum;
  return m_bound = true;
}

// Step and limits keep their old values, which is harmless because nothing reads them while
// m_bound is false.
void CEditEx::Unbind() {
  m_bound = false;
  m_angle = nullptr;
  m_length = nullptr;
  m_double = nullptr;
  m_int = nullptr;
  m_angleClamped = false;
  m_lengthAlt = false;
}

void CEditEx::UpdateOwner() {
  if (auto* dialog = qobject_cast<CDialogEx*>(window()))
    dialog->UpdateControls(true);
}

void CEditEx::OnWheelStep(int direction) {
  if (!parentWidget())
    return;
  if (m_wheelNotifyOnly) {
    UpdateOwner();
  } else {
    if (!m_bound)
      return;
    // This must come before the step, so that a value typed but not yet read is what gets stepped
    // rather than the variable's older content.
    UpdateOwner();
    const Settings& configuration = *GetSettingValues();
    constexpr double kTurn = 2.0 * std::numbers::pi;
    if (m_angle && m_angleClamped) {
      *m_angle = std::clamp(*m_angle + DegToRad(m_step) * direction, DegToRad(-45.0), DegToRad(45.0));
    } else if (m_angle) {
      // The setting, held in radians, replaces the step given to BindAngle on each turn, so a
      // changed setting works from the next notch. Shift or Ctrl steps 45 degrees instead.
      m_step = RadToDeg(configuration.WheelIncAngle);
      const Qt::KeyboardModifiers modifiers = GetDialogHost().KeyboardModifiers();
      const bool fast = modifiers.testFlag(Qt::ShiftModifier) || modifiers.testFlag(Qt::ControlModifier);
      *m_angle += DegToRad(fast ? 45.0 : m_step) * direction;
      // One correction is enough for an angle that started within a turn: 350 + 45 = 395 becomes
      // 35, and 10 - 45 = -35 becomes 325.
      if (*m_angle >= kTurn)
        *m_angle -= kTurn;
      else if (*m_angle < 0.0)
        *m_angle += kTurn;
    } else if (m_length) {
      const bool metric = IsMetricUnitCode(configuration.Unit);
      // Metric increments are millimetres and the variable is in inches, so 2.54 steps it by 0.1.
      // BindDistanceAlt selects the text size increments.
      const double step =
          m_lengthAlt
              ? (metric ? configuration.WheelIncTextSizeMetric / 25.4 : configuration.WheelIncTextSize)
              : (metric ? configuration.WheelIncSizeMetric / 25.4 : configuration.WheelIncSize);
      *m_length += step * direction;
    } else if (m_double) {
      *m_double += m_step * direction;
    } else if (m_int) {
      *m_int = std::min(std::max(int(m_step * direction + *m_int), m_minimum), m_maximum);
    }
  }
  Post(EditNotify::kWheel, direction);
}

int CEditEx::Send(int code, int value) {
  // Without a handler the answer is 0, "not taken", so the key goes on to its usual handling.
  return m_notify ? m_notify(code, value) : 0;
}

void CEditEx::Post(int code, int value) {
  // With this as the context object, Qt drops the queued call if the edit is destroyed first. The
  // handler is looked up on delivery, not when posting.
  QMetaObject::invokeMethod(
      this, [this, code, value] { Send(code, value); }, Qt::QueuedConnection);
}

void CEditEx::SelectAllText() {
  selectAll();
  // The caret's end in view.
  cursorForward(true, 0);
}

void CEditEx::InsertChar(int code) {
  // insert would overwrite a selection; dropping it first keeps the selected text.
  deselect();
  insert(QString(QChar(code)));
}

void CEditEx::SetMonospace(bool on) {
  // Both fonts are made once, at the first switch to monospace. Switching back restores the font
  // of that moment, not one set later.
  if (on && !m_monospaceFont) {
    m_normalFont = std::make_unique<QFont>(font());
    m_monospaceFont = std::make_unique<QFont>(font());
    m_monospaceFont->setPointSizeF(std::max(1.0, font().pointSizeF() - 2.0));
    m_monospaceFont->setFamily(QStringLiteral("Lucida Console"));
    m_monospaceFont->setStyleHint(QFont::Monospace);
  }
  if (!m_monospaceFont)
    return;
  setFont(on ? *m_monospaceFont : *m_normalFont);
}

std::unique_ptr<QMenu> CEditEx::MakeEditMenu() {
  auto menu = std::make_unique<QMenu>(this);
  const auto add = [&](const char* text, int id) { menu->addAction(QString::fromLatin1(text))->setData(id); };
  add("Undo", 1);
  menu->addSeparator();
  add("Cut", 2);
  add("Copy", 3);
  add("Paste", 4);
  add("Delete", 5);
  menu->addSeparator();
  add("Select All", 6);
  menu->addSeparator();
  add("Set Scroll Values...", 7);
  return menu;
}

void CEditEx::RunEditMenuId(int id) {
  switch (id) {
    case 1:
      undo();
      break;
    case 2:
      cut();
      break;
    case 3:
      copy();
      break;
    case 4:
      paste();
      break;
    case 5:
      del();
      break;
    case 6:
      SelectAllText();
      break;
    case 7:
      if (ScrollValuesDialog())
        ScrollValuesDialog()(this);
      break;
    default:
      break;
  }
}

std::unique_ptr<QMenu> CEditEx::MakeInsertCharMenu(InsertCharList& list) {
  list = ReadInsertCharList(tv::DataFolder());
  auto menu = std::make_unique<QMenu>(this);
  for (qsizetype i = 0; i < list.labels.size(); ++i) {
    if (list.codes[size_t(i)] == -1)
      menu->addSeparator();
    else
      menu->addAction(list.labels[i])->setData(int(i) + 1);
  }
  return menu;
}

void CEditEx::RunInsertChar(const InsertCharList& list, int id) {
  // Id 0, which an action without data yields, is turned away here too.
  if (id < 1 || size_t(id) > list.codes.size())
    return;
  const int code = list.codes[size_t(id) - 1];
  // Tested before the general case, or 9999 would be inserted as a character.
  if (code == kEditListCode)
    QDesktopServices::openUrl(QUrl::fromLocalFile(InsertCharPath(tv::DataFolder())));
  else if (code >= 0)
    InsertChar(code);
}

bool CEditEx::event(QEvent* event) {
  // Qt's base event handler uses Tab to move the focus before keyPressEvent is called, so the key
  // has to be caught here.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Tab the owner did not take, and that types no tab, moves the focus as usual.
    const bool typed = m_insertTab || key->modifiers().testFlag(Qt::ControlModifier);
    if (typed || Send(EditNotify::kTab, 0) != 0) {
      if (typed)
        keyPressEvent(key);
      return true;
    }
  }
  return QLineEdit::event(event);
}

void CEditEx::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  // Tested before m_insertTab, so Ctrl+Tab is reported even in an edit that types tabs.
  if (key == Qt::Key_Tab && ctrl) {
    Post(EditNotify::kCtrlTab, 0);
    return;
  }
  if (key == Qt::Key_Tab && m_insertTab) {
    InsertChar('\t');
    return;
  }
  // Qt numbers the keys Left, Up, Right, Down in the same order as the virtual keys, so Up gives
  // 38. The key still goes on to move the caret.
  if (key >= Qt::Key_Left && key <= Qt::Key_Down && m_notifyArrows)
    Post(EditNotify::kKey, 37 + (key - Qt::Key_Left));  // virtual keys 37 to 40
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_notifyEnter && Send(EditNotify::kEnter, 0) != 0)
    return;
  // Notifying the owner takes precedence over the command hook. Either flag swallows the key, even
  // if no handler or hook is set.
  if (key == Qt::Key_Escape) {
    if (m_notifyEscape) {
      Send(EditNotify::kEscape, 0);
      return;
    }
    if (m_escapeToCommand) {
      if (EscapeToCommand())
        EscapeToCommand()();
      return;
    }
  }
  // F5 gives 112 + 4 = 116.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12 && m_notifyFunctionKeys)
    Post(EditNotify::kKey, 112 + (key - Qt::Key_F1));
  QLineEdit::keyPressEvent(event);
}

void CEditEx::wheelEvent(QWheelEvent* event) {
  if (!m_bound) {
    QLineEdit::wheelEvent(event);
    return;
  }
  OnWheelStep(event->angleDelta().y() <= 0 ? -1 : 1);
  event->accept();
}

// A click at x 10, y 3 is sent as 3 * 65536 + 10 = 196618. The owner hears it before the base
// class moves the caret, and its answer is not used.
void CEditEx::mousePressEvent(QMouseEvent* event) {
  // The click point in client pixels, packed as x in the low and y in the high 16 bits.
  if (event->button() == Qt::LeftButton && m_notifyClick)
    Send(EditNotify::kClick, (event->pos().y() << 16) | (event->pos().x() & 0xFFFF));
  QLineEdit::mousePressEvent(event);
}

void CEditEx::contextMenuEvent(QContextMenuEvent* event) {
  const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  if (m_bound) {
    std::unique_ptr<QMenu> menu = MakeEditMenu();
    if (QAction* chosen = menu->exec(event->globalPos()))
      RunEditMenuId(chosen->data().toInt());
    return;
  }
  if (shift && m_insertCharMenu) {
    InsertCharList list;
    // The same list must serve the menu and the choice, since the ids are positions in it; a
    // second read could find a changed file.
    std::unique_ptr<QMenu> menu = MakeInsertCharMenu(list);
    if (QAction* chosen = menu->exec(event->globalPos()))
      RunInsertChar(list, chosen->data().toInt());
    return;
  }
  QLineEdit::contextMenuEvent(event);
}
