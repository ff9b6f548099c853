// The rows of the command table: the main set and the surveying set, each
// registered in its fixed order.
#include "commands/CommandTable.h"

#include "commands/dims/AngDimCommands.h"
#include "commands/dims/DimEditCommands.h"
#include "commands/dims/DimSettingsCommands.h"
#include "commands/dims/LeaderCommands.h"
#include "commands/dims/LinDimCommands.h"
#include "commands/dims/OrdinateDimCommand.h"
#include "commands/dims/RadDiaDimCommands.h"
#include "commands/draw/ArcCircleCommands.h"
#include "commands/draw/CDoubleLineCommand.h"
#include "commands/draw/CRoundedRectCommand.h"
#include "commands/draw/EllipseCommands.h"
#include "commands/draw/CurveCommands.h"
#include "commands/draw/ConstrainedLineCommands.h"
#include "commands/draw/CRevisionCloudCommand.h"
#include "commands/draw/LineCommands.h"
#include "commands/draw/MultiLineCommands.h"
#include "commands/draw/PolylineShapeCommands.h"
#include "commands/edit/BreakJoinCommands.h"
#include "commands/edit/CLikeCommand.h"
#include "commands/edit/CMatchParamCommand.h"
#include "commands/edit/CopyCommands.h"
#include "commands/edit/CTrimCommand.h"
#include "commands/edit/FilletCommands.h"
#include "commands/edit/MoveRotateCommands.h"
#include "commands/edit/OffsetCommands.h"
#include "commands/edit/PropertyCommands.h"
#include "commands/edit/UndoCommands.h"
#include "commands/edit/WindowEditCommands.h"
#include "commands/hatch/BoundaryCommands.h"
#include "commands/hatch/FittedFillCommands.h"
#include "commands/hatch/HatchChangeCommands.h"
#include "commands/hatch/HatchSettingCommands.h"
#include "commands/hatch/ObjectFillCommands.h"
#include "commands/hatch/SeedAreaCommand.h"
#include "commands/hatch/SeedFillCommands.h"
#include "commands/measure/ObjectInfoCommands.h"

#include "commands/measure/MeasureCommand.h"
#include "commands/SelectionCommands.h"
#include "commands/snaps/AutoSnapCommand.h"
#include "commands/snaps/CSnapNearLineCommand.h"
#include "commands/snaps/IntersectionSnapCommand.h"
#include "commands/snaps/OrthoTrackingCommands.h"
#include "commands/snaps/PerpendicularTangentSnaps.h"
#include "commands/snaps/PointSnapCommands.h"
#include "commands/snaps/UserPointCommands.h"
#include "commands/text/TextLineCommands.h"
#include "commands/text/CSelectionFindTextCommand.h"
#include "display/ui/GridCommands.h"
#include "display/ui/NamedViewCommands.h"
#include "display/ui/PanCommands.h"
#include "display/ui/RedrawCommands.h"
#include "display/ui/ZoomCommands.h"
#include "drawing/ui/CurrentPropertyCommands.h"
#include "drawing/ui/DrawingCommands.h"
#include "drawing/ui/FileCommands.h"
#include "layers/ui/LayerCommands.h"
#include "print/PrintCommands.h"
#include "components/ui/ComponentCommands.h"
#include "settings/SettingCommands.h"
#include "settings/commands/LabelSizeCommand.h"
#include "survey/ui/ContourChangeCommand.h"
#include "survey/ui/ContourCommands.h"
#include "survey/ui/ContourLabelCommands.h"
#include "survey/ui/SurveyCommandRows.h"
#include "survey/ui/ToContourCommand.h"
#include "util/CommandIds.h"

