// The quick edit command: the pick, the I-beam marker, the dialog run from the
// end handler, the live image of the working copy, and the one undo level of
// the result.
#include "commands/text/CQuickEditCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/text/QuickEditDialog.h"
#include "commands/text/TextWrapWidth.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "drawing/CUndoManager.h"
#include "entities/CLeader.h"
#include "entities/DimensionCapable.h"
#include "entities/DimensionPieces.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <QApplication>
#include <QGuiApplication>

#include <cmath>
#include <numbers>

IMPLEMENT_SERIAL(CQuickEditCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr int kFullEditDelayMs = 100;
// The I-beam's cross bars, as a share of its height.
constexpr double kIBeamBarShare = 0.2;

// The dimensions that measure (a leader only points).
bool IsMeasuredDimension(int type) {
  return type == EntityType::kLinearDimension || type == EntityType::kAngularDimension ||
         type == EntityType::kRadialDimension || type == EntityType::kDiameterDimension;
}

// A click picks text lines and leaders; dimensions come handed over by the view.
bool IsQuickEditable(const CDrawObject* object, bool handedOver) {
  if (object == nullptr)
    return false;
  // The AsDimension test matters to the later steps: ObjectText and RunEditDialog use the
  // dimension interface of such an object without testing it again.
  const int type = object->GetTypeCode();
  return type == EntityType::kTextLine || type == EntityType::kLeader ||
         (handedOver && IsMeasuredDimension(type) && object->AsDimension() != nullptr);
}

// Expects an object that passed IsQuickEditable. The three texts of a dimension are joined into
// one string for the dialog; ApplyText splits it again the same way.
QString ObjectText(const CDrawObject& object) {
  if (object.GetTypeCode() == EntityType::kTextLine)
    return static_cast<const CTextLine&>(object).GetText();
  if (object.GetTypeCode() == EntityType::kLeader)
    return static_cast<const CLeader&>(object).GetText();
  QString override, prefix, suffix;
  object.AsDimension()->GetDimTexts(override, prefix, suffix);
  return JoinDimTextParts(override, prefix, suffix);
}

void SetLeaderJustification(CDrawObject& leader, char justification) {
  IDimensionObject* dimension = leader.AsDimension();
  // This is a copy, so the changed settings must be stored back for the leader to take them.
  DimSettings settings = dimension->GetDimSettings();
  settings.LeaderTextJust = justification;
  dimension->SetDimSettings(settings);
}

}  // namespace

CQuickEditCommand::CQuickEditCommand() = default;

CQuickEditCommand::~CQuickEditCommand() {
  // The marker is drawn by XOR, so one still showing would stay on the screen after the command is
  // gone.
  EndIBeam();
}

QString CQuickEditCommand::GetTitle() const {
  if (m_working && m_working->GetTypeCode() == EntityType::kLeader)
    return QStringLiteral("Quick Leader Editor");
  return QStringLiteral("Quick Text Editor");
}

QString CQuickEditCommand::GetPrompt() const {
  if (!m_waitingForPick)
    return {};
  return QStringLiteral("Click on Text or Leader to Edit> ") + GetInputText();
}

QString CQuickEditCommand::GetOptionLine() const {
  if (GetSettingValues()->QE_StartTextIfNotFound == 0)
    return {};
  return QStringLiteral(".or click empty area to start new text -- [Hint:] Use S2 to center new text in a box");
}

bool CQuickEditCommand::Start() {
  // Sampled now because the dialog opens later, when the key may have been released again.
  m_shiftAtStart = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
  CCommandProcessor* processor = GetProcessor();
  // An object handed over by the view is taken once: the processor's slot is cleared at once, so
  // the next command does not find it there.
  CDrawObject* current = processor ? processor->GetCurrentObject() : nullptr;
  if (processor)
    processor->SetCurrentObject(nullptr);
  if (IsQuickEditable(current, true) && IsLiveObject(current))
    Pick(CFPoint(), current);
  return false;
}

