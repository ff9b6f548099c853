// The command rows: every id a named constant of one command, one winner for
// every shared code or id whatever the order of the families, and no family of
// the sources left out of the program's list.
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/SelectionCommands.h"
#include "platform/RuntimeClass.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace command_rows_test {

QSet<quint32> NamedIds() {
  QSet<quint32> ids;
  for (const CommandIds::NamedId& named : CommandIds::kAllIds)
    ids.insert(named.id);
  return ids;
}

struct FullTable {
  CCommandAlias table;  // the main set
  FullTable() { table.RegisterSurveyCommands(); }
};

TEST(CommandRowsTest, EveryIdIsANamedConstantOfOneName) {
  QHash<quint32, QString> nameOf;
  QSet<QString> names;
  for (const CommandIds::NamedId& named : CommandIds::kAllIds) {
    const QString name = QLatin1String(named.name);
    EXPECT_FALSE(names.contains(name)) << named.name;
    names.insert(name);
    EXPECT_FALSE(nameOf.contains(named.id))
        << named.name << " and " << nameOf.value(named.id).toStdString() << " name " << named.id;
    nameOf.insert(named.id, name);
  }

  const QSet<quint32> ids = NamedIds();
  FullTable full;
  for (const auto& row : full.table.GetRows())
    EXPECT_TRUE(ids.contains(row->m_commandId)) << row->m_code.toStdString() << " " << row->m_commandId;
  // Rows the table leaves out (a selection row whose action is not built) and the ids actions post too.
  for (const CommandFamily* family : CommandFamilies()) {
    for (const CommandRow& row : family->rows) {
      EXPECT_TRUE(ids.contains(row.id)) << family->name << " " << row.code;
      if (row.selection && row.selection->id != 0) {
        EXPECT_TRUE(ids.contains(row.selection->id)) << family->name << " " << row.code;
      }
    }
  }
}

// Rows of one set that share an id are codes of one command, but for this
// pair the table has always kept: "PF" takes the id, "T1" keeps its code.
const QSet<QString> kSharedIdOfTwoCommands = {QStringLiteral("T1")};

TEST(CommandRowsTest, EveryCodeAndIdClaimedTwiceHasOneWinner) {
  for (const CommandSet set : {CommandSet::kMain, CommandSet::kSurvey}) {
    QHash<QString, std::vector<const CommandRow*>> byCode;
    QHash<quint32, std::vector<const CommandRow*>> byId;
    for (const CommandFamily* family : CommandFamilies()) {
      if (family->set != set)
        continue;
      for (const CommandRow& row : family->rows) {
        byCode[QLatin1String(row.code)].push_back(&row);
        byId[row.id].push_back(&row);
      }
    }
    const auto winners = [](const std::vector<const CommandRow*>& rows) {
      return std::count_if(rows.begin(), rows.end(),
                           [](const CommandRow* row) { return row->claim == RowClaim::kTakesOver; });
    };
    for (auto it = byCode.cbegin(); it != byCode.cend(); ++it) {
      if (it.value().size() > 1) {
        EXPECT_EQ(winners(it.value()), 1) << it.key().toStdString();
      }
    }
    for (auto it = byId.cbegin(); it != byId.cend(); ++it) {
      const std::vector<const CommandRow*>& rows = it.value();
      const bool shared = rows.size() > 1;
      // A row marked without sharing anything would win nothing.
      if (!shared && byCode.value(QLatin1String(rows.front()->code)).size() == 1) {
        EXPECT_EQ(winners(rows), 0) << rows.front()->code;
      }
      if (shared) {
        EXPECT_EQ(winners(rows), 1) << it.key();
      }
      for (const CommandRow* row : rows) {
        if (row->runtimeClass != rows.front()->runtimeClass) {
          EXPECT_TRUE(kSharedIdOfTwoCommands.contains(QLatin1String(row->code)) ||
                      kSharedIdOfTwoCommands.contains(QLatin1String(rows.front()->code)))
              << row->code << " and " << rows.front()->code << " share " << it.key();
        }
      }
    }
  }
}

// One constant names one command across both sets too: a row of the
// surveying set never reuses an id of the main set for another command.
TEST(CommandRowsTest, NoIdIsRegisteredByTwoCommands) {
  QHash<quint32, const CommandRow*> firstOfId;
  for (const CommandFamily* family : CommandFamilies()) {
    for (const CommandRow& row : family->rows) {
      const CommandRow* first = firstOfId.value(row.id);
      if (!first) {
        firstOfId.insert(row.id, &row);
        continue;
      }
      if (first->runtimeClass != row.runtimeClass) {
        EXPECT_TRUE(kSharedIdOfTwoCommands.contains(QLatin1String(row.code)) ||
                    kSharedIdOfTwoCommands.contains(QLatin1String(first->code)))
            << row.code << " (" << family->name << ") and " << first->code << " share " << row.id;
      }
    }
  }
}

// What a lookup answers for every code and every id of the table.
QHash<QString, const CAlias*> Lookups(const CCommandAlias& table) {
  QHash<QString, const CAlias*> result;
  for (const auto& row : table.GetRows()) {
    const CAlias* found = nullptr;
    if (table.Find(row->m_code, found))
      result.insert(QStringLiteral("code ") + row->m_code, found);
    if (table.FindId(row->m_commandId, found))
      result.insert(QStringLiteral("id ") + QString::number(row->m_commandId), found);
  }
  return result;
}

