// The selection-driven command classes, their rows and the action of each id.
#include "commands/SelectionCommands.h"

#include "commands/CCommandLineSelection.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "entities/CDrawObject.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <QHash>

#include <memory>
#include <span>

IMPLEMENT_SERIAL(CSelectionDrivenCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelectionCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelectionWithOptionsCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CEraseCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CMoveCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CCopyCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CMultiCopyCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CRotateCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CScaleCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CChangeCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSaveSelectedCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CExplodeCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTextChangeCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDimChangeCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CHatchChangeCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CFillChangeCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CObjectInfoCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelectCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelExtentsCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSaveBatchSelCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CCreateEEXListCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CMirrorCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CClipboardCopyCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CClipboardCutCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CClipboardOLECopyCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CClipboardOLECutCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CStretchCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CRadialCopyCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CComponentCreateCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CBezierArcCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CAtbExportCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CToFrontCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CToBackCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(COffsetCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CIntersectionBreakCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CJoinCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CFillCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CHatchCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CComponentReplaceWithSelectionCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSpellCheckCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CGravityCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CGroupTextCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CMultiBreakCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CComponentChangeCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CCurveChangeCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CVectorSortCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CToGroupCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CRescaleCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CBlotOutCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CMatrixMoveCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTINCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CContourCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CVolumeCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CElevationCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CToContourCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CContourChangeCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CPointLabelChangeCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CBreaklineCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CBorderCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CPointExportCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CAdjustSideshotCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CAdjustTraverseCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CInverseSelectionCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CAlignCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CQuickMatchCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTextIndexerCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CFindTextCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CPathCopyCommand, CSelectionDrivenCommand, 1, ClassCategory::plain);

namespace {

using Kind = SelectionAction::Kind;

// A second code follows its described code and takes the id over.
constexpr CommandRow kSelectionCommandsRows[] = {
    {"SE", CommandIds::kSE, RUNTIME_CLASS(CSelectionCommand),
     "Selection", "Selection", 0, RowClaim::kOwn,
     SelectionAction{Kind::kKeep, 0}},
    {"S1", CommandIds::kS1, RUNTIME_CLASS(CSelectionWithOptionsCommand),
     "Selection Output", "Selection", 0, RowClaim::kOwn,
     SelectionAction{Kind::kAskAction, 0}},
    {"ER", CommandIds::kER, RUNTIME_CLASS(CEraseCommand),
     "Erase", "Edit", 0, RowClaim::kOwn,
     SelectionAction{Kind::kErase, 0}},
    WithMenu({"MV", CommandIds::kMV, RUNTIME_CLASS(CMoveCommand),
              "Move", "Edit", 0, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX1}},
             {FrameMenu::kModify, 1, 10, "&Move"}),
    WithMenu({"CO", CommandIds::kCO, RUNTIME_CLASS(CCopyCommand),
              "Copy", "Edit", 0, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX2}},
             {FrameMenu::kModify, 2, 10, "&Copy"}),
    {"MC", CommandIds::kMC, RUNTIME_CLASS(CMultiCopyCommand),
     "Multi-Copy", "Edit", 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX27}},
    WithMenu({"RO", CommandIds::kRO, RUNTIME_CLASS(CRotateCommand),
              "Rotate", "Edit", 0, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX3}},
             {FrameMenu::kModify, 1, 20, "&Rotate"}),
    WithMenu({"SZ", CommandIds::kSZ, RUNTIME_CLASS(CScaleCommand),
              "Scale", "Edit", 0, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX4}},
             {FrameMenu::kModify, 1, 30, "&Scale"}),
    WithMenu({"CG", CommandIds::kCG, RUNTIME_CLASS(CChangeCommand),
              "Change", "Edit", 0, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX5}},
             {FrameMenu::kModify, 6, 10, "&Change"}),
    ActsOnLockedLayers({"SV", CommandIds::kSV, RUNTIME_CLASS(CSaveSelectedCommand),
                        "Save Selected", "File", 0, RowClaim::kOwn,
                        SelectionAction{Kind::kPost, CommandIds::kDotX19}}),
    WithMenu({"EX", CommandIds::kEX, RUNTIME_CLASS(CExplodeCommand),
              "Explode", "Edit", 0, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX12}},
             {FrameMenu::kModify, 6, 90, "E&xplode"}),
    {"TG", CommandIds::kTG, RUNTIME_CLASS(CTextChangeCommand),
     "Text Change", "Text", 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX13}},
    {"UG", CommandIds::kUG, RUNTIME_CLASS(CDimChangeCommand),
     "Dim Change", "Dimension", 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX14}},
    WithMenu({"HG", CommandIds::kHG, RUNTIME_CLASS(CHatchChangeCommand),
              "Hatch Change", "Hatch", 0, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX26}},
             {FrameMenu::kDraw, 7, 120, "Hatch Change"}),
    WithMenu({"FG", CommandIds::kFG, RUNTIME_CLASS(CFillChangeCommand),
              "Fill Change", "Fills", 9, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX49}},
             {FrameMenu::kDraw, 7, 130, "Fill Change"}),
    ActsOnLockedLayers(WithMenu({"OI", CommandIds::kOI, RUNTIME_CLASS(CObjectInfoCommand),
                                 "Object Info", "Utility", 0, RowClaim::kOwn,
                                 SelectionAction{Kind::kPost, CommandIds::kDotX15}},
                                {FrameMenu::kInquiry, 2, 30, "Object &Information"})),
    {"/SELECT", CommandIds::kSlashSELECT, RUNTIME_CLASS(CSelectCommand),
     "Select", "Macro Command", 0, RowClaim::kOwn,
     SelectionAction{Kind::kMacroSelection, 0}},
    {"/SEL", CommandIds::kSlashSELECT, RUNTIME_CLASS(CSelectCommand),
     "Select", "Macro Command", 0, RowClaim::kTakesOver,
     SelectionAction{Kind::kMacroSelection, 0}},
    {".X31", CommandIds::kDotX31, RUNTIME_CLASS(CSelExtentsCommand),
     nullptr, nullptr, 0, RowClaim::kOwn,
     SelectionAction{Kind::kMacroExtents, 0}},
    {"BS", CommandIds::kBS, RUNTIME_CLASS(CSaveBatchSelCommand),
     "Batch Save Selection", "File", 0, RowClaim::kOwn,
     SelectionAction{Kind::kRunQueued, CommandIds::kDotX16}},
    {"/CREATE_EEX_LIST", CommandIds::kSlashCEL, RUNTIME_CLASS(CCreateEEXListCommand),
     "Create Entity List", "Macro Command", 0, RowClaim::kOwn,
     SelectionAction{Kind::kMacroEntityList, 0}},
    {"/CEL", CommandIds::kSlashCEL, RUNTIME_CLASS(CCreateEEXListCommand),
     "Create Entity List", "Macro Command", 0, RowClaim::kTakesOver,
     SelectionAction{Kind::kMacroEntityList, 0}},
    WithMenu({"MI", CommandIds::kMI, RUNTIME_CLASS(CMirrorCommand),
              "Mirror", "Modify", 0, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX18}},
             {FrameMenu::kModify, 1, 50, "M&irror"}),
    {"/COPY", CommandIds::kSlashCOPY, RUNTIME_CLASS(CClipboardCopyCommand),
     "Copy", "Clipboard", 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX20}},
    {"KC", CommandIds::kSlashCOPY, RUNTIME_CLASS(CClipboardCopyCommand),
     "Copy", "Clipboard", 0, RowClaim::kTakesOver,
     SelectionAction{Kind::kPost, CommandIds::kDotX20}},
    {"/CUT", CommandIds::kKU, RUNTIME_CLASS(CClipboardCutCommand),
     "Cut", "Clipboard", 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX21}},
    {"KU", CommandIds::kKU, RUNTIME_CLASS(CClipboardCutCommand),
     "Cut", "Clipboard", 0, RowClaim::kTakesOver,
     SelectionAction{Kind::kPost, CommandIds::kDotX21}},
    {"/OLECOPY", CommandIds::kSlashOLECOPY, RUNTIME_CLASS(CClipboardOLECopyCommand),
     "OLE Copy", "Clipboard", 6, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX45}},
    {"/OLECUT", CommandIds::kSlashOLECUT, RUNTIME_CLASS(CClipboardOLECutCommand),
     "OLE Cut", "Clipboard", 6, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX46}},
    {"SS", CommandIds::kSS, RUNTIME_CLASS(CStretchCommand),
     "Stretch", "Edit", 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX22}},
    WithMenu({"RC", CommandIds::kRC, RUNTIME_CLASS(CRadialCopyCommand),
              "Radial Copy", "Edit", 0, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX23}},
             {FrameMenu::kModify, 2, 30, "Radial C&opy"}),
    WithMenu({"CC", CommandIds::kCC, RUNTIME_CLASS(CComponentCreateCommand),
              "Component Create", "Component", 0, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX24}},
             {FrameMenu::kComponents, 2, 10, "Component &Create"}),
    {"BA", CommandIds::kBA, RUNTIME_CLASS(CBezierArcCommand),
     "Bezier to Arc", "Utility", 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX8}},
    {".XA", CommandIds::kDotXA, RUNTIME_CLASS(CAtbExportCommand),
     nullptr, nullptr, 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX25}},
    {"TF", CommandIds::kTF, RUNTIME_CLASS(CToFrontCommand),
     "To Front", "Utility", 0, RowClaim::kOwn,
     SelectionAction{Kind::kToFront, 0}},
    {"TB", CommandIds::kTB, RUNTIME_CLASS(CToBackCommand),
     "To Back", "Utility", 0, RowClaim::kOwn,
     SelectionAction{Kind::kToBack, 0}},
    WithMenu({"OT", CommandIds::kOT, RUNTIME_CLASS(COffsetCommand),
              "Offset", "Edit", 3, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX29}},
             {FrameMenu::kModify, 4, 10, "&Offset"}),
    WithMenu({"IB", CommandIds::kIB, RUNTIME_CLASS(CIntersectionBreakCommand),
              "Intersection Break", "Edit", 3, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX38}},
             {FrameMenu::kModify, 8, 40, "&Intersection Break"}),
    WithMenu({"JN", CommandIds::kJN, RUNTIME_CLASS(CJoinCommand),
              "Join Curves/Lines/Arcs", "Edit", 9, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX39}},
             {FrameMenu::kModify, 8, 10, "&Join"}),
    {"JV", CommandIds::kJV, RUNTIME_CLASS(CJoinCommand),
     nullptr, nullptr, 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX39}},
    WithMenu({"FL", CommandIds::kFL, RUNTIME_CLASS(CFillCommand),
              "Fill", "Fill", 3, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX30}},
             {FrameMenu::kDraw, 7, 100, "Fill Selection"}),
    WithMenu({"HA", CommandIds::kHA, RUNTIME_CLASS(CHatchCommand),
              "Hatch", "Hatch", 3, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX33}},
             {FrameMenu::kDraw, 7, 110, "Hatch Selection"}),
    {".X28", CommandIds::kDotX28, RUNTIME_CLASS(CComponentReplaceWithSelectionCommand),
     nullptr, nullptr, 0, RowClaim::kOwn,
     SelectionAction{Kind::kReplaceWithComponent, 0}},
    WithMenu({"SK", CommandIds::kSK, RUNTIME_CLASS(CSpellCheckCommand),
              "Spell Check", "Utility", 3, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX34}},
             {FrameMenu::kEdit, 2, 20, "&Spell Check..."}),
    {"GV", CommandIds::kGV, RUNTIME_CLASS(CGravityCommand),
     "Gravity", "Edit", 3, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX35}},
    {"GT", CommandIds::kGT, RUNTIME_CLASS(CGroupTextCommand),
     "Group Text", "Text", 3, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX36}},
    WithMenu({"UB", CommandIds::kUB, RUNTIME_CLASS(CMultiBreakCommand),
              "Multi-Break", "Edit", 3, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX37}},
             {FrameMenu::kModify, 8, 30, "&Multi-Break"}),
    WithMenu({"MG", CommandIds::kMG, RUNTIME_CLASS(CComponentChangeCommand),
              "Component Change", "Components", 4, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX32}},
             {FrameMenu::kComponents, 2, 30, "Component C&hange"}),
    {"VG", CommandIds::kVG, RUNTIME_CLASS(CCurveChangeCommand),
     "Curve Change", "Edit", 4, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX41}},
    {"VS", CommandIds::kVS, RUNTIME_CLASS(CVectorSortCommand),
     "Vector Sort", "Utility", 4, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX6}},
    {"GP", CommandIds::kGP, RUNTIME_CLASS(CToGroupCommand),
     "To Group", "Component", 4, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX40}},
    WithMenu({"RZ", CommandIds::kRZ, RUNTIME_CLASS(CRescaleCommand),
              "Re-Scale", "Edit", 5, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX42}},
             {FrameMenu::kModify, 1, 40, "Re-Scale"}),
    {"BO", CommandIds::kBO, RUNTIME_CLASS(CBlotOutCommand),
     "Blot Out", "Edit", 5, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX43}},
    {"MM", CommandIds::kMM, RUNTIME_CLASS(CMatrixMoveCommand),
     "Matrix Move", "Edit", 5, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX44}},
    {"QM", CommandIds::kQM, RUNTIME_CLASS(CQuickMatchCommand),
     "Quick Match", "Selection", 8, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX47}},
    {"TX", CommandIds::kTX, RUNTIME_CLASS(CTextIndexerCommand),
     "Text Indexer", "Text", 9, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotX48}},
    WithMenu({"FX", CommandIds::kFX, RUNTIME_CLASS(CFindTextCommand),
              "Find Text", "Text", 10, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX50}},
             {FrameMenu::kEdit, 2, 10, "&Find Text..."}),
    WithMenu({"PH", CommandIds::kPH, RUNTIME_CLASS(CPathCopyCommand),
              "Path Copy", "Edit", 11, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotX2Path}},
             {FrameMenu::kModify, 2, 20, "Path Cop&y"}),
};

