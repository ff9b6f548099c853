// The seed fill and seed hatch commands: the search window, the candidates,
// the search and the entity each makes of what it found.
#include "commands/hatch/SeedFillCommands.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "config/AngleTexts.h"
#include "config/LengthUnits.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "display/ViewWindow.h"
#include "display/ui/ZoomCommands.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/CLayerTable.h"
#include "geometry/ScalarMath.h"
#include "objectgeometry/SeedBoundary.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>

// Turns a click inside a closed outline into a fill or a hatch. The shared base class reads clicks
// either as the two corners of a search window or as a seed point, depending on m_windowFlag and
// m_step, and passes seeds to the derived OnSeedPoint. That calls FindBoundary, which collects
// candidate objects and searches them, then loads the pieces into a new entity and adds it to the
// drawing in one transaction. A failed search leaves the drawing's contents alone and may offer a
// zoom to where the path broke off. The window's result stays in m_searchSet and narrows later
// searches of the same command.
IMPLEMENT_SERIAL(CSeedFillCommandV3, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSeedHatchCommandV3, CCommand, 1, ClassCategory::plain);

namespace {

// Copies of the found pieces become the area's boundary; the loops are
// assembled from them. False when no loop closed.
bool TakeBoundary(CBoundedAreaObject& area, const CDrawObjectArray& outer,
                  const std::vector<CDrawObjectArray>& islands) {
  // Outer pieces and islands go into one common list, so the loops are assembled once, after the
  // last piece. On false the callers let their unique_ptr free the entity, and nothing is added.
  for (const auto& piece : outer)
    area.AddBoundaryObject(*piece);
  for (const CDrawObjectArray& island : islands) {
    for (const auto& piece : island)
      area.AddBoundaryObject(*piece);
  }
  area.AssembleLoops();
  return area.Boundary().GetLoopCount() > 0;
}

}  // namespace

// ---- The shared part

bool CSeedCommandBase::Start() {
  m_windowFlag = 0;
  // Remembered for the whole command; FindBoundary writes it back to the settings before each
  // search.
  m_gapTolerance = GetSettingValues()->SeedFillGapTol;
  return false;
}

void CSeedCommandBase::OnCancel() {
  // Done while the corners are still those of the drawn band, so no rectangle is left on the view.
  EraseRubberBand();
  CCommand::OnCancel();
}

CCommandResult CSeedCommandBase::OnPointInput(const CFPoint& point) {
  if (m_windowFlag) {
    // NextStep gives the step being left: 0 for the first corner, after which m_step is 1 and
    // OnMouseMove starts to draw. The second corner gets 1 and goes on below.
    if (NextStep() == 0) {
      // Both corners start at the click, so the first erase in OnMouseMove repeats exactly the
      // rectangle drawn here.
      m_corner1 = m_corner2 = point;
      DrawRubberRect(m_corner1, m_corner2);
      m_bandDrawn = 1;
      return {};
    }
    // Must come before m_corner2 changes, because the band is erased by drawing it again at its
    // stored corners.
    EraseRubberBand();
    m_corner2 = point;
    // A new window replaces the previous one. If it catches nothing the set stays empty, and
    // GatherCandidates then searches the whole drawing as if no window had been given.
    m_searchSet.RemoveAll();
    if (CommandView* view = GetCommandView())
      view->SelectInRect(CFRect(m_corner1, m_corner2), false, m_searchSet);
    // The flag and the step are reset before the bars are updated, since title, prompt and option
    // texts are chosen by them. The next click is then a seed point.
    m_windowFlag = 0;
    SetStep(0);
    UpdatePromptBar(kTitleBar, {});
    UpdatePromptBar(kPromptBar, {});
    UpdatePromptBar(kOptionBar, {});
    return {};
  }
  // Only a click at step 0 is a seed; later ones are swallowed.
  if (NextStep() != 0)
    return {};
  return OnSeedPoint(point);
}

