// The font list: scanning the font folder, lookups without regard to case,
// added fonts, the list file and the import of the shipped fonts.
#include "entities/CFontsList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Runs font lists over a temporary folder and checks which names they hold and what they leave on
// disk. Each test puts its files in place before calling Load, because a list reads the folder at
// its first load and not again. Touch makes empty files, which is enough because these checks need
// just the names. A failed assertion in Touch leaves the helper, not the calling test.
void Touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Puts both sides of a comparison in the same order, so the tests do not depend on the order of
// the folder scan.
QStringList Sorted(QStringList names) {
  names.sort();
  return names;
}

class CFontsListTest : public ::testing::Test {
protected:
  CFontsListTest() {
    m_folder = m_dir.path() + QStringLiteral("/Fonts/");
    QDir().mkpath(m_folder);
  }

  QTemporaryDir m_dir;
  QString m_folder;
};

TEST_F(CFontsListTest, ListsTheFontFilesOfTheFolder) {
  // The extension matches in either case but must come last, so the .bak file is left out. Four
  // fonts are enough to keep the shipped ones from being added, as the exact list below shows.
  for (const char* name : {"MAIN.zqf", "Arch.zqf", "ROMAN.ZQF", "TEXT.zqf", "notes.txt", "MAIN.zqf.bak"})
    Touch(m_folder + QLatin1String(name));
  CFontsList list;
  EXPECT_FALSE(list.Contains(QStringLiteral("MAIN")));
  EXPECT_TRUE(list.FindListed(QStringLiteral("MAIN")).isEmpty());

  list.Load(m_folder);
  EXPECT_EQ(Sorted(list.GetNames()), (QStringList{"Arch", "MAIN", "ROMAN", "TEXT"}));
  EXPECT_TRUE(list.Contains(QStringLiteral("arch")));
  EXPECT_EQ(list.FindListed(QStringLiteral("arch")), QStringLiteral("Arch"));
  EXPECT_FALSE(list.Contains(QStringLiteral("ARC")));

  QFile listFile(m_folder + CFontsList::kListFileName);
  ASSERT_TRUE(listFile.open(QIODevice::ReadOnly));
  const QByteArray text = listFile.readAll();
  EXPECT_TRUE(text.endsWith('\n'));
  EXPECT_EQ(Sorted(QString::fromLatin1(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts)), Sorted(list.GetNames()));

  // A second load changes nothing.
  Touch(m_folder + QStringLiteral("NEW.zqf"));
  list.Load(m_folder);
  EXPECT_FALSE(list.Contains(QStringLiteral("NEW")));
}

TEST_F(CFontsListTest, AddedFontsAreUpperCasedOnce) {
  CFontsList list;
  list.Load(m_dir.path() + QStringLiteral("/missing/"));
  list.AddFont(QStringLiteral("roman"));
  list.AddFont(QStringLiteral("Roman"));
  // This count respects case, so it proves both the upper-casing and the single entry.
  EXPECT_EQ(list.GetNames().count(QStringLiteral("ROMAN")), 1);
  EXPECT_TRUE(list.Contains(QStringLiteral("Roman")));
}

TEST_F(CFontsListTest, FewFontsBringInTheShippedOnesWithoutReplacingAny) {
  QFile own(m_folder + QStringLiteral("MAIN.zqf"));
  ASSERT_TRUE(own.open(QIODevice::WriteOnly));
  own.write("mine");
  // Closing writes the bytes out before Load looks at the folder, and lets the same object be
  // reopened for reading afterwards.
  own.close();
  CFontsList list;
  list.Load(m_folder);
  EXPECT_GE(list.GetNames().size(), CFontsList::kMinimumFonts);
  EXPECT_TRUE(list.Contains(QStringLiteral("ARIAL")));
  ASSERT_TRUE(own.open(QIODevice::ReadOnly));
  EXPECT_EQ(own.readAll(), QByteArray("mine"));
}

}  // namespace