constexpr CommandRow kSurveySelectionCommandsRows[] = {
    {"/TIN", CommandIds::kTI, RUNTIME_CLASS(CTINCommand),
     nullptr, nullptr, 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotS1}},
    {"TI", CommandIds::kTI, RUNTIME_CLASS(CTINCommand),
     "TIN", "Tessaline", 0, RowClaim::kTakesOver,
     SelectionAction{Kind::kPost, CommandIds::kDotS1}},
    {"/CONT", CommandIds::kNR, RUNTIME_CLASS(CContourCommand),
     nullptr, nullptr, 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotS2}},
    {"NR", CommandIds::kNR, RUNTIME_CLASS(CContourCommand),
     "Contour", "Tessaline", 0, RowClaim::kTakesOver,
     SelectionAction{Kind::kPost, CommandIds::kDotS2}},
    {"VO", CommandIds::kVO, RUNTIME_CLASS(CVolumeCommand),
     "Volume", "Tessaline", 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotS3}},
    {"VA", CommandIds::kVA, RUNTIME_CLASS(CElevationCommand),
     "Elevation Offset", "Tessaline", 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotS5}},
    {"N2", CommandIds::kN2, RUNTIME_CLASS(CToContourCommand),
     "To Contour", "Tessaline", 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotS6}},
    {"NG", CommandIds::kNG, RUNTIME_CLASS(CContourChangeCommand),
     "Contour Change", "Tessaline", 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotS7}},
    {"/PLG", CommandIds::kSlashPLG, RUNTIME_CLASS(CPointLabelChangeCommand),
     "Point Label Change", "COGO", 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotS17}},
    {"LG", CommandIds::kSlashPLG, RUNTIME_CLASS(CPointLabelChangeCommand),
     "Point Label Change", "COGO", 0, RowClaim::kTakesOver,
     SelectionAction{Kind::kPost, CommandIds::kDotS17}},
    {".BRLN2", CommandIds::kDotBRLN2, RUNTIME_CLASS(CBreaklineCommand),
     nullptr, nullptr, 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotS8}},
    {".BORDER", CommandIds::kDotBORDER, RUNTIME_CLASS(CBorderCommand),
     nullptr, nullptr, 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotS10}},
    {".BORDERa", CommandIds::kDotBORDERa, RUNTIME_CLASS(CBorderCommand),
     nullptr, nullptr, 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotS11}},
    {"X3", CommandIds::kX3, RUNTIME_CLASS(CPointExportCommand),
     "Export Points", "Tessaline", 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotS9}},
    {".AJS2", CommandIds::kDotAJS2, RUNTIME_CLASS(CAdjustSideshotCommand),
     nullptr, nullptr, 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotS14}},
    {".AJT", CommandIds::kDotAJT, RUNTIME_CLASS(CAdjustTraverseCommand),
     nullptr, nullptr, 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kDotS15}},
    {".INS", CommandIds::kDotINS, RUNTIME_CLASS(CInverseSelectionCommand),
     nullptr, nullptr, 0, RowClaim::kOwn,
     SelectionAction{Kind::kPost, CommandIds::kIN}},
    WithMenu({"AG", CommandIds::kAG, RUNTIME_CLASS(CAlignCommand),
              "Align Objects", "Tessaline", 0, RowClaim::kOwn,
              SelectionAction{Kind::kPost, CommandIds::kDotS16}},
             {FrameMenu::kModify, 1, 60, "&Align Objects"}),
};

