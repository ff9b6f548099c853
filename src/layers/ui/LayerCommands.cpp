// The command table rows of the layer commands.
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "entities/CDrawObject.h"
#include "layers/ui/CLayerChangeCommand.h"
#include "layers/ui/CLayerEraseCommand.h"
#include "layers/ui/LayerDialogs.h"
#include "layers/ui/LayerFileCommands.h"
#include "layers/ui/LayerKindCommands.h"
#include "layers/ui/LayerManagerWindow.h"
#include "layers/ui/LayerMoveCommands.h"
#include "layers/ui/LayerNameCommands.h"
#include "layers/ui/LayerStateCommands.h"
#include "layers/ui/CViewportCommand.h"
#include "layers/ui/CViewportLayerMgr.h"
#include "layers/ui/CViewportMenu.h"
#include "layers/ui/CViewportMgrDlg.h"
#include "layers/ui/LayoutTabFileCommands.h"
#include "layers/ui/LayoutViewportCommands.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

constexpr CommandRow kLayerCommandsRows[] = {
    WithMenu({"YP", CommandIds::kYP, RUNTIME_CLASS(CLayerProtectCommand), "Layer Protect", "Layer", 4},
             {FrameMenu::kLayer, 1, 80, "Protect"}),
    WithMenu({"YK", CommandIds::kYK, RUNTIME_CLASS(CLayerLockCommand), "Layer Lock", "Layer", 4},
             {FrameMenu::kLayer, 1, 70, "Lock"}),
    WithMenu({"YD", CommandIds::kYD, RUNTIME_CLASS(CLayerDisplayCommand), "Layer Display", "Layer"},
             {FrameMenu::kLayer, 1, 20, "Display"}),
    WithMenu({"YH", CommandIds::kYH, RUNTIME_CLASS(CLayerHideCommand), "Layer Hide", "Layer"},
             {FrameMenu::kLayer, 1, 30, "Hide"}),
    WithMenu({"YC", CommandIds::kYC, RUNTIME_CLASS(CLayerCurrentCommand), "Set Current Layer", "Layer"},
             {FrameMenu::kLayer, 1, 10, "Current"}),
    ActsOnProtectedLayers({"YX", CommandIds::kYX, RUNTIME_CLASS(CLayerEraseCommand), "Layer Erase", "Layer"}),
    ActsOnProtectedLayers(WithMenu({"YE", CommandIds::kYX, RUNTIME_CLASS(CLayerEraseCommand), "Layer Erase",
                                    "Layer", 0, RowClaim::kTakesOver},
                                   {FrameMenu::kLayer, 1, 60, "Erase"})),
    ActsOnProtectedLayers(WithMenu({"YG", CommandIds::kYG, RUNTIME_CLASS(CLayerChangeCommand), "Layer Change",
                                    "Layer"},
                                   {FrameMenu::kLayer, 1, 90, "Layer Change"})),
    WithMenu({"YN", CommandIds::kYN, RUNTIME_CLASS(CLayerNameCommand), "Layer Name", "Layer"},
             {FrameMenu::kLayer, 1, 40, "Name"}),
    WithMenu({"YU", CommandIds::kYU, RUNTIME_CLASS(CLayerUnNameCommand), "Layer UnName", "Layer"},
             {FrameMenu::kLayer, 1, 50, "Un-Name"}),
    {"UL", CommandIds::kUL, RUNTIME_CLASS(CDimLayerCommand), "Dimension Layer", "Dimension"},
    {"UY", CommandIds::kUL, RUNTIME_CLASS(CDimLayerCommand), "Dimension Layer", "Dimension", 0,
     RowClaim::kTakesOver},
    {"TY", CommandIds::kTY, RUNTIME_CLASS(CTextLayerCommand), "Text Layer", "Text"},
    {"CY", CommandIds::kCY, RUNTIME_CLASS(CComponentLayerCommand), "Component Layer", "Component", 4},
    {"HY", CommandIds::kHY, RUNTIME_CLASS(CHatchLayerCommand), "Hatch Layer", "Hatch", 4},
    {"FY", CommandIds::kFY, RUNTIME_CLASS(CFillLayerCommand), "Fill Layer", "Fill", 4},
    {"/IMGLAY", CommandIds::kSlashIMGLAY, RUNTIME_CLASS(CImageLayerCommand), "Bitmap Image Layer", "Images",
     4},
    WithMenu({"LM", CommandIds::kLM, RUNTIME_CLASS(CLayerListCommand), "Layer Manager", "Layer"},
             {FrameMenu::kLayer, 1, 110, "Layer Manager"}),
    {"/LAYERMGRBYLAYER", CommandIds::kSlashLAYERMGRBYLAYER, RUNTIME_CLASS(CLayerListCommand), "", ""},
    ActsOnLockedLayers(WithMenu({"YS", CommandIds::kYS, RUNTIME_CLASS(CLayerSaveCommand), "Layer Save", "Layer"},
                                {FrameMenu::kLayer, 1, 120, "Layer Save"})),
    ActsOnProtectedLayers(WithMenu({"YL", CommandIds::kYL, RUNTIME_CLASS(CLayerLoadCommand), "Layer Load", "Layer"},
                                   {FrameMenu::kLayer, 1, 130, "Layer Load"})),
    {".LAYMOVE", CommandIds::kDotLAYMOVE, RUNTIME_CLASS(CLayerMoveCommand)},
    {".LAYCOPY", CommandIds::kDotLAYCOPY, RUNTIME_CLASS(CLayerCopyCommand)},
    WithMenu({"/MAXLAYERS", CommandIds::kSlashMAXLAYERS, RUNTIME_CLASS(CMaxLayersCommand),
              "Set Maximum Layers", "Layers", 9},
             {FrameMenu::kLayer, 1, 100, "Set Max Layers"}),
    {"VP", CommandIds::kVP, RUNTIME_CLASS(CViewportCommand), "Viewport", "Viewports", 5},
    {".VPM", CommandIds::kDotVPMFirst, RUNTIME_CLASS(CLayoutViewportFromModelCommand)},
    {".VPM", CommandIds::kDotVPM, RUNTIME_CLASS(CLayoutViewportFromModelCommand), nullptr, nullptr, 0,
     RowClaim::kTakesOver},
    {".VPZI", CommandIds::kZoomIn, RUNTIME_CLASS(CLayoutViewportZoomInCommand)},
    {".VPZO", CommandIds::kZoomOut, RUNTIME_CLASS(CLayoutViewportZoomOutCommand)},
    {".VPZA", CommandIds::kZoomAll, RUNTIME_CLASS(CLayoutViewportZoomAllCommand)},
    {".VPZP", CommandIds::kZoomPrevious, RUNTIME_CLASS(CLayoutViewportZoomPreviousCommand)},
    {".VPAV", CommandIds::kActivateViewport, RUNTIME_CLASS(CLayoutViewportActivateCommand)},
    {".VPZW", CommandIds::kZoomWindow, RUNTIME_CLASS(CLayoutViewportZoomWindowCommand)},
    {".VPPAN", CommandIds::kPan, RUNTIME_CLASS(CLayoutViewportPanCommand)},
    {".VPPL", CommandIds::kPanLine, RUNTIME_CLASS(CLayoutViewportPanLineCommand)},
    {".VPZM", CommandIds::kZoomValue, RUNTIME_CLASS(CLayoutViewportZoomCommand)},
    {".VZM", CommandIds::kDotVZM, RUNTIME_CLASS(CLayoutViewportZoomCommand)},
    {".VPA", CommandIds::kDotVPA, RUNTIME_CLASS(CLayoutViewportAngleCommand)},
    {".VPB", CommandIds::kDotVPB, RUNTIME_CLASS(CLayoutViewportAngleCommand)},
    {".VPSB", CommandIds::kShowBorder, RUNTIME_CLASS(CViewportShowBorderCommand)},
    {".VPLZ", CommandIds::kLockZoom, RUNTIME_CLASS(CViewportLockZoomCommand)},
    {"VB", CommandIds::kVB, RUNTIME_CLASS(CViewportMapCommand), "Viewport Border Map", "Viewports", 8},
    {"/VPUPDATE", CommandIds::kSlashVPUPDATE, RUNTIME_CLASS(CRefreshViewportObjects)},
    {"VY", CommandIds::kVY, RUNTIME_CLASS(CLayoutViewportLayerManagerCommand), "Viewport Layer Mgr", "Viewport",
     9},
    {".VPLM", CommandIds::kVY, RUNTIME_CLASS(CLayoutViewportLayerManagerCommand), nullptr, nullptr, 0,
     RowClaim::kTakesOver},
    {".VPLM2", CommandIds::kDotVPLM2, RUNTIME_CLASS(CLayoutViewportLayerManagerCommand)},
    {".VPLM3", CommandIds::kDotVPLM3, RUNTIME_CLASS(CLayoutViewportLayerManagerCommand)},
    {"VE", CommandIds::kVE, RUNTIME_CLASS(CViewportEditCommand), "Edit Viewport", "Edit", 9},
    {".VPED", CommandIds::kDotVPED, RUNTIME_CLASS(CLayoutViewportEditCommand)},
    {"VQ", CommandIds::kVQ, RUNTIME_CLASS(CViewportMgrCommand), "Viewport Mgr", "Viewports", 6},
    {".VQ", CommandIds::kDotVQ, RUNTIME_CLASS(CViewportMgrCommand)},
    {".VPOP", CommandIds::kDotVPOP, RUNTIME_CLASS(CLayoutViewportMenuCommand)},
    {"/YTEX", CommandIds::kSlashYTEX, RUNTIME_CLASS(CLayoutExportCommand), "Layout Tab - Export", "Layout", 10},
    {"/YTIM", CommandIds::kSlashYTIM, RUNTIME_CLASS(CLayoutImportCommand), "Layout Tab - Import", "Layout", 10},
};
// Hands over the whole array under CommandSet::kMain, so a new row above needs no change here. The
// id of the /LAYERMGRBYLAYER row is also the result code with which CByLayerStatesDlg::OnSetup
// closes its dialog; the row and that dialog must keep using the same constant.
COMMAND_FAMILY(LayerCommands, CommandSet::kMain, kLayerCommandsRows)
