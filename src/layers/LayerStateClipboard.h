// The layer states the user copied ("Copy Layer States"), kept for the
// program's run: pasted back into a layer table, or given to a new viewport
// as its layer list.
#pragma once

#include <memory>

class CLayerTable;

// Null until the user copies.
const CLayerTable* GetCopiedLayerStates();
void CopyLayerStates(const CLayerTable& table);