QString Describe(const CAlias* row) {
  return row->m_code + u' ' + QString::number(row->m_commandId) + u' ' +
         QLatin1String(row->m_runtimeClass->m_className);
}

TEST(CommandRowsTest, TheTableDoesNotDependOnTheOrderOfTheFamilies) {
  FullTable forwards;
  // The families backwards, and the rows of each backwards too.
  std::vector<std::vector<CommandRow>> rows;
  std::vector<CommandFamily> families;
  rows.reserve(CommandFamilies().size());
  families.reserve(CommandFamilies().size());
  for (const CommandFamily* family : CommandFamilies()) {
    rows.emplace_back(family->rows.rbegin(), family->rows.rend());
    families.push_back({family->name, family->set, rows.back(), family->prepare});
  }
  std::vector<const CommandFamily*> reversed;
  for (auto it = families.rbegin(); it != families.rend(); ++it)
    reversed.push_back(&*it);
  CCommandAlias backwards{CCommandAlias::EmptyTable{}};
  backwards.RegisterSet(CommandSet::kMain, reversed);
  backwards.RegisterSet(CommandSet::kSurvey, reversed);

  ASSERT_EQ(forwards.table.GetRows().size(), backwards.GetRows().size());
  const QHash<QString, const CAlias*> a = Lookups(forwards.table);
  const QHash<QString, const CAlias*> b = Lookups(backwards);
  ASSERT_EQ(a.size(), b.size());
  for (auto it = a.cbegin(); it != a.cend(); ++it) {
    ASSERT_TRUE(b.contains(it.key())) << it.key().toStdString();
    EXPECT_EQ(Describe(it.value()), Describe(b.value(it.key()))) << it.key().toStdString();
  }
}

TEST(CommandRowsTest, ARowThatTakesOverWinsInEitherOrder) {
  const CRuntimeClass* first = RUNTIME_CLASS(CSelectionCommand);
  const CRuntimeClass* second = RUNTIME_CLASS(CEraseCommand);
  const CommandRow yields{"AA", CommandIds::kSE, first, "First", "Test"};
  const CommandRow takesOver{"BB", CommandIds::kSE, second, nullptr, nullptr, 0, RowClaim::kTakesOver};
  const CommandRow sameCode{"AA", CommandIds::kER, second, nullptr, nullptr, 0, RowClaim::kTakesOver};
  struct Case {
    const char* what;
    std::vector<CommandRow> rows;
    const char* codeOfId;         // the code CommandIds::kSE leads to
    const CRuntimeClass* codeAA;  // the class "AA" leads to
  };
  const Case cases[] = {
      {"id, winner last", {yields, takesOver}, "BB", first},
      {"id, winner first", {takesOver, yields}, "BB", first},
      {"code, winner last", {yields, sameCode}, "AA", second},
      {"code, winner first", {sameCode, yields}, "AA", second},
  };
  for (const Case& c : cases) {
    CCommandAlias table{CCommandAlias::EmptyTable{}};
    table.AddRows(c.rows);
    QString code;
    ASSERT_TRUE(table.GetCommandName(CommandIds::kSE, code)) << c.what;
    EXPECT_EQ(code, QLatin1String(c.codeOfId)) << c.what;
    const CAlias* row = nullptr;
    ASSERT_TRUE(table.Find(QStringLiteral("aa"), row)) << c.what;
    EXPECT_EQ(row->m_runtimeClass, c.codeAA) << c.what;
  }
}

// The sources beside the test data: every family line of them is in the
// program's list, and every row array of them is used (by a family or by the
// array a family takes), so no rows written down are left out.
TEST(CommandRowsTest, EveryFamilyOfTheSourcesIsInTheProgram) {
  const QString src = QString::fromLocal8Bit(qgetenv("TRELVAR_TEST_DATA")) + QStringLiteral("/../../src");
  ASSERT_TRUE(QFile::exists(src + QStringLiteral("/commands/CommandRows.h"))) << src.toStdString();
  QSet<QString> listed;
  for (const CommandFamily* family : CommandFamilies())
    listed.insert(QLatin1String(family->name));

  const QRegularExpression familyLine(QStringLiteral(R"(^\s*COMMAND_FAMILY(?:_PREPARED)?\((\w+),)"),
                                      QRegularExpression::MultilineOption);
  const QRegularExpression rowArray(QStringLiteral(R"(\bCommandRow\s+(k\w+)\[\])"));
  QSet<QString> found;
  QDirIterator files(src, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    // Without comments: a family line commented out is no family.
    const QString text =
        QString::fromUtf8(file.readAll()).remove(QRegularExpression(QStringLiteral("//[^\n]*")));
    for (auto it = familyLine.globalMatch(text); it.hasNext();) {
      const QString name = it.next().captured(1);
      EXPECT_TRUE(listed.contains(name)) << name.toStdString() << " in " << file.fileName().toStdString();
      found.insert(name);
    }
    for (auto it = rowArray.globalMatch(text); it.hasNext();) {
      const QString name = it.next().captured(1);
      EXPECT_GE(text.count(QRegularExpression(QStringLiteral("\\b") + name + QStringLiteral("\\b"))), 2)
          << name.toStdString() << " in " << file.fileName().toStdString() << " is in no family";
    }
  }
  EXPECT_EQ(found, listed);
}

}  // namespace command_rows_test