CCommandResult CQuickEditCommand::OnPointInput(const CFPoint& point) {
  if (!m_waitingForPick)
    return {};
  Pick(point, nullptr);
  return {};
}

// ---- The I-beam marker

bool CQuickEditCommand::IBeamAllowed() const {
  const Settings& settings = *GetSettingValues();
  // The marker shows where new text would start, so it appears only when an empty click may start
  // one. After EndIBeam it stays off.
  return !m_markerEnded && settings.QE_StartTextIfNotFound != 0 && settings.QE_ShowIBeamCursor != 0;
}

// Drawing the same lines twice restores the screen, so this both shows and erases the marker. That
// holds only if centre, text size, angle and colour are the same both times. With height 10 and
// angle 0 the stem runs 5 up and 5 down from the centre, and each cross bar is 2 wide.
void CQuickEditCommand::XorIBeam(const CFPoint& centre) {
  CommandView* view = GetCommandView();
  if (!view)
    return;
  const CTextSettings& text = GetSettingValues()->TextSettingsRecord;
  const double height = text.CharSize.cy;
  const CFPoint up(std::cos(text.Angle + std::numbers::pi / 2.0) * height / 2.0,
                   std::sin(text.Angle + std::numbers::pi / 2.0) * height / 2.0);
  const double bar = height * kIBeamBarShare / 2.0;
  const CFPoint across(std::cos(text.Angle) * bar, std::sin(text.Angle) * bar);
  const CFPoint top = centre + up;
  const CFPoint bottom = centre - up;
  const COLORREF color = GetSettingValues()->RubberbandColor;
  view->XorLine(bottom, top, color);
  view->XorLine(top - across, top + across, color);
  view->XorLine(bottom - across, bottom + across, color);
}

void CQuickEditCommand::EraseIBeam() {
  // A second XOR without a marker on the screen would draw one, so the flag pairs each drawing
  // with one erasure.
  if (!m_markerShown)
    return;
  XorIBeam(m_markerCentre);
  m_markerShown = false;
}

void CQuickEditCommand::EndIBeam() {
  EraseIBeam();
  m_markerEnded = true;
}

void CQuickEditCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (!m_waitingForPick || !IBeamAllowed())
    return;
  EraseIBeam();
  const CTextSettings& text = GetSettingValues()->TextSettingsRecord;
  // The centre is moved half a text height along the text's up direction, which puts the foot of
  // the marker at the pointer. With angle 0, height 10 and the pointer at (3, 4), the centre is
  // (3, 9) and the stem runs from y 4 to 14.
  const double half = text.CharSize.cy / 2.0;
  m_markerCentre = CFPoint(point.x + std::cos(text.Angle + std::numbers::pi / 2.0) * half,
                          point.y + std::sin(text.Angle + std::numbers::pi / 2.0) * half);
  XorIBeam(m_markerCentre);
  m_markerShown = true;
}

void CQuickEditCommand::EraseRubberBand() {
  EraseIBeam();
}

bool CQuickEditCommand::OnKeyPress(unsigned /*key*/, bool /*shift*/, bool /*ctrl*/) {
  EndIBeam();
  return false;
}

void CQuickEditCommand::OnCancel() {
  EndIBeam();
  CCommand::OnCancel();
}

// ---- The pick

void CQuickEditCommand::Pick(const CFPoint& point, CDrawObject* handedOver) {
  EraseIBeam();
  m_click = point;
  CDrawObject* found = handedOver;
  if (!found) {
    CommandView* view = GetCommandView();
    found = view ? view->FindObject(point, {EntityType::kTextLine, EntityType::kLeader}) : nullptr;
    if (!IsQuickEditable(found, false))
      found = nullptr;
  }
  if (found) {
    m_picked = found;
    // The dialog's live image works on a clone, so the object in the drawing stays untouched until
    // OnFinish makes the change.
    m_working = found->Clone();
    m_working->SetHighlighted(false);
  } else if (GetSettingValues()->QE_StartTextIfNotFound != 0) {
    // A copy of the settings, so that putting the new text on the current layer does not alter the
    // stored text layer.
    CTextSettings record = GetSettingValues()->TextSettingsRecord;
    if (GetSettingValues()->UseCurrentLayerForText != 0)
      record.Layer = GetSettingValues()->CurrentLayer;
    std::unique_ptr<CTextLine> text = CTextLine::CreateFromSettings(QString(), record);
    text->SetVertex(0, point);
    m_working = std::move(text);
    m_newText = true;
    EndIBeam();
  } else {
    ShowNotFoundWarning(QStringLiteral("Text or Dimension object not found, try again"));
    // Back to the first step with nothing picked, so the command goes on waiting for another
    // click.
    SetStep(0);
    return;
  }
  m_text = ObjectText(*m_working);
  NextStep();
  EndAfterInput(QString(), 1);
}

