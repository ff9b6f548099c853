// The buttons of the main window's toolbars.
#include "settings/toolbars/ToolbarResources.h"

namespace {

constexpr const char* kMain[] = {"/NEWDRAWING", "DL", "DS", "SA", "DP", "OO", "UU", "/CUT", "/COPY", "/PASTE", "RD"};
constexpr const char* kEdits[] = {"MV", "CO", "RO", "SZ", "MI", "ER", "ES", "EX", "OP", "DO", "CH", "JN"};
constexpr const char* kDraw[] = {"LI", "LC", "LT", "PO", "C2", "C3", "A3", "EA", "RE", "BD", "PP", "PI"};
constexpr const char* kAdvDraw[] = {"BQ", "BV", "BW", "CV", "LK", "MS", "OR", "OS", "RP", "RV", "XC"};
constexpr const char* kSnaps[] = {"SN", "SC", "SI", "SM", "SP", "SR", "ST", "SX", "SD", "SL", "AS"};
constexpr const char* kTrims[] = {"XT", "IT", "KT", "RM", "AC"};
constexpr const char* kComponents[] = {"CC", "CD", "CE", "CI", "CL", "CP", "CR", "GC", "IP"};
constexpr const char* kDimensions[] = {"DD", "AD", "AR", "DT", "LD", "LL", "OL", "UD"};
constexpr const char* kViewports[] = {"VP", "VB", "VQ", "VY"};
constexpr const char* kText[] = {"TL", "TE", "TM", "TS", "TX", "FS", "GT", "TA"};
constexpr const char* kZooms[] = {"ZA", "ZE", "ZI", "ZO", "ZW", "ZP", "PA", "RD"};
constexpr const char* kFillHatch[] = {"FF", "FL", "FC", "HA", "HC", "HS", "BH"};
constexpr const char* kUtilities[] = {"LM", "AL", "YC", "GR", "GS", "QS", "SE", "HI"};
constexpr const char* kFKeys[] = {"/GRAVEDLG", "KF", "MB"};
constexpr const char* kTessaline[] = {"PT", "IN", "GW", "LG", "T1"};

constexpr ToolbarResource kToolbars[] = {
    {"Main", 220, true, false, kMain},
    {"Edits", 347, true, false, kEdits},
    {"Draw", 308, true, false, kDraw},
    {"Adv Draw", 524, true, false, kAdvDraw},
    {"Snaps", 307, true, false, kSnaps},
    {"Trims", 358, true, false, kTrims},
    {"Components", 355, true, false, kComponents},
    {"Dimensions", 354, true, false, kDimensions},
    {"Viewports", 530, true, false, kViewports},
    {"Text", kTextToolbarId, true, false, kText, kFontControlId},
    {"Zooms", 352, true, false, kZooms},
    {"Fill/Hatch", 350, true, false, kFillHatch},
    {"Utilities", 357, true, false, kUtilities},
    {"Custom", kCustomToolbarId, false, false, {}},
    {"Custom100", kCustom100ToolbarId, false, false, {}},
    {"FKeys", 349, true, false, kFKeys},
    {"Tessaline", 453, true, true, kTessaline},
    {"3DViews", 459, false, true, {}},
};

}  // namespace

std::span<const ToolbarResource> ToolbarResources() {
  return kToolbars;
}
