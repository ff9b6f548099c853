// Starting the mail program and telling its failures.
#include "settings/commands/SupportMail.h"

#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"
#include "util/FormatText.h"

#include <utility>

// Hands a message to StartMail and turns both kinds of failure into a message box: a refusal, when
// StartMail returns false, and a result code other than kMailSent, passed to the callback. Both
// functions follow this path and differ in addressee and wording. The done callback is optional
// and gets true only for kMailSent.
void SendSupportMail(MailMessage message, std::function<void(bool)> done) {
  message.to = kSupportMailAddress;
  auto finished = [message, done](int code) {
    if (code != kMailSent) {
      ShowMessageBox(QStringLiteral("Error (%1).\n\n%2\n\nThe report has been copied to the Clipboard and can be "
                                    "pasted into a new Email message.")
                         .arg(code)
                         .arg(MailResultText(code, message)),
                     MB_OK | MB_ICONEXCLAMATION);
    }
    if (done)
      done(code == kMailSent);
  };
  QString refusal;
  if (!StartMail(message, finished, refusal)) {
    ShowMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
    if (done)
      done(false);
  }
}

void SendDocumentByMail(const QString& path, std::function<void(bool)> done) {
  MailMessage message;
  message.attachments = {path};
  // Message and done are captured by value, so the callback stays valid even if it runs after this
  // function has returned; MailResultText still needs the message then.
  auto finished = [message, done](int code) {
    if (code == kMailAttachmentNotFound)
      tv::MessageBox(MailResultText(code, message), MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Attachment Error"));
    else if (code != kMailSent)
      tv::MessageBox(MailResultText(code, message), MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Error Sending File"));
    if (done)
      done(code == kMailSent);
  };
  QString refusal;
  // A refusal also answers done, so a caller waiting for the outcome hears of it.
  if (!StartMail(message, finished, refusal)) {
    tv::MessageBox(refusal, MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Error Sending File"));
    if (done)
      done(false);
  }
}
