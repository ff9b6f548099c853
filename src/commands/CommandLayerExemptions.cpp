// The layer rules' exemptions collected from the command rows.
#include "commands/CommandLayerExemptions.h"

#include "commands/CommandRows.h"

#include <algorithm>

namespace {

void SortUnique(std::vector<unsigned>& ids) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

LayerRuleExemptions CollectExemptions() {
  LayerRuleExemptions exemptions;
  for (const CommandFamily* family : CommandFamilies()) {
    for (const CommandRow& row : family->rows) {
      if (row.layers == LayerExemption::kNone)
        continue;
      exemptions.onProtected.push_back(row.id);
      if (row.layers == LayerExemption::kLocked)
        exemptions.onLocked.push_back(row.id);
    }
  }
  SortUnique(exemptions.onProtected);
  SortUnique(exemptions.onLocked);
  return exemptions;
}

}  // namespace

const LayerRuleExemptions& CommandRowLayerExemptions() {
  static const LayerRuleExemptions kExemptions = CollectExemptions();
  return kExemptions;
}
