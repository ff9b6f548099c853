// The seed area command: the display hatch and the area report.
#include "commands/hatch/SeedAreaCommand.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/hatch/SeedAreaDialog.h"
#include "commands/measure/ValueTextHelpers.h"
#include "config/LengthUnits.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "entities/CHatch.h"
#include "commands/CMacroProcessor.h"
#include "objectgeometry/SeedBoundary.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <QTimer>

#include <algorithm>

// Measures an area around a picked point. OnSeedPoint gets the boundary pieces from the inherited
// search, assembles them into a temporary hatch, and takes area and perimeter from that hatch. The
// two results go into file-wide values that outlive the command, and ShowDialog reads them from
// there, so they must be stored before it runs. The command id selects the mode: plain picking,
// the dialog opened at start, or a single measurement for a label. The hatch belongs to the
// command alone and is redrawn by OnViewPaint until the next area or a cancel removes it.
IMPLEMENT_SERIAL(CSeedAreaCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr double kSquareInchesPerAcre = 144.0 * 43560.0;
constexpr double kSquareMetresPerSquareInch = 0.0254 * 0.0254;
constexpr double kSquareMetresPerHectare = 10000.0;
constexpr int kLabelDelayMs = 50;

double g_lastArea = 0.0;
double g_lastPerimeter = 0.0;

// Puts a setting back when the scope ends.
class SettingScope {
public:
  // The old value is saved in the initialiser list, before the body overwrites the setting. A
  // HatchBoundary of 0 is thus saved as 0, reads 1 inside the scope and is 0 again afterwards, on
  // an early return too.
  SettingScope(int& setting, int value) : m_setting(setting), m_saved(setting) { setting = value; }
  ~SettingScope() { m_setting = m_saved; }
  SettingScope(const SettingScope&) = delete;
  SettingScope& operator=(const SettingScope&) = delete;

private:
  int& m_setting;
  int m_saved;
};

}  // namespace

// Defined here, where CHatch and CSeedAreaDialog are complete types; the header only declares
// them, and the unique_ptr members need the full types to delete them.
CSeedAreaCommand::CSeedAreaCommand() = default;
CSeedAreaCommand::~CSeedAreaCommand() = default;

double CSeedAreaCommand::LastArea() {
  return g_lastArea;
}

double CSeedAreaCommand::LastPerimeter() {
  return g_lastPerimeter;
}

SeedAreaReport CSeedAreaCommand::MakeReport(double area, double perimeter) {
  const Settings& settings = *GetSettingValues();
  SeedAreaReport report;
  report.area = AreaToDecimalText(area, settings.ShowUnits != 0);
  // An area of 6272640 square inches gives acres "1.0000" and, as 4046.86 square metres, hectares
  // "0.4047".
  report.acres = QString::asprintf("%1.4f", area / kSquareInchesPerAcre);
  report.hectares = QString::asprintf("%1.4f", area * kSquareMetresPerSquareInch / kSquareMetresPerHectare);
  report.perimeter = DistanceToText(perimeter, true);
  return report;
}

bool CSeedAreaCommand::IsObjectLengthLabel() const {
  return GetCommandId() == CommandIds::kDotIAOL;
}

bool CSeedAreaCommand::Start() {
  m_displayHatch.reset();
  m_dialog.reset();
  m_showDialog = 1;
  if (CSeedFillCommandV3::Start())
    return true;
  if (GetCommandId() == CommandIds::kDotIA) {
    ShowDialog();
  } else if (IsObjectLengthLabel()) {
    // One measurement at the label's point; the label command takes over.
    OnSeedPoint(GetSettingValues()->PendingPoint);
    EraseDisplayHatch();
    return true;
  }
  return false;
}

void CSeedAreaCommand::OnCancel() {
  EraseDisplayHatch();
  m_dialog.reset();
  CSeedFillCommandV3::OnCancel();
}

void CSeedAreaCommand::ShowDialog() {
  if (m_dialog) {
    m_dialog->SetValues(g_lastArea, g_lastPerimeter);
    m_dialog->Refresh(true);
    return;
  }
  m_dialog = std::make_unique<CSeedAreaDialog>(*this, g_lastArea, g_lastPerimeter);
  m_dialog->show();
}

QString CSeedAreaCommand::GetTitle() const {
  if (m_windowFlag || m_areaCount == 0)
    return QStringLiteral("Seed Area");
  return QStringLiteral(
      "Seed.Area                                      [W]indow.area.to.speed.up.calculation");
}

void CSeedAreaCommand::OnViewPaint(CWorldDC& dc) {
  CSeedFillCommandV3::OnViewPaint(dc);
  if (m_displayHatch) {
    // The boundary is forced on as in OnSeedPoint, so a repaint shows the hatch as it was first
    // drawn.
    const SettingScope boundary(GetSettingValues()->HatchBoundary, 1);
    DrawObject(m_displayHatch.get());
  }
}

