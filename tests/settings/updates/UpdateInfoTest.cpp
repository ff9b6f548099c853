// The update information files read into values, the version order, the
// installer's file name check, the detached Ed25519 signature and the tray
// icon that tells of a newer version.
#include "settings/updates/CTrayDlg.h"
#include "settings/updates/UpdateInfo.h"
#include "settings/updates/UpdateSignature.h"

#include "support/QStringPrinter.h"
#include "settings/updates/UpdateSigning.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

namespace update_info_test {

TEST(UpdateInfoTest, VersionsCompareNumberByNumber) {
  struct Case {
    const char* offered;
    const char* running;
    bool newer;
  };
  const Case cases[] = {
      {"11.1.9", "11.1.28", false},   {"11.1.28", "11.1.28", false}, {"11.1.100", "11.1.28", true},
      {"11.10.0", "11.1.28", true},   {"11.1.100", "11.10.0", false}, {"11.1.28", "11.1.9", true},
      {"11.1.3", "11.1.28", false},   {"", "11.1.28", false},         {"12", "11.1.28", true},
      {"11.1.28.1", "11.1.28", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.offered) + " against " + c.running);
    EXPECT_EQ(IsUpdateNewer(QLatin1String(c.offered), QLatin1String(c.running)), c.newer);
  }
  // The update check tests choose their offered versions around this number, so a new program
  // version means going through their cases too.
  EXPECT_EQ(RunningUpdateVersion(), QStringLiteral("11.1.28"));
}

// Spaces around keys and values are dropped, a semicolon ends the line's content, and a line with
// an unknown key is passed over.
TEST(UpdateInfoTest, LinesAreCutAtTheirCommentAndKeysMatchInAnyCase) {
  UpdateInfo info;
  ParseUpdateInfo(QStringLiteral("; the offer\r\n"
                                 "  DATE = 20261201 ; released\r\n"
                                 "Version=1=2\n"
                                 "file   =  trelvar_11.1.100_amd64.deb\n"
                                 "\n"
                                 "FileSize=12ab\n"
                                 "colour=blue\n"
                                 "message=New`Release\n"),
                  info);
  EXPECT_EQ(info.date, QStringLiteral("20261201"));
  // With two equals signs the parser takes what follows the last one, so "1=2" gives 2, while
  // ReadVersionLine gives 1.
  EXPECT_EQ(info.version, QStringLiteral("2"));
  EXPECT_EQ(info.file, QStringLiteral("trelvar_11.1.100_amd64.deb"));
  // Reading stops at the first character that is no digit: "12ab" counts as 12 and still as a
  // given size.
  EXPECT_EQ(info.fileSize, 12);
  EXPECT_TRUE(info.fileSizeGiven);
  EXPECT_EQ(info.message, QStringLiteral("New\r\nRelease"));
  // The kept copy's reader ends the value at the second "=".
  EXPECT_EQ(ReadVersionLine(QStringLiteral("date=1\nversion=1=2\n")), QStringLiteral("1"));
  EXPECT_EQ(ReadVersionLine(QStringLiteral("date=1\n")), QString());

  // Empty text changes nothing, and fileSizeGiven tells the default size from an announced one.
  UpdateInfo untouched;
  ParseUpdateInfo(QString(), untouched);
  EXPECT_EQ(untouched.fileSize, kDefaultInstallerSize);
  EXPECT_FALSE(untouched.fileSizeGiven);
}

