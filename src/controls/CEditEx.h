// The program's edit field: it can be bound to a variable that the mouse
// wheel steps, tells its owner of keys, clicks and wheel turns, and offers an
// edit menu and a menu of characters to insert (the user's "InsertChar.txt").
#pragma once

#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QMenu;

// The edit notification codes (the first argument of an owner's handler).
namespace EditNotify {
inline constexpr int kCtrlTab = 1;  // also "a key above the space key" of CEdit2
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kKey = 256;  // an arrow or function key; the value is its virtual-key code
inline constexpr int kClick = 513;
inline constexpr int kWheel = 522;  // the value is +1 or -1 (0 from CEdit3)
inline constexpr int kMenuChange = 1024;
inline constexpr int kReplaceWith = 1619;
}  // namespace EditNotify

// What an edit tells its owner: the code and its value; the answer of a sent
// notification says whether the owner took the key (non-zero).
using EditNotifyHandler = std::function<int(int code, int value)>;

// The insert-character list: labels and character codes, -1 a separator.
struct InsertCharList {
  QStringList labels;
  std::vector<int> codes;
};
// Reads the list from the folder's "InsertChar.txt" (taking over an
// "InsertChar.dat" first). With neither, the file is made with its seven
// default lines and the list stays empty this time.
InsertCharList ReadInsertCharList(const QString& folder);
// One line's label and code; false for lines that are skipped.
bool ParseInsertCharLine(QString line, QString& label, int& code);

class CEditEx : public QLineEdit {
  Q_OBJECT
public:
  // The entry of the insert-character list that opens the file for editing.
  static constexpr int kEditListCode = 9999;

  explicit CEditEx(QWidget* parent = nullptr);
  ~CEditEx() override;

  // Binding to a variable the wheel steps: only a set value (not -99999) binds.
  bool BindAngle(double* angle, double step);
  bool BindAngleClamped(double* angle, double step);
  bool BindDistance(double* length, double step);
  bool BindDistanceAlt(double* length, double step);
  bool BindDouble(double* value, double step);
  bool BindInt(int* value, int step, int minimum, int maximum);
  // The wheel steps nothing until the next bind.
  void Unbind();
  [[nodiscard]] bool IsBound() const { return m_bound; }
  [[nodiscard]] bool IsSubclassed() const { return m_subclassed; }
  void MarkSubclassed() { m_subclassed = true; }

  // One wheel notch (+1 away from the user): the owner reads its controls,
  // the bound variable steps, and the owner hears kWheel to write them back.
  void OnWheelStep(int direction);

  [[nodiscard]] QString GetText() const { return text(); }
  [[nodiscard]] QString GetTextUpper() const { return text().toUpper(); }
  [[nodiscard]] QString GetTextUpperTrimmed() const { return text().toUpper().trimmed(); }
  [[nodiscard]] QString GetTextOrZero() const { return text().isEmpty() ? QStringLiteral("0") : text(); }
  [[nodiscard]] bool IsTextEmpty() const { return text().isEmpty(); }
  void SelectAllText();
  void CutText() { cut(); }
  // Replaces the empty selection at the caret by the character (undoable).
  void InsertChar(int code);
  // Monospace: the normal font two points smaller in "Lucida Console".
  void SetMonospace(bool on);

  // The edit menu: "Undo" 1, "Cut" 2, "Copy" 3, "Paste" 4, "Delete" 5,
  // "Select All" 6, "Set Scroll Values..." 7.
  [[nodiscard]] std::unique_ptr<QMenu> MakeEditMenu();
  void RunEditMenuId(int id);
  // The insert-character menu (ids are list positions + 1) and what a choice does.
  [[nodiscard]] std::unique_ptr<QMenu> MakeInsertCharMenu(InsertCharList& list);
  void RunInsertChar(const InsertCharList& list, int id);

  void SetNotifyHandler(EditNotifyHandler handler) { m_notify = std::move(handler); }
  // What the program around the edits supplies: the scroll-wheel increments
  // dialog of the settings, and a typed Escape for the command processor.
  static void SetScrollValuesDialog(std::function<void(QWidget*)> dialog);
  static void SetEscapeToCommand(std::function<void()> escape);

  // Flags, as the owning dialog sets them.
  bool m_insertTab = false;
  bool m_notifyArrows = true;
  bool m_notifyEnter = false;
  bool m_notifyEscape = false;
  bool m_notifyFunctionKeys = false;
  bool m_notifyClick = false;
  bool m_escapeToCommand = false;
  bool m_wheelNotifyOnly = false;
  bool m_insertCharMenu = false;

protected:
  // Tab reaches keyPressEvent instead of moving the focus.
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  // Sent: the owner answers now. Posted: the owner hears it after this handler.
  int Send(int code, int value);
  void Post(int code, int value);
  void UpdateOwner();

  EditNotifyHandler m_notify;
  bool m_bound = false;
  bool m_subclassed = false;
  double* m_angle = nullptr;
  double* m_length = nullptr;
  double* m_double = nullptr;
  int* m_int = nullptr;
  bool m_angleClamped = false;
  bool m_lengthAlt = false;
  double m_step = 0.0;
  int m_minimum = 0;
  int m_maximum = 0;
  std::unique_ptr<QFont> m_normalFont;
  std::unique_ptr<QFont> m_monospaceFont;
};
