// The command table rows of the layer commands.
#include "layers/ui/LayerCommands.h"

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
#include "util/CommandIds.h"

void RegisterLayerCommands(CCommandAlias& table) {
  using namespace CommandIds;
  const auto add = [&table](const char* code, quint32 id, const char* description, const char* category,
                            const CRuntimeClass* runtimeClass, unsigned version) {
    table.AddCommand(QString::fromLatin1(code), id, QString::fromLatin1(description),
                     QString::fromLatin1(category), runtimeClass, version);
  };
  add("YP", kYP, "Layer Protect", "Layer", RUNTIME_CLASS(CLayerProtectCommand), 4);
  add("YK", kYK, "Layer Lock", "Layer", RUNTIME_CLASS(CLayerLockCommand), 4);
  add("YD", kYD, "Layer Display", "Layer", RUNTIME_CLASS(CLayerDisplayCommand), 0);
  add("YH", kYH, "Layer Hide", "Layer", RUNTIME_CLASS(CLayerHideCommand), 0);
  add("YC", kYC, "Set Current Layer", "Layer", RUNTIME_CLASS(CLayerCurrentCommand), 0);
  add("YX", kYX, "Layer Erase", "Layer", RUNTIME_CLASS(CLayerEraseCommand), 0);
  add("YE", kYX, "Layer Erase", "Layer", RUNTIME_CLASS(CLayerEraseCommand), 0);
  add("YG", kYG, "Layer Change", "Layer", RUNTIME_CLASS(CLayerChangeCommand), 0);
  add("YN", kYN, "Layer Name", "Layer", RUNTIME_CLASS(CLayerNameCommand), 0);
  add("YU", kYU, "Layer UnName", "Layer", RUNTIME_CLASS(CLayerUnNameCommand), 0);
  add("UL", kUL, "Dimension Layer", "Dimension", RUNTIME_CLASS(CDimLayerCommand), 0);
  add("UY", kUL, "Dimension Layer", "Dimension", RUNTIME_CLASS(CDimLayerCommand), 0);
  add("TY", kTY, "Text Layer", "Text", RUNTIME_CLASS(CTextLayerCommand), 0);
  add("CY", kCY, "Component Layer", "Component", RUNTIME_CLASS(CComponentLayerCommand), 4);
  add("HY", kHY, "Hatch Layer", "Hatch", RUNTIME_CLASS(CHatchLayerCommand), 4);
  add("FY", kFY, "Fill Layer", "Fill", RUNTIME_CLASS(CFillLayerCommand), 4);
  add("/IMGLAY", kSlashIMGLAY, "Bitmap Image Layer", "Images", RUNTIME_CLASS(CImageLayerCommand), 4);
  add("LM", kLM, "Layer Manager", "Layer", RUNTIME_CLASS(CLayerListCommand), 0);
  add("/LAYERMGRBYLAYER", kSlashLAYERMGRBYLAYER, "", "", RUNTIME_CLASS(CLayerListCommand), 0);
  add("YS", kYS, "Layer Save", "Layer", RUNTIME_CLASS(CLayerSaveCommand), 0);
  add("YL", kYL, "Layer Load", "Layer", RUNTIME_CLASS(CLayerLoadCommand), 0);
  table.AddName(QStringLiteral(".LAYMOVE"), kDotLAYMOVE, RUNTIME_CLASS(CLayerMoveCommand));
  table.AddName(QStringLiteral(".LAYCOPY"), kDotLAYCOPY, RUNTIME_CLASS(CLayerCopyCommand));
  add("/MAXLAYERS", kSlashMAXLAYERS, "Set Maximum Layers", "Layers", RUNTIME_CLASS(CMaxLayersCommand), 9);
  add("VP", kVP, "Viewport", "Viewports", RUNTIME_CLASS(CViewportCommand), 5);
  table.AddName(QStringLiteral(".VPM"), kDotVPMFirst, RUNTIME_CLASS(CLayoutViewportFromModelCommand));
  table.AddName(QStringLiteral(".VPM"), kDotVPM, RUNTIME_CLASS(CLayoutViewportFromModelCommand));
}
