/*
 * Holds one state object, built on first use and shared by every caller.
 */
#include "commands/SnapOffsetState.h"

SnapOffsetState& GetSnapOffsetState() {
  static SnapOffsetState state;
  return state;
}