// ---- The dialog and the live image

void CQuickEditCommand::ShowLive(const QString& text, char justification) {
  CommandView* view = GetCommandView();
  // A dimension shows its new texts only once they are stored.
  if (!m_working || IsMeasuredDimension(m_working->GetTypeCode()))
    return;
  // The old image has to be erased before the text changes, while the object still has the shape
  // that is on the screen. The first time that is the picked object itself, later the working
  // copy.
  if (view && m_liveShown)
    view->EraseObjects(CDrawObjectPtrArray(m_working.get()));
  else if (view && m_picked)
    view->EraseObjects(CDrawObjectPtrArray(m_picked));
  ApplyText(*m_working, text);
  if (m_working->GetTypeCode() == EntityType::kTextLine) {
    auto* line = static_cast<CTextLine*>(m_working.get());
    line->SetJustification(justification);
    line->ResetLayout();
  } else {
    // Measured dimensions returned above, so what is not a text line here is a leader.
    SetLeaderJustification(*m_working, justification);
  }
  if (view)
    view->DrawObjects(CDrawObjectPtrArray(m_working.get()));
  m_liveShown = true;
}

// Serves both the live image and the final result, so the two take the text in the same way.
void CQuickEditCommand::ApplyText(CDrawObject& object, const QString& text) const {
  if (object.GetTypeCode() == EntityType::kTextLine) {
    static_cast<CTextLine&>(object).SetText(text);
  } else if (object.GetTypeCode() == EntityType::kLeader) {
    static_cast<CLeader&>(object).SetText(text);
  } else if (IDimensionObject* dimension = object.AsDimension()) {
    QString override, prefix, suffix;
    SplitDimTextParts(text, override, prefix, suffix);
    dimension->SetDimTexts(override, prefix, suffix);
  }
}

// Returns false only for a plain cancel. Asking for the full editor also leaves the dialog
// unaccepted, but its text is taken over like a confirmed one.
bool CQuickEditCommand::RunEditDialog() {
  // Cleared before the dialog runs its own event loop, so mouse moves and clicks arriving
  // meanwhile neither draw the marker nor start a second pick.
  m_waitingForPick = false;
  EraseIBeam();
  if (!m_working) {
    // Ended without a pick: a new text line at the last click.
    CTextSettings record = GetSettingValues()->TextSettingsRecord;
    record.Layer = GetTextLayer(*GetSettingValues());
    std::unique_ptr<CTextLine> text = CTextLine::CreateFromSettings(QString(), record);
    text->SetVertex(0, m_click);
    m_working = std::move(text);
    m_newText = true;
    m_text.clear();
  }
  CQuickEditDialog dialog(QApplication::activeWindow());
  dialog.SetKeepTemplatePosition(m_shiftAtStart);
  if (m_working->GetTypeCode() == EntityType::kTextLine) {
    const CTextSettings& record = static_cast<CTextLine*>(m_working.get())->GetSettings();
    // The low byte of WordWrap tells whether wrapping is on, so a value of 0x0100 counts as off;
    // the width is read separately.
    dialog.SetTextSettings(record.Justification, (record.WordWrap & 0xFF) != 0, WrapWidthOf(record));
  } else {
    // A leader or dimension: its own justification, the current text settings' wrap.
    const CTextSettings& current = GetSettingValues()->TextSettingsRecord;
    dialog.SetTextSettings(m_working->AsDimension()->GetDimSettings().LeaderTextJust,
                           (current.WordWrap & 0xFF) != 0, WrapWidthOf(current));
  }
  dialog.SetText(m_text);
  dialog.SetLiveUpdate([this](const QString& text, char justification) { ShowLive(text, justification); });
  const bool accepted = dialog.exec() == QDialog::Accepted;
  m_fullEdit = !accepted && dialog.IsFullEdit();
  if (!accepted && !m_fullEdit) {
    m_cancelled = true;
    m_newText = false;
    return false;
  }
  m_text = dialog.GetText();
  m_justification = dialog.GetJustification();
  m_wordWrap = dialog.IsWordWrap();
  m_wrapWidth = dialog.GetWrapWidth();
  // Only new text passes its wrap and justification on to the current text settings. Editing an
  // existing object leaves them as they were.
  if (m_newText) {
    Settings& settings = *GetSettingValues();
    settings.TextSettingsRecord.WordWrap = WordWrapField(m_wordWrap, m_wrapWidth);
    settings.TextSettingsRecord.Justification = m_justification;
  }
  return true;
}

