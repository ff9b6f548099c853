// The layer rules' exemptions as the command rows flag them: what the
// program hands the layer tables at start-up (SetLayerRuleExemptions).
#pragma once

#include "entities/CLayerTable.h"

// The ids of every family's rows marked ActsOnProtectedLayers or
// ActsOnLockedLayers (a command that may act on locked layers may act on
// protected ones too); made once.
const LayerRuleExemptions& CommandRowLayerExemptions();
