// The table rows of the drawing load and save commands.
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "drawing/ui/AutoSaveCommand.h"
#include "drawing/ui/DrawingLoadCommands.h"
#include "drawing/ui/DrawingLoadForeignCommands.h"
#include "drawing/ui/DrawingSaveCommands.h"
#include "drawing/ui/JobFileCommands.h"
#include "drawing/ui/LoadMenuCommand.h"
#include "drawing/ui/PackDataCommand.h"
#include "drawing/ui/SaveMenuCommand.h"
#include "drawing/ui/SelectionSaveCommand.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

namespace {

// One row: a description of null registers a hidden name.
struct FileRow {
  const char* code;
  quint32 id;
  const char* description;
  const CRuntimeClass* runtimeClass;
  unsigned version = 0;  // the major version that brought the command
};

}  // namespace

// Each row ties a typed code to a command id and the class to create; the short rows, such as
// ".NEWDRAWING" and "/EMERGENCYSAVE", carry no title or category. "DL", "IM", ".LOADFONT" and
// "/LAYERLOAD" share one class, so the class alone does not tell which of them was entered; their
// ids differ and must stay distinct. The version saves need a class each because the constructor
// sets the version: "V3" creates CDrawingSaveV3Command, which sets m_version to 3, and "V0" stands
// for 10. The version in a title is only text: "V6" reads "v6.1" while its class sets 6.
constexpr CommandRow kFileCommandsRows[] = {
    WithMenu({"DL", CommandIds::kDL, RUNTIME_CLASS(CDrawingLoadCommand), "Drawing Load", "File"},
             {FrameMenu::kFile, 1, 20, "&Open...", MenuCheck{}, MenuKey::kOpen}),
    {"IM", CommandIds::kIM, RUNTIME_CLASS(CDrawingLoadCommand), "Import", "File"},
    {".LOADFONT", CommandIds::kDotLOADFONT, RUNTIME_CLASS(CDrawingLoadCommand)},
    {"/LAYERLOAD", CommandIds::kSlashLAYERLOAD, RUNTIME_CLASS(CDrawingLoadCommand), "Layer Load", "File"},
    {".NEWDRAWING", CommandIds::kDotNEWDRAWING, RUNTIME_CLASS(CDrawingNewCommand)},
    {"AU", CommandIds::kAU, RUNTIME_CLASS(CAutoSaveCommand), "Auto Save Settings", "File"},
    {"VC", CommandIds::kVC, RUNTIME_CLASS(CVersionControlCommand), "Version Control", "File", 3},
    {"SA", CommandIds::kSA, RUNTIME_CLASS(CSaveCommand), "Save", "File"},
    {"LO", CommandIds::kLO, RUNTIME_CLASS(CLoadCommand), "Load Files", "File"},
    {".X19", CommandIds::kDotX19, RUNTIME_CLASS(CSelectionSaveCommand)},
    {".IDLOAD", CommandIds::kDotIDLOAD, RUNTIME_CLASS(CInitialDrawingLoadCommand)},
    {"PD", CommandIds::kPD, RUNTIME_CLASS(CPackDataCommand), "Pack Data", "Utility"},
    {"/MVDLOAD", CommandIds::kSlashMVDLOAD, RUNTIME_CLASS(CMVDLoadCommand), "Load MVD", "File"},
    {"/KSDLOAD", CommandIds::kSlashKSDLOAD, RUNTIME_CLASS(CKSDLoadCommand), "Load KSD", "File"},
    {"/DWGLOAD", CommandIds::kSlashDWGLOAD, RUNTIME_CLASS(CDWGLoadCommand), "Load DWG", "File"},
    {"/DXFLOAD", CommandIds::kSlashDXFLOAD, RUNTIME_CLASS(CDXFLoadCommand), "Load DXF", "File"},
    WithMenu({"DS", CommandIds::kDS, RUNTIME_CLASS(CDrawingSaveCommand), "Save", "File"},
             {FrameMenu::kFile, 1, 40, "Save &As...", MenuCheck{}, MenuKey::kSaveAs}),
    {"V3", CommandIds::kV3, RUNTIME_CLASS(CDrawingSaveV3Command), "Save As v3.0", "File", 4},
    {"V4", CommandIds::kV4, RUNTIME_CLASS(CDrawingSaveV4Command), "Save As v4.0", "File", 5},
    {"V5", CommandIds::kV5, RUNTIME_CLASS(CDrawingSaveV5Command), "Save As v5.0", "File", 6},
    {"V6", CommandIds::kV6, RUNTIME_CLASS(CDrawingSaveV6Command), "Save As v6.1", "File", 7},
    {"V7", CommandIds::kV7, RUNTIME_CLASS(CDrawingSaveV7Command), "Save As v7.1", "File", 8},
    {"V8", CommandIds::kV8, RUNTIME_CLASS(CDrawingSaveV8Command), "Save As v8.1", "File", 9},
    {"V9", CommandIds::kV9, RUNTIME_CLASS(CDrawingSaveV9Command), "Save As v9.1", "File", 10},
    {"V0", CommandIds::kV0, RUNTIME_CLASS(CDrawingSaveV10Command), "Save As v10.1", "File", 11},
    {"/EMERGENCYSAVE", CommandIds::kSlashEMERGENCYSAVE, RUNTIME_CLASS(CEmergencySaveCommand)},
    {"/DWGSAVE", CommandIds::kSlashDWGSAVE, RUNTIME_CLASS(CDWGSaveCommand), "Save DWG", "File", 7},
    {"/DXFSAVE", CommandIds::kSlashDXFSAVE, RUNTIME_CLASS(CDXFSaveCommand), "Save DXF", "File", 7},
    {"JL", CommandIds::kJL, RUNTIME_CLASS(CLoadJobCommand), "Load Job", "File", 5},
    {"JS", CommandIds::kJS, RUNTIME_CLASS(CSaveJobCommand), "Save Job", "File", 5},
};
// The array is passed whole and its length is not written here, so a row added or removed above
// needs no count adjusted. The array must stay constexpr, which means that every entry has to be a
// compile-time constant. A class named in a new row needs its header included at the top and must
// declare its run-time class, as DECLARE_SERIAL does for the save commands, or RUNTIME_CLASS will
// not compile.
COMMAND_FAMILY(FileCommands, CommandSet::kMain, kFileCommandsRows)