void CQuickEditCommand::OnFinish() {
  UpdatePromptBar(3, QStringLiteral(" click [OK] or [CTRL+Enter] or [TAB] to complete edit"));
  const bool confirmed = RunEditDialog();
  CommandView* view = GetCommandView();
  // Must come before the working copy is moved away below, as the image can only be erased while
  // that object is still here.
  if (view && m_liveShown && m_working)
    view->EraseObjects(CDrawObjectPtrArray(m_working.get()));
  if (!confirmed) {
    // The first live update erased the picked object from the view, so a cancel has to draw it
    // again.
    if (view && m_picked)
      view->RedrawObjects(CDrawObjectPtrArray(m_picked));
    CCommand::OnFinish();
    return;
  }
  // The change is made from the dialog's last text, never from a live image
  // that a pending update had not reached yet.
  std::unique_ptr<CDrawObject> result = m_picked ? m_picked->Clone() : std::move(m_working);
  result->SetHighlighted(false);
  ApplyText(*result, m_text);
  if (result->GetTypeCode() == EntityType::kTextLine) {
    auto* line = static_cast<CTextLine*>(result.get());
    CTextSettings record = line->GetSettings();
    // The locked wrap width stays with the text for its next edit.
    record.WordWrap = WordWrapField(m_wordWrap, m_wrapWidth);
    record.Justification = m_justification;
    line->SetSettings(record);
    line->ResetLayout();
  } else if (result->GetTypeCode() == EntityType::kLeader) {
    SetLeaderJustification(*result, m_justification);
  }
  CDrawObject* made = nullptr;
  if (m_picked) {
    DrawingTransaction change = BeginChange(kUndoChange);
    // Noted before the move, which leaves result empty.
    made = result.get();
    change.Modify(m_picked, std::move(result));
    change.Commit();
  } else if (!m_text.isEmpty()) {
    DrawingTransaction change = BeginChange(kUndoAdd);
    made = change.Add(std::move(result));
    change.Commit();
  }
  CloseEditScope();
  // The object goes to the full editor through the processor's current object, the same slot Start
  // reads. The command is posted with a delay so that this one can finish first.
  if (m_fullEdit && made) {
    if (CCommandProcessor* processor = GetProcessor())
      processor->SetCurrentObject(made);
    Host().PostCommandLater(int(made->GetTypeCode() == EntityType::kTextLine ? CommandIds::kDotCONTEX
                                                                             : CommandIds::kUG),
                            kFullEditDelayMs);
  }
  CCommand::OnFinish();
}

// Ties the typed name QE and its command id to the class above.
constexpr CommandRow kQuickEditCommandsRows[] = {
    {"QE", CommandIds::kQE, RUNTIME_CLASS(CQuickEditCommand), "Text Quick Edit", "Text"},
};
COMMAND_FAMILY(QuickEditCommands, CommandSet::kMain, kQuickEditCommandsRows)
