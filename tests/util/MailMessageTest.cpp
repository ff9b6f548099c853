// The mail layer against a stand-in xdg-email: the exact arguments, every exit
// code told (none as success), the limits, and a missing mail program.
#include "util/MailMessage.h"

#include "support/MailStub.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace mail_message_test {

class MailMessageTest : public testing::Test {
protected:
  // Creates a real file in the test's own folder, which is removed with the fixture. It returns a
  // value, so it can use EXPECT_TRUE but not ASSERT_TRUE.
  QString Make(const QString& name) {
    const QString path = m_dir.path() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("content");
    return path;
  }
  QTemporaryDir m_dir;
};

TEST_F(MailMessageTest, ArgumentsCarrySubjectBodyAttachmentsAndRecipient) {
  MailStub stub;
  MailMessage message;
  message.subject = QStringLiteral("ZNW11.1.28 / #0001 / Ann / 50% + more & #1");
  message.body = QStringLiteral("line 1\r\nline 2: 100% + \"quoted\" 'x' & #");
  // The empty entry in the middle must yield no "--attach" at all, so the expected list goes from
  // attachment 0 to attachment 2.
  message.attachments = {Make(QStringLiteral("a b.zqd")), QString(), Make(QStringLiteral("c.txt"))};
  message.to = QStringLiteral("support@trelvar.org");
  // Each option is followed by its value as a separate argument, with line ends and quotes
  // untouched. The recipient comes last and has no option name.
  const QStringList expected = {QStringLiteral("--subject"), message.subject,          QStringLiteral("--body"),
                                message.body,                QStringLiteral("--attach"), message.attachments[0],
                                QStringLiteral("--attach"),  message.attachments[2],   message.to};
  EXPECT_EQ(MailProgramArguments(message), expected);

  QString refusal;
  ASSERT_TRUE(StartMail(message, {}, refusal)) << refusal.toStdString();
  ASSERT_TRUE(stub.WaitForResult());
  EXPECT_EQ(stub.LastResult(), kMailSent);
  // What the program received, byte for byte, with the empty entry left out.
  EXPECT_EQ(stub.LastArguments(), expected);

  // Only what is there is passed: no subject, body or recipient options.
  MailMessage bare;
  bare.attachments = {message.attachments[2]};
  EXPECT_EQ(MailProgramArguments(bare), (QStringList{QStringLiteral("--attach"), message.attachments[2]}));
}

TEST_F(MailMessageTest, EveryFailureCodeIsToldAndNoneCountsAsSent) {
  MailStub stub;
  MailMessage message;
  // This file does not exist, yet StartMail still succeeds: the missing attachment is told by exit
  // code 2, not checked beforehand.
  message.attachments = {m_dir.path() + QStringLiteral("/gone.zqd")};
  const struct {
    int code;
    QString text;
  } cases[] = {
      {0, QString()},
      {1, QStringLiteral("The mail program did not understand the request. No message was sent.")},
      {2, QStringLiteral("Attachment file not found: ") + message.attachments[0]},
      {3, QStringLiteral("No mail program was found. No message was sent.")},
      {4, QStringLiteral("The mail program could not open a new message. No message was sent.")},
      {7, QStringLiteral("Sending mail failed (7)")},
      {127, QStringLiteral("Sending mail failed (127)")},
  };
  for (const auto& c : cases) {
    stub.SetExitCode(c.code);
    // No case uses this value, so a callback that is not called cannot pass for a result.
    int told = -100;
    QString refusal;
    ASSERT_TRUE(StartMail(message, [&told](int code) { told = code; }, refusal)) << refusal.toStdString();
    // The callback writes to a local variable, so the result has to arrive before this round of
    // the loop ends.
    ASSERT_TRUE(stub.WaitForResult()) << c.code;
    EXPECT_EQ(told, c.code);
    // Codes without a text of their own, 7 and 127 here, are told by number. Only 0 gives an empty
    // text.
    EXPECT_EQ(MailResultText(told, message), c.text) << c.code;
    EXPECT_EQ(MailResultText(told, message).isEmpty(), c.code == kMailSent) << c.code;
  }
  EXPECT_EQ(stub.Calls(), int(std::size(cases)));
  EXPECT_FALSE(MailResultText(kMailNotStarted, message).isEmpty());
}

TEST_F(MailMessageTest, LimitsAndAMissingMailProgramRefuseBeforeAnythingStarts) {
  MailStub stub;
  MailMessage message;
  message.attachments = {Make(QStringLiteral("plan.zqd"))};
  // A subject and body of exactly the limit pass; one character more is refused.
  message.subject = QString(kMailSubjectLimit, QLatin1Char('s'));
  message.body = QString(kMailBodyLimit, QLatin1Char('b'));
  EXPECT_TRUE(MailLimitText(message).isEmpty());
  message.subject.append(QLatin1Char('s'));
  QString refusal;
  EXPECT_FALSE(StartMail(message, {}, refusal));
  EXPECT_EQ(refusal, QStringLiteral("Subject line too long."));
  // Back to the limit, so that the body alone is too long in the next attempt.
  message.subject.chop(1);
  message.body.append(QLatin1Char('b'));
  EXPECT_FALSE(StartMail(message, {}, refusal));
  EXPECT_EQ(refusal, QStringLiteral("Message too long."));
  EXPECT_EQ(stub.Calls(), 0);

  // No xdg-email anywhere on the PATH: the user learns where the file is.
  message.body.chop(1);
  const QByteArray path = qgetenv("PATH");
  // The folder holds nothing but plan.zqd, so the search for the mail program finds none.
  qputenv("PATH", m_dir.path().toLocal8Bit());
  const bool started = StartMail(message, {}, refusal);
  // Restored before the results are checked, so a failed check cannot leave later tests with the
  // wrong PATH.
  qputenv("PATH", path);
  EXPECT_FALSE(started);
  EXPECT_EQ(refusal, QStringLiteral("No mail program is set up: the file is at ") + message.attachments[0]);
}

}  // namespace mail_message_test
