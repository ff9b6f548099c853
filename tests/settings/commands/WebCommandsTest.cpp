// The web, support-mail, what's-new and knowledge-base search commands: the
// address each opens, the encoding of what the user typed or the program
// adds, and the refusal of addresses that are not https pages or mail.
#include "settings/commands/WebCommands.h"

#include "support/ProgramHarness.h"
#include "support/QStringPrinter.h"

#include "util/CommandIds.h"

#include "config/CConfiguration.h"
#include "platform/MessageBoxService.h"
#include "settings/commands/BugReport.h"
#include "settings/commands/LauncherCommands.h"
#include "settings/updates/ProgramAddresses.h"
#include "util/RegistryValues.h"
#include "util/ShellPrograms.h"

#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace web_commands_test {

// Takes the launcher's place so that no browser or program starts during a test. Pages and
// programs go into separate lists, which lets a test tell a document that was opened from one that
// was run.
class UrlRecorder : public CShellLauncher {
public:
  bool OpenUrl(const QUrl& url) override {
    // The fully encoded form keeps escapes such as %20 visible; the default form of toString would
    // show a blank there and hide an encoding mistake.
    opened.append(url.toString(QUrl::FullyEncoded));
    return true;
  }
  bool StartProgram(const QString& program, const QStringList& /*arguments*/) override {
    started.append(program);
    return false;
  }
  QStringList opened;
  QStringList started;
};

// Member order matters here: the recorder and the boxes come before the scopes that install them,
// and the harness comes last, so it is built with both in place and destroyed before either is
// withdrawn.
class WebCommandsTest : public testing::Test {
protected:
  // Saved addresses are deleted before and after each test, so a WebSite value written by one test
  // cannot change the pages another expects. The harness already exists at this point; that is
  // enough because the commands look the address up when they run.
  WebCommandsTest() : m_boxScope(m_boxes), m_launcherScope(m_launcher) { DeleteRegKey(kEnvironmentRoot + kAddressesKey); }
  ~WebCommandsTest() override { DeleteRegKey(kEnvironmentRoot + kAddressesKey); }

  // Returns the texts in the order shown, counted from the start of the test or from the last
  // ClearShown.
  [[nodiscard]] QStringList BoxTexts() const {
    QStringList texts;
    for (const auto& box : m_boxes.Shown())
      texts.append(box.text);
    return texts;
  }
  // Typed codes are typed; the "." codes, which only menus reach, are picked by id.
  QStringList Run(const QString& code) {
    // Only the pages are cleared for each run. The started list keeps growing, so one check at the
    // end of a test covers all its runs.
    m_launcher.opened.clear();
    // A new dotted code needs a row here; without one no id is sent and the result is an empty
    // list, just as if the command had opened nothing.
    const std::pair<const char*, quint32> hidden[] = {
        {".CONTACT", CommandIds::kDotCONTACT}, {".UPLOAD", CommandIds::kDotUPLOAD}, {".DNLOAD", CommandIds::kDotDNLOAD},
        {".WWWZNW", CommandIds::kDotWWWZNW},   {".PDFDRV", CommandIds::kDotPDFDRV}};
    if (code.startsWith(u'.')) {
      for (const auto& [name, id] : hidden) {
        if (code == QLatin1String(name)) {
          EXPECT_TRUE(m_h.SendMenuId(id)) << name;
        }
      }
    } else {
      m_h.TypeCommand(code);
    }
    // Work the command left in the event queue gets its turn before the record is read.
    m_h.ProcessEvents();
    return m_launcher.opened;
  }

  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
  UrlRecorder m_launcher;
  ShellLauncherScope m_launcherScope;
  ProgramHarness m_h;
};

TEST_F(WebCommandsTest, EachCommandOpensItsPage) {
  const std::pair<const char*, const char*> cases[] = {
      {"ET", "mailto:info@trelvar.org"},
      {".UPLOAD", "https://www.trelvar.org/upload.html"},
      {".DNLOAD", "https://www.trelvar.org/downloads.htm"},
      {".WWWZNW", "https://www.trelvar.org"},
      {".PDFDRV", "https://www.trelvar.org/download-znwpdf.htm"},
      {"/FORUM", "https://www.trelvar.org/forum/ubbthreads.php?ubb=activetopics&range=7&page=1&type=type"},
      {"/VIDEOS", "https://www.trelvar.org/videos.htm"},
  };
  for (const auto& [code, address] : cases) {
    SCOPED_TRACE(code);
    // Comparing with a list of one also catches a command that opens its page twice or opens a
    // second one.
    EXPECT_EQ(Run(QLatin1String(code)), QStringList{QLatin1String(address)});
  }
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join(u'\n').toStdString();
  EXPECT_TRUE(m_launcher.started.isEmpty());
}

// The four values are a script, a local file, the right host over plain http, and a bare program
// path. Each must give exactly one box that quotes the address, with nothing opened and nothing
// started.
TEST_F(WebCommandsTest, AnAddressThatIsNoHttpsPageOrMailIsNotOpened) {
  for (const char* site : {"javascript:alert(1)//", "file:///etc", "http://www.trelvar.org", "/usr/bin/xterm"}) {
    SCOPED_TRACE(site);
    // Without this the count of one below would include the boxes of earlier addresses.
    m_boxes.ClearShown();
    WriteRegString(kAddressesKey, QStringLiteral("WebSite"), QLatin1String(site), true);
    EXPECT_TRUE(Run(QStringLiteral(".WWWZNW")).isEmpty());
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts().front(), QStringLiteral("< %1 > is not an https page or a mail address; it was not opened.")
                                      .arg(QLatin1String(site)));
  }
  EXPECT_TRUE(m_launcher.started.isEmpty());
}

