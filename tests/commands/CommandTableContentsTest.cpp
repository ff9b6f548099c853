// The rows the program registers, checked against the list of every code in
// data/CommandTableRows.txt: a registered row must be listed there and agree
// with each field the list knows; every row creates its command.
#include "commands/CCommand.h"
#include "commands/CommandTable.h"
#include "platform/RuntimeClass.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

struct ListedRow {
  QString code;
  QString set;                                                    // "main" or "survey"
  QString kind;                                                   // "described", "second", "own" or "byid"
  QString id, category, version, className, description, shares;  // "?" when not known
};

QList<ListedRow> ReadListedRows() {
  QList<ListedRow> rows;
  QFile file(QString::fromLocal8Bit(qgetenv("TRELVAR_TEST_DATA")) + QStringLiteral("/commands/CommandTableRows.txt"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
    return rows;
  }
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.isEmpty() || line.startsWith(u'#'))
      continue;
    const QStringList f = line.split(u'|');
    if (f.size() != 9) {
      ADD_FAILURE() << "bad line: " << line.toStdString();
      continue;
    }
    rows.append({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
  }
  return rows;
}

const QList<ListedRow>& Listed() {
  static const QList<ListedRow> kRows = ReadListedRows();
  return kRows;
}

bool Known(const QString& field) {
  return field != u'?';
}

// The list itself against the figures the table is known by, so a slip in it
// shows here and not as a wrong verdict on a row.
TEST(CommandTableContentsTest, ListHoldsEveryCodeOnceWithTheKnownFigures) {
  QSet<QString> main, survey;
  int described = 0, surveyDescribed = 0, twoChar = 0, slash = 0, dot = 0, longer = 0;
  QMap<unsigned, int> versions;
  QHash<QString, int> categories;
  for (const ListedRow& r : Listed()) {
    if (r.kind == u"byid")
      continue;
    QSet<QString>& set = r.set == u"main" ? main : survey;
    EXPECT_FALSE(set.contains(r.code)) << r.code.toStdString();
    set.insert(r.code);
    if (r.kind == u"described") {
      ++(r.set == u"main" ? described : surveyDescribed);
      ++categories[r.category];
    } else {
      EXPECT_TRUE(r.category.isEmpty() && r.description.isEmpty() && r.version == u"0")
          << r.code.toStdString();
    }
    if (r.set != u"main")
      continue;
    if (r.kind == u"described")
      ++versions[r.version.toUInt()];
    if (r.code.startsWith(u'/'))
      ++slash;
    else if (r.code.startsWith(u'.'))
      ++dot;
    else if (r.code.size() == 2)
      ++twoChar;
    else
      ++longer;
  }
  EXPECT_EQ(main.size(), 819);
  EXPECT_EQ(survey.size(), 73);
  EXPECT_TRUE((main & survey).isEmpty());
  EXPECT_EQ(described, 544);
  EXPECT_EQ(surveyDescribed, 27);
  EXPECT_EQ(categories.size(), 46);
  EXPECT_EQ(categories.value(QStringLiteral("Edit")), 61);
  EXPECT_EQ(categories.value(QStringLiteral("Tessaline")), 24);
  EXPECT_EQ(twoChar, 413);
  EXPECT_EQ(slash, 205);
  EXPECT_EQ(dot, 197);
  EXPECT_EQ(longer, 4);
  const QMap<unsigned, int> expected{{0, 390}, {3, 18}, {4, 36}, {5, 19}, {6, 11},
                                     {7, 15},  {8, 18}, {9, 12}, {10, 8}, {11, 17}};
  EXPECT_EQ(versions, expected);
}

struct FullTable {
  CCommandAlias table;  // the main set
  FullTable() { table.RegisterSurveyCommands(); }
};

// A row counts when a lookup can reach it: by its code (hidden codes only by
// id) or by its id.
bool Reachable(const CCommandAlias& table, const CAlias& row) {
  const CAlias* found = nullptr;
  if (table.FindId(row.m_commandId, found) && found == &row)
    return true;
  return table.Find(row.m_code, found) && found == &row;
}

TEST(CommandTableContentsTest, EveryRegisteredRowAgreesWithTheList) {
  QMultiHash<QString, const ListedRow*> byCode;
  for (const ListedRow& r : Listed())
    byCode.insert(r.code, &r);

  FullTable full;
  const auto& rows = full.table.GetRows();
  ASSERT_FALSE(rows.empty());
  for (const auto& rowPtr : rows) {
    const CAlias& row = *rowPtr;
    if (!Reachable(full.table, row))
      continue;
    SCOPED_TRACE(row.m_code.toStdString() + " " + std::to_string(row.m_commandId));
    // The listed row of that id, else the one whose id is not known yet.
    const ListedRow* listed = nullptr;
    for (const ListedRow* candidate : byCode.values(row.m_code)) {
      if (candidate->id == QString::number(row.m_commandId) || (!listed && !Known(candidate->id)))
        listed = candidate;
    }
    ASSERT_NE(listed, nullptr) << "code not in the table, or with another id";

    ASSERT_NE(row.m_runtimeClass, nullptr);
    if (Known(listed->className)) {
      EXPECT_EQ(QLatin1String(row.m_runtimeClass->m_className), listed->className);
    }
    EXPECT_EQ(row.m_category, listed->category);
    EXPECT_EQ(QString::number(row.m_version), listed->version);
    if (Known(listed->description)) {
      EXPECT_EQ(row.m_description, listed->description);
    }
    if (listed->kind == u"described") {
      EXPECT_FALSE(row.m_description.isEmpty());
    }

    // A second code runs the class of its described code.
    const CAlias* first = nullptr;
    if (listed->kind == u"second" && full.table.Find(listed->shares, first)) {
      EXPECT_EQ(row.m_runtimeClass, first->m_runtimeClass);
    }

    // The table never offers a row whose command cannot be made.
    const std::unique_ptr<CObject> command = row.m_runtimeClass->CreateObject();
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->IsKindOf(RUNTIME_CLASS(CCommand)));
  }
}

