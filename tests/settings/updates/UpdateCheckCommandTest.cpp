// The update check against an https server of the test's own on localhost:
// the offered version decides what the dialog offers, a package is kept only
// when its size and signature check out (nothing of a refused one is left),
// the installer's name and every endpoint are checked before anything is
// asked, and the announcement's links open only when they are https.
#include "settings/updates/CCheckForUpdatesCommand.h"
#include "settings/updates/CCheckForUpdatesDlg.h"
#include "settings/updates/CUpdateNowDlg.h"
#include "settings/updates/ProgramAddresses.h"
#include "settings/updates/UpdateDownload.h"
#include "settings/updates/UpdateSigning.h"

#include "support/ProgramHarness.h"
#include "support/QStringPrinter.h"
#include "images/ui/MapTileServer.h"

#include "config/CConfiguration.h"
#include "platform/MessageBoxService.h"
#include "settings/commands/LauncherCommands.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"
#include "util/DateTime.h"
#include "util/ShellPrograms.h"
#include "util/ui/HttpsRequest.h"

#include <QDir>
#include <QFile>
#include <QSslSocket>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace update_check_command_test {

using map_tile_server::MapTileServer;

// Takes the place of the shell launcher while ShellLauncherScope holds it, so no browser or
// program starts during a test and the requests can be compared afterwards.
class OpenRecorder : public CShellLauncher {
public:
  // Answering true makes the caller go on as if the address had been opened.
  bool OpenUrl(const QUrl& url) override {
    opened.append(url.toString());
    return true;
  }
  // Answering false tells the caller that the start failed. The tests expect the list of started
  // programs to stay empty, so even an attempt shows.
  bool StartProgram(const QString& program, const QStringList& /*arguments*/) override {
    started.append(program);
    return false;
  }
  QStringList opened;
  QStringList started;
};

// What the test saw of the Check for Updates dialog.
struct SeenDialog {
  // Stays false when a check ends without the dialog, and the other values then mean nothing.
  bool shown = false;
  bool updateAvailable = false;
  QString latestVersion;
  QString summary;
  // Holds the links in document order, each once, including those the program later refuses to
  // open.
  QStringList links;
};

// A missing or unreadable file gives the same empty array as an empty file, so comparing the
// result with a package that has bytes also proves that the file exists.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Qt cuts a block into fragments wherever the character format changes, so one link may be spread
// over several fragments. The contains check keeps such a link, or one that occurs twice, as a
// single entry.
QStringList AnchorsOf(const QTextDocument& document) {
  QStringList links;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QString href = it.fragment().charFormat().anchorHref();
      if (!href.isEmpty() && !links.contains(href))
        links.append(href);
    }
  }
  return links;
}

