// The title a tab's print file takes: its drawing's, told apart from the
// other open drawings of that title, and a layout or view tab's own name.
#pragma once

#include <QString>

class CDrawingTabs;

// "Plan", or "Plan.dwg" beside a "Plan.dxf", or "Plan (north)" beside
// another folder's "Plan.zqd"; a layout adds its name: "Plan - Sheet 1".
// "Untitled" for a drawing without a name. Never holds a folder separator.
QString TabPrintTitle(CDrawingTabs& tabs, int index);
