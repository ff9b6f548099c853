// The current-properties record, its run and the "PP" command.
#include "commands/edit/CDrawingProperties.h"

#include "app/DrawingDocument.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/edit/CPropertiesDialog.h"
#include "config/Settings.h"
#include "entities/DrawObjectContext.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <QApplication>

// Moves the current properties from the settings into a dialog and, after OK, back again. Values
// preset through SetValues replace the settings as the dialog's starting point. The command itself
// does all its work in Start, since the dialog is modal.
IMPLEMENT_SERIAL(CDrawingPropertiesCommand, CCommand, 1, ClassCategory::plain);

void CDrawingProperties::SetValues(COLORREF colour, int layer, int width, int linetype) {
  m_colour = colour;
  m_width = width;
  m_linetype = linetype;
  // The layer goes through AssignUnlockedLayer instead of a plain assignment, so a locked one is
  // not simply copied in.
  AssignUnlockedLayer(&m_layer, layer);
  m_valuesGiven = 1;
}

int CDrawingProperties::Run() {
  Settings& configuration = *GetSettingValues();
  // Without a preset the record is filled from the settings; after SetValues they must not
  // overwrite the given values.
  if (m_valuesGiven == 0) {
    m_colour = configuration.LineColor;
    m_width = configuration.LineWidth;
    m_layer = configuration.CurrentLayer;
    m_linetype = configuration.LineType;
  }
  CPropertiesDialog dialog(QApplication::activeWindow(), m_focusId);
  dialog.m_colour = m_colour;
  dialog.m_width = m_width;
  dialog.m_layer = m_layer;
  dialog.m_linetype = m_linetype;
  dialog.SuspendDigitizer();
  const int answer = dialog.exec();
  // Cancel returns before any setting is written.
  if (answer != QDialog::Accepted)
    return 0;
  m_colour = dialog.m_colour;
  configuration.LineColor = m_colour;
  // An emptied width or linetype field leaves that property as it was.
  if (dialog.m_width >= 0) {
    m_width = dialog.m_width;
    configuration.LineWidth = m_width;
  }
  if (dialog.m_linetype >= 0) {
    m_linetype = dialog.m_linetype;
    configuration.LineType = m_linetype;
  }
  // A negative layer, or a zero result from the assignment, leaves the current layer alone.
  if (dialog.m_layer >= 0 && AssignUnlockedLayer(&m_layer, dialog.m_layer) != 0) {
    // An open drawing is told through its own SetCurrentLayer; the setting is written directly
    // only when there is none.
    if (auto* document = dynamic_cast<DrawingDocument*>(GetDrawObjectContext().GetCurrentDocument()))
      document->SetCurrentLayer(m_layer);
    else
      configuration.CurrentLayer = m_layer;
  }
  return 1;
}

bool CDrawingPropertiesCommand::Start() {
  CDrawingProperties properties{static_cast<int>(CommandIds::kPP)};
  properties.Run();
  return true;
}

constexpr CommandRow kDrawingPropertiesCommandRows[] = {
    {"PP", CommandIds::kPP, RUNTIME_CLASS(CDrawingPropertiesCommand), "Drawing Properties dialog", "Draw"},
};
COMMAND_FAMILY(DrawingPropertiesCommand, CommandSet::kMain, kDrawingPropertiesCommandRows)
