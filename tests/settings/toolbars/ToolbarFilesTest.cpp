// The toolbar files' fields and lines: quoting, the ids each kind of line
// keeps, and the reading of old unquoted lines.
#include "settings/toolbars/ToolbarFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(ToolbarFiles, FieldsWithCommasAndQuotesReadBackWhole) {
  const QStringList cases[] = {
      {QStringLiteral("Draw"), QStringLiteral("LI"), QStringLiteral("A3")},
      {QStringLiteral("Lines, Arcs"), QStringLiteral("LI")},
      {QStringLiteral("Say \"hi\""), QStringLiteral("a,b"), QStringLiteral("\"quoted\"")},
      {QStringLiteral("Empty")},
      {QString(), QString()},
      {QStringLiteral("Trailing,"), QStringLiteral(",Leading")},
  };
  for (const QStringList& fields : cases) {
    const QString line = JoinToolbarFields(fields);
    EXPECT_EQ(SplitToolbarFields(line), fields) << line.toStdString();
  }
  // A field that needs no quotes is written as the old files wrote it.
  EXPECT_EQ(JoinToolbarFields({QStringLiteral("Draw"), QStringLiteral("LI")}), QStringLiteral("Draw,LI"));
  EXPECT_EQ(JoinToolbarFields({QStringLiteral("Lines, Arcs"), QStringLiteral("LI")}),
            QStringLiteral("\"Lines, Arcs\",LI"));
}

TEST(ToolbarFiles, OldUnquotedLinesSplitAtEveryComma) {
  EXPECT_EQ(SplitToolbarFields(QStringLiteral("Main,DL,DS,,OO")),
            (QStringList{"Main", "DL", "DS", "", "OO"}));
  // A quote inside a field (not at its start) is an ordinary character.
  EXPECT_EQ(SplitToolbarFields(QStringLiteral("Say \"x\",LI")), (QStringList{"Say \"x\"", "LI"}));
}

TEST(ToolbarFiles, ParseLineKeepsOnlyRecognisedTexts) {
  const CToolbarInfo info = CToolbarInfo::ParseLine(QStringLiteral("\"Mine, too\",LI,NOPE,32500"),
                                                    [](const QString& text) -> quint32 {
                                                      if (text == QStringLiteral("LI"))
                                                        return 34000;
                                                      return text == QStringLiteral("32500") ? 32500 : 0;
                                                    });
  EXPECT_EQ(info.name, QStringLiteral("Mine, too"));
  EXPECT_EQ(info.ids, (std::vector<quint32>{34000, 32500}));
}

TEST(ToolbarFiles, EachKindOfLineKeepsItsIds) {
  const std::vector<quint32> ids{100, 32000, 32001, 63999, 64000, 70000};
  // An ordinary bar keeps every id above 32000, whatever its size.
  EXPECT_EQ(BarFileLine(QStringLiteral("Draw"), ids), QStringLiteral("Draw,32001,63999,64000,70000"));
  // A tab keeps 32001 to 63999, written as their texts.
  EXPECT_EQ(TabFileLine({QStringLiteral("Tab"), ids}, [](quint32 id) { return QStringLiteral("C%1").arg(id); }),
            QStringLiteral("Tab,C32001,C63999"));
  EXPECT_EQ(TabFileLine({QStringLiteral("Alone"), {}}, [](quint32) { return QString(); }), QStringLiteral("Alone"));
}

TEST(ToolbarFiles, WritingKeepsTheOldFileAsBackup) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path() + u'/';
  ASSERT_TRUE(WriteToolbarFile({QStringLiteral("first")}, folder, QStringLiteral("Main")));
  ASSERT_TRUE(WriteToolbarFile({QStringLiteral("second")}, folder, QStringLiteral("Main")));
  EXPECT_EQ(ReadToolbarFile(folder, QStringLiteral("Main")), QStringList{QStringLiteral("second")});
  QFile backup(folder + QStringLiteral("Main.bak"));
  ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
  EXPECT_EQ(backup.readAll(), QByteArray("first\r\n"));
  EXPECT_FALSE(ReadToolbarFile(folder, QStringLiteral("Missing")).has_value());
}

}  // namespace
