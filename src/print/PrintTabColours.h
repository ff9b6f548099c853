// The drawing tabs coloured by the tab colour of their printer settings pair.
#pragma once

#include "platform/ColorRef.h"

#include <QString>

#include <optional>
#include <vector>

struct Settings;
class CDrawingTabs;
class CPrintSettingsFiles;

// The pair each tab prints with: the current tab the configuration's, another
// tab its own stored one; empty when the tab does not use printer settings.
[[nodiscard]] QString TabPrinterSettingsName(CDrawingTabs& tabs, int index,
                                             const Settings& configuration);
// One colour per tab; empty where the tab has no pair or the pair no colour.
[[nodiscard]] std::vector<std::optional<COLORREF>> PrintTabColours(CDrawingTabs& tabs,
                                                                   const Settings& configuration,
                                                                   const CPrintSettingsFiles& files);
// Computes the colours and hands them to the installed tab bar.
void RefreshPrintTabColours(CDrawingTabs& tabs, const Settings& configuration,
                            const CPrintSettingsFiles& files);
