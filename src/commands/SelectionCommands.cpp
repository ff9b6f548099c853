// The selection-driven command classes, their rows and the action of each id.
#include "commands/SelectionCommands.h"

#include "commands/CCommandLineSelection.h"
#include "commands/CommandTable.h"
#include "entities/CDrawObject.h"
#include "platform/RuntimeClass.h"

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

struct SelectionRow {
  const char* code;
  quint32 id;
  const char* description;  // null: a row without description (AddName)
  const char* category;
  unsigned version;
  const CRuntimeClass* runtimeClass;
  SelectionAction action;
};

// In registration order; a second code follows its described code.
std::span<const SelectionRow> MainRows() {
  static const SelectionRow kRows[] = {
      {"SE", 33024, "Selection", "Selection", 0, RUNTIME_CLASS(CSelectionCommand), {Kind::kKeep, 0}},
      {"S1",
       34613,
       "Selection Output",
       "Selection",
       0,
       RUNTIME_CLASS(CSelectionWithOptionsCommand),
       {Kind::kAskAction, 0}},
      {"ER", 34112, "Erase", "Edit", 0, RUNTIME_CLASS(CEraseCommand), {Kind::kErase, 0}},
      {"MV", 34122, "Move", "Edit", 0, RUNTIME_CLASS(CMoveCommand), {Kind::kPost, 34092}},
      {"CO", 34123, "Copy", "Edit", 0, RUNTIME_CLASS(CCopyCommand), {Kind::kPost, 34096}},
      {"MC", 34387, "Multi-Copy", "Edit", 0, RUNTIME_CLASS(CMultiCopyCommand), {Kind::kPost, 34386}},
      {"RO", 34124, "Rotate", "Edit", 0, RUNTIME_CLASS(CRotateCommand), {Kind::kPost, 34093}},
      {"SZ", 34125, "Scale", "Edit", 0, RUNTIME_CLASS(CScaleCommand), {Kind::kPost, 34094}},
      {"CG", 34126, "Change", "Edit", 0, RUNTIME_CLASS(CChangeCommand), {Kind::kPost, 34095}},
      {"SV", 34127, "Save Selected", "File", 0, RUNTIME_CLASS(CSaveSelectedCommand), {Kind::kPost, 34276}},
      {"EX", 34129, "Explode", "Edit", 0, RUNTIME_CLASS(CExplodeCommand), {Kind::kPost, 34130}},
      {"TG", 34197, "Text Change", "Text", 0, RUNTIME_CLASS(CTextChangeCommand), {Kind::kPost, 34188}},
      {"UG", 34198, "Dim Change", "Dimension", 0, RUNTIME_CLASS(CDimChangeCommand), {Kind::kPost, 34187}},
      {"HG", 34264, "Hatch Change", "Hatch", 0, RUNTIME_CLASS(CHatchChangeCommand), {Kind::kPost, 34265}},
      {"FG", 34921, "Fill Change", "Fills", 9, RUNTIME_CLASS(CFillChangeCommand), {Kind::kPost, 34922}},
      {"OI", 34221, "Object Info", "Utility", 0, RUNTIME_CLASS(CObjectInfoCommand), {Kind::kPost, 34222}},
      {"/SELECT",
       34153,
       "Select",
       "Macro Command",
       0,
       RUNTIME_CLASS(CSelectCommand),
       {Kind::kMacroSelection, 0}},
      {"/SEL",
       34153,
       "Select",
       "Macro Command",
       0,
       RUNTIME_CLASS(CSelectCommand),
       {Kind::kMacroSelection, 0}},
      {".X31", 34156, nullptr, nullptr, 0, RUNTIME_CLASS(CSelExtentsCommand), {Kind::kMacroExtents, 0}},
      {"BS",
       34224,
       "Batch Save Selection",
       "File",
       0,
       RUNTIME_CLASS(CSaveBatchSelCommand),
       {Kind::kRunQueued, 34225}},
      {"/CREATE_EEX_LIST",
       34149,
       "Create Entity List",
       "Macro Command",
       0,
       RUNTIME_CLASS(CCreateEEXListCommand),
       {Kind::kMacroEntityList, 0}},
      {"/CEL",
       34149,
       "Create Entity List",
       "Macro Command",
       0,
       RUNTIME_CLASS(CCreateEEXListCommand),
       {Kind::kMacroEntityList, 0}},
      {"MI", 34262, "Mirror", "Modify", 0, RUNTIME_CLASS(CMirrorCommand), {Kind::kPost, 34263}},
      {"/COPY", 34279, "Copy", "Clipboard", 0, RUNTIME_CLASS(CClipboardCopyCommand), {Kind::kPost, 34281}},
      {"KC", 34279, "Copy", "Clipboard", 0, RUNTIME_CLASS(CClipboardCopyCommand), {Kind::kPost, 34281}},
      {"/CUT", 34278, "Cut", "Clipboard", 0, RUNTIME_CLASS(CClipboardCutCommand), {Kind::kPost, 34282}},
      {"KU", 34278, "Cut", "Clipboard", 0, RUNTIME_CLASS(CClipboardCutCommand), {Kind::kPost, 34282}},
      {"/OLECOPY",
       34709,
       "OLE Copy",
       "Clipboard",
       6,
       RUNTIME_CLASS(CClipboardOLECopyCommand),
       {Kind::kPost, 34710}},
      {"/OLECUT",
       34708,
       "OLE Cut",
       "Clipboard",
       6,
       RUNTIME_CLASS(CClipboardOLECutCommand),
       {Kind::kPost, 34711}},
      {"SS", 34285, "Stretch", "Edit", 0, RUNTIME_CLASS(CStretchCommand), {Kind::kPost, 34286}},
      {"RC", 34076, "Radial Copy", "Edit", 0, RUNTIME_CLASS(CRadialCopyCommand), {Kind::kPost, 34287}},
      {"CC",
       32956,
       "Component Create",
       "Component",
       0,
       RUNTIME_CLASS(CComponentCreateCommand),
       {Kind::kPost, 34304}},
      {"BA", 33009, "Bezier to Arc", "Utility", 0, RUNTIME_CLASS(CBezierArcCommand), {Kind::kPost, 34099}},
      {".XA", 34348, nullptr, nullptr, 0, RUNTIME_CLASS(CAtbExportCommand), {Kind::kPost, 34349}},
      {"TF", 34374, "To Front", "Utility", 0, RUNTIME_CLASS(CToFrontCommand), {Kind::kToFront, 0}},
      {"TB", 34375, "To Back", "Utility", 0, RUNTIME_CLASS(CToBackCommand), {Kind::kToBack, 0}},
      {"OT", 34393, "Offset", "Edit", 3, RUNTIME_CLASS(COffsetCommand), {Kind::kPost, 34402}},
      {"IB",
       34451,
       "Intersection Break",
       "Edit",
       3,
       RUNTIME_CLASS(CIntersectionBreakCommand),
       {Kind::kPost, 34452}},
      {"JN", 34460, "Join Curves/Lines/Arcs", "Edit", 9, RUNTIME_CLASS(CJoinCommand), {Kind::kPost, 34461}},
      {"JV", 34923, nullptr, nullptr, 0, RUNTIME_CLASS(CJoinCommand), {Kind::kPost, 34461}},
      {"FL", 34416, "Fill", "Fill", 3, RUNTIME_CLASS(CFillCommand), {Kind::kPost, 34414}},
      {"HA", 34417, "Hatch", "Hatch", 3, RUNTIME_CLASS(CHatchCommand), {Kind::kPost, 34415}},
      {".X28",
       34405,
       nullptr,
       nullptr,
       0,
       RUNTIME_CLASS(CComponentReplaceWithSelectionCommand),
       {Kind::kReplaceWithComponent, 0}},
      {"SK", 34421, "Spell Check", "Utility", 3, RUNTIME_CLASS(CSpellCheckCommand), {Kind::kPost, 34420}},
      {"GV", 34443, "Gravity", "Edit", 3, RUNTIME_CLASS(CGravityCommand), {Kind::kPost, 34442}},
      {"GT", 34445, "Group Text", "Text", 3, RUNTIME_CLASS(CGroupTextCommand), {Kind::kPost, 34444}},
      {"UB", 34447, "Multi-Break", "Edit", 3, RUNTIME_CLASS(CMultiBreakCommand), {Kind::kPost, 34448}},
      {"MG",
       34602,
       "Component Change",
       "Components",
       4,
       RUNTIME_CLASS(CComponentChangeCommand),
       {Kind::kPost, 34603}},
      {"VG", 34619, "Curve Change", "Edit", 4, RUNTIME_CLASS(CCurveChangeCommand), {Kind::kPost, 34620}},
      {"VS", 34616, "Vector Sort", "Utility", 4, RUNTIME_CLASS(CVectorSortCommand), {Kind::kPost, 34615}},
      {"GP", 34617, "To Group", "Component", 4, RUNTIME_CLASS(CToGroupCommand), {Kind::kPost, 34618}},
      {"RZ", 34657, "Re-Scale", "Edit", 5, RUNTIME_CLASS(CRescaleCommand), {Kind::kPost, 34656}},
      {"BO", 34662, "Blot Out", "Edit", 5, RUNTIME_CLASS(CBlotOutCommand), {Kind::kPost, 34680}},
      {"MM", 34683, "Matrix Move", "Edit", 5, RUNTIME_CLASS(CMatrixMoveCommand), {Kind::kPost, 34682}},
      {"QM", 34844, "Quick Match", "Selection", 8, RUNTIME_CLASS(CQuickMatchCommand), {Kind::kPost, 34845}},
      {"TX", 34904, "Text Indexer", "Text", 9, RUNTIME_CLASS(CTextIndexerCommand), {Kind::kPost, 34910}},
      {"FX", 34931, "Find Text", "Text", 10, RUNTIME_CLASS(CFindTextCommand), {Kind::kPost, 34932}},
      {"PH", 34951, "Path Copy", "Edit", 11, RUNTIME_CLASS(CPathCopyCommand), {Kind::kPost, 34950}},
  };
  return kRows;
}