void CSeedCommandBase::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (!m_windowFlag || m_step != 1)
    return;
  EraseRubberBand();
  m_corner2 = point;
  DrawRubberRect(m_corner1, m_corner2);
  m_bandDrawn = 1;
}

void CSeedCommandBase::EraseRubberBand() {
  // Drawing the same rectangle a second time removes it. Without the flag, an erase with no band
  // on the view would draw one instead.
  if (m_bandDrawn)
    DrawRubberRect(m_corner1, m_corner2);
  m_bandDrawn = 0;
}

bool CSeedCommandBase::OnChar(unsigned character) {
  // The option letters act at once, before a point is picked.
  const QChar letter = QChar(char16_t(character)).toUpper();
  // Once a window is being defined or a point is picked, W and U are ordinary characters again,
  // and false leaves them to the caller.
  if (m_step != 0 || m_windowFlag || (letter != QLatin1Char('W') && letter != QLatin1Char('U')))
    return false;
  return OnTextInput(QString(letter));
}

bool CSeedCommandBase::OnTextInput(const QString& text) {
  if (m_step == 0 && !m_windowFlag) {
    const QString word = text.trimmed().toUpper();
    if (word == QLatin1String("W")) {
      QString typed = text;
      BeginTextInput(typed);
      // The step is still 0 here, so the next click becomes the window's first corner.
      m_windowFlag = 1;
      UpdatePromptBar(kTitleBar, {});
      UpdatePromptBar(kPromptBar, {});
      UpdatePromptBar(kOptionBar, {});
      EndTextInput(typed, 0);
      return true;
    }
    if (word == QLatin1String("U")) {
      QString typed = text;
      BeginTextInput(typed);
      // Changes the shared setting itself, so the choice also holds for later seed commands.
      ToggleFlagInt(GetSettingValues()->SeedFillOffScreenObjects);
      UpdatePromptBar(kOptionBar, {});
      EndTextInput(typed, 0);
      return true;
    }
  }
  return CCommand::OnTextInput(text);
}

QString CSeedCommandBase::WindowPrompt() const {
  return (m_step == 0 ? QStringLiteral("Place window 1st pick > ")
                      : QStringLiteral("Place window 2nd pick > ")) +
         GetInputText();
}

void CSeedCommandBase::GatherCandidates(CDrawObjectPtrArray& objects) const {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  const CLayerTable& layers = document->GetLayerTable();
  const auto usable = [&](CDrawObject* object) {
    // The live test comes first: the window's set holds plain pointers, and the tests after it
    // read the object. Objects on layers that this command may not edit cannot form a boundary.
    return IsLiveObject(object) && IsAreaBoundaryKind(object->GetTypeCode()) && object->UsesLineType() &&
           layers.IsObjectEditable(object->GetLayer(), GetCommandId(), false, false);
  };
  // A window set takes precedence over the off-screen option. If it holds objects but none is
  // usable, the list stays empty and the search does not fall back to the whole drawing.
  if (!m_searchSet.IsEmpty()) {
    for (CDrawObject* object : m_searchSet) {
      if (usable(object))
        objects.Add(object);
    }
    return;
  }
  // Off-screen objects left out make large drawings faster, at the price of
  // areas whose boundary leaves the screen.
  const ViewWindow* view = GetSettingValues()->SeedFillOffScreenObjects ? nullptr : GetViewWindow(*this);
  const CFRect window = view ? view->GetWorldWindow() : CFRect();
  for (const std::unique_ptr<CDrawObject>& owned : document->GetObjects()) {
    CDrawObject* object = owned.get();
    // Overlapping the screen is enough: a line that starts on the screen and ends outside it is
    // still a candidate.
    if (usable(object) && (!view || object->Extents().Intersects(window)))
      objects.Add(object);
  }
}