SelectionReplaceAction& ReplaceAction() {
  static SelectionReplaceAction action = nullptr;
  return action;
}

const QHash<quint32, SelectionAction>& ActionsById() {
  static const QHash<quint32, SelectionAction> kActions = [] {
    QHash<quint32, SelectionAction> byId;
    for (const CommandFamily* family : CommandFamilies()) {
      for (const CommandRow& row : family->rows) {
        if (row.selection)
          byId.insert(row.id, *row.selection);
      }
    }
    // Commands outside the family that ask for a selection by their own id.
    using namespace CommandIds;
    byId.insert(kDP, {Kind::kSetPrintFlagAndPost, kDP});
    byId.insert(kPL, {Kind::kSetPrintFlagAndPost, kPL});
    byId.insert(kConvertSelection, {Kind::kPost, kDotX7});
    byId.insert(kPlotSelection, {Kind::kPost, kDotX11});
    return byId;
  }();
  return kActions;
}

bool ActionRuns(const CCommandAlias& table, const SelectionEngineActions& engine,
                const SelectionAction& action) {
  switch (action.kind) {
    case Kind::kPost:
    case Kind::kRunQueued:
    case Kind::kSetPrintFlagAndPost:
      return table.HasCommandId(action.id);
    default:
      return engine.CarriesOut(action.kind);
  }
}

}  // namespace

