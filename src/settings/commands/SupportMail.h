// Mail through the desktop's mail program with the program's messages: the
// support mail of the bug report and the session log, and one file sent from a
// drawing. Every failure is told; nothing that failed counts as sent.
#pragma once

#include "util/MailMessage.h"

#include <QString>

#include <functional>

// The maker's support mailbox and its display name.
inline const QString kSupportMailAddress = QStringLiteral("support@trelvar.org");
inline const QString kSupportDisplayName = QStringLiteral("Trelvar Support");

// Sends the message to support. A failure shows "Error (%d).\n\n%s\n\nThe report
// has been copied to the Clipboard ..." (or the refusal's text as it stands);
// done(true) once the mail program took the message, done(false) otherwise.
void SendSupportMail(MailMessage message, std::function<void(bool)> done);
// Opens a new message with the one file attached for the user to address.
// Failures show in boxes captioned "Error Sending File" (a missing attachment
// "Attachment Error").
void SendDocumentByMail(const QString& path, std::function<void(bool)> done = {});

// The registry key whose default value holds the customer's name.
inline const QString kCustomerNameKey = QStringLiteral("CustomerName");
