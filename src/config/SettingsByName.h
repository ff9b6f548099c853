// Settings by name: the key form of the map and its shared "not found" entry.
// The map itself is CConfiguration::SettingVariables, filled by the writers.
#pragma once

#include "config/CVar.h"

#include <QString>

// A name as the map keeps it: trimmed at both ends and lower-cased.
QString SettingKey(const QString& name);

// The entry every failed lookup returns: empty key, no address, type 10.
const CVar& NotFoundSettingVariable();