COMMAND_FAMILY(SelectionCommands, CommandSet::kMain, kSelectionCommandsRows)
COMMAND_FAMILY(SurveySelectionCommands, CommandSet::kSurvey, kSurveySelectionCommandsRows)

void RegisterSelectionRows(CCommandAlias& table, CommandSet set, const CRuntimeClass* engineClass,
                           std::span<const CommandFamily* const> families) {
  if (!engineClass)
    return;
  const std::unique_ptr<CObject> engineObject = engineClass->CreateObject();
  const auto* engine = dynamic_cast<const SelectionEngineActions*>(engineObject.get());
  if (!engine)
    return;
  for (const RowClaim claim : {RowClaim::kOwn, RowClaim::kTakesOver}) {
    for (const CommandFamily* family : families) {
      if (family->set != set)
        continue;
      for (const CommandRow& row : family->rows) {
        // Both ways on must run (TI and NR go on by another row after a highlighted selection).
        if (!row.selection || row.claim != claim ||
            !ActionRuns(table, *engine, GetSelectionAction(row.id, false)) ||
            !ActionRuns(table, *engine, GetSelectionAction(row.id, true)))
          continue;
        table.AddRow(row);
      }
    }
  }
}

SelectionAction GetSelectionAction(quint32 commandId, bool preHighlighted) {
  // With a highlighted selection at the start these go on by a row of their own.
  if (preHighlighted && commandId == CommandIds::kTI)
    return {Kind::kPost, CommandIds::kDotS12};
  if (preHighlighted && commandId == CommandIds::kNR)
    return {Kind::kPost, CommandIds::kDotS13};
  const auto it = ActionsById().constFind(commandId);
  if (it != ActionsById().cend())
    return it.value();
  return {Kind::kRunQueued, commandId};
}

void RegisterSelectionCommands(CCommandAlias& table, const CRuntimeClass* engine) {
  RegisterSelectionRows(table, CommandSet::kMain, engine);
}

void RegisterSurveySelectionCommands(CCommandAlias& table, const CRuntimeClass* engine) {
  RegisterSelectionRows(table, CommandSet::kSurvey, engine);
}

const CRuntimeClass* GetSelectionEngineClass() {
  return RUNTIME_CLASS(CCommandLineSelection);
}

void SetSelectionReplaceAction(SelectionReplaceAction action) {
  ReplaceAction() = action;
}

SelectionReplaceAction GetSelectionReplaceAction() {
  return ReplaceAction();
}
