// Commands that act on a selection ("MV", "ER", "TI", ...). Their class only
// asks the processor for the selection engine, which then runs under the
// row's command id; once the user has completed the selection, the engine
// carries out the action GetSelectionAction gives for that id.
#pragma once

#include "commands/CCommand.h"
#include "commands/CommandRows.h"
#include "commands/SelectionAction.h"

#include <QtGlobal>

class CCommandAlias;
struct CRuntimeClass;

// The action for the command id the engine runs under. preHighlighted: the
// drawing held highlighted objects when the engine started, so it took them
// without asking (a few commands then go on by another row).
[[nodiscard]] SelectionAction GetSelectionAction(quint32 commandId, bool preHighlighted);

// What the engine tells about itself: which of the actions it carries out
// itself. Rows whose action the engine does not carry out stay unregistered.
class SelectionEngineActions {
public:
  virtual ~SelectionEngineActions() = default;
  [[nodiscard]] virtual bool CarriesOut(SelectionAction::Kind kind) const = 0;
};

// What ".X28" does with its selection, given by the component commands: the
// selected placements of the last replaced name take the replacing name.
// Until it is given, the engine does not carry out that action.
using SelectionReplaceAction = void (*)(CCommand& command);
void SetSelectionReplaceAction(SelectionReplaceAction action);
[[nodiscard]] SelectionReplaceAction GetSelectionReplaceAction();

// Base of the family; each class only names the rows it is registered under.
class CSelectionDrivenCommand : public CCommand {
  DECLARE_SERIAL(CSelectionDrivenCommand)

public:
  [[nodiscard]] bool NeedsSelection() const override { return true; }
};

// Registers the rows whose action can run: engine is the selection engine's
// class (null when there is none); an engine action needs the engine to carry
// it out, a posted or queued action needs its row in the table already.
// The selection-driven rows of every family of the set.
void RegisterSelectionRows(CCommandAlias& table, CommandSet set, const CRuntimeClass* engine,
                           std::span<const CommandFamily* const> families = CommandFamilies());
void RegisterSelectionCommands(CCommandAlias& table, const CRuntimeClass* engine);
void RegisterSurveySelectionCommands(CCommandAlias& table, const CRuntimeClass* engine);

// The engine's class when the program has one.
[[nodiscard]] const CRuntimeClass* GetSelectionEngineClass();

#define SELECTION_COMMAND_CLASS(name)           \
  class name : public CSelectionDrivenCommand { \
    DECLARE_SERIAL(name)                        \
  }

SELECTION_COMMAND_CLASS(CSelectionCommand);
SELECTION_COMMAND_CLASS(CSelectionWithOptionsCommand);
SELECTION_COMMAND_CLASS(CEraseCommand);
SELECTION_COMMAND_CLASS(CMoveCommand);
SELECTION_COMMAND_CLASS(CCopyCommand);
SELECTION_COMMAND_CLASS(CMultiCopyCommand);
SELECTION_COMMAND_CLASS(CRotateCommand);
SELECTION_COMMAND_CLASS(CScaleCommand);
SELECTION_COMMAND_CLASS(CChangeCommand);
SELECTION_COMMAND_CLASS(CSaveSelectedCommand);
SELECTION_COMMAND_CLASS(CExplodeCommand);
SELECTION_COMMAND_CLASS(CTextChangeCommand);
SELECTION_COMMAND_CLASS(CDimChangeCommand);
SELECTION_COMMAND_CLASS(CHatchChangeCommand);
SELECTION_COMMAND_CLASS(CFillChangeCommand);
SELECTION_COMMAND_CLASS(CObjectInfoCommand);
SELECTION_COMMAND_CLASS(CSelectCommand);
SELECTION_COMMAND_CLASS(CSelExtentsCommand);
SELECTION_COMMAND_CLASS(CSaveBatchSelCommand);
SELECTION_COMMAND_CLASS(CCreateEEXListCommand);
SELECTION_COMMAND_CLASS(CMirrorCommand);
SELECTION_COMMAND_CLASS(CClipboardCopyCommand);
SELECTION_COMMAND_CLASS(CClipboardCutCommand);
SELECTION_COMMAND_CLASS(CClipboardOLECopyCommand);
SELECTION_COMMAND_CLASS(CClipboardOLECutCommand);
SELECTION_COMMAND_CLASS(CStretchCommand);
SELECTION_COMMAND_CLASS(CRadialCopyCommand);
SELECTION_COMMAND_CLASS(CComponentCreateCommand);
SELECTION_COMMAND_CLASS(CBezierArcCommand);
SELECTION_COMMAND_CLASS(CAtbExportCommand);
SELECTION_COMMAND_CLASS(CToFrontCommand);
SELECTION_COMMAND_CLASS(CToBackCommand);
SELECTION_COMMAND_CLASS(COffsetCommand);
SELECTION_COMMAND_CLASS(CIntersectionBreakCommand);
SELECTION_COMMAND_CLASS(CJoinCommand);
SELECTION_COMMAND_CLASS(CFillCommand);
SELECTION_COMMAND_CLASS(CHatchCommand);
SELECTION_COMMAND_CLASS(CComponentReplaceWithSelectionCommand);
SELECTION_COMMAND_CLASS(CSpellCheckCommand);
SELECTION_COMMAND_CLASS(CGravityCommand);
SELECTION_COMMAND_CLASS(CGroupTextCommand);
SELECTION_COMMAND_CLASS(CMultiBreakCommand);
SELECTION_COMMAND_CLASS(CComponentChangeCommand);
SELECTION_COMMAND_CLASS(CCurveChangeCommand);
SELECTION_COMMAND_CLASS(CVectorSortCommand);
SELECTION_COMMAND_CLASS(CToGroupCommand);
SELECTION_COMMAND_CLASS(CRescaleCommand);
SELECTION_COMMAND_CLASS(CBlotOutCommand);
SELECTION_COMMAND_CLASS(CMatrixMoveCommand);
SELECTION_COMMAND_CLASS(CTINCommand);
SELECTION_COMMAND_CLASS(CContourCommand);
SELECTION_COMMAND_CLASS(CVolumeCommand);
SELECTION_COMMAND_CLASS(CElevationCommand);
SELECTION_COMMAND_CLASS(CToContourCommand);
SELECTION_COMMAND_CLASS(CContourChangeCommand);
SELECTION_COMMAND_CLASS(CPointLabelChangeCommand);
SELECTION_COMMAND_CLASS(CBreaklineCommand);
SELECTION_COMMAND_CLASS(CBorderCommand);
SELECTION_COMMAND_CLASS(CPointExportCommand);
SELECTION_COMMAND_CLASS(CAdjustSideshotCommand);
SELECTION_COMMAND_CLASS(CAdjustTraverseCommand);
SELECTION_COMMAND_CLASS(CInverseSelectionCommand);
SELECTION_COMMAND_CLASS(CAlignCommand);
SELECTION_COMMAND_CLASS(CQuickMatchCommand);
SELECTION_COMMAND_CLASS(CTextIndexerCommand);
SELECTION_COMMAND_CLASS(CFindTextCommand);
SELECTION_COMMAND_CLASS(CPathCopyCommand);