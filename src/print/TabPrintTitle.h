// The title a tab's print file takes: its drawing's, told apart from the
// other open drawings of that title, and a layout or view tab's own name.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class CDrawingTabs;

// "Plan", or "Plan.dwg" beside a "Plan.dxf", or "Plan (north)" beside
// another folder's "Plan.zqd" ("Plan (a-x)" beside "/b/x/Plan.zqd": as many
// of the last folders as tell them apart); the tab number where no folder
// does ("Untitled (2)"). A layout adds "_" and its name unless the title
// holds that name already: "Plan_Sheet1". "Untitled" for a drawing without
// a name. Never holds a folder separator.
QString TabPrintTitle(CDrawingTabs& tabs, int index);
// The titles of the tabs of one print list, in its order: no two alike
// (compared without case); a later one that would repeat an earlier one
// takes its tab number, "Site_Sheet1 (2)".
QStringList TabPrintTitles(CDrawingTabs& tabs, const std::vector<int>& indexes);
