// "MH": the picked object's properties become the current ones.
#include "commands/edit/CMatchParamCommand.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandRows.h"
#include "commands/CommandHost.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/edit/KindMatchAnswers.h"
#include "commands/text/CTextEditorCommand.h"
#include "config/CConfiguration.h"
#include "config/ValueText.h"
#include "entities/CDrawObject.h"
#include "entities/CHatch.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/ContourCapable.h"
#include "entities/DrawObjectContext.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

IMPLEMENT_SERIAL(CMatchParamCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kMatchBeep = 0xFFFFFFFF;

}  // namespace

// Being in the destructor, the reset happens however the command ends, by a pick or by a cancel.
CMatchParamCommand::~CMatchParamCommand() {
  // The filter served this one pick.
  GetConfiguration()->SetFilterMode(0);
}

QString CMatchParamCommand::GetPrompt() const {
  return QStringLiteral("Select object to match> ") + GetInputText();
}

QString CMatchParamCommand::GetOptionLine() const {
  return QStringLiteral(" use.[F]ilter.when.picking.object(%1)").arg(OnOffBlankText(GetConfiguration()->FilterMode));
}

// F is an option key only while the command line is empty; after other typed characters it is
// ordinary input for the base class. When taken, it toggles the filter and is reported as handled.
bool CMatchParamCommand::OnChar(unsigned character) {
  if ((character != 'F' && character != 'f') || !GetInputText().isEmpty())
    return CCommand::OnChar(character);
  CConfiguration& configuration = *GetConfiguration();
  int mode = configuration.FilterMode;
  ToggleFlagInt(mode);
  configuration.SetFilterMode(mode);
  if (mode != 0) {
    // The filter's own settings apply until an entity filter command exists to set them here.
    const CCommandProcessor* processor = GetProcessor();
    if (processor != nullptr && processor->IsKnownCommandId(CommandIds::kEF))
      PostCommand(CommandIds::kEF);
    else
      ShowPromptMessage(
          QStringLiteral("[The pick takes only objects the filter settings accept (All Settings, AQ)]"));
  }
  // The option line shows the filter's on or off state, so it has to be refreshed after the
  // toggle.
  UpdatePromptBar(kOptionBar, QString());
  return true;
}

// One pick ends the command whether or not it hit something; a miss, or a missing view, only
// beeps.
CCommandResult CMatchParamCommand::OnPointInput(const CFPoint& point) {
  CommandView* view = GetCommandView();
  CDrawObject* object = view ? view->FindFilteredObject(point) : nullptr;
  // A viewport or a reference gives what it shows there.
  if (object != nullptr && (object->GetTypeCode() == EntityType::kViewport ||
                            object->GetTypeCode() == EntityType::kExternalReference))
    object = view->FindObjectInside(*object, point);
  if (object == nullptr) {
    BeepUnlessExpert(kMatchBeep);
  } else if (const QString report = MatchObject(*object); !report.isEmpty()) {
    ShowPromptMessage(report);
  }
  // The follow-up command is posted after this one has ended. It is also posted after a miss, so a
  // waiting dialog returns even if nothing was matched.
  EndCommand();
  // A dialog that asked for the match comes back with the matched settings.
  if (const quint32 after = CTextEditorCommand::AfterMatchCommandId(); after != 0)
    Host().PostCommandLater(int(after), 250);
  return {};
}

// Clears the id shared with the text editor command; left set, it would make a later, unrelated
// match post that command.
void CMatchParamCommand::OnCancel() {
  // Nothing was matched: no dialog waits for the settings.
  CTextEditorCommand::AfterMatchCommandId() = 0;
  CCommand::OnCancel();
}

// Builds the property part of the report, such as "Color: 7, Layer: 0, Type: 1, Width: 0", and
// appends a note for each property taken from the layer.
QString CMatchParamCommand::PropertyText(const CDrawObject& object) {
  // The number stands in for the name when there is no current document to ask.
  QString layer = QString::number(object.GetLayer());
  if (DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument())
    document->GetLayerTable().GetLayerName(object.GetLayer(), layer);
  // The object's own line type name comes first; only if it is empty is the name of the line type
  // it is drawn with looked up.
  QString lineType = object.GetLineTypeName();
  if (lineType.isEmpty())
    lineType = GetDrawObjectContext().GetLinetypeMgr().GetName(object.GetDrawLineType());
  QString text = QStringLiteral("Color: %1, Layer: %2, Type: %3, Width: %4")
                     .arg(object.GetColorIndex())
                     .arg(layer, lineType)
                     .arg(object.GetWidth());
  if (object.IsColorByLayer())
    text += QStringLiteral(", UseLayerColor: ON");
  if (object.IsLineTypeByLayer())
    text += QStringLiteral(", UseLayerType: ON");
  if (object.IsWidthByLayer())
    text += QStringLiteral(", UseLayerWidth: ON");
  return text;
}

// Makes the object's properties current first and then returns the text for the prompt line. A
// placement reports only its component name and skips the property text; other kinds get their
// wording from KindMatchReport, which can also ask for a beep through warn.
QString CMatchParamCommand::MatchObject(CDrawObject& object) {
  object.MakeCurrent();
  // A placement names its component; the components sit above the entities.
  if (object.GetTypeCode() == EntityType::kComponentPlacement) {
    QString name;
    object.GetName(name);
    return QStringLiteral("Component Matched: ") + name;
  }
  bool warn = false;
  const QString report = KindMatchReport(object, PropertyText(object), warn);
  if (warn)
    BeepUnlessExpert(kMatchBeep);
  return report;
}

// Matching only reads the picked object, so the row lets it act on locked layers too.
constexpr CommandRow kMatchParamCommandsRows[] = {
    ActsOnLockedLayers({"MH", CommandIds::kMH, RUNTIME_CLASS(CMatchParamCommand), "Match Parameters", "Utility"}),
};
COMMAND_FAMILY(MatchParamCommands, CommandSet::kMain, kMatchParamCommandsRows)
