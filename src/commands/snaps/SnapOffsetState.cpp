/*
 * Hands out one function-local state, created on the first call.
 */
#include "commands/snaps/SnapOffsetState.h"

SnapOffsetState& GetSnapOffsetState() {
  static SnapOffsetState state;
  return state;
}
