// E-mail through the desktop's mail program: "xdg-email" with the subject, the
// body, the attachments and the recipient as arguments. The mail program, not
// the program, shows the compose window. Nothing here shows a message: the
// caller tells the user the texts these functions answer.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct MailMessage {
  QString subject;
  QString body;
  QStringList attachments;  // empty entries are left out
  QString to;               // empty: the user addresses it
};

// xdg-email's exit codes.
inline constexpr int kMailSent = 0;
inline constexpr int kMailSyntaxError = 1;
inline constexpr int kMailAttachmentNotFound = 2;
inline constexpr int kMailNoMailProgram = 3;
inline constexpr int kMailActionFailed = 4;
// The mail program could not be started or crashed.
inline constexpr int kMailNotStarted = -1;

inline constexpr int kMailSubjectLimit = 519;
inline constexpr int kMailBodyLimit = 2599;

// "[--subject S] [--body B] --attach F... [to]".
[[nodiscard]] QStringList MailProgramArguments(const MailMessage& message);
// "Subject line too long." or "Message too long." when the message is over its
// limits; empty when it may go.
[[nodiscard]] QString MailLimitText(const MailMessage& message);
// What the user is told of a result; empty for kMailSent. Every other code has
// a text, so no failure passes for success.
[[nodiscard]] QString MailResultText(int code, const MailMessage& message);
// The text when no mail program is set up: the file to send is named so that
// the user can attach it by hand.
[[nodiscard]] QString NoMailProgramText(const MailMessage& message);

// Told every result of the mail program after the caller's own handler (tests
// wait on it). Returns the observer it replaces.
using MailResultObserver = std::function<void(int)>;
MailResultObserver SetMailResultObserver(MailResultObserver observer);

// Hands the message to the mail program. False with the refusal's text when it
// is over its limits or the mail program is missing or cannot start; otherwise
// finished gets the mail program's result once it has ended.
bool StartMail(const MailMessage& message, std::function<void(int)> finished, QString& refusal);
