// Gives the entity factory the makers of the raster image and OLE object
// kinds, whose classes lie above it. The document calls it, so every program
// that reads drawings knows both kinds.
#pragma once

// Idempotent; answers true once both makers are given.
bool RegisterImageKinds();
