// The installed opener of the line and curve tables.
#include "commands/LabelTableHandOver.h"

namespace {

LabelTableOpener& InstalledOpener() {
  static LabelTableOpener opener = nullptr;
  return opener;
}

}  // namespace

void SetLabelTableOpener(LabelTableOpener opener) {
  InstalledOpener() = opener;
}

LabelTableOpener GetLabelTableOpener() {
  return InstalledOpener();
}
