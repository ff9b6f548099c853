// The multi-line text command: the window steps, typing and keys, the caret
// and I-beam marks, commits and restarts, the toolbar's settings and the
// editor's undo. The grips are in MTextGrips.cpp.
#include "commands/text/CMTextCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandView.h"
#include "commands/text/CMTextDlg.h"
#include "commands/text/CSpellCheckCommand.h"
#include "config/Settings.h"
#include "drawing/CUndoManager.h"
#include "entities/CMText.h"
#include "entities/CMTextGen.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/MTextLayout.h"
#include "commands/text/UserSpellChecker.h"
#include "entities/SpellChecker.h"
#include "entities/CLine.h"
#include "geometry/GeomConstants.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/InputState.h"

#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <optional>

// Edits a multi-line text directly on the drawing, either a new one in a window the user drags or
// an existing one. Step 0 waits for the first corner, step 1 for the opposite one, and in step 2
// keys and mouse drive the generator in m_gen. The text reaches the drawing only in Commit; until
// then the glyphs are painted on the view, and caret, marker and drag image are exclusive-or marks
// tracked by flags. Each mark must be erased before the values it was drawn from change. Settings
// altered for the session are put back by the destructor.
IMPLEMENT_SERIAL(CMTextCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr int kCaretBlinkMs = 500;
constexpr int kRepaintCaretMs = 100;
constexpr int kFlashMs = 250;
constexpr int kRestartMs = 50;
constexpr COLORREF kMarkerColor = RGB(255, 0, 0);

CFPoint Along(const CFPoint& from, double angle, double length) {
  return CFPoint(from.x + std::cos(angle) * length, from.y + std::sin(angle) * length);
}

// The pieces in the world: as they are when the text is not turned, else turned clones.
CDrawObjectPtrArray WorldPieces(const std::vector<CDrawObject*>& pieces, const CFTransform& toWorld,
                                double angle, CDrawObjectArray& owned) {
  // The result may point into owned, so owned must live until the drawing is done. Clones are
  // turned instead of the pieces themselves, because the generator goes on using its pieces in
  // local coordinates.
  CDrawObjectPtrArray out;
  for (CDrawObject* piece : pieces) {
    if (angle == 0.0) {
      out.Add(piece);
      continue;
    }
    std::unique_ptr<CDrawObject> copy = piece->Clone();
    copy->Transform(toWorld);
    out.Add(owned.GetAt(owned.Add(std::move(copy))));
  }
  return out;
}

// The pointers stay owned by the array passed in and are valid only as long as it is.
CDrawObjectPtrArray Borrowed(const CDrawObjectArray& objects) {
  CDrawObjectPtrArray out;
  for (const auto& object : objects)
    out.Add(object.get());
  return out;
}

bool KeyIs(const QString& key, const char* name) {
  return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

// A reference into the live settings: writing through it changes the style used for the next typed
// characters.
CTextSettings& CMTextCommand::CurrentTextSettings() {
  return GetSettingValues()->TextSettingsRecord;
}

CMTextCommand::CMTextCommand() {
  NewEditor();
  const Settings& settings = *GetSettingValues();
  // Saved in the constructor, before Start changes any of them, so the destructor can restore them
  // even when Start gives up early.
  m_savedCursorSize = settings.CursorSize;
  m_savedReferencePoints = settings.ReferencePoints;
  m_savedRestrictCursor = settings.RestrictCursor;
  m_savedSnapOffsetAltB1 = settings.SnapOffsetAltB1;
}

CMTextCommand::~CMTextCommand() {
  // Skipped after OnCancel or OnFinish, which have already removed the marks and let go of the
  // edited object.
  if (!m_cleanedUp && !m_userCancelled) {
    HideAll();
    ReleaseEditedObject();
  }
  SetCursorShape(0);
  Settings& settings = *GetSettingValues();
  settings.CursorSize = m_savedCursorSize;
  settings.ReferencePoints = m_savedReferencePoints;
  settings.RestrictCursor = m_savedRestrictCursor;
  settings.SnapOffsetAltB1 = m_savedSnapOffsetAltB1;
  CMTextDlg::CloseAndSave();
  // Comes after the dialog has closed and saved, otherwise the dialog's values would overwrite the
  // restored ones. Editing an existing text thus leaves the user's own text style as it was.
  if (m_editCommand)
    settings.TextSettingsRecord = m_savedTextSettings;
  // The generator is a member and is destroyed after this body, so it must no longer point to this
  // command as its screen.
  m_gen->SetScreen(nullptr);
}

// ---- Start, prompts and what the command allows

bool CMTextCommand::Start() {
  Settings& settings = *GetSettingValues();
  m_mouseAction = kNoAction;
  m_grip = kNoGrip;
  m_editedObject = nullptr;
  settings.RestrictCursor = 0;
  settings.ReferencePoints = 0;
  m_editCommand = GetCommandId() == CommandIds::kDotMTE;
  CMText* toEdit = nullptr;
  std::optional<CFPoint> openedAt;
  if (m_editCommand) {
    // Saved before the early return below: m_editCommand is already set, and the destructor will
    // write this copy back.
    m_savedTextSettings = settings.TextSettingsRecord;
    CCommandProcessor* processor = GetProcessor();
    CDrawObject* current = processor ? processor->GetCurrentObject() : nullptr;
    if (current == nullptr || current->GetTypeCode() != CMText::kTypeCode || current->IsErased())
      return true;
    toEdit = static_cast<CMText*>(current);
    // A double click in the view put the caret where it was.
    openedAt = processor->GetCurrentObjectPickPoint();
  }
  CMTextDlg::Open(*this, settings.TextSettingsRecord);
  if (toEdit != nullptr) {
    m_editedObject = toEdit;
    // Takes the original out of the picture while its copy is edited. ReleaseEditedObject or
    // Commit sets the level back to 0.
    m_editedObject->SetEraseLevel(1);
    if (CommandView* view = GetCommandView())
      view->RedrawObjects(CDrawObjectPtrArray(m_editedObject));
    LoadText(*toEdit, openedAt.has_value(), openedAt.value_or(CFPoint()));
  } else {
    ReplayMouseMove();
  }
  return false;
}

QString CMTextCommand::GetPrompt() const {
  if (m_step == 0)
    return QStringLiteral("Click to start text - or click and drag to define the text window> ") +
           GetInputText();
  if (m_step == 1)
    return QStringLiteral("Select opposite corner of text window> ") + GetInputText();
  if (m_step == 2)
    return QStringLiteral("Enter Text on screen");
  return {};
}

QString CMTextCommand::GetOptionLine() const {
  if (m_step == 2)
    return QStringLiteral("_[ESC].or.[PU].to.Complete./ [Alt+Click drag].to.rotate");
  return {};
}

bool CMTextCommand::CanBePersistent() const {
  return GetCommandId() == CommandIds::kMText;
}

bool CMTextCommand::AcceptsNestedCommand(quint32 commandId) const {
  return commandId == CommandIds::kOO || commandId == CommandIds::kUU;
}

// Despite being const this can end the command. True lets the cancel go on, after a user cancel or
// when there is no text. Otherwise the command ends itself, which commits the text, and false
// stops the cancel.
bool CMTextCommand::CanCancel() const {
  if (m_userCancelled || m_gen->AllErased())
    return true;
  // Escape keeps what was typed: the command ends and commits it.
  const_cast<CMTextCommand*>(this)->EndCommand();
  return false;
}

// ---- Ending

void CMTextCommand::OnCancel() {
  // The flag makes the clean-up run once and tells the destructor that it is done. The glyphs must
  // be erased explicitly, since they exist only on the picture and not in the drawing.
  if (!m_cleanedUp) {
    HideAll();
    EraseGlyphs();
    ReleaseEditedObject();
    m_cleanedUp = true;
  }
  CCommand::OnCancel();
}

void CMTextCommand::OnFinish() {
  Commit();
  m_cleanedUp = true;
  CCommand::OnFinish();
}

// Brings the unchanged original back into view. With nothing being edited it does nothing, so
// repeated calls do no harm.
void CMTextCommand::ReleaseEditedObject() {
  if (m_editedObject == nullptr)
    return;
  m_editedObject->SetEraseLevel(0);
  if (CommandView* view = GetCommandView())
    view->RedrawObjects(CDrawObjectPtrArray(m_editedObject));
  m_editedObject = nullptr;
}

void CMTextCommand::Commit() {
  // Before step 2 no window is open and there is nothing to store.
  if (m_step < 2)
    return;
  HideAll();
  m_gen->ClearSelection();
  // Measured before FinishLayout, because the area to repaint is the one covered by the glyphs as
  // they are now on the screen.
  const MTextLayout::Pieces visible = m_gen->GetVisiblePieces();
  const CFRect shown = visible.empty() ? CFRect() : MTextLayout::UnionBoxes(visible);
  const bool relaid = m_gen->FinishLayout();
  const int layer = GetTextLayer(*GetSettingValues());
  std::unique_ptr<CMText> text = m_gen->CreateText(layer);
  if (m_editedObject != nullptr) {
    CMText* original = m_editedObject;
    // Forgotten before the change is made: Modify replaces this object, and a later
    // ReleaseEditedObject must not touch it.
    m_editedObject = nullptr;
    original->SetEraseLevel(0);
    if (text) {
      // An edited text keeps the original's colour, layer, line type and width. The layer from the
      // settings matters only for a new text.
      text->SetColorIndex(original->GetColorIndex());
      text->SetLayer(original->GetLayer());
      text->SetLineType(original->GetLineType());
      text->SetWidth(original->GetWidth());
      DrawingTransaction change = BeginChange(kUndoChange);
      change.Modify(original, std::move(text));
      change.Commit();
    }
  } else if (text) {
    DrawingTransaction change = BeginChange(kUndoAdd);
    change.Add(std::move(text));
    change.Commit();
  }
  CloseEditScope();
  // The pieces were drawn on the picture only: it is painted again from the drawing.
  if (CommandView* view = GetCommandView(); view && !visible.empty()) {
    CFRect world;
    const CFTransform toWorld = m_gen->GetLocalToWorld();
    // The box is in local coordinates and may be turned, so all four corners are transformed and
    // enclosed. A box 4 wide and 2 high turned by 90 degrees needs a world rectangle 2 wide and 4
    // high.
    const CFPoint corners[4] = {shown.BottomLeft(), CFPoint(shown.right, shown.bottom), shown.TopRight(),
                                shown.TopLeft()};
    for (int i = 0; i < 4; ++i) {
      CFPoint p;
      TransformPoint(p, corners[i], toWorld);
      if (i == 0)
        world.SetFirstPoint(p);
      else
        world.ExtendTo(p);
    }
    view->RedrawWorldRect(world);
  }
  (void)relaid;
  // A fresh, empty generator keeps the text just stored from being stored a second time.
  NewEditor();
  m_gripsAllowed = false;
}

void CMTextCommand::NewEditor() {
  // The old generator is detached from the screen before it is replaced.
  if (m_gen)
    m_gen->SetScreen(nullptr);
  m_gen = std::make_unique<CMTextGen>();
  m_gen->SetScreen(this);
  const CSpellChecker& speller = GetUserSpellChecker();
  // The generator holds a pointer to the shared speller, and only when checking while typing is
  // on. The option is read here, so it takes effect with each new editor.
  if (speller.GetOption(CSpellChecker::kCheckWhileTyping))
    m_gen->SetSpellChecker(&speller);
}

// ---- The window steps

CCommandResult CMTextCommand::OnPointInput(const CFPoint& point) {
  // The same entry serves real clicks and the replayed points of LoadText and Restart; m_step
  // alone decides what a point means.
  if (m_step == 0) {
    BeginWindow(point);
    return {};
  }
  if (m_step == 1) {
    OpenWindow(point);
    return {};
  }
  StepTwoClick(point);
  return {};
}

void CMTextCommand::BeginWindow(const CFPoint& point) {
  EraseMarker();
  m_firstCorner = m_baseCorner = m_oppositeCorner = point;
  m_gen->SetAngle(CurrentTextSettings().Angle);
  // The window starts with no size, both corners being the click. OpenWindow sets the real one.
  m_gen->SetBoxFromCorners(point, point);
  GetSettingValues()->SnapOffsetAltB1 = 0;
  SetStep(1);
}

void CMTextCommand::OpenWindow(const CFPoint& corner) {
  EraseRubberBox();
  const double angle = CurrentTextSettings().Angle;
  const CFPoint d = corner - m_firstCorner;
  // The drag is projected on the text direction to find the corner on the base line. At angle 0,
  // from (1, 1) to (5, 4), d is (4, 3), along is 4 and the base corner is (5, 1).
  const double along = d.x * std::cos(angle) + d.y * std::sin(angle);
  m_baseCorner = Along(m_firstCorner, angle, along);
  m_oppositeCorner = corner;
  m_gen->SetAngle(angle);
  m_gen->SetBoxFromCorners(m_firstCorner, m_oppositeCorner);
  // A text opened by a plain click has an empty box and therefore gets no grips.
  m_gripsAllowed = !m_gen->BoxIsEmpty();
  m_lastMouse = CFPoint((m_firstCorner.x + corner.x) / 2.0, (m_firstCorner.y + corner.y) / 2.0);
  SetStep(2);
  ShowGrips();
  if (CommandView* view = GetCommandView())
    view->HideCursorMarks();
  // Makes the cursor small while the caret is in use. The destructor restores the user's size.
  GetSettingValues()->CursorSize = 1;
  ShowCaret();
}

void CMTextCommand::OnLButtonUp(unsigned /*flags*/, const CFPoint& point) {
  // The view gives its own cursor back at every release.
  m_cursorShape = 0;
  if (IsEnded())
    return;
  // Set by a double click and by Restart, whose button release belongs to an action already
  // handled.
  if (m_ignoreNextUp) {
    m_ignoreNextUp = false;
    return;
  }
  if (m_step == 1 && !m_busy) {
    // A drag not wider than one text height is a click: a text there is
    // edited, else the text grows from the click.
    if (std::fabs(point.x - m_firstCorner.x) > TextHeight()) {
      OpenWindow(point);
    } else if (!TryOpenTextAt(point, true)) {
      OpenWindow(m_firstCorner);
    }
    return;
  }
  if (m_step != 2)
    return;
  const int action = m_mouseAction;
  m_mouseAction = kNoAction;
  if (action == kGripDrag) {
    EndGripDrag();
  } else if (action == kSelecting) {
    FinishSelection(point);
  } else if (action == kRestart && IsTimerRunning(kRestartTimer)) {
    // The release came before the timer, so the restart happens now; the timer is stopped to keep
    // it from restarting again.
    StopTimer(kRestartTimer);
    Restart();
  }
}

bool CMTextCommand::TryOpenTextAt(const CFPoint& point, bool fromClick) {
  CommandView* view = GetCommandView();
  if (view == nullptr)
    return false;
  // The search point is raised by half a text height, the same offset at which DrawMarker centres
  // the I-beam, so the text under the visible mark is found.
  const CFPoint raised(point.x, point.y + TextHeight() / 2.0);
  CDrawObject* found = view->FindObject(raised, {EntityType::kMultiLineText});
  if (found == nullptr || found->GetTypeCode() != CMText::kTypeCode)
    return false;
  EraseRubberBox();
  m_editedObject = static_cast<CMText*>(found);
  m_editedObject->SetEraseLevel(1);
  view->RedrawObjects(CDrawObjectPtrArray(m_editedObject));
  // LoadText replays both corners through OnPointInput, which reads them correctly only from step
  // 0.
  SetStep(0);
  LoadText(*m_editedObject, fromClick, point);
  return true;
}

void CMTextCommand::LoadText(CMText& text, bool fromClick, const CFPoint& click) {
  // While set, the replayed corners show no caret, and mouse moves or releases do not interfere
  // with the window steps.
  m_busy = true;
  const CFRect box = text.GetBox();
  OnPointInput(box.BottomLeft());
  OnPointInput(box.TopRight());
  // Opening the window has shown grips for the window from the settings. They are removed before
  // the generator takes over the text's own box.
  HideAll();
  m_gen->LoadFromText(text);
  m_busy = false;
  m_gripsAllowed = !m_gen->BoxIsEmpty();
  if (fromClick) {
    // Raised like the search point, so the caret lands in the row the marker was on.
    m_gen->SetCursorWorld(CFPoint(click.x, click.y + TextHeight() / 2.0));
    RefreshToolbarFromCaret();
  }
  DrawGlyphs();
  ShowGrips();
  ShowCaret();
}

void CMTextCommand::StepTwoClick(const CFPoint& point) {
  m_dragStart = m_previousDrag = point;
  if (const int grip = HitGrip(point, IsAltDown()); grip != kNoGrip) {
    // The update begins only when no grip is held yet, so picking another grip goes on with the
    // one already begun.
    if (m_grip == kNoGrip)
      m_gen->BeginUpdate();
    m_grip = grip;
    m_rotating = IsAltDown();
    m_rotationStarted = false;
    m_mouseAction = kGripDrag;
    HideCaret();
    EraseMarker();
    HideGrips();
    // The painted glyphs are replaced by an exclusive-or image, which can follow the mouse without
    // repainting the drawing.
    EraseGlyphs();
    XorDragImage();
    return;
  }
  // The window of a box-less text is what its characters cover.
  CFRect window = m_gen->GetBox();
  bool hasWindow = !m_gen->BoxIsEmpty();
  if (!hasWindow) {
    const MTextLayout::Pieces visible = m_gen->GetVisiblePieces();
    hasWindow = !visible.empty();
    if (hasWindow)
      window = MTextLayout::UnionBoxes(visible);
  }
  CFPoint local;
  // The click is raised to the marker's centre and then brought into local coordinates, where the
  // window is not turned and a plain rectangle test is enough.
  TransformPoint(local, CFPoint(point.x, point.y + TextHeight() / 2.0), m_gen->GetWorldToLocal());
  if (!hasWindow || !window.PtInRect(local)) {
    HideGrips();
    m_mouseAction = kRestart;
    m_firstCorner = m_baseCorner = point;
    m_restartPoint = point;
    // A click outside stores the current text. The next one begins at m_restartPoint, either at
    // the button's release or when the timer runs out, whichever comes first.
    Commit();
    StartTimer(kRestartTimer, kRestartMs);
    return;
  }
  m_mouseAction = kSelecting;
  HideCaret();
  EraseMarker();
  m_gen->ClearSelection();
}

void CMTextCommand::FinishSelection(const CFPoint& point) {
  HideCaret();
  m_gen->SetCursorWorld(point);
  // Below half a text height the movement counts as a click that only places the caret. With a
  // height of 0.2, a selection needs a drag of more than 0.1.
  if (PointDistance(point, m_dragStart) > TextHeight() / 2.0)
    m_gen->SelectRange(m_dragStart, point);
  else
    m_gen->ClearSelection();
  ShowCaret();
  RefreshToolbarFromCaret();
}

void CMTextCommand::Restart() {
  HideAll();
  SetStep(0);
  // The button of the outside click may still be down: its release is no new window.
  m_ignoreNextUp = IsLeftButtonDown();
  NewEditor();
  m_gripsAllowed = false;
  // An existing text at the clicked point is opened for editing before a new one is considered.
  if (TryOpenTextAt(m_restartPoint, true))
    return;
  // Giving the same point twice runs through steps 0 and 1 and opens a window without size, so the
  // text grows from the click.
  OnPointInput(m_restartPoint);
  OnPointInput(m_restartPoint);
}

void CMTextCommand::RefreshToolbarFromCaret() {
  const CDrawObject* glyph = m_gen->GlyphAtCaret();
  if (glyph == nullptr)
    return;
  // Typing goes on in the clicked character's style (the text's angle stays).
  CTextSettings& current = CurrentTextSettings();
  const double angle = current.Angle;
  current = static_cast<const CTextLine*>(glyph)->GetSettings();
  // The character's settings have just overwritten the record, so the saved angle is put back. The
  // justification belongs to the whole text and comes from the generator.
  current.Angle = angle;
  current.Justification = m_gen->GetJustification();
  CMTextDlg::RefreshFromSettings(current);
}

// ---- Mouse moves, double clicks and the context menu

void CMTextCommand::OnMouseMove(unsigned flags, const CFPoint& point) {
  // Recorded even while busy, so the last position stays current.
  m_lastMouse = point;
  if (m_busy)
    return;
  if (m_step == 0) {
    DrawMarker(point);
    return;
  }
  if (m_step == 1) {
    DrawRubberBox(point);
    return;
  }
  if ((flags & MK_LBUTTON) != 0) {
    if (m_mouseAction == kGripDrag) {
      DragGrip(point, (flags & MK_CONTROL) != 0);
    } else if (m_mouseAction == kSelecting) {
      // Dragging back to within half a text height of the start drops the selection again.
      if (PointDistance(point, m_dragStart) > TextHeight() / 2.0)
        m_gen->SelectRange(m_dragStart, point);
      else
        m_gen->Unselect();
    }
    return;
  }
  // The I-beam is taken away over a grip, where a press would move the window and not the caret.
  if (HitGrip(point, false) == kNoGrip)
    DrawMarker(point);
  else
    EraseMarker();
}

bool CMTextCommand::OnDoubleClick(const CFPoint& point) {
  if (m_step != 2)
    return false;
  HideCaret();
  m_gen->SelectWordAt(point);
  // OnLButtonUp skips the release that ends the double click, so it cannot finish a selection of
  // its own.
  m_ignoreNextUp = true;
  return true;
}

bool CMTextCommand::OnRButtonDown(unsigned /*flags*/, POINT position) {
  if (m_step != 2)
    return false;
  HideCaret();
  EraseMarker();
  CommandView* view = GetCommandView();
  QWidget* widget = QApplication::focusWidget();
  if (view == nullptr || widget == nullptr)
    return true;
  const CFPoint at = view->GetCursorPoint();
  QString word;
  QStringList suggestions;
  const bool misspelled = m_gen->GetSuggestions(at, PickTolerance(), word, suggestions);
  QMenu menu(widget);
  // Pairs each action with its id, so the chosen action is looked up by pointer. A menu closed
  // without a choice matches none of them and nothing runs.
  std::vector<std::pair<const QAction*, int>> items;
  const auto add = [&](QMenu& into, const QString& text, int id) {
    items.emplace_back(into.addAction(text), id);
  };
  if (misspelled) {
    QMenu* corrections = menu.addMenu(QStringLiteral("Corrections"));
    // Corrections get consecutive ids from kFirstCorrection on; RunEditMenuItem subtracts it again
    // to find the suggestion.
    for (qsizetype i = 0; i < suggestions.size(); ++i)
      add(*corrections, suggestions[i], kFirstCorrection + int(i));
    add(menu, QStringLiteral("Add < %1 > to dictionary").arg(word), kAddToDictionary);
    add(menu, QStringLiteral("Add < %1 > to ignore list").arg(word), kAddToIgnoreList);
    menu.addSeparator();
    add(menu, QStringLiteral("Undo"), kMenuUndo);
    menu.addSeparator();
  }
  add(menu, QStringLiteral("Cut"), kMenuCut);
  add(menu, QStringLiteral("Copy"), kMenuCopy);
  add(menu, QStringLiteral("Paste"), kMenuPaste);
  add(menu, QStringLiteral("Delete"), kMenuDelete);
  menu.addSeparator();
  add(menu, misspelled ? QStringLiteral("Select All") : QStringLiteral("Select All\tCtrl+A"), kMenuSelectAll);
  menu.addSeparator();
  if (!misspelled) {
    add(menu, QStringLiteral("Undo\tCtrl+Z"), kMenuUndo);
    add(menu, QStringLiteral("Redo\t"), kMenuRedo);
    menu.addSeparator();
  }
  add(menu, QStringLiteral("Spell Check Options..."), kMenuSpellOptions);
  const QAction* chosen = menu.exec(widget->mapToGlobal(QPoint(position.x, position.y)));
  for (const auto& [action, id] : items) {
    if (action == chosen) {
      RunEditMenuItem(id, at, word, suggestions);
      break;
    }
  }
  ShowCaret();
  return true;
}

double CMTextCommand::PickTolerance() const {
  const CommandView* view = GetCommandView();
  const double tolerance = view ? view->ScreenToWorldLength(GetTolerance(*GetSettingValues())) : 0.0;
  // Without a view, or with a tolerance of zero, one text height serves as the pick distance.
  return tolerance > 0.0 ? tolerance : TextHeight();
}

void CMTextCommand::RunEditMenuItem(int id, const CFPoint& at, const QString& word,
                                    const QStringList& suggestions) {
  HideCaret();
  // The third suggestion has the id kFirstCorrection + 2 and gives index 2. The size check keeps
  // an id beyond the list from reading past its end.
  if (id >= kFirstCorrection && id <= kLastCorrection && id - kFirstCorrection < suggestions.size()) {
    m_gen->ReplaceWord(at, PickTolerance(), word, suggestions[id - kFirstCorrection]);
  } else if (id == kAddToDictionary || id == kAddToIgnoreList) {
    GetUserSpellChecker().AddWord(word);
    m_gen->RecheckSpelling();
  } else if (id == kMenuUndo) {
    EditorUndo();
  } else if (id == kMenuRedo) {
    EditorRedo();
  } else if (id == kMenuCut) {
    m_gen->CutSelection();
  } else if (id == kMenuCopy) {
    m_gen->CopySelection();
  } else if (id == kMenuPaste) {
    m_gen->PasteClipboard();
  } else if (id == kMenuDelete) {
    m_gen->DeleteSelection();
  } else if (id == kMenuSelectAll) {
    SelectAll();
  } else if (id == kMenuSpellOptions) {
    CSpellCheckerOptionsDlg dialog(QApplication::activeWindow());
    dialog.exec();
    // The options can change which words count as misspelled, so the marks are worked out anew
    // after the dialog.
    m_gen->RecheckSpelling();
  }
  ShowCaret();
}

// ---- Keys and typing

bool CMTextCommand::OnKeyPress(unsigned key, bool shift, bool ctrl) {
  // A modifier key pressed alone is left unused, so holding Shift or Ctrl changes neither caret
  // nor selection.
  if (m_step != 2 || key == VK_CONTROL || key == VK_SHIFT || key == VK_MENU)
    return false;
  // Both are read before the key acts: the cursor may become the selection's anchor, and the box
  // shows afterwards whether the grips must move.
  const CFPoint before = m_gen->GetCursor();
  const CFRect box = m_gen->GetBox();
  HideCaret();
  bool used = true;
  if (ctrl && (key == 'C' || key == VK_INSERT)) {
    m_gen->CopySelection();
  } else if ((ctrl && key == 'V') || (shift && key == VK_INSERT)) {
    // The Shift combinations are tested before plain Delete and the cursor keys; otherwise
    // Shift+Delete would delete without cutting.
    m_gen->PasteClipboard();
  } else if ((ctrl && key == 'X') || (shift && key == VK_DELETE)) {
    m_gen->CutSelection();
  } else if (ctrl && key == 'Y') {
    m_gen->Redo();
  } else if (ctrl && key == 'Z') {
    m_gen->Undo();
  } else if (ctrl && key == 'A') {
    m_gen->SelectAll();
  } else if (key == VK_DELETE) {
    m_gen->DeleteForward();
  } else if (ctrl) {
    // Other Ctrl combinations are reported as unused, so they can be handled elsewhere.
    used = false;
  } else {
    const bool hadSelection = m_gen->HasSelection();
    // Pressing Shift and an arrow twice sets the anchor only the first time, when nothing is
    // selected yet. The second press extends from the same anchor.
    if (!shift || !hadSelection)
      m_selectionAnchor = before;
    used = m_gen->MoveCursor(int(key), shift);
    if (used && shift)
      ExtendSelection();
  }
  if (!(m_gen->GetBox() == box))
    ShowGrips();
  ShowCaret();
  return used;
}

bool CMTextCommand::OnKeyDown(unsigned key) {
  // Keys reach OnKeyPress first; what it left is not the editor's.
  return m_step == 2 ? false : CCommand::OnKeyDown(key);
}

bool CMTextCommand::OnChar(unsigned character) {
  // Escape is not text and is left for the cancel path.
  if (character == 27 || m_step != 2)
    return false;
  HideCaret();
  const CFRect box = m_gen->GetBox();
  const bool hadSelection = m_gen->HasSelection();
  if (hadSelection)
    m_gen->DeleteSelection();
  // With a selection, Backspace has done its work once the selection is gone; typing it as well
  // would remove one more character.
  if (!(hadSelection && character == 8))
    m_gen->TypeChar(QChar(char16_t(character)));
  // A text that grew below its window takes the window along.
  if (!(m_gen->GetBox() == box))
    ShowGrips();
  ShowCaret();
  return true;
}

bool CMTextCommand::OnTextInput(const QString& text) {
  if (m_step < 2)
    return CCommand::OnTextInput(text);
  // Escape goes on to the processor's cancel; anything else typed is used up.
  return !text.isEmpty() && text != QString(QChar(27));
}

void CMTextCommand::ExtendSelection() {
  // The text between the selection's anchor and the cursor, in reading order.
  const CFPoint cursor = m_gen->GetCursor();
  // A lower y is a later row, and x decides only within the row tolerance. From an anchor at (2,
  // 5) a cursor at (1, 4) comes after it, although its x is smaller.
  const bool after = cursor.y < m_selectionAnchor.y - MTextLayout::kRowTolerance ||
                     (std::fabs(cursor.y - m_selectionAnchor.y) <= MTextLayout::kRowTolerance &&
                      cursor.x > m_selectionAnchor.x);
  const bool before = cursor.y > m_selectionAnchor.y + MTextLayout::kRowTolerance ||
                      (std::fabs(cursor.y - m_selectionAnchor.y) <= MTextLayout::kRowTolerance &&
                       cursor.x < m_selectionAnchor.x);
  if (!after && !before) {
    m_gen->Unselect();
    return;
  }
  const CFTransform toWorld = m_gen->GetLocalToWorld();
  CFPoint from;
  CFPoint to;
  // The earlier position always becomes the start. Both are turned into world points, which is
  // what SelectRange also receives from the mouse.
  TransformPoint(from, after ? m_selectionAnchor : cursor, toWorld);
  TransformPoint(to, after ? cursor : m_selectionAnchor, toWorld);
  m_gen->SelectRange(from, to);
}

// ---- Undo inside the command and the toolbar's calls

bool CMTextCommand::OnUndoInCommand() {
  EditorUndo();
  return true;
}

bool CMTextCommand::OnRedoInCommand() {
  EditorRedo();
  return true;
}

void CMTextCommand::EditorUndo() {
  // Caret and grips come off before the undo, since it may change the cursor and the box they were
  // drawn from.
  HideCaret();
  HideGrips();
  m_gen->Undo();
  ShowGrips();
  ShowCaret();
}

void CMTextCommand::EditorRedo() {
  HideCaret();
  HideGrips();
  m_gen->Redo();
  ShowGrips();
  ShowCaret();
}

void CMTextCommand::SelectAll() {
  HideCaret();
  // The caret stays hidden, as ShowCaret draws none while there is a selection.
  m_gen->SelectAll();
}

void CMTextCommand::ClearSelection() {
  m_gen->ClearSelection();
  ShowCaret();
}

void CMTextCommand::OnNotifyText(const QString& text) {
  if (text == QLatin1String("Cancelled"))
    m_userCancelled = true;
}

void CMTextCommand::OnSettingText(const QString& text) {
  const qsizetype equals = text.indexOf(QLatin1Char('='));
  // "TextJust=2" gives the key "TextJust" and the value "2". A text without "=" is all key with an
  // empty value.
  const QString key = (equals < 0 ? text : text.left(equals)).trimmed();
  const QString value = equals < 0 ? QString() : text.mid(equals + 1).trimmed();
  HideCaret();
  if (KeyIs(key, "TextAngle")) {
    HideAll();
    // The glyphs are erased with the old angle before the new one is set, otherwise they would
    // stay on the screen. The value is in radians; a text that is not a number gives 0.
    EraseGlyphs();
    m_gen->SetAngle(value.toDouble());
    DrawGlyphs();
    ShowGrips();
  } else if (KeyIs(key, "TextProportional") || KeyIs(key, "TextBtwnSpace") || KeyIs(key, "TextLineSpace") ||
             KeyIs(key, "TextJust") || KeyIs(key, "TextBlotOut")) {
    HideAll();
    EraseGlyphs();
    // These options shape the whole text, so they apply with or without a selection and need every
    // glyph drawn again.
    m_gen->ApplyOption(text, true);
    DrawGlyphs();
    ShowGrips();
  } else if (m_gen->HasSelection()) {
    // Other options change only the selected characters. The flash timer shows the selection again
    // afterwards.
    m_gen->ApplyOption(text, false);
    m_gen->FlashSelection();
    StartTimer(kFlashTimer, kFlashMs);
  } else if (!CMTextDlg::CopySettingsToConfig()) {
    // With no selection the change is for the characters typed next. The line is read into the
    // settings directly only when the dialog could not copy its own.
    ReadTextSettingsLine(*GetSettingValues(), CurrentTextSettings(), text);
  }
  ShowCaret();
}

// ---- Timers and repaints

void CMTextCommand::OnCommandTimer(unsigned id) {
  switch (id) {
    case kCaretTimer:
      // Each tick flips the caret and starts the timer again. A caret already shown is always
      // removed, but a new one appears only while typing is possible and nothing is selected.
      if (m_caretShown) {
        XorCaret();
        m_caretShown = false;
      } else if (m_step == 2 && !m_busy && !m_gen->HasSelection()) {
        XorCaret();
        m_caretShown = true;
      }
      StartTimer(kCaretTimer, kCaretBlinkMs);
      break;
    case kRepaintTimer:
    case kGripsTimer:
      if (m_step == 2) {
        ShowGrips();
        ShowCaret();
      }
      break;
    case kFlashTimer:
      m_gen->ShowSelection();
      break;
    case kRestartTimer:
      // The button is still held here, so the pending action is cleared and its release will not
      // restart a second time.
      if (m_mouseAction == kRestart)
        m_mouseAction = kNoAction;
      Restart();
      break;
    default:
      break;
  }
}

void CMTextCommand::OnViewWillRepaint() {
  // Exclusive-or marks are removed and their flags reset before the picture is painted. A flag
  // left set would make the next erase draw the mark instead.
  HideCaret();
  EraseMarker();
  HideGrips();
  EraseRubberBox();
  EraseDragImage();
  m_moveCount = 0;
}

void CMTextCommand::OnViewPaint(CWorldDC& dc) {
  CCommand::OnViewPaint(dc);
  if (IsEnded() || m_step != 2)
    return;
  // During a grip drag only the moving image is shown; the painted glyphs were erased when the
  // drag began.
  if (m_mouseAction == kGripDrag) {
    XorDragImage();
    return;
  }
  DrawGlyphs();
  // Grips and caret follow from the timer, after the repaint, and not inside it.
  StartTimer(kRepaintTimer, kRepaintCaretMs);
}

void CMTextCommand::EraseRubberBand() {
  if (m_step == 1)
    HideGrips();
  if (m_step == 2) {
    EraseMarker();
    HideGrips();
  }
}

// ---- Exclusive-or marks and the glyphs

double CMTextCommand::TextHeight() const {
  // The height comes from the current settings, not from the characters near the caret, and sets
  // the scale for click distances, caret and marker.
  return GetSettingValues()->TextSettingsRecord.CharSize.cy;
}

double CMTextCommand::PixelLength() const {
  const CommandView* view = GetCommandView();
  // A pixel is taken as 1/96 inch on the screen. Without a usable view length, 1/20 of the text
  // height stands in, e.g. 0.01 for a height of 0.2.
  const double length = view ? view->ScreenToWorldLength(1.0 / 96.0) : 0.0;
  return length > 0.0 ? length : TextHeight() / 20.0;
}

void CMTextCommand::XorCaret() {
  // The same call draws and removes the caret, so each caller must change m_caretShown along with
  // it and leave both ends alone in between.
  if (CommandView* view = GetCommandView())
    view->XorLine(m_caretFoot, m_caretHead, GetSettingValues()->RubberbandColor);
}

void CMTextCommand::ShowCaret() {
  EraseMarker();
  StopTimer(kCaretTimer);
  // An old caret is removed before its ends are recalculated, which lets callers use this to move
  // the caret as well as to show it.
  if (m_caretShown) {
    XorCaret();
    m_caretShown = false;
  }
  if (m_step != 2 || m_busy || m_gen->HasSelection())
    return;
  const CTextSettings& record = CurrentTextSettings();
  const double height = record.CharSize.cy;
  const double angle = m_gen->GetAngle();
  // The foot is set back along the text by a quarter of the spacing: with a spacing of 1 and a
  // height of 0.2 that is 0.05. The head lies one text height away, at a right angle to the text.
  m_caretFoot = Along(m_gen->GetCursorWorld(), angle, -record.CharSpacing * height * 0.25);
  m_caretHead = Along(m_caretFoot, angle + kPi / 2.0, height);
  XorCaret();
  m_caretShown = true;
  StartTimer(kCaretTimer, kCaretBlinkMs);
}

void CMTextCommand::HideCaret() {
  StopTimer(kCaretTimer);
  if (!m_caretShown)
    return;
  XorCaret();
  m_caretShown = false;
}

void CMTextCommand::DrawMarker(const CFPoint& point) {
  EraseMarker();
  CommandView* view = GetCommandView();
  if (view == nullptr)
    return;
  // Height, angle and position are kept in members so that EraseMarker can repeat exactly these
  // lines, even if the settings change meanwhile.
  m_markerHeight = TextHeight();
  m_markerAngle = m_step == 2 ? m_gen->GetAngle() : CurrentTextSettings().Angle;
  // For a height of 0.2 and the pointer at (1, 1) the centre is (1, 1.1). At angle 0 the stem then
  // runs from the pointer up to (1, 1.2).
  m_markerAt = CFPoint(point.x, point.y + m_markerHeight / 2.0);
  const double up = m_markerAngle + kPi / 2.0;
  const CFPoint foot = Along(m_markerAt, up, -m_markerHeight / 2.0);
  const CFPoint head = Along(m_markerAt, up, m_markerHeight / 2.0);
  const double serif = m_markerHeight / 6.0;
  view->XorLine(foot, head, kMarkerColor);
  view->XorLine(Along(foot, m_markerAngle, -serif), Along(foot, m_markerAngle, serif), kMarkerColor);
  view->XorLine(Along(head, m_markerAngle, -serif), Along(head, m_markerAngle, serif), kMarkerColor);
  m_markerShown = true;
}

void CMTextCommand::EraseMarker() {
  if (!m_markerShown)
    return;
  // The flag is cleared even when the view is gone, so a later call does not try to erase a mark
  // that no longer exists.
  m_markerShown = false;
  CommandView* view = GetCommandView();
  if (view == nullptr)
    return;
  const double up = m_markerAngle + kPi / 2.0;
  const CFPoint foot = Along(m_markerAt, up, -m_markerHeight / 2.0);
  const CFPoint head = Along(m_markerAt, up, m_markerHeight / 2.0);
  const double serif = m_markerHeight / 6.0;
  view->XorLine(foot, head, kMarkerColor);
  view->XorLine(Along(foot, m_markerAngle, -serif), Along(foot, m_markerAngle, serif), kMarkerColor);
  view->XorLine(Along(head, m_markerAngle, -serif), Along(head, m_markerAngle, serif), kMarkerColor);
}

void CMTextCommand::DrawRubberBox(const CFPoint& mouse) {
  EraseRubberBox();
  CommandView* view = GetCommandView();
  if (view == nullptr)
    return;
  const double angle = CurrentTextSettings().Angle;
  const CFPoint d = mouse - m_firstCorner;
  const CFPoint base = Along(m_firstCorner, angle, d.x * std::cos(angle) + d.y * std::sin(angle));
  m_rubberCorners[0] = m_firstCorner;
  m_rubberCorners[1] = base;
  m_rubberCorners[2] = mouse;
  // At angle 0, from (1, 1) to (5, 4), the base is (5, 1) and the fourth corner is (5, 4) + (-4,
  // 0) = (1, 4). The box turns with the text angle.
  m_rubberCorners[3] = mouse + (m_firstCorner - base);
  for (int i = 0; i < 4; ++i)
    view->XorSegment(m_rubberCorners[i], m_rubberCorners[(i + 1) % 4], false);
  m_rubberShown = true;
}

void CMTextCommand::EraseRubberBox() {
  if (!m_rubberShown)
    return;
  m_rubberShown = false;
  if (CommandView* view = GetCommandView()) {
    for (int i = 0; i < 4; ++i)
      view->XorSegment(m_rubberCorners[i], m_rubberCorners[(i + 1) % 4], false);
  }
}

void CMTextCommand::DrawGlyphs() {
  DrawPieces(m_gen->GetVisiblePieces(), m_gen->GetLocalToWorld());
}

// Uses the pieces and transform the generator has now, so it must be called before the text, its
// angle or its layout changes.
void CMTextCommand::EraseGlyphs() {
  ErasePieces(m_gen->GetVisiblePieces(), m_gen->GetLocalToWorld());
}

void CMTextCommand::XorDragImage() {
  EraseDragImage();
  CommandView* view = GetCommandView();
  if (view == nullptr)
    return;
  CDrawObjectPtrArray pieces;
  for (CDrawObject* piece : m_gen->GetVisiblePieces())
    pieces.Add(piece);
  // The transform is stored because the generator's own one changes as the grip moves;
  // EraseDragImage needs the one used for drawing.
  m_dragTransform = m_gen->GetLocalToWorld();
  view->XorObjects(pieces, m_dragTransform, false);
  m_dragImageShown = true;
}

void CMTextCommand::EraseDragImage() {
  if (!m_dragImageShown)
    return;
  m_dragImageShown = false;
  if (CommandView* view = GetCommandView()) {
    CDrawObjectPtrArray pieces;
    for (CDrawObject* piece : m_gen->GetVisiblePieces())
      pieces.Add(piece);
    view->XorObjects(pieces, m_dragTransform, false);
  }
}

// Removes only the marks; the painted glyphs stay, and callers that change the layout erase them
// separately.
void CMTextCommand::HideAll() {
  HideCaret();
  EraseMarker();
  HideGrips();
  EraseRubberBox();
  EraseDragImage();
}

void CMTextCommand::ErasePieces(const std::vector<CDrawObject*>& pieces, const CFTransform& toWorld) {
  CommandView* view = GetCommandView();
  if (view == nullptr || pieces.empty())
    return;
  CDrawObjectArray owned;
  view->EraseObjects(WorldPieces(pieces, toWorld, m_gen->GetAngle(), owned));
  CDrawObjectArray marks;
  // The zigzags are drawn as separate lines and would remain if only the characters were erased.
  if (MisspellingMarks(pieces, toWorld, marks))
    view->EraseObjects(Borrowed(marks));
}

bool CMTextCommand::MisspellingMarks(const std::vector<CDrawObject*>& pieces, const CFTransform& toWorld,
                                     CDrawObjectArray& marks) const {
  // A zigzag a little below the baseline of each marked character.
  for (CDrawObject* piece : pieces) {
    if (!CMTextGen::IsMarkedMisspelled(piece))
      continue;
    const CFPoint start = MTextLayout::PieceStart(piece);
    const double height = MTextLayout::PieceSettings(piece).CharSize.cy;
    const double width = MTextLayout::PieceEnd(piece).x - start.x;
    const double step = height / 6.0;
    // At least one tooth, so that narrow characters are marked too. A height of 6 and a width of
    // 4.5 give a step of 1 and 4 teeth, each 1.125 wide.
    const int teeth = std::max(1, int(width / step));
    for (int i = 0; i < teeth; ++i) {
      // Even teeth run from 0.12 to 0.2 of the height below the baseline and odd ones back, so
      // each starts where the last one ended.
      const double y0 = start.y - height * (i % 2 == 0 ? 0.12 : 0.2);
      const double y1 = start.y - height * (i % 2 == 0 ? 0.2 : 0.12);
      CFPoint a;
      CFPoint b;
      TransformPoint(a, CFPoint(start.x + width * i / teeth, y0), toWorld);
      TransformPoint(b, CFPoint(start.x + width * (i + 1) / teeth, y1), toWorld);
      // Red of their own: a highlighted draw would take the highlight colour.
      marks.Add(std::make_unique<CLine>(a, b, 0, kMarkerColor, 0, 0));
    }
  }
  return !marks.IsEmpty();
}

void CMTextCommand::DrawPieces(const std::vector<CDrawObject*>& pieces, const CFTransform& toWorld) {
  CommandView* view = GetCommandView();
  if (view == nullptr || pieces.empty())
    return;
  std::vector<CDrawObject*> plain;
  std::vector<CDrawObject*> selected;
  for (CDrawObject* piece : pieces)
    (piece->IsHighlighted() ? selected : plain).push_back(piece);
  // Holds the turned clones of both groups until all drawing in this method is done.
  CDrawObjectArray owned;
  if (!plain.empty())
    view->DrawObjects(WorldPieces(plain, toWorld, m_gen->GetAngle(), owned));
  if (!selected.empty()) {
    const CDrawObjectPtrArray shown = WorldPieces(selected, toWorld, m_gen->GetAngle(), owned);
    // The selected characters may already stand there in their own colour, so they are erased
    // before being drawn in the highlight colour.
    view->EraseObjects(shown);
    view->DrawObjectsHighlighted(shown, GetSettingValues()->HighlightColor);
  }
  CDrawObjectArray marks;
  // The marks come last, because erasing the selected characters could otherwise cut into them.
  if (MisspellingMarks(pieces, toWorld, marks))
    view->DrawObjects(Borrowed(marks));
}
