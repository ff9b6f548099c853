// Button sets of the Windows box types, the scripted service and the
// program-wide choice of service.
#include "platform/MessageBoxService.h"

#include "platform/LocalText.h"

#include <QCoreApplication>

#include <algorithm>

namespace tv {

namespace {

// Turns Windows box flags into button answers and routes each message box to the installed
// service. MessageBox translates the texts and asks CurrentMessageBoxService, which falls back to
// one shared scripted service when none is installed. That one answers from its queue, or with the
// box's default, and records the box. The installed pointer is a plain global and is not owned
// here.
MessageBoxService* g_installedService = nullptr;

ScriptedMessageBoxService& FallbackService() {
  static ScriptedMessageBoxService service;
  return service;
}

bool Has(const std::vector<int>& buttons, int answer) {
  return std::find(buttons.begin(), buttons.end(), answer) != buttons.end();
}

}  // namespace

std::vector<int> MessageBoxButtons(unsigned type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

int DefaultMessageBoxAnswer(unsigned type) {
  const std::vector<int> buttons = MessageBoxButtons(type);
  // The default-button bits hold a zero-based index: type 0x104 (Yes and No, second button) gives
  // 0x100 >> 8 = 1, so IDNO; 0x204 gives 2, past the two buttons, so IDYES.
  const std::size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

int EscapeMessageBoxAnswer(unsigned type) {
  const std::vector<int> buttons = MessageBoxButtons(type);
  if (Has(buttons, IDCANCEL))
    return IDCANCEL;
  if (Has(buttons, IDNO))
    return IDNO;
  return buttons.size() == 1 ? buttons.front() : 0;
}

int ScriptedMessageBoxService::Show(const QString& text, const QString& caption, unsigned type) {
  int answer = DefaultMessageBoxAnswer(type);
  // A queued answer is used as it is, without a check that the box has such a button.
  if (!m_answers.empty()) {
    answer = m_answers.front();
    m_answers.pop_front();
  }
  m_shown.push_back({text, caption, type, answer, {}});
  return answer;
}

int ScriptedMessageBoxService::ShowCustom(const CustomMessageBox& box, const std::function<int()>&) {
  int answer = box.defaultAnswer;
  if (!m_answers.empty()) {
    answer = m_answers.front();
    m_answers.pop_front();
  }
  m_shown.push_back({box.text, box.caption, box.type, answer, box.buttons});
  return answer;
}

MessageBoxService& CurrentMessageBoxService() {
  return g_installedService ? *g_installedService : FallbackService();
}

MessageBoxService* InstallMessageBoxService(MessageBoxService* service) {
  MessageBoxService* previous = g_installedService;
  g_installedService = service;
  return previous;
}

int MessageBox(const QString& text, unsigned type, const QString& caption) {
  QString shownCaption = LocalText(caption);
  // The test follows the translation, so the application's name is used as it stands,
  // untranslated.
  if (shownCaption.isEmpty())
    shownCaption = QCoreApplication::applicationName();
  return CurrentMessageBoxService().Show(LocalText(text), shownCaption, type);
}

}  // namespace tv