bool CSeedCommandBase::FindBoundary(const CFPoint& seed, CDrawObjectArray& outer,
                                    std::vector<CDrawObjectArray>& islands, SeedBoundaryReport& report) {
  const WaitCursor wait;
  // A nested command may have changed the tolerance meanwhile; the one this
  // command started with holds.
  GetSettingValues()->SeedFillGapTol = m_gapTolerance;
  CDrawObjectPtrArray candidates;
  GatherCandidates(candidates);
  return FindSeedBoundary(outer, islands, candidates, seed, report, 0);
}

void CSeedCommandBase::OfferZoom(const SeedBoundaryReport& report, const QString& question) {
  // Without both a message and a valid rectangle there is nothing to zoom to, and the user is not
  // asked.
  if (report.message.isEmpty() || !report.zoomRect.IsValid())
    return;
  if (tv::MessageBox(question.arg(report.message), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CFRect rect = report.zoomRect;
  rect.InflateByFractionMin(0.25);
  // The zoom comes before the highlight and the box, as the repaint would otherwise draw over
  // them. The box size below also has to be worked out at the new scale.
  if (ViewWindow* view = GetViewWindow(*this)) {
    view->SetWorldWindow(rect, ViewWindow::kRepaint);
    view->SetZoomChanged();
  }
  if (report.lastEntity) {
    report.lastEntity->SetHighlighted(true);
    DrawObjectHighlighted(report.lastEntity.get());
  }
  // The incomplete path ends at a small red box.
  if (CommandView* view = GetCommandView()) {
    const double half = view->ScreenToWorldLength(5.0 / 96.0);
    if (half > 0.0) {
      const CFPoint offset(half, half);
      view->XorRect(report.endPoint - offset, report.endPoint + offset, RGB(255, 0, 0));
    }
  }
}

// ---- Seed fill

QString CSeedFillCommandV3::GetTitle() const {
  return m_windowFlag ? QStringLiteral("Defining Search Area...") : QStringLiteral("Seed Fill");
}

QString CSeedFillCommandV3::GetPrompt() const {
  if (m_windowFlag)
    return WindowPrompt();
  // The inherited area counter only selects the wording here; a command that stays for several
  // areas asks for the "next" boundary after the first.
  if (m_step == 0) {
    return (m_areaCount == 0 ? QStringLiteral("Select point inside Boundary> ")
                             : QStringLiteral("Select point inside next Boundary> ")) +
           GetInputText();
  }
  return QStringLiteral("Accept Fill?> ") + GetInputText();
}

QString CSeedFillCommandV3::GetOptionLine() const {
  if (m_windowFlag)
    return {};
  // The line is left out once a window set exists, because the off-screen option then has no
  // influence on the candidates.
  if (m_step == 0 && m_searchSet.IsEmpty()) {
    return QStringLiteral(
               "_[U]se_off-screen_objects(%1)   [W]indow to define a smaller search area and speed up "
               "the operation.")
        .arg(OnOffBlankText(GetSettingValues()->SeedFillOffScreenObjects));
  }
  if (m_step == 1)
    return QStringLiteral("[ESC] to cancel");
  return {};
}

CCommandResult CSeedFillCommandV3::OnSeedPoint(const CFPoint& point) {
  UpdatePromptBar(kOptionBar, QStringLiteral("[ESC] to cancel"));
  CDrawObjectArray outer;
  std::vector<CDrawObjectArray> islands;
  SeedBoundaryReport report;
  if (FindBoundary(point, outer, islands, report)) {
    const int layer = SeedFillLayer();
    std::unique_ptr<CFill> fill = MakeSettingsFill();
    // If no loop closed, the fill is dropped without a message, and the current layer stays as it
    // was.
    if (TakeBoundary(*fill, outer, islands)) {
      DrawingTransaction change = BeginChange(kUndoAdd);
      // The transaction takes the fill over, so the local pointer is null from here on.
      change.Add(std::move(fill));
      change.Commit();
      SetCurrentLayer(layer);
    }
  } else if (!report.cancelled) {
    OfferZoom(report,
              QStringLiteral("Seed Boundary Not Found - \n%1\nZoom to Last Entity of Incomplete Path?\n\n"
                             "Note: Try changing the AQ/SeedFillGapTol"));
  }
  UpdatePromptBar(kOptionBar, QStringLiteral(" "));
  // Found or not, one seed ends the command, unlike the area measurement derived from this class,
  // which resets the step and waits for another.
  return CCommandResult(CCommandResult::kDone);
}

// ---- Seed hatch

QString CSeedHatchCommandV3::GetTitle() const {
  if (m_windowFlag)
    return QStringLiteral("Defining Search Area...");
  if (m_step > 0 || !m_searchSet.IsEmpty())
    return QStringLiteral("Seed Hatch");
  return QStringLiteral(
      "Seed_Hatch__--__[W]indow to define a smaller search area and speed up the operation.");
}

QString CSeedHatchCommandV3::GetPrompt() const {
  if (m_windowFlag)
    return WindowPrompt();
  return (m_step == 0 ? QStringLiteral("Select point inside Boundary> ") : QString()) + GetInputText();
}

QString CSeedHatchCommandV3::GetOptionLine() const {
  // The settings are offered only before the seed is picked and while no window set exists.
  if (m_windowFlag || m_step != 0 || !m_searchSet.IsEmpty())
    return {};
  return HatchSettingsOptionText() + QStringLiteral("   [U]se_off-screen_objects(%1)")
                                         .arg(OnOffBlankText(GetSettingValues()->SeedFillOffScreenObjects));
}

bool CSeedHatchCommandV3::OnChar(unsigned character) {
  // TAB is taken out before the base class sees it; the letters W and U still act through the
  // base.
  if (character != '\t')
    return CSeedCommandBase::OnChar(character);
  SendCommand(CommandIds::kHS);
  return true;
}

CCommandResult CSeedHatchCommandV3::OnSeedPoint(const CFPoint& point) {
  CDrawObjectArray outer;
  std::vector<CDrawObjectArray> islands;
  SeedBoundaryReport report;
  if (FindBoundary(point, outer, islands, report)) {
    const int layer = SeedHatchLayer();
    std::unique_ptr<CHatch> hatch = MakeSettingsHatch(false);
    if (TakeBoundary(*hatch, outer, islands)) {
      // Asked once the loops exist and before the transaction begins, so a refusal leaves no undo
      // step, no entity and no layer change.
      if (AcceptHatchEstimate(*hatch)) {
        DrawingTransaction change = BeginChange(kUndoAdd);
        change.Add(std::move(hatch));
        change.Commit();
        SetCurrentLayer(layer);
      }
    }
  } else if (!report.cancelled) {
    OfferZoom(report,
              QStringLiteral("Seed Boundary Not Found - \n%1\nZoom to Last Entity of Incomplete Path?"));
  }
  return CCommandResult(CCommandResult::kDone);
}

// ---- Registration

constexpr CommandRow kSeedFillCommandsRows[] = {
    WithMenu({"IF", CommandIds::kIF, RUNTIME_CLASS(CSeedFillCommandV3), "Seed Fill", "Fill"},
             {FrameMenu::kDraw, 7, 10, "Seed &Fill"}),
    WithMenu({"IH", CommandIds::kIH, RUNTIME_CLASS(CSeedHatchCommandV3), "Seed Hatch", "Hatch"},
             {FrameMenu::kDraw, 7, 20, "Seed &Hatch"}),
    {"H2", CommandIds::kIH, RUNTIME_CLASS(CSeedHatchCommandV3), nullptr, nullptr, 0, RowClaim::kTakesOver},
};
// "H2" carries the same id and class as "IH", so both names run the same command, and code that
// checks the id cannot tell them apart.
COMMAND_FAMILY(SeedFillCommands, CommandSet::kMain, kSeedFillCommandsRows)