void CCommandAlias::RegisterCommands() {
  m_byName.reserve(kBuckets);
  m_byId.reserve(kBuckets);
  // The main set's rows are added here together with their command classes.
  RegisterDrawingCommands(*this);
  RegisterFileCommands(*this);
  RegisterLineCommands(*this);
  RegisterPolylineShapeCommands(*this);
  RegisterMultiLineCommands(*this);
  RegisterUndoCommands(*this);
  RegisterMoveRotateCommands(*this);
  RegisterTrimExtendCommands(*this);
  RegisterOffsetCommands(*this);
  RegisterPropertyCommands(*this);
  RegisterWindowEditCommands(*this);
  RegisterLikeCommands(*this);
  RegisterMatchParamCommands(*this);
  RegisterSeedFillCommands(*this);
  RegisterHatchSettingCommands(*this);
  RegisterSeedAreaCommands(*this);
  RegisterBoundaryCommands(*this);
  RegisterObjectFillCommands(*this);
  RegisterHatchChangeCommands(*this);
  RegisterFittedFillCommands(*this);
  // Zoom, pan, redraw and named views.
  RegisterZoomCommands(*this);
  RegisterPanCommands(*this);
  RegisterRedrawCommands(*this);
  RegisterNamedViewCommands(*this);
  RegisterSettingCommands(*this);
  RegisterIntersectionSnapCommands(*this);
  AddCommand(QStringLiteral("NL"), CommandIds::kNL, QStringLiteral("Snap Object"), QStringLiteral("Snaps"),
             RUNTIME_CLASS(CSnapNearLineCommand), 0);
  AddCommand(QStringLiteral("SO"), CommandIds::kNL, QStringLiteral("Snap Object"), QStringLiteral("Snaps"),
             RUNTIME_CLASS(CSnapNearLineCommand), 0);
  RegisterOrthoTrackingCommands(*this);
  RegisterNearPerpTangentSnapCommands(*this);
  RegisterPointSnapCommands(*this);
  RegisterUserPointCommands(*this);
  RegisterGridCommands(*this);
  RegisterAutoSnapCommands(*this);
  RegisterObjectInfoCommands(*this);
  RegisterCopyCommands(*this);
  RegisterArcCircleCommands(*this);
  RegisterEllipseCommands(*this);
  RegisterRevisionCloudCommands(*this);
  RegisterFilletCommands(*this);
  RegisterTextLineCommands(*this);
  RegisterBreakJoinCommands(*this);
  RegisterDoubleLineCommands(*this);
  RegisterRoundedRectCommands(*this);
  RegisterCurveCommands(*this);
  RegisterConstrainedLineCommands(*this);
  RegisterFindSpellCommands(*this);
  RegisterDimSettingsCommands(*this);
  RegisterMeasureCommands(*this);
  RegisterLinDimCommands(*this);
  RegisterAngDimCommands(*this);
  RegisterRadDiaDimCommands(*this);
  RegisterLeaderCommands(*this);
  RegisterOrdinateDimCommands(*this);
  RegisterDimEditCommands(*this);
  RegisterLayerCommands(*this);
  RegisterCurrentPropertyCommands(*this);
  RegisterLoadPointsCommands(*this);
  RegisterBearingSettingsCommands(*this);
  RegisterPointLineWorkCommands(*this);
  RegisterComponentCommands(*this);
  RegisterPrintCommands(*this);
  RegisterLabelSizeCommands(*this);
  // Last: a selection-driven row needs the row its action posts.
  RegisterSelectionCommands(*this, GetSelectionEngineClass());
}

void CCommandAlias::RegisterSurveyCommands() {
  // The surveying set's rows are added here together with their command classes.
  RegisterSurveyMoveRotateCommands(*this);
  RegisterSurveyPointCommands(*this);
  RegisterPointExportCommands(*this);
  RegisterCogoWindowCommands(*this);
  RegisterTinCommands(*this);
  RegisterVolumeCommands(*this);
  RegisterTerrainMarkCommands(*this);
  RegisterElevationOffsetCommands(*this);
  RegisterFaceFlipCommands(*this);
  RegisterTerrainLineCommands(*this);
  RegisterSurfaceFaceCommands(*this);
  RegisterContourCommands(*this);
  RegisterContourLabelCommands(*this);
  RegisterContourChangeCommands(*this);
  RegisterToContourCommands(*this);
  RegisterPtNumModeCommands(*this);
  RegisterProfileCommands(*this);
  RegisterSpotElevationCommands(*this);
  RegisterSurveySelectionCommands(*this, GetSelectionEngineClass());
}
