// The small list files of the data folder, read in the system code page: the
// insert-character and print-scale lists with their defaults, the
// most-recent-first list, an unreadable file left alone, and the older
// installation's font folder.
#include "util/SmallListFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace small_list_files_test {

// Feeds the list loaders with files written byte for byte into a temporary folder and checks both
// the lists they return and the bytes they leave on disk. Write and Read work on raw bytes, so
// code page and line ends are compared exactly. The loaders receive the folder as text, and no
// test touches a real data folder.
class SmallListFilesTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  // Ends in a slash because file names are appended to it directly.
  [[nodiscard]] QString Folder() const { return m_dir.path() + u'/'; }
  void Write(const QString& name, const QByteArray& bytes) const {
    // Creates the folders of a nested name first. A failed ASSERT in here leaves only this helper,
    // not the test that called it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Folder() + name).absolutePath()));
    QFile file(Folder() + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed, and its buffer written out, when it goes out of scope; the loader called
    // next sees the whole content.
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  [[nodiscard]] QByteArray Read(const QString& name) const {
    QFile file(Folder() + name);
    // A file that cannot be opened reads as empty, so an empty result does not prove that the file
    // exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir m_dir;
};

TEST_F(SmallListFilesTest, InsertCharactersReadTheirCodesInTheSystemCodePage) {
  // Windows-1252 bytes: 0x80 is the euro sign, 0xB0 the degree sign.
  Write(QStringLiteral("InsertChar.txt"),
        "Ohm,234\r\nEuro,\x80\r\nBad,12x\r\nSeparator\r\n; a remark\r\n\r\nDegree  ,\xB0\n"
        "Comma,,\r\nSeven,7\r\nSee,Notes.dat\r\n");
  QStringList labels;
  std::vector<unsigned> codes;
  const FileResult result = LoadInsertCharList(labels, codes, Folder());
  EXPECT_TRUE(result.ok) << qPrintable(result.ErrorText());
  const QStringList wantLabels{"Ohm", "Euro", "Bad", "Separator", "Degree", "Comma", "Seven", "See"};
  // A number is taken as the code, so "7" gives 7 and not the code of the digit. Any other single
  // character gives its byte, so the euro sign is 128. The line splits at its first comma, which
  // leaves "," for Comma. Longer text such as "12x", or no comma at all, gives kNoCharCode.
  const std::vector<unsigned> wantCodes{234, 128, kNoCharCode, kNoCharCode, 176, ',', 7, kNoCharCode};
  EXPECT_EQ(labels, wantLabels);
  EXPECT_EQ(codes, wantCodes);
}

TEST_F(SmallListFilesTest, MissingInsertCharacterListIsMadeWithTheDefaultsOrTakenFromTheOlderFile) {
  QStringList labels;
  std::vector<unsigned> codes;
  EXPECT_TRUE(LoadInsertCharList(labels, codes, Folder()).ok);
  EXPECT_EQ(labels.size(), 7);
  const std::vector<unsigned> want{9, 176, 177, 248, kNoCharCode, 169, 174};
  EXPECT_EQ(codes, want);
  // Written in Windows-1252, one byte per sign.
  const QByteArray bytes = Read(QStringLiteral("InsertChar.txt"));
  EXPECT_TRUE(bytes.startsWith("Insert Tab,\t\r\nDegree \xB0,\xB0\r\n")) << bytes.toStdString();

  // An older list is taken over and removed only once copied.
  QFile::remove(Folder() + QStringLiteral("InsertChar.txt"));
  Write(QStringLiteral("InsertChar.dat"), "Sigma,\xA7\r\n");
  // Emptied so that entries of the first load cannot pass for those of the second.
  labels.clear();
  codes.clear();
  EXPECT_TRUE(LoadInsertCharList(labels, codes, Folder()).ok);
  EXPECT_EQ(labels, QStringList{QStringLiteral("Sigma")});
  EXPECT_EQ(codes, std::vector<unsigned>{0xA7});
  EXPECT_FALSE(QFile::exists(Folder() + QStringLiteral("InsertChar.dat")));
}

TEST_F(SmallListFilesTest, AListThatCannotBeReadIsReportedAndNeverReplaced) {
  // A folder where the file should be: it cannot be read, and is not overwritten.
  for (const QString& name : {QStringLiteral("InsertChar.txt"), QStringLiteral("PrintScales.txt"),
                              QStringLiteral("Recent.txt")}) {
    SCOPED_TRACE(name.toStdString());
    // Opening a folder as a file fails, and the file put inside shows afterwards whether the
    // folder was left alone.
    ASSERT_TRUE(QDir().mkpath(Folder() + name));
    Write(name + QStringLiteral("/keep"), "mine");
    QStringList labels;
    std::vector<unsigned> codes;
    FileResult result;
    if (name.startsWith(QLatin1String("Insert")))
      result = LoadInsertCharList(labels, codes, Folder());
    else if (name.startsWith(QLatin1String("Print")))
      result = LoadPrintScales(labels, Folder());
    else
      result = PromoteInRecentList(Folder() + name, QStringLiteral("plan"));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.ErrorText().startsWith(QStringLiteral("Unable to read ") + Folder() + name))
        << qPrintable(result.ErrorText());
    // The defaults are for a missing or empty list; after a read error the caller gets no entries
    // at all.
    EXPECT_TRUE(labels.isEmpty());
    EXPECT_EQ(Read(name + QStringLiteral("/keep")), QByteArray("mine"));
  }
}

TEST_F(SmallListFilesTest, PrintScalesShowTheirLabelElseTheFactorAndGetDefaultsWhenEmpty) {
  Write(QStringLiteral("PrintScales.txt"), "50, 1 : 50\r\n\r\n50\r\n");
  QStringList scales;
  EXPECT_TRUE(LoadPrintScales(scales, Folder()).ok);
  // The label after the comma is trimmed, a line without one shows its factor, and the blank line
  // gives no entry.
  EXPECT_EQ(scales, (QStringList{QStringLiteral("1 : 50"), QStringLiteral("50")}));

  // An existing file of zero bytes gets the eight defaults, and they are also written back to it.
  Write(QStringLiteral("PrintScales.txt"), "");
  scales.clear();
  EXPECT_TRUE(LoadPrintScales(scales, Folder()).ok);
  EXPECT_EQ(scales.size(), 8);
  EXPECT_EQ(scales.front(), QStringLiteral("1 : 24"));
  EXPECT_EQ(scales.back(), QStringLiteral("1 : 480"));
  EXPECT_TRUE(Read(QStringLiteral("PrintScales.txt")).startsWith("24, 1 : 24\r\n48, 1 : 48\r\n"));
}

TEST_F(SmallListFilesTest, PromotedTextLeadsAndTheOthersKeepTheirOrder) {
  const QString path = Folder() + QStringLiteral("Recent.txt");
  EXPECT_TRUE(PromoteInRecentList(path, QStringLiteral("first")).ok);
  EXPECT_EQ(Read(QStringLiteral("Recent.txt")), QByteArray("first\r\n"));
  // "C" and "c" differ only in case: just the exact match moves to the front, and "c" keeps its
  // place at the end.
  Write(QStringLiteral("Recent.txt"), "a\r\nb\r\nC\r\nd\r\nc\r\n");
  EXPECT_TRUE(PromoteInRecentList(path, QStringLiteral("C")).ok);
  EXPECT_EQ(Read(QStringLiteral("Recent.txt")), QByteArray("C\r\na\r\nb\r\nd\r\nc\r\n"));
}

TEST_F(SmallListFilesTest, OlderFontFolderIsAdoptedOnceTwoFontsWereFound) {
  // Builds an installation with a program file and the given number of fonts, the two things the
  // search looks at.
  const auto install = [this](int version, int fonts) {
    const QString folder = QStringLiteral("Trelvar %1/").arg(version);
    Write(folder + QStringLiteral("ZNW%1.exe").arg(version), "program");
    for (int i = 0; i < fonts; ++i)
      Write(folder + QStringLiteral("Fonts/F%1.zqf").arg(i), "font");
  };
  QString adopted;
  const auto set = [&adopted](const QString& folder) { adopted = folder; };
  install(10, 1);
  // One font is below the two needed, so the callback is not run and adopted stays empty.
  EXPECT_FALSE(AdoptOlderFontFolder(set, 11, {Folder()}));
  EXPECT_TRUE(adopted.isEmpty());
  // A folder without the program file does not count.
  Write(QStringLiteral("Trelvar 8/Fonts/A.zqf"), "font");
  Write(QStringLiteral("Trelvar 8/Fonts/B.zqf"), "font");
  EXPECT_FALSE(AdoptOlderFontFolder(set, 11, {Folder()}));
  // The count runs over the versions: version 9's one font makes two.
  install(9, 1);
  // Version 10 adds one font and version 9 the second, so the folder where the count reaches two
  // is adopted. Version 8 has two fonts but no program file and adds nothing.
  EXPECT_TRUE(AdoptOlderFontFolder(set, 11, {Folder()}));
  EXPECT_EQ(adopted, Folder() + QStringLiteral("Trelvar 9/Fonts/"));
}

}  // namespace small_list_files_test
