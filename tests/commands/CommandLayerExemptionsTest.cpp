// The commands that pass the layer rules are flagged on their rows: the same
// commands as the layer table's own two lists once named, handed down to
// every layer table at start-up.
#include "commands/CommandLayerExemptions.h"
#include "commands/CommandRows.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "entities/CLayerTable.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

namespace command_layer_exemptions_test {

std::set<unsigned> AsSet(const std::vector<unsigned>& ids) {
  return {ids.begin(), ids.end()};
}

// The rows of an id, over every family of both sets.
std::vector<const CommandRow*> RowsOf(unsigned id) {
  std::vector<const CommandRow*> rows;
  for (const CommandFamily* family : CommandFamilies()) {
    for (const CommandRow& row : family->rows) {
      if (row.id == id)
        rows.push_back(&row);
    }
  }
  return rows;
}

// The lists the layer table held before the rows carried the flag.
const std::set<unsigned> kOldProtectList = {
    CommandIds::kSV,         CommandIds::kOI,         CommandIds::kYZ,         CommandIds::kYR,
    CommandIds::kYX,         CommandIds::kYG,         CommandIds::kYS,         CommandIds::kYL,
    CommandIds::kMH,         CommandIds::kDotEqualsC, CommandIds::kDotEqualsL, CommandIds::kDotEqualsT,
    CommandIds::kDotEqualsW, CommandIds::kDotEqualsN, CommandIds::kDotEqualsS, CommandIds::kDotEqualsA,
    CommandIds::kDotEqualsF, CommandIds::kDotEqualsO, CommandIds::kDotEqualsB, CommandIds::kDotAt,
    CommandIds::kDotAtAt,    CommandIds::kDotA,       CommandIds::kDotV,       CommandIds::kDotD};
const std::set<unsigned> kOldLockList = {
    CommandIds::kSV,         CommandIds::kOI,         CommandIds::kYS,         CommandIds::kMH,
    CommandIds::kDotEqualsC, CommandIds::kDotEqualsL, CommandIds::kDotEqualsT, CommandIds::kDotEqualsW,
    CommandIds::kDotEqualsN, CommandIds::kDotEqualsS, CommandIds::kDotEqualsA, CommandIds::kDotEqualsF,
    CommandIds::kDotEqualsO, CommandIds::kDotEqualsB, CommandIds::kDotAt,      CommandIds::kDotAtAt,
    CommandIds::kDotA,       CommandIds::kDotV,       CommandIds::kDotD};

}  // namespace command_layer_exemptions_test

namespace exemptions = command_layer_exemptions_test;

TEST(CommandLayerExemptionsTest, TheFlaggedCommandsAreThoseOfTheOldLists) {
  const LayerRuleExemptions& flagged = CommandRowLayerExemptions();
  EXPECT_EQ(exemptions::AsSet(flagged.onProtected), exemptions::kOldProtectList);
  EXPECT_EQ(exemptions::AsSet(flagged.onLocked), exemptions::kOldLockList);
  // The layer table searches them: sorted, each once.
  for (const std::vector<unsigned>* ids : {&flagged.onProtected, &flagged.onLocked})
    EXPECT_TRUE(std::adjacent_find(ids->begin(), ids->end(), std::greater_equal<>()) == ids->end());
}

// Two rows of one command (a second code) pass the same layers.
TEST(CommandLayerExemptionsTest, EveryRowOfAFlaggedCommandCarriesItsFlag) {
  for (unsigned id : exemptions::kOldProtectList) {
    const std::vector<const CommandRow*> rows = exemptions::RowsOf(id);
    for (const CommandRow* row : rows)
      EXPECT_EQ(row->layers, rows.front()->layers) << row->code;
  }
}

// The tests' start-up hands the lists down as the program's does.
TEST(CommandLayerExemptionsTest, TheLayerTablesAskTheRowsLists) {
  EXPECT_EQ(&GetLayerRuleExemptions(), &CommandRowLayerExemptions());
}

// The two exemption lists a layer table starts with, id by id: each listed
// command passes a protected layer, and a locked one where the lock list
// names it too; a command of neither list passes neither.
TEST(CommandLayerExemptionsTest, EveryIdOfTheExemptionListsPassesItsLayers) {
  struct Case {
    const char* code;
    unsigned id;
    bool passesProtected;
    bool passesLocked;
  };
  const Case cases[] = {
      {"SV", CommandIds::kSV, true, true},          {"OI", CommandIds::kOI, true, true},
      {"YZ", CommandIds::kYZ, true, false},         {"YR", CommandIds::kYR, true, false},
      {"YX", CommandIds::kYX, true, false},         {"YG", CommandIds::kYG, true, false},
      {"YS", CommandIds::kYS, true, true},          {"YL", CommandIds::kYL, true, false},
      {"MH", CommandIds::kMH, true, true},          {".=C", CommandIds::kDotEqualsC, true, true},
      {".=L", CommandIds::kDotEqualsL, true, true}, {".=T", CommandIds::kDotEqualsT, true, true},
      {".=W", CommandIds::kDotEqualsW, true, true}, {".=N", CommandIds::kDotEqualsN, true, true},
      {".=S", CommandIds::kDotEqualsS, true, true}, {".=A", CommandIds::kDotEqualsA, true, true},
      {".=F", CommandIds::kDotEqualsF, true, true}, {".=O", CommandIds::kDotEqualsO, true, true},
      {".=B", CommandIds::kDotEqualsB, true, true}, {".@", CommandIds::kDotAt, true, true},
      {".@@", CommandIds::kDotAtAt, true, true},    {".A", CommandIds::kDotA, true, true},
      {".V", CommandIds::kDotV, true, true},        {".D", CommandIds::kDotD, true, true},
      {"LI", CommandIds::kLI, false, false},        {"GD", CommandIds::kGD, false, false},
  };
  Settings& settings = *GetSettingValues();
  const CTemp::Saver<int> activate(&settings.ActivateProtectedLayers);
  const CTemp::Saver<int> current(&settings.CurrentLayer);
  settings.ActivateProtectedLayers = 1;
  settings.CurrentLayer = 1;
  constexpr int kRuledLayer = 7;
  CLayerTable table;
  table.SetProtected(kRuledLayer, true);
  table.SetLocked(kRuledLayer, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(table.IsProtectedFor(kRuledLayer, c.id), !c.passesProtected);
    EXPECT_EQ(table.IsLockedFor(kRuledLayer, c.id), !c.passesLocked);
    // The flag is the row's: the code names the command of the id.
    const std::vector<const CommandRow*> rows = exemptions::RowsOf(c.id);
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&c](const CommandRow* row) {
      return QLatin1String(row->code) == QLatin1String(c.code);
    }));
  }
}