void CSeedAreaCommand::EraseDisplayHatch() {
  if (!m_displayHatch)
    return;
  // The redraw is handed the hatch's address, so the hatch may be freed only afterwards.
  if (CommandView* view = GetCommandView())
    view->RedrawObjects(CDrawObjectPtrArray(m_displayHatch.get()));
  m_displayHatch.reset();
}

CCommandResult CSeedAreaCommand::OnSeedPoint(const CFPoint& point) {
  CDrawObjectArray outer;
  std::vector<CDrawObjectArray> islands;
  SeedBoundaryReport found;
  if (FindBoundary(point, outer, islands, found)) {
    Settings& settings = *GetSettingValues();
    // FindBoundary has just put the command's own starting tolerance back into this setting, so
    // the hatch joins its loops with the value the search used.
    auto hatch = std::make_unique<CHatch>(settings.SeedFillGapTol);
    hatch->SetLayer(SeedHatchLayer());
    hatch->SetColor(ColorIndexToRGB(settings.HatchColor));
    for (const auto& piece : outer)
      hatch->AddBoundaryObject(*piece);
    for (const CDrawObjectArray& island : islands) {
      for (const auto& piece : island)
        hatch->AddBoundaryObject(*piece);
    }
    hatch->AssembleLoops();
    // A coarse pattern scaled to the area shows it whatever its size.
    const CFRect extents = hatch->Extents();
    // Extents of 200 by 80 give a scale of 50. The larger side counts, so a long thin area is not
    // filled with a dense pattern.
    const double scale = std::max(extents.Width(), extents.Height()) / 4.0;
    hatch->SetName(QStringLiteral("ANSI37"));
    hatch->SetScaleX(scale);
    hatch->SetScaleY(scale);
    EraseDisplayHatch();
    m_displayHatch = std::move(hatch);

    // Both scopes last to the end of this branch, so the report texts, the label text and the
    // dialog refresh are made under them too. The delayed label command runs after they have
    // ended.
    const SettingScope boundary(settings.HatchBoundary, 1);
    const SettingScope decimal(settings.DecimalMode, 1);
    DrawObject(m_displayHatch.get());
    g_lastArea = m_displayHatch->GetArea();
    g_lastPerimeter = m_displayHatch->GetLength();
    const SeedAreaReport report = MakeReport(g_lastArea, g_lastPerimeter);
    ShowPromptMessage(QStringLiteral("Area: %1, Acres: %2, Hectares: %3, Perimeter: %4")
                          .arg(report.area, report.acres, report.hectares, report.perimeter));
    ++m_areaCount;
    if (IsObjectLengthLabel()) {
      settings.PendingText = QStringLiteral("A: %1").arg(report.area);
      const quint32 next = settings.ObjectLengthPlaceText ? CommandIds::kDotTEOL : CommandIds::kDotLDOL;
      if (CCommandProcessor* processor = GetProcessor()) {
        // The delay lets this command finish before the next one starts. The lambda captures no
        // member of the command, and with the processor as context Qt drops the call if the
        // processor is destroyed first.
        QTimer::singleShot(kLabelDelayMs, processor,
                           [processor, next] { processor->GetHost().SendCommand(static_cast<int>(next)); });
      }
      return CCommandResult(CCommandResult::kDone);
    }
    if (m_showDialog == 1 || m_dialog)
      ShowDialog();
    // A macro gets the values whether or not a dialog shows them.
    CMacroProcessor& macro = GetMacroProcessor();
    macro.SetValue(g_lastPerimeter);
    macro.SetStringResult(report.area);
  } else if (!found.message.isEmpty()) {
    OfferZoom(found,
              QStringLiteral("Seed Boundary Not Found - \n%1\nZoom to Last Entity of Incomplete Path?"));
  } else if (!found.cancelled) {
    tv::MessageBox(QStringLiteral("Error calculating boundary - try defining area with [W]indow option."));
  }
  // The pick advanced the step; going back to 0 makes the next click a seed again, after a failed
  // search as well as a good one.
  SetStep(0);
  UpdatePromptBar(kTitleBar, {});
  UpdatePromptBar(kPromptBar, {});
  return {};
}

constexpr CommandRow kSeedAreaCommandsRows[] = {
    {"IA", CommandIds::kIA, RUNTIME_CLASS(CSeedAreaCommand), "Seed Area", "Utility", 4},
    {".IA", CommandIds::kDotIA, RUNTIME_CLASS(CSeedAreaCommand)},
    {".IAOL", CommandIds::kDotIAOL, RUNTIME_CLASS(CSeedAreaCommand)},
};
// The three names share one class, and Start and OnSeedPoint tell them apart by command id alone.
COMMAND_FAMILY(SeedAreaCommands, CommandSet::kMain, kSeedAreaCommandsRows)
