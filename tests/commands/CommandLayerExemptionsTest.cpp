// The commands that pass the layer rules are flagged on their rows: the same
// commands as the layer table's own two lists once named, handed down to
// every layer table at start-up.
#include "commands/CommandLayerExemptions.h"
#include "commands/CommandRows.h"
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
// Ids of the old lists that name no command: values the value entry sends,
// never the id of a running command.
const std::set<unsigned> kNoCommand = {CommandIds::kDotA, CommandIds::kDotV, CommandIds::kDotD};

std::set<unsigned> Without(std::set<unsigned> ids, const std::set<unsigned>& gone) {
  for (unsigned id : gone)
    ids.erase(id);
  return ids;
}

}  // namespace command_layer_exemptions_test

namespace exemptions = command_layer_exemptions_test;

TEST(CommandLayerExemptionsTest, TheFlaggedCommandsAreThoseOfTheOldLists) {
  const LayerRuleExemptions& flagged = CommandRowLayerExemptions();
  EXPECT_EQ(exemptions::AsSet(flagged.onProtected), exemptions::Without(exemptions::kOldProtectList, exemptions::kNoCommand));
  EXPECT_EQ(exemptions::AsSet(flagged.onLocked), exemptions::Without(exemptions::kOldLockList, exemptions::kNoCommand));
  for (unsigned id : exemptions::kNoCommand)
    EXPECT_TRUE(exemptions::RowsOf(id).empty()) << id;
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
