// The xdg-email form of a mail with attachments, and its results' texts.
#include "util/MailMessage.h"

#include "util/FormatText.h"
#include "util/ShellPrograms.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace {

QStringList NonEmpty(const QStringList& paths) {
  QStringList result;
  for (const QString& path : paths) {
    if (!path.isEmpty())
      result.append(path);
  }
  return result;
}

// The attachment the mail program did not find: the first missing one now,
// else the first one.
QString MissingAttachment(const MailMessage& message) {
  const QStringList paths = NonEmpty(message.attachments);
  for (const QString& path : paths) {
    if (!QFileInfo(path).isFile())
      return path;
  }
  // The files may all be there again by now, and then the first is named. Without attachments
  // value(0) gives an empty string instead of reading past the end.
  return paths.value(0);
}

// Made on first use and kept for the whole run; SetMailResultObserver replaces it and the handler
// StartMail passes on reads it.
MailResultObserver& Observer() {
  static MailResultObserver observer;
  return observer;
}

}  // namespace

MailResultObserver SetMailResultObserver(MailResultObserver observer) {
  // The old observer is handed back so that a caller can restore it afterwards.
  return std::exchange(Observer(), std::move(observer));
}

// Each value is a list element of its own, so spaces in a subject or path need no quoting here.
// Subject Plan with one file a.txt and no recipient gives --subject, Plan, --attach, a.txt.
QStringList MailProgramArguments(const MailMessage& message) {
  QStringList arguments;
  if (!message.subject.isEmpty())
    arguments << QStringLiteral("--subject") << message.subject;
  if (!message.body.isEmpty())
    arguments << QStringLiteral("--body") << message.body;
  for (const QString& path : NonEmpty(message.attachments))
    arguments << QStringLiteral("--attach") << path;
  if (!message.to.isEmpty())
    arguments << message.to;
  return arguments;
}

// Sizes count UTF-16 units, and a text exactly at its limit passes: a subject of 519 goes, one of
// 520 is refused. With both too long only the subject is named.
QString MailLimitText(const MailMessage& message) {
  if (message.subject.size() > kMailSubjectLimit)
    return QStringLiteral("Subject line too long.");
  if (message.body.size() > kMailBodyLimit)
    return QStringLiteral("Message too long.");
  return {};
}

QString MailResultText(int code, const MailMessage& message) {
  switch (code) {
    case kMailSent:
      return {};
    case kMailSyntaxError:
      return QStringLiteral("The mail program did not understand the request. No message was sent.");
    case kMailAttachmentNotFound:
      return FormatStr(QStringLiteral("Attachment file not found: %s"), MissingAttachment(message));
    case kMailNoMailProgram:
      return QStringLiteral("No mail program was found. No message was sent.");
    case kMailActionFailed:
      return QStringLiteral("The mail program could not open a new message. No message was sent.");
    case kMailNotStarted:
      return QStringLiteral("The mail program could not be started. No message was sent.");
    default:
      return FormatInt(QStringLiteral("Sending mail failed (%d)"), code);
  }
}

QString NoMailProgramText(const MailMessage& message) {
  return FormatStr(QStringLiteral("No mail program is set up: the file is at %s"),
                   NonEmpty(message.attachments).join(QStringLiteral(", ")));
}

bool StartMail(const MailMessage& message, std::function<void(int)> finished, QString& refusal) {
  // This also clears whatever text the caller's string held before, so it is empty on success.
  refusal = MailLimitText(message);
  if (!refusal.isEmpty())
    return false;
  const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
  if (program.isEmpty()) {
    refusal = NoMailProgramText(message);
    return false;
  }
  auto told = [finished = std::move(finished)](int code) {
    if (finished)
      finished(code);
    // The observer is looked up when the result arrives, so one set after the start is told too,
    // even when finished is empty.
    if (Observer())
      Observer()(code);
  };
  if (!CurrentShellLauncher().StartProgramWithResult(program, MailProgramArguments(message), std::move(told))) {
    refusal = MailResultText(kMailNotStarted, message);
    return false;
  }
  return true;
}
