// The message-box service behind the program's message-box routine: the
// Windows button sets and answers, the replaceable service and its scripted
// implementation for tests and unattended runs.
#pragma once

#include <QString>

#include <QStringList>

#include <deque>
#include <functional>
#include <initializer_list>
#include <vector>

// Box types and answers keep their Windows values: stored macros and plug-ins
// compare them as numbers.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_TYPEMASK = 0xF;

inline constexpr unsigned MB_ICONHAND = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONASTERISK = 0x40;
inline constexpr unsigned MB_ICONERROR = MB_ICONHAND;
inline constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
inline constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr unsigned MB_ICONMASK = 0xF0;

inline constexpr unsigned MB_DEFBUTTON1 = 0x000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr unsigned MB_DEFMASK = 0xF00;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

namespace tv {

// The answers of a box type's buttons in the order Windows shows them; an
// unknown button set is an OK box.
std::vector<int> MessageBoxButtons(unsigned type);
// The button that Enter presses: MB_DEFBUTTONn counted in that order, the
// first button when n is beyond the set.
int DefaultMessageBoxAnswer(unsigned type);
// What Escape answers: Cancel, else No, else OK for a lone OK button; 0 when
// Escape does nothing (Abort, Retry and Ignore).
int EscapeMessageBoxAnswer(unsigned type);

// A box that a dialog builds itself (own button texts, a long text): what a
// scripted run records of it and what it answers without showing it.
struct CustomMessageBox {
  QString text;
  QString caption;
  unsigned type = MB_OK;  // the icon bits, where the box has them
  QStringList buttons;    // texts of the buttons shown
  int defaultAnswer = IDOK;  // what Enter gives
};

class MessageBoxService {
public:
  virtual ~MessageBoxService() = default;
  // Shows the text with the caption and the buttons and icon of the type
  // (MB_ flags); returns the answer (IDOK ... IDNO). Blocks until answered.
  virtual int Show(const QString& text, const QString& caption, unsigned type) = 0;
  // A custom box: runs showModal, which shows the dialog and returns its
  // answer. A service that shows nothing answers for it instead.
  virtual int ShowCustom(const CustomMessageBox& /*box*/, const std::function<int()>& showModal) {
    return showModal();
  }
};

// Answers from a queue, then with each box's default button, and records
// every box it was asked to show. Never blocks: custom boxes are not shown.
class ScriptedMessageBoxService : public MessageBoxService {
public:
  struct Box {
    QString text;
    QString caption;
    unsigned type = MB_OK;
    int answer = IDOK;
    QStringList buttons;  // the texts of a custom box; empty for a standard one
  };

  void QueueAnswer(int answer) { m_answers.push_back(answer); }
  void QueueAnswers(std::initializer_list<int> answers) { m_answers.insert(m_answers.end(), answers); }
  [[nodiscard]] std::size_t PendingAnswers() const { return m_answers.size(); }

  [[nodiscard]] const std::vector<Box>& Shown() const { return m_shown; }
  void ClearShown() { m_shown.clear(); }

  int Show(const QString& text, const QString& caption, unsigned type) override;
  int ShowCustom(const CustomMessageBox& box, const std::function<int()>& showModal) override;

private:
  std::deque<int> m_answers;
  std::vector<Box> m_shown;
};

// The service in use: the one installed last, else a scripted one, so
// headless code never waits for a dialog.
MessageBoxService& CurrentMessageBoxService();
// Installs a service (nullptr goes back to the scripted one) and returns the
// one it replaces. The caller keeps ownership and keeps it alive while installed.
MessageBoxService* InstallMessageBoxService(MessageBoxService* service);

// Installs a service while it lives and then puts the previous one back.
class MessageBoxServiceScope {
public:
  explicit MessageBoxServiceScope(MessageBoxService& service)
      : m_previous(InstallMessageBoxService(&service)) {}
  ~MessageBoxServiceScope() { InstallMessageBoxService(m_previous); }
  MessageBoxServiceScope(const MessageBoxServiceScope&) = delete;
  MessageBoxServiceScope& operator=(const MessageBoxServiceScope&) = delete;

private:
  MessageBoxService* m_previous;
};

// The one message-box routine: shows the box through the current service.
// An empty caption shows the application's name, as the framework's box does.
int MessageBox(const QString& text, unsigned type = MB_OK, const QString& caption = QString());

}  // namespace tv