// A bad name is refused as a whole and not cut down: "../../x.sh" gives an empty result, not
// "x.sh". Spaces at the ends are trimmed, but one inside refuses the name, as do a leading dot,
// either kind of slash and letters outside ASCII.
TEST(UpdateInfoTest, OnlyAPlainFileNameIsTakenForTheInstaller) {
  struct Case {
    const char* given;
    const char* kept;  // empty: refused
  };
  const Case cases[] = {
      {"trelvar_11.1.100_amd64.deb", "trelvar_11.1.100_amd64.deb"},
      {"  ZNW11Setup.exe ", "ZNW11Setup.exe"},
      {"../../x.sh", ""},
      {"..\\..\\x.sh", ""},
      {"/etc/passwd", ""},
      {"sub/package.deb", ""},
      {"..", ""},
      {".bashrc", ""},
      {"pack age.deb", ""},
      {"pack;rm -rf.deb", ""},
      {"paquet-été.deb", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(SafeInstallerFileName(QString::fromUtf8(c.given)), QLatin1String(c.kept));
  }
  // The longest name taken has 255 characters; one more is refused, not shortened.
  EXPECT_EQ(SafeInstallerFileName(QString(256, u'a')), QString());
  EXPECT_EQ(SafeInstallerFileName(QString(255, u'a')), QString(255, u'a'));
}

// Dates turn from year, month, day into month/day/year. Only 1, 7, 30 and 365 days have a word of
// their own; other numbers, 0 included, are written out as days.
TEST(UpdateInfoTest, DatesAndFrequencyTexts) {
  EXPECT_EQ(FormatUpdateDate(QStringLiteral("20261201")), QStringLiteral("12/01/2026"));
  EXPECT_EQ(FormatUpdateDate(QString()), QString());
  const std::pair<int, const char*> frequencies[] = {
      {1, "check daily >>"}, {7, "check weekly >>"}, {30, "check monthly >>"},
      {365, "check yearly >>"}, {0, "check 0 days >>"}, {14, "check 14 days >>"}};
  for (const auto& [days, text] : frequencies)
    EXPECT_EQ(GetFrequencyLinkText(days), QLatin1String(text)) << days;
}

TEST(UpdateSignatureTest, OnlyTheSignatureOfTheSameBytesUnderThePublishersKeyVerifies) {
  const QByteArray package = QByteArrayLiteral("!<arch>\ndebian-binary   ...package bytes...");
  const QByteArray signature = update_signing::SignWithTestKey(package);
  // Stops the test when signing failed, because changing byte 5 below needs a full signature.
  ASSERT_EQ(signature.size(), kUpdateSignatureBytes);
  EXPECT_TRUE(VerifyUpdateSignature(package, signature));

  QByteArray changed = package;
  // Changes the last byte only, which shows that the signature covers the package to its end.
  changed[changed.size() - 1] = 'X';
  QByteArray damaged = signature;
  damaged[5] = char(damaged[5] ^ 0x01);
  QByteArray otherKey = UpdatePublicKey();
  otherKey[0] = char(otherKey[0] ^ 0x80);
  EXPECT_FALSE(VerifyUpdateSignature(changed, signature));
  EXPECT_FALSE(VerifyUpdateSignature(package, damaged));
  // One byte short of the 64 an Ed25519 signature has.
  EXPECT_FALSE(VerifyUpdateSignature(package, signature.left(63)));
  EXPECT_FALSE(VerifyUpdateSignature(package, QByteArray()));
  EXPECT_FALSE(VerifyEd25519(package, signature, otherKey));
  // An Ed25519 public key has 32 bytes, so this one is refused for its length.
  EXPECT_FALSE(VerifyEd25519(package, signature, QByteArray(31, '\0')));
}

}  // namespace update_info_test

namespace update_tray_test {

TEST(UpdateTrayTest, TheIconNamesTheOfferAndAPrimaryOrContextClickStartsTheCheck) {
  // The stored version is put back in the last line. Only EXPECT is used in between, so a failed
  // comparison does not skip that.
  const QString previous = ReadRegString(QStringLiteral("Application"), QStringLiteral("CurVer"), QString());
  WriteRegString(QStringLiteral("Application"), QStringLiteral("CurVer"), QStringLiteral("11.1.28"), true);
  QList<int> posted;
  // The callback only collects the ids, so no command runs. The list is declared before the tray
  // and therefore outlives it.
  CTrayDlg tray([&posted](int id) { posted.append(id); });
  EXPECT_EQ(tray.ToolTip(), QStringLiteral("New Trelvar version available."));
  // The offscreen platform has no tray: the caller is told so.
  EXPECT_EQ(tray.OpenWithVersion(QStringLiteral("11.1.100")), QSystemTrayIcon::isSystemTrayAvailable());
  // The text is set even when no tray is available to show the icon.
  EXPECT_EQ(tray.ToolTip(), QStringLiteral("Trelvar v11.1.100 is available.\r\nClick here to get update."));
  EXPECT_TRUE(tray.IsNewer());
  // Of these five reasons only the first two post the command; a double click posts nothing
  // itself.
  for (const auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::Context, QSystemTrayIcon::DoubleClick,
                            QSystemTrayIcon::MiddleClick, QSystemTrayIcon::Unknown})
    tray.OnActivated(reason);
  EXPECT_EQ(posted, (QList<int>{int(CommandIds::kSlashUPDATES), int(CommandIds::kSlashUPDATES)}));
  // Opening again replaces the earlier version, so the answer follows the latest offer.
  tray.OpenWithVersion(QStringLiteral("11.1.9"));
  EXPECT_FALSE(tray.IsNewer());
  WriteRegString(QStringLiteral("Application"), QStringLiteral("CurVer"), previous, true);
}

}  // namespace update_tray_test