TEST(CommandTableContentsTest, SurveyCodesAndIdsComeOnlyWithTheSurveySet) {
  const CCommandAlias mainOnly;
  for (const ListedRow& r : Listed()) {
    if (r.set != u"survey")
      continue;
    EXPECT_EQ(mainOnly.GetCommandId(r.code), 0u) << r.code.toStdString();
    if (Known(r.id)) {
      EXPECT_FALSE(mainOnly.HasCommandId(r.id.toUInt())) << r.code.toStdString();
    }
  }
}

TEST(CommandTableContentsTest, CommandListShowsNoHiddenCodeAndEachCodeOnce) {
  FullTable full;
  QStringList codes, descriptions, categories;
  QList<unsigned> versions;
  full.table.ListCommands(codes, descriptions, categories, versions);
  EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), codes.size());
  for (const QString& code : codes)
    EXPECT_FALSE(code.startsWith(u'.')) << code.toStdString();
}

// The command list against the listed rows: a described row is shown, under
// its category, exactly when the table holds a command for its code; the
// other described rows are the codes that answer "Unknown command".
TEST(CommandTableContentsTest, CommandListShowsEveryDescribedRowThatHasACommand) {
  for (const bool survey : {false, true}) {
    SCOPED_TRACE(survey ? "with the surveying set" : "main set");
    CCommandAlias table;
    if (survey)
      table.RegisterSurveyCommands();
    QStringList codes, descriptions, categories;
    QList<unsigned> versions;
    table.ListCommands(codes, descriptions, categories, versions);
    QHash<QString, QString> shown;
    for (qsizetype i = 0; i < codes.size(); ++i)
      shown.insert(codes[i], categories[i]);

    int described = 0;
    int withCommand = 0;
    QSet<QString> listedCodes;
    for (const ListedRow& r : Listed()) {
      if (r.kind != u"described" || (r.set == u"survey" && !survey))
        continue;
      ++described;
      listedCodes.insert(r.code);
      SCOPED_TRACE(r.code.toStdString());
      const CAlias* row = nullptr;
      if (table.Find(r.code, row)) {
        ++withCommand;
        ASSERT_TRUE(shown.contains(r.code)) << "a command the list leaves out";
        EXPECT_EQ(shown.value(r.code), r.category);
      } else {
        EXPECT_FALSE(shown.contains(r.code));
      }
    }
    EXPECT_EQ(described, survey ? 544 + 27 : 544);
    EXPECT_EQ(codes.size(), withCommand);
    for (const QString& code : codes)
      EXPECT_TRUE(listedCodes.contains(code)) << code.toStdString() << " is not a described row";
  }
}

}  // namespace