std::span<const SelectionRow> SurveyRows() {
  static const SelectionRow kRows[] = {
      {"/TIN", 34725, nullptr, nullptr, 0, RUNTIME_CLASS(CTINCommand), {Kind::kPost, 34724}},
      {"TI", 34725, "TIN", "Tessaline", 0, RUNTIME_CLASS(CTINCommand), {Kind::kPost, 34724}},
      {"/CONT", 34730, nullptr, nullptr, 0, RUNTIME_CLASS(CContourCommand), {Kind::kPost, 34729}},
      {"NR", 34730, "Contour", "Tessaline", 0, RUNTIME_CLASS(CContourCommand), {Kind::kPost, 34729}},
      {"VO", 34732, "Volume", "Tessaline", 0, RUNTIME_CLASS(CVolumeCommand), {Kind::kPost, 34731}},
      {"VA",
       34774,
       "Elevation Offset",
       "Tessaline",
       0,
       RUNTIME_CLASS(CElevationCommand),
       {Kind::kPost, 34775}},
      {"N2", 34777, "To Contour", "Tessaline", 0, RUNTIME_CLASS(CToContourCommand), {Kind::kPost, 34778}},
      {"NG",
       34779,
       "Contour Change",
       "Tessaline",
       0,
       RUNTIME_CLASS(CContourChangeCommand),
       {Kind::kPost, 34780}},
      {"/PLG",
       34852,
       "Point Label Change",
       "COGO",
       0,
       RUNTIME_CLASS(CPointLabelChangeCommand),
       {Kind::kPost, 34853}},
      {"LG",
       34852,
       "Point Label Change",
       "COGO",
       0,
       RUNTIME_CLASS(CPointLabelChangeCommand),
       {Kind::kPost, 34853}},
      {".BRLN2", 34782, nullptr, nullptr, 0, RUNTIME_CLASS(CBreaklineCommand), {Kind::kPost, 34781}},
      {".BORDER", 34791, nullptr, nullptr, 0, RUNTIME_CLASS(CBorderCommand), {Kind::kPost, 34789}},
      {".BORDERa", 34792, nullptr, nullptr, 0, RUNTIME_CLASS(CBorderCommand), {Kind::kPost, 34793}},
      {"X3",
       34787,
       "Export Points",
       "Tessaline",
       0,
       RUNTIME_CLASS(CPointExportCommand),
       {Kind::kPost, 34788}},
      {".AJS2", 34805, nullptr, nullptr, 0, RUNTIME_CLASS(CAdjustSideshotCommand), {Kind::kPost, 34807}},
      {".AJT", 34808, nullptr, nullptr, 0, RUNTIME_CLASS(CAdjustTraverseCommand), {Kind::kPost, 34809}},
      {".INS", 34811, nullptr, nullptr, 0, RUNTIME_CLASS(CInverseSelectionCommand), {Kind::kPost, 34802}},
      {"AG", 34812, "Align Objects", "Tessaline", 0, RUNTIME_CLASS(CAlignCommand), {Kind::kPost, 34813}},
  };
  return kRows;
}

