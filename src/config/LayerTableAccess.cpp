// The program-wide maximum number of layers that every layer table follows.
#include "config/LayerTableAccess.h"

namespace {
int g_maxLayers = 1024;
}

namespace tv {

int MaxLayerCount() { return g_maxLayers; }

void SetMaxLayerCount(int count) { g_maxLayers = count; }

}  // namespace tv