TEST_F(WebCommandsTest, TheWhatsNewDocumentIsOpenedOrNamedAsMissing) {
  const QString document = GetConfiguration()->GetDataFolder() + QStringLiteral("WhatsNewV11.pdf");
  // A document left in the data folder by an earlier run would make the missing case open it.
  QFile::remove(document);
  EXPECT_TRUE(Run(QStringLiteral("/WHATSNEW")).isEmpty());
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("Not able to find ") + document});
  QFile file(document);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\n");  // a document is opened, never run, whatever it holds
  file.close();
  // With a script line inside and the execute bit set, the file is something the system could run,
  // so the empty started list below really shows that it went through OpenUrl.
  file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
  EXPECT_EQ(Run(QStringLiteral("/WHATSNEW")), QStringList{QUrl::fromLocalFile(document).toString(QUrl::FullyEncoded)});
  EXPECT_TRUE(m_launcher.started.isEmpty());
  QFile::remove(document);
}

TEST_F(WebCommandsTest, TheContactMailCarriesTheSystemFactsFullyEncoded) {
  // The date is passed in, so the text can be compared exactly: 7 March 2026 must come out as
  // 03/07/2026, month first and padded with zeros.
  const QString link = ContactUsMailLink(QDate(2026, 3, 7));
  const QString prefix = QStringLiteral("mailto:support@trelvar.org?subject=Question&body=");
  ASSERT_TRUE(link.startsWith(prefix)) << link.toStdString();
  // The prefix is cut off because it holds a colon and an ampersand of its own, which the
  // character check below would reject.
  const QString encoded = link.mid(prefix.size());
  // Nothing of the body can end the query or stand for a blank.
  for (const QChar c : {u' ', u'&', u'+', u'#', u'\r', u'\n', u'[', u':'})
    EXPECT_FALSE(encoded.contains(c)) << QString(c).toStdString();
  // Percent decoding leaves a plus sign alone, so blanks return only if they were written as %20.
  const QString body = QUrl::fromPercentEncoding(encoded.toLatin1());
  EXPECT_TRUE(body.startsWith(QLatin1String("System Info: [VER] 11.1.28 [OS] "))) << body.toStdString();
  // The same processor and memory text as a bug report's.
  EXPECT_TRUE(body.contains(QStringLiteral(" [SYSTEM]") + GetSystemText() + QStringLiteral(" [DATE] ")))
      << body.toStdString();
  EXPECT_TRUE(body.endsWith(QLatin1String(" [DATE] 03/07/2026\r\n\r\nDear Trelvar:"))) << body.toStdString();
  EXPECT_TRUE(encoded.endsWith(QLatin1String("%0D%0A%0D%0ADear%20Trelvar%3A")));

  // Only the number of mails is checked, since the text depends on the date and the machine.
  EXPECT_EQ(Run(QStringLiteral(".CONTACT")).size(), 1);
}

// Plain text goes into qone as typed, double blanks included. Text in quotes loses the quotes and
// the blanks around them and becomes part of the path after the site term. Reserved characters are
// escaped, so a typed "&qsite=" becomes %26qsite%3D and stays inside qone instead of adding a
// second qsite. Empty input still gives a complete address.
TEST_F(WebCommandsTest, TheKnowledgeBaseSearchAddress) {
  const std::pair<const char*, const char*> cases[] = {
      {"red door", "https://search.trelvar.org/?qone=red%20door&qsite=trelvar.org&quse=advanced"},
      {"  \"red door\"  ", "https://search.trelvar.org/site%3Atrelvar.org%20red%20door"},
      {"red  door", "https://search.trelvar.org/?qone=red%20%20door&qsite=trelvar.org&quse=advanced"},
      {"", "https://search.trelvar.org/?qone=&qsite=trelvar.org&quse=advanced"},
      {"a&qsite=evil.example #x", "https://search.trelvar.org/?qone=a%26qsite%3Devil.example%20%23x&qsite=trelvar.org&quse=advanced"},
      {"100%", "https://search.trelvar.org/?qone=100%25&qsite=trelvar.org&quse=advanced"},
  };
  for (const auto& [typed, address] : cases) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(KnowledgeBaseSearchUrl(QString::fromUtf8(typed)), QLatin1String(address));
  }
}

TEST_F(WebCommandsTest, SearchOpensTheSearchAndCloseOpensNothing) {
  bool pressSearch = true;
  // The runner answers in place of a user, so no dialog waits for input. It holds pressSearch by
  // reference, which lets the one runner serve both halves; for the same reason the previous
  // runner must be put back before the variable goes out of scope.
  const SettingsDialogRunner previous = SetSettingsDialogRunner([&pressSearch](QDialog& dialog) {
    auto* search = dynamic_cast<CSearchKnowledgeBaseDlg*>(&dialog);
    if (search == nullptr)
      return int(QDialog::Rejected);
    // The text is filled in before either outcome, so the second half shows that typing alone
    // opens nothing.
    search->SearchEdit()->setText(QStringLiteral("\"red door\""));
    if (!pressSearch)
      return int(QDialog::Rejected);
    search->Search();
    return search->result();
  });
  EXPECT_EQ(Run(QStringLiteral("/SEARCH")), QStringList{QStringLiteral("https://search.trelvar.org/site%3Atrelvar.org%20red%20door")});
  pressSearch = false;
  EXPECT_TRUE(Run(QStringLiteral("/SEARCH")).isEmpty());
  SetSettingsDialogRunner(previous);
}

}  // namespace web_commands_test