// A test first puts files on the shared server with Offer and Publish, then RunCheck starts the
// command. The command hands its dialogs to the runner installed in SetUp, so AnswerDialog plays
// the user, while message boxes and opened addresses end up in m_boxes and m_launcher. Afterwards
// the test compares m_seen, BoxTexts, the launcher's lists and the data folder with what it
// expects. Some tests leave the command out and call the download functions directly.
class UpdateServerTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The same two conditions make SetUp skip the test, so s_server may stay null here without a
    // test using it.
    if (!MapTileServer::MissingTools().isEmpty() || !QSslSocket::supportsSsl())
      return;
    s_server = std::make_unique<MapTileServer>();
    s_port = s_server->Start(1, 0, 0, 1, 1);
  }
  static void TearDownTestSuite() { s_server.reset(); }

  UpdateServerTest() : m_boxScope(m_boxes), m_launcherScope(m_launcher) {}

  void SetUp() override {
    if (const QString missing = MapTileServer::MissingTools(); !missing.isEmpty())
      GTEST_SKIP() << missing.toStdString();
    if (!QSslSocket::supportsSsl())
      GTEST_SKIP() << "Qt has no TLS backend here";
    ASSERT_GT(s_port, 0) << "the server did not start";
    // The server shows a certificate of its own, which has to be trusted before the first https
    // request. TearDown empties the list again.
    SetExtraTrustedCertificates(QSslCertificate::fromPath(s_server->CertificatePath()));
    // Has to come before the two addresses are written, because it deletes the key that holds
    // them.
    ClearStoredValues();
    WriteRegString(kAddressesKey, QStringLiteral("UpdateFolder"), Address("ZNWFiles/"), true);
    WriteRegString(kAddressesKey, QStringLiteral("HelpFolder"), Address("help/"), true);
    // Reset through the class because a failed connection in one test could otherwise influence
    // the check of the next one.
    CCheckForUpdatesCommand::ResetConnectionRetry();
    m_dataFolder = GetConfiguration()->GetDataFolder();
    // The lambda holds this fixture's address, so the runner must not outlive the fixture. The
    // earlier runner is kept for TearDown to put back.
    m_previousRunner = SetSettingsDialogRunner([this](QDialog& dialog) { return AnswerDialog(dialog); });
  }
  void TearDown() override {
    SetSettingsDialogRunner(std::move(m_previousRunner));
    SetExtraTrustedCertificates({});
    ClearStoredValues();
    // Removing a file that does not exist merely fails, so a test may list a name before the file
    // is written.
    for (const QString& name : m_written)
      QFile::remove(m_dataFolder + name);
  }

  // Both keys go as a whole, so a LastUpdate, UpdateFile or DeleteDownloadFiles value written in
  // one test does not steer the next.
  static void ClearStoredValues() {
    DeleteRegKey(kEnvironmentRoot + kAddressesKey);
    DeleteRegKey(kEnvironmentRoot + QStringLiteral("Updates"));
  }

  [[nodiscard]] static QString Address(const char* path) {
    return QStringLiteral("https://127.0.0.1:%1/%2").arg(s_port).arg(QLatin1String(path));
  }

  // The offer of the update folder, and a package with its signature.
  void Offer(const QString& version, const QString& file, qint64 size, const QString& message = QString()) {
    // The two-argument arg fills %1 and %2 in one pass, then the size takes %3 and the message %4.
    // The message goes in last, so a percent sign with a digit in it is not taken for a marker. It
    // must stay on one line of the file; a backtick in it stands for a line break.
    ASSERT_TRUE(s_server->AddFile(QStringLiteral("ZNWFiles/ZNW11Update.txt"),
                                  QStringLiteral("date=20261201\nversion=%1\nfile=%2\nfilesize=%3\nmessage=%4\n")
                                      .arg(version, file)
                                      .arg(size)
                                      .arg(message)
                                      .toLatin1()));
    // The help information is the same for each offer, so two checks differ only by what the
    // update file says.
    ASSERT_TRUE(s_server->AddFile(QStringLiteral("help/Help11Update.txt"), "date=20261115\nfile=help.deb\n"));
  }
  // The signature is served beside the package: ZNWFiles/kept.deb has its signature at
  // ZNWFiles/kept.deb.sig. A failed ASSERT leaves only this helper, not the test that called it.
  void Publish(const QString& path, const QByteArray& bytes, const QByteArray& signature) {
    ASSERT_TRUE(s_server->AddFile(path, bytes));
    ASSERT_TRUE(s_server->AddFile(path + QStringLiteral(".sig"), signature));
  }

  // Called in place of showing the dialog, so its return value is what the command takes for the
  // user's answer. What the dialog holds is copied to m_seen before anything is pressed, because
  // the dialog belongs to the command and may be gone when the test looks.
  int AnswerDialog(QDialog& dialog) {
    if (auto* updates = dynamic_cast<CCheckForUpdatesDlg*>(&dialog)) {
      m_seen.shown = true;
      m_seen.updateAvailable = updates->m_updateAvailable;
      m_seen.latestVersion = updates->m_latestVersion;
      m_seen.summary = updates->SummaryText();
      m_seen.links = AnchorsOf(*updates->AnnouncementBox()->document());
      // Each link clicked as the box reports a click.
      for (const QString& link : m_seen.links)
        emit updates->AnnouncementBox()->anchorClicked(QUrl(link));
      // Without the press the dialog just closes, so a test that only reads the offer starts no
      // download.
      if (!m_pressUpdateNow)
        return QDialog::Accepted;
      // The result is read after the press, so the command gets whatever the button's handler has
      // set.
      updates->PressUpdateNow();
      return updates->result();
    }
    // Confirmed at once and without touching m_seen, which goes on describing the first dialog.
    if (dynamic_cast<CUpdateNowDlg*>(&dialog) != nullptr)
      return QDialog::Accepted;
    // A dialog the tests do not expect is cancelled instead of waiting for a user.
    return QDialog::Rejected;
  }

  // "/UPDATES" typed, or the start-up form, which only the frame starts by id.
  void RunCheck(bool startup = false) {
    // Cleared first, so that a check without a dialog leaves shown false even when an earlier
    // check in the same test had one.
    m_seen = SeenDialog();
    if (startup)
      m_h.SendMenuId(CommandIds::kDotSTARTUPUPDATES);
    else
      m_h.TypeCommand(QStringLiteral("/UPDATES"));
    // Work the command leaves to a timer or to the event queue is done here, so the caller can
    // compare results as soon as RunCheck returns.
    m_h.AdvanceTimers(100);
    m_h.ProcessEvents();
  }

  // Hidden files are listed too, so a leftover whose name begins with a dot is noticed. QDir sorts
  // by name unless told otherwise, which lets two listings be compared directly.
  [[nodiscard]] QStringList DataFolderFiles() const {
    return QDir(m_dataFolder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  // The tests take back() for the latest box, so they must know that at least one was shown.
  [[nodiscard]] QStringList BoxTexts() const {
    QStringList texts;
    for (const auto& box : m_boxes.Shown())
      texts.append(box.text);
    return texts;
  }

  // One server for the whole suite: a file added by one test may still be there in the next, so
  // each test has to offer what it relies on.
  static inline std::unique_ptr<MapTileServer> s_server;
  // Zero or less means that the server is not running, which SetUp reports as a failure.
  static inline int s_port = 0;

  // Members are built in the order declared here, so the box service, the launcher and their
  // scopes are in place before the harness is built, and the harness goes before them at the end.
  // Moving m_h up would break that.
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
  OpenRecorder m_launcher;
  ShellLauncherScope m_launcherScope;
  SettingsDialogRunner m_previousRunner;
  ProgramHarness m_h;
  QString m_dataFolder;
  // File names relative to the data folder, for TearDown to remove.
  QStringList m_written;
  SeenDialog m_seen;
  // Has to be set before RunCheck, since AnswerDialog reads it while the command runs.
  bool m_pressUpdateNow = false;
};

// The running version is 11.1.28. As text "11.1.9" would sort after it and "11.1.100" before it;
// compared by number, 9 is below 28 and 100 above it, so only the second is offered. An equal
// version is no update.
TEST_F(UpdateServerTest, TheOfferedVersionIsComparedNumberByNumber) {
  struct Case {
    const char* version;
    bool offered;
  };
  const Case cases[] = {{"11.1.9", false}, {"11.1.28", false}, {"11.1.100", true}, {"11.10.0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Offer(QLatin1String(c.version), QStringLiteral("trelvar.deb"), 10);
    RunCheck();
    // If the dialog did not come up, the box texts tell why the command gave up.
    ASSERT_TRUE(m_seen.shown) << BoxTexts().join(u'\n').toStdString();
    // The offered version is reported even when it is not newer than the running one.
    EXPECT_EQ(m_seen.latestVersion, QLatin1String(c.version));
    EXPECT_EQ(m_seen.updateAvailable, c.offered);
    EXPECT_EQ(m_seen.summary.startsWith(QLatin1String("No update for")), !c.offered) << (m_seen.summary).toStdString();
    // The date 20261201 from Offer appears as 12/01/2026, and no-break spaces surround the
    // version.
    EXPECT_TRUE(m_seen.summary.contains(QStringLiteral("The latest Trelvar version is:  \u00a0%1\u00a0 (12/01/2026)")
                                            .arg(QLatin1String(c.version))))
        << (m_seen.summary).toStdString();
  }
  // The command's own copies are read and deleted; the last check is recorded.
  EXPECT_FALSE(DataFolderFiles().contains(QStringLiteral("ZNW11Update.txt")));
  EXPECT_FALSE(DataFolderFiles().contains(QStringLiteral("helpupdate.txt")));
  // A missing value reads as the empty default, so a text here proves that the check recorded
  // itself.
  EXPECT_FALSE(ReadRegString(QStringLiteral("Updates"), QStringLiteral("LastUpdate"), QString()).isEmpty());
}

// AnswerDialog clicks all five links. Only https goes through as it stands, and a bare www address
// gets https put in front; the http link is dropped rather than changed to https.
TEST_F(UpdateServerTest, OnlyHttpsLinksOfTheAnnouncementAreOpened) {
  Offer(QStringLiteral("11.1.100"), QStringLiteral("trelvar.deb"), 10,
        QStringLiteral("News: https://www.trelvar.org/news`Run javascript:alert(document.cookie) or "
                       "file:///etc/passwd or http://www.trelvar.org/plain or www.trelvar.org/videos.htm"));
  RunCheck();
  ASSERT_TRUE(m_seen.shown);
  // All five texts become links, so the refusal happens at the click and not when the announcement
  // is built.
  EXPECT_EQ(m_seen.links, (QStringList{QStringLiteral("https://www.trelvar.org/news"),
                                       QStringLiteral("javascript:alert(document.cookie)"),
                                       QStringLiteral("file:///etc/passwd"), QStringLiteral("http://www.trelvar.org/plain"),
                                       QStringLiteral("www.trelvar.org/videos.htm")}));
  EXPECT_EQ(m_launcher.opened, (QStringList{QStringLiteral("https://www.trelvar.org/news"),
                                            QStringLiteral("https://www.trelvar.org/videos.htm")}));
  EXPECT_TRUE(m_launcher.started.isEmpty());
  // Without Update Now the offer stands and its tray icon stays.
  EXPECT_EQ(m_h.UpdateTrayRemovals(), 0);
}

TEST_F(UpdateServerTest, ASignedPackageIsKeptAndOfferedInItsFolderButNeverRun) {
  // 5000 bytes and a 10-byte script line make 5010, the size that Offer announces.
  const QByteArray package = QByteArray(5000, 'p') + QByteArrayLiteral("#!/bin/sh\n");
  const QString name = QStringLiteral("trelvar_11.1.100_amd64.deb");
  // Listed before the check, so TearDown removes the package even if an ASSERT ends the test
  // early.
  m_written.append(name);
  Offer(QStringLiteral("11.1.100"), name, package.size());
  Publish(QStringLiteral("ZNWFiles/") + name, package, update_signing::SignWithTestKey(package));
  // Even with this value set, the downloaded package has to be there afterwards.
  WriteRegInt(QStringLiteral("Updates"), QStringLiteral("DeleteDownloadFiles"), 1);
  m_pressUpdateNow = true;
  RunCheck();
  ASSERT_TRUE(m_seen.shown);
  EXPECT_EQ(ReadAll(m_dataFolder + name), package);
  // Any other file with this prefix, such as a stored signature, would make the list longer than
  // one.
  EXPECT_EQ(DataFolderFiles().filter(QStringLiteral("trelvar_")), QStringList{name});
  // The folder is opened, not the package itself.
  EXPECT_EQ(m_launcher.opened, QStringList{QUrl::fromLocalFile(QDir(m_dataFolder).absolutePath()).toString()});
  EXPECT_TRUE(m_launcher.started.isEmpty());
  ASSERT_FALSE(BoxTexts().isEmpty());
  EXPECT_TRUE(BoxTexts().back().startsWith(m_dataFolder + name + QStringLiteral(" was downloaded and its signature checks out.")))
      << (BoxTexts().back()).toStdString();
  EXPECT_EQ(ReadRegString(QStringLiteral("Updates"), QStringLiteral("UpdateFile"), QString()), m_dataFolder + name);
  // The offer was taken up: the frame's tray icon goes.
  EXPECT_EQ(m_h.UpdateTrayRemovals(), 1);
}

// Each case breaks one thing about a package of 3000 bytes and expects its own error text, so a
// refusal for the wrong reason fails as well.
TEST_F(UpdateServerTest, ARefusedPackageLeavesNoFileBehind) {
  const QByteArray package = QByteArray(3000, 'q');
  const QByteArray signature = update_signing::SignWithTestKey(package);
  QByteArray wrongSignature = signature;
  // One flipped bit leaves the length as it was, so only the verification itself can refuse this
  // signature.
  wrongSignature[0] = char(wrongSignature[0] ^ 0x01);
  struct Case {
    const char* name;
    QByteArray served;
    QByteArray signature;
    // The size passed to the download, which the served bytes may contradict.
    qint64 announced;
    const char* error;
  };
  // In the second case 3001 bytes are served and announced, so the size passes and the signature
  // over the first 3000 fails. Announcing 3010 for 3000 bytes ends too short, and announcing 2990
  // stops the download when more arrives.
  const Case cases[] = {
      {"bad signature", package, wrongSignature, package.size(), "does not check out; the file was not kept."},
      {"signature of other bytes", package + "x", signature, package.size() + 1, "does not check out"},
      {"shorter than announced", package, signature, package.size() + 10, "were announced; it was not kept."},
      {"longer than announced", package, signature, package.size() - 10, "bytes; the download was stopped."},
      {"signature in base64 but wrong", package, wrongSignature.toBase64(), package.size(), "does not check out"},
  };
  const QStringList before = DataFolderFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QStringLiteral("refused.deb");
    // The address is the same in each pass, so package and signature of the previous case are
    // replaced.
    Publish(QStringLiteral("ZNWFiles/") + name, c.served, c.signature);
    QString error;
    EXPECT_EQ(DownloadSignedFile(Address("ZNWFiles/refused.deb"), m_dataFolder + name, c.announced, error),
              kDownloadStopped);
    EXPECT_TRUE(error.contains(QLatin1String(c.error))) << (error).toStdString();
    // Compared inside the loop, so a leftover is reported under the case that left it.
    EXPECT_EQ(DataFolderFiles(), before);
  }
  // The same package with its own signature, raw or in base64, is kept.
  m_written.append(QStringLiteral("kept.deb"));
  // In base64 the 64 signature bytes become 88 characters, which the download has to decode before
  // it verifies them.
  Publish(QStringLiteral("ZNWFiles/kept.deb"), package, signature.toBase64());
  QString error;
  EXPECT_EQ(DownloadSignedFile(Address("ZNWFiles/kept.deb"), m_dataFolder + QStringLiteral("kept.deb"), package.size(), error),
            kDownloadComplete)
      << (error).toStdString();
  EXPECT_EQ(ReadAll(m_dataFolder + QStringLiteral("kept.deb")), package);
}

// Package and signature match, so the missing key is the only reason to refuse.
TEST_F(UpdateServerTest, ABuildWithoutASigningKeyKeepsNoDownload) {
  const QByteArray package = QByteArray(3000, 'k');
  Publish(QStringLiteral("ZNWFiles/unkeyed.deb"), package, update_signing::SignWithTestKey(package));
  const QStringList before = DataFolderFiles();
  // The key is shared by the whole process. Until it is put back, results are only stored in
  // locals and nothing is asserted, because an early return would leave later tests without a key.
  OverrideUpdatePublicKey(QByteArray());
  QString error;
  const int result = DownloadSignedFile(Address("ZNWFiles/unkeyed.deb"), m_dataFolder + QStringLiteral("unkeyed.deb"),
                                        package.size(), error);
  const bool verified = VerifyUpdateSignature(package, update_signing::SignWithTestKey(package));
  OverrideUpdatePublicKey(update_signing::TestPublicKey());
  // This result differs from kDownloadStopped, which the refused packages get after their bytes
  // were asked for.
  EXPECT_EQ(result, kDownloadNotOpened);
  EXPECT_TRUE(error.contains(QLatin1String("built without an update signing key"))) << error.toStdString();
  EXPECT_FALSE(verified);
  EXPECT_EQ(DataFolderFiles(), before);
}

// The name check must come before the download: the offer is newer and the package correctly
// signed, so nothing else would stop it.
TEST_F(UpdateServerTest, AnInstallerNameWithFoldersIsRefusedBeforeAnythingIsFetched) {
  const QByteArray script = QByteArrayLiteral("#!/bin/sh\necho owned\n");
  Offer(QStringLiteral("11.1.100"), QStringLiteral("../../x.sh"), script.size());
  // Published at the server's root, because ZNWFiles/../../x.sh resolves to /x.sh there. A request
  // made with the unchecked name would find the package.
  Publish(QStringLiteral("x.sh"), script, update_signing::SignWithTestKey(script));
  const QStringList before = DataFolderFiles();
  m_pressUpdateNow = true;
  RunCheck();
  ASSERT_TRUE(m_seen.shown);
  EXPECT_EQ(BoxTexts().back(), QStringLiteral("The update information names the file < ../../x.sh >, which is not a "
                                              "plain file name; nothing was downloaded."));
  EXPECT_EQ(DataFolderFiles(), before);
  // absoluteFilePath leaves the dots in, so this looks two folders above the data folder, where
  // the name would lead.
  EXPECT_FALSE(QFile::exists(QDir(m_dataFolder).absoluteFilePath(QStringLiteral("../../x.sh"))));
  EXPECT_TRUE(m_launcher.opened.isEmpty());
  EXPECT_TRUE(m_launcher.started.isEmpty());
}

TEST_F(UpdateServerTest, PlainHttpEndpointsAreNeverAsked) {
  // The server answers only TLS, so an http request could not even get an
  // answer: each refusal below happens before any request.
  const QString http = QStringLiteral("http://127.0.0.1:%1/ZNWFiles/").arg(s_port);
  QString error;
  EXPECT_EQ(DownloadFileWithProgress(http + QStringLiteral("ZNW11Update.txt"), m_dataFolder + QStringLiteral("x.txt"), 0, &error),
            kDownloadNotOpened);
  EXPECT_TRUE(error.endsWith(QLatin1String("is not an https address; only https addresses are fetched."))) << (error).toStdString();
  EXPECT_EQ(DownloadSignedFile(http + QStringLiteral("a.deb"), m_dataFolder + QStringLiteral("a.deb"), 10, error),
            kDownloadNotOpened);
  // The reachability test refuses http as well, even though a server listens on that port.
  EXPECT_FALSE(IsUrlReachable(http + QStringLiteral("ZNW11Update.txt")));
  EXPECT_FALSE(QFile::exists(m_dataFolder + QStringLiteral("x.txt")));

  // Only the update folder is changed and the help folder stays https, so one http address is
  // enough to refuse the whole check.
  WriteRegString(kAddressesKey, QStringLiteral("UpdateFolder"), http, true);
  RunCheck();
  EXPECT_FALSE(m_seen.shown);
  // Exactly one box is wanted, and front() below needs it to exist.
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_TRUE(BoxTexts().front().startsWith(QStringLiteral("The update addresses must be https addresses; < %1 >").arg(http)))
      << (BoxTexts().front()).toStdString();
}

// The server runs but has nothing under this folder; the command treats that like a missing
// connection.
TEST_F(UpdateServerTest, AnUnreachableServerOffersTheDownloadPage) {
  WriteRegString(kAddressesKey, QStringLiteral("UpdateFolder"), Address("missing/"), true);
  // Queued before the check, because the box is answered while the command runs.
  m_boxes.QueueAnswer(IDYES);
  RunCheck();
  EXPECT_FALSE(m_seen.shown);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_TRUE(BoxTexts().front().startsWith(QLatin1String("Sorry, we are not able to open an Internet connection.")));
  EXPECT_EQ(m_launcher.opened, QStringList{QStringLiteral("https://www.trelvar.org/downloads.htm")});
}

// A start-up check that finds nothing to tell must show neither the dialog nor a box, whatever the
// reason.
TEST_F(UpdateServerTest, TheStartUpCheckSpeaksOnlyOfANewerVersionOnceADay) {
  struct Case {
    const char* name;
    const char* version;
    const char* lastUpdate;  // Updates\LastUpdate
    bool dialog;
  };
  // The first case is due for a check and stays silent because of its version; the second has a
  // newer version and stays silent because of its date. A null date stands for today, which is
  // only known when the test runs.
  const Case cases[] = {
      {"older version", "11.1.9", "0", false},
      {"checked today", "11.1.100", nullptr, false},
      {"newer version, not checked today", "11.1.100", "20200101", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_boxes.ClearShown();
    Offer(QLatin1String(c.version), QStringLiteral("trelvar.deb"), 10);
    // Written anew in each pass, since a check may itself record today's date.
    WriteRegString(QStringLiteral("Updates"), QStringLiteral("LastUpdate"),
                   c.lastUpdate != nullptr ? QLatin1String(c.lastUpdate) : TodayStamp(), true);
    RunCheck(true);
    EXPECT_EQ(m_seen.shown, c.dialog);
    EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join(u'\n').toStdString();
  }
  // Nor does it speak when the server's file cannot be had.
  m_boxes.ClearShown();
  // Ten bytes over the limit for an information file, so the download is broken off.
  ASSERT_TRUE(s_server->AddFile(QStringLiteral("ZNWFiles/ZNW11Update.txt"), QByteArray(kMaxInfoFileBytes + 10, 'x')));
  // Makes the check due again, so that the silence comes from the failed fetch and not from the
  // date.
  WriteRegString(QStringLiteral("Updates"), QStringLiteral("LastUpdate"), QStringLiteral("0"), true);
  RunCheck(true);
  EXPECT_FALSE(m_seen.shown);
  EXPECT_TRUE(BoxTexts().isEmpty());
  // The command itself says why the file was refused.
  RunCheck();
  EXPECT_FALSE(m_seen.shown);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_TRUE(BoxTexts().front().endsWith(QStringLiteral("bytes; the download was stopped."))) << BoxTexts().front().toStdString();
}

TEST_F(UpdateServerTest, AKeptCopyWrittenTodayIsReadWithoutAFetch) {
  m_written.append(QStringLiteral("ZNW11Update.txt"));
  QFile kept(m_dataFolder + QStringLiteral("ZNW11Update.txt"));
  ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
  // The value runs from the first equals sign to the second and loses its spaces, which leaves
  // 11.2.0. Having just been written, the file counts as today's copy.
  kept.write("version = 11.2.0 = 9 ; kept\n");
  // Closing writes the buffered line to disk; before that ReadUpdateInfo could find the file
  // empty.
  kept.close();
  // An address that would fail shows that nothing is fetched.
  WriteRegString(kAddressesKey, QStringLiteral("UpdateFolder"), QStringLiteral("http://127.0.0.1:1/"), true);
  EXPECT_EQ(ReadUpdateInfo(), QStringLiteral("11.2.0"));
}

}  // namespace update_check_command_test