// With a highlighted selection at the start these go on by a row of their own.
constexpr quint32 kTIN = 34725;
constexpr quint32 kTINHighlighted = 34794;
constexpr quint32 kContour = 34730;
constexpr quint32 kContourHighlighted = 34795;
// Commands outside the family that ask for a selection by their own id.
constexpr quint32 kPrintDP = 34311;
constexpr quint32 kPlotPL = 34609;
constexpr quint32 kConvertSelection = 34938;
constexpr quint32 kConvertAction = 34098;
constexpr quint32 kPlotSelection = 34131;
constexpr quint32 kPlotAction = 34102;

SelectionReplaceAction& ReplaceAction() {
  static SelectionReplaceAction action = nullptr;
  return action;
}

const QHash<quint32, SelectionAction>& ActionsById() {
  static const QHash<quint32, SelectionAction> kActions = [] {
    QHash<quint32, SelectionAction> byId;
    for (const auto rows : {MainRows(), SurveyRows()}) {
      for (const SelectionRow& row : rows)
        byId.insert(row.id, row.action);
    }
    byId.insert(kPrintDP, {Kind::kSetPrintFlagAndPost, kPrintDP});
    byId.insert(kPlotPL, {Kind::kSetPrintFlagAndPost, kPlotPL});
    byId.insert(kConvertSelection, {Kind::kPost, kConvertAction});
    byId.insert(kPlotSelection, {Kind::kPost, kPlotAction});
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

void RegisterRows(CCommandAlias& table, const CRuntimeClass* engineClass,
                  std::span<const SelectionRow> rows) {
  if (!engineClass)
    return;
  const std::unique_ptr<CObject> engineObject = engineClass->CreateObject();
  const auto* engine = dynamic_cast<const SelectionEngineActions*>(engineObject.get());
  if (!engine)
    return;
  for (const SelectionRow& row : rows) {
    // Both ways on must run (TI and NR go on by another row after a highlighted selection).
    if (!ActionRuns(table, *engine, GetSelectionAction(row.id, false)) ||
        !ActionRuns(table, *engine, GetSelectionAction(row.id, true)))
      continue;
    const QString code = QString::fromLatin1(row.code);
    if (row.description)
      table.AddCommand(code, row.id, QString::fromLatin1(row.description), QString::fromLatin1(row.category),
                       row.runtimeClass, row.version);
    else
      table.AddName(code, row.id, row.runtimeClass);
  }
}

}  // namespace

SelectionAction GetSelectionAction(quint32 commandId, bool preHighlighted) {
  if (preHighlighted && commandId == kTIN)
    return {Kind::kPost, kTINHighlighted};
  if (preHighlighted && commandId == kContour)
    return {Kind::kPost, kContourHighlighted};
  const auto it = ActionsById().constFind(commandId);
  if (it != ActionsById().cend())
    return it.value();
  return {Kind::kRunQueued, commandId};
}

void RegisterSelectionCommands(CCommandAlias& table, const CRuntimeClass* engine) {
  RegisterRows(table, engine, MainRows());
}

void RegisterSurveySelectionCommands(CCommandAlias& table, const CRuntimeClass* engine) {
  RegisterRows(table, engine, SurveyRows());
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
