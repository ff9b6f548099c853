// What the prompt bars' panes do to the print command while it shows the
// print preview: switches with their couplings, the print area again, and
// letters typed as if from the keyboard.
#include "print/Print3Command.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandRoutines.h"
#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "print/PenTableFile.h"
#include "print/PrintColorOrder.h"

CPrint3Command* RunningPrintCommand() {
  CCommandProcessor& processor = GetCommandProcessor();
  for (int i = processor.GetStackCount() - 1; i >= 0; --i) {
    if (auto* print = dynamic_cast<CPrint3Command*>(processor.GetCommandAt(i)))
      return print;
  }
  return nullptr;
}

bool CancelPrintCommandIfConsenting() {
  CPrint3Command* print = RunningPrintCommand();
  if (!print || !print->CanCancel())
    return false;
  CCommandProcessor& processor = GetCommandProcessor();
  // Each cancel pops one command; the print command is at most the stack's depth down.
  for (int left = processor.GetStackCount(); left > 0 && RunningPrintCommand(); --left)
    processor.CancelCommand();
  return RunningPrintCommand() == nullptr;
}

bool CPrint3Command::CanCancel() const {
  // The run and the tab list take Escape their own way; the close box must
  // not pull the command from under them.
  return !m_running && !m_tabListPrinting;
}

void CPrint3Command::RecomputePrintArea() {
  if (m_running)
    return;
  if (GetSettingValues()->AlwaysCenter)
    Center();
  Redraw(false);
}

void CPrint3Command::FlipUsePenTable() {
  Settings& configuration = *GetSettingValues();
  configuration.UsePenTable = configuration.UsePenTable ? 0 : 1;
  if (configuration.UsePenTable && CurrentPenTableSwitches().mapColors != 0)
    configuration.AllToBlack = 0;
  m_settingsChanged = true;
  PostRedraw(Host());
}

void CPrint3Command::FlipAllToBlack() {
  Settings& configuration = *GetSettingValues();
  configuration.AllToBlack = configuration.AllToBlack ? 0 : 1;
  if (configuration.AllToBlack && configuration.UsePenTable && CurrentPenTableSwitches().mapColors != 0)
    configuration.UsePenTable = 0;
  // A tab whose record overrides the parameters keeps the new value (2 on, 1 off).
  if (m_drawingTabs > 1 && m_tabRecord.UseOverrideParams)
    m_tabRecord.AllToBlack = configuration.AllToBlack ? 2 : 1;
  m_settingsChanged = true;
  PostRedraw(Host());
}

void CPrint3Command::FlipUsePrinterSettings() {
  Settings& configuration = *GetSettingValues();
  configuration.UsePrinterSettings = configuration.UsePrinterSettings ? 0 : 1;
  m_settingsChanged = true;
  ReadDevice();
  ComputePageMetrics();
  Redraw(false);
}

void CPrint3Command::FlipUsePrintOrder() {
  PenTableSwitches& switches = CurrentPenTableSwitches();
  switches.usePrintOrder = switches.usePrintOrder ? 0 : 1;
  m_settingsValues.usePrintOrder = switches.usePrintOrder;
  m_settingsChanged = true;
  PostRedraw(Host());
}

void CPrint3Command::FlipStampEnable() {
  Settings& configuration = *GetSettingValues();
  configuration.StampEnable = configuration.StampEnable ? 0 : 1;
  m_settingsChanged = true;
}

void CPrint3Command::FlipPrintToFile() {
  Settings& configuration = *GetSettingValues();
  configuration.PrintToFile = configuration.PrintToFile ? 0 : 1;
  m_settingsChanged = true;
  // A print file changes the output and with it the page.
  ComputePageMetrics();
  RebuildOutline();
  PostRedraw(Host());
}

void CPrint3Command::FlipPrintPreview() {
  Settings& configuration = *GetSettingValues();
  configuration.PrintPreview = configuration.PrintPreview ? 0 : 1;
  PostRedraw(Host());
}

void CPrint3Command::FlipAlwaysCenter() {
  Settings& configuration = *GetSettingValues();
  configuration.AlwaysCenter = configuration.AlwaysCenter ? 0 : 1;
  m_settingsChanged = true;
  if (configuration.AlwaysCenter) {
    Center();
    Redraw(false);
  }
}

void CPrint3Command::EditColorMapKeepingSettings() {
  if (m_running || m_tabListPrinting)
    return;
  Settings& configuration = *GetSettingValues();
  const bool pairInUse = configuration.UsePrinterSettings != 0 && !configuration.PrinterSettingsName.trimmed().isEmpty();
  // What the pair reading back cannot restore: the table is kept in memory.
  const std::vector<PenTableItem> table = configuration.PenTable;
  const PenTableSwitches switches = CurrentPenTableSwitches();
  const int usePenTable = configuration.UsePenTable;
  const int allToBlack = configuration.AllToBlack;
  const double multiplier = configuration.LineWidthMultiplier;
  // A pair that cannot be saved could not be read back either.
  if (pairInUse && !SavePrinterSettings(true))
    return;
  if (EditColorMap(false)) {
    if (pairInUse)
      SavePrinterSettings(true);
    return;
  }
  // Cancel: the dialog switches and applies as it goes; all of it is undone.
  if (pairInUse)
    LoadPrinterSettings(true);
  configuration.PenTable = table;
  CurrentPenTableSwitches() = switches;
  configuration.UsePenTable = usePenTable;
  configuration.AllToBlack = allToBlack;
  configuration.LineWidthMultiplier = multiplier;
  Redraw(false);
}

void CPrint3Command::TypeFromBar(const QString& letters, bool drivenFromBar) {
  if (m_running || m_tabListPrinting)
    return;
  // From the top, whatever menu or entry was open.
  if (m_originMode)
    LeaveOriginMode(true);
  m_optionLetters.clear();
  m_drivenFromBar = false;
  SetInputText(QString(), true);
  for (const QChar letter : letters)
    OnTextInput(QString(letter));
  m_drivenFromBar = drivenFromBar && IsWaitingForValue();
  if (CCommandProcessor* processor = GetProcessor())
    processor->PostPromptRefresh();
}

bool CPrint3Command::OrderObjectListForPrint(const CDrawObjectPtrArray& objects,
                                             CDrawObjectPtrArray& ordered) const {
  const Settings& configuration = *GetSettingValues();
  if (m_ending || configuration.UsePenTable == 0)
    return false;
  const std::vector<int> order =
      GetColorPrintOrder(configuration.PenTable, CurrentPenTableSwitches(), CollectPrintColors(objects));
  if (order.empty())
    return false;
  CDrawObjectPtrArray result;
  OrderObjectsForPrint(order, objects, result);
  ordered = std::move(result);
  return true;
}

QString CPrint3Command::PrinterName() const {
  return IsPdfOutput() ? QStringLiteral("PDF") : m_device.GetDefaultPrinterDevice();
}
