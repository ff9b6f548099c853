// The find text dialog and the replace dialog of the spell check dialog.
#include "commands/text/FindReplaceDialogs.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "commands/text/CSelectionFindTextCommand.h"
#include "commands/text/CSpellCheckCommand.h"
#include "commands/text/TextSearch.h"
#include "config/ConfigServices.h"
#include "config/Palette.h"
#include "drawing/CUndoManager.h"
#include "entities/CLayerTable.h"
#include "entities/CTextLine.h"
#include "util/EntityTypeCodes.h"
#include "util/RegistryValues.h"
#include "util/UserFeedback.h"
#include "util/ui/UserMessages.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Searches the highlighted text lines one by one, replaces text in them and takes those changes
// back; a second, smaller dialog passes its buttons on to the spell check dialog. In the find
// dialog, m_index and m_found are the current match within m_searchSet, with -1 and null for none,
// and FindNext, Replace and ReplaceAll hand this position on to each other. m_undoBaseline, taken
// on opening, limits undo to levels made since then. The marker must be removed before m_found
// changes, because RemoveMarker redraws that very object.
const QString kSearchHistorySection = QStringLiteral("SearchHistory");

// The find dialog's switches last for the rest of the run.
struct FindSwitches {
  bool wildcards = false;
  bool matchCase = false;
  bool wholeWord = false;
};
// One shared instance: the dialog's constructor reads it and TakeSwitches writes it, so a later
// dialog opens with the last settings.
FindSwitches& LastFindSwitches() {
  static FindSwitches switches;
  return switches;
}

void FindDialogBeep() {
  GetConfigServices().MessageBeep(0);
}

// The button is made without a parent; adding it to a grid that is installed on a dialog gives it
// to that dialog, which then deletes it.
QPushButton* FindDialogButton(QGridLayout* grid, const QString& text, int id, int row, int column) {
  auto* button = new QPushButton(text);
  CDialogEx::SetItemId(button, id);
  grid->addWidget(button, row, column);
  return button;
}

QCheckBox* FindDialogCheck(QGridLayout* grid, const QString& text, int id, int row, int column, bool on) {
  auto* check = new QCheckBox(text);
  CDialogEx::SetItemId(check, id);
  // Set before the caller connects anything, so the initial state triggers no toggled handler.
  check->setChecked(on);
  grid->addWidget(check, row, column, 1, 2);
  return check;
}

}  // namespace

// ---- Search histories

void LoadSearchHistory(QComboBox* combo, const QString& name) {
  combo->clear();
  for (int i = 0; i < CFindTextDlg::kHistorySize; ++i) {
    const QString entry = ReadRegString(kSearchHistorySection, name + QString::number(i), QString());
    // The first empty slot ends the list, which is why SaveSearchHistory must leave no old entries
    // behind the current ones.
    if (entry.isEmpty())
      break;
    combo->addItem(entry);
  }
  if (combo->count() > 0)
    combo->setEditText(combo->itemText(0));
}

void SaveSearchHistory(const QComboBox* combo, const QString& name) {
  // Writes every slot, not just the used ones. With three entries, slots 0 to 2 get their texts
  // and the rest are blanked, so a shorter list does not bring back older entries on the next
  // load.
  for (int i = 0; i < CFindTextDlg::kHistorySize; ++i)
    WriteRegString(kSearchHistorySection, name + QString::number(i),
                   i < combo->count() ? combo->itemText(i) : QString(), true);
}

void AddToSearchHistory(QComboBox* combo, const QString& text) {
  if (text.isEmpty())
    return;
  // Runs from the end so that a removal does not shift the indexes still to be visited. Adding "c"
  // to a, b, c gives c, a, b; the comparison is case-sensitive, so "C" would be a separate entry.
  for (int i = combo->count() - 1; i >= 0; --i) {
    if (combo->itemText(i) == text)
      combo->removeItem(i);
  }
  combo->insertItem(0, text);
  while (combo->count() > CFindTextDlg::kHistorySize)
    combo->removeItem(combo->count() - 1);
  // Removing or inserting items can alter the edit field, so the text is put back explicitly.
  combo->setEditText(text);
}

// ---- Find text dialog

CFindTextDlg::CFindTextDlg(CSelectionFindTextCommand& owner) : CDialogEx(569), m_owner(owner) {
  setWindowTitle(QStringLiteral("Find Text"));
  setModal(false);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Find:")), 0, 0);
  m_findCombo = new QComboBox;
  m_findCombo->setEditable(true);
  SetItemId(m_findCombo, kFindCombo);
  grid->addWidget(m_findCombo, 0, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Replace With:")), 1, 0);
  m_replaceCombo = new QComboBox;
  m_replaceCombo->setEditable(true);
  SetItemId(m_replaceCombo, kReplaceCombo);
  grid->addWidget(m_replaceCombo, 1, 1, 1, 2);

  const FindSwitches& switches = LastFindSwitches();
  FindDialogCheck(grid, QStringLiteral("Wildcards (*=any or ?=1 char)"), kWildcards, 2, 0,
                  switches.wildcards);
  FindDialogCheck(grid, QStringLiteral("Match case"), kMatchCase, 3, 0, switches.matchCase);
  FindDialogCheck(grid, QStringLiteral("Match exact word"), kMatchWord, 4, 0, switches.wholeWord);

  connect(FindDialogButton(grid, QStringLiteral("Find Next"), kFindNext, 0, 3), &QPushButton::clicked, this,
          &CFindTextDlg::FindNext);
  connect(FindDialogButton(grid, QStringLiteral("Replace"), kReplace, 1, 3), &QPushButton::clicked, this,
          [this] { Replace(); });
  connect(FindDialogButton(grid, QStringLiteral("Replace All"), kReplaceAll, 2, 3), &QPushButton::clicked,
          this, &CFindTextDlg::ReplaceAll);
  connect(FindDialogButton(grid, QStringLiteral("Undo"), kUndo, 3, 3), &QPushButton::clicked, this,
          &CFindTextDlg::Undo);
  connect(FindDialogButton(grid, QStringLiteral("Undo All"), kUndoAll, 4, 3), &QPushButton::clicked, this,
          &CFindTextDlg::UndoAll);
  connect(FindDialogButton(grid, QStringLiteral("Close"), kClose, 5, 3), &QPushButton::clicked, this,
          &CFindTextDlg::Close);

  CollectSearchSet();
  // Kept apart from m_searchSet, which is collected anew later, so that UndoAll can restore the
  // selection the dialog opened on.
  m_openingSet = m_searchSet;
  // Must be set before UpdateUndoButtons, which compares the current level with it.
  m_undoBaseline = UndoLevel();
  UpdateUndoButtons();
  LoadSearchHistory(m_findCombo, QStringLiteral("FindText"));
  LoadSearchHistory(m_replaceCombo, QStringLiteral("ReplaceText"));
  m_findCombo->setFocus();
  RestorePlacement(QStringLiteral("Dialog\\FindText"), 0);
}

CFindTextDlg::~CFindTextDlg() {
  RemoveMarker();
  // Close has done this already in the normal case; here it also covers a dialog destroyed without
  // being closed.
  TakeSwitches();
  // The selection is given back unhighlighted.
  if (DrawingDocument* document = m_owner.GetDocument()) {
    CDrawObjectPtrArray highlighted;
    document->GetHighlightedObjects(highlighted);
    m_owner.UnhighlightObjects(highlighted);
  }
}

// Without an undo manager the level is 0, as is the baseline, so undo has nothing to take back.
int CFindTextDlg::UndoLevel() const {
  const CUndoManager* undo = m_owner.GetUndoManager();
  return undo ? undo->GetLevel() : 0;
}

// m_index is a position in this set. Callers that rebuild it after a search reset m_index first,
// or the next search would start at an unrelated place.
void CFindTextDlg::CollectSearchSet() {
  m_searchSet.RemoveAll();
  if (DrawingDocument* document = m_owner.GetDocument())
    document->GetHighlightedObjects(m_searchSet);
}

void CFindTextDlg::TakeSwitches() {
  FindSwitches& switches = LastFindSwitches();
  switches.wildcards = IsButtonChecked(kWildcards);
  switches.matchCase = IsButtonChecked(kMatchCase);
  switches.wholeWord = IsButtonChecked(kMatchWord);
}

bool CFindTextDlg::IsMatch(CDrawObject* object, const QString& pattern) const {
  // Tested at search time because objects can be erased after the set was collected. The type test
  // also guards the static_cast below.
  if (!object || object->IsErased() || object->GetTypeCode() != EntityType::kTextLine)
    return false;
  // Texts on layers that this command may not edit do not match, so Replace is not offered one.
  // Without a layer table there is no such restriction.
  if (const CLayerTable* layers = m_owner.GetLayerTable();
      layers && !layers->IsObjectEditable(object->GetLayer(), m_owner.GetCommandId(), false, false))
    return false;
  TextSearchEngine engine;
  engine.m_matchCase = IsButtonChecked(kMatchCase);
  engine.m_wholeWord = IsButtonChecked(kMatchWord);
  return engine.Find(static_cast<CTextLine*>(object)->GetText(), pattern, IsButtonChecked(kWildcards));
}

void CFindTextDlg::ShowMarker() {
  CommandView* view = m_owner.GetCommandView();
  if (!view || !m_found)
    return;
  view->DrawObjectsHighlighted(CDrawObjectPtrArray{m_found}, ColorIndexToRGB(13));
  m_markerShown = true;
}

void CFindTextDlg::RemoveMarker() {
  if (!m_markerShown)
    return;
  m_markerShown = false;
  // An erased object is not redrawn, as that would put it back on the screen.
  if (CommandView* view = m_owner.GetCommandView(); view && m_found && !m_found->IsErased())
    view->RedrawObjects(CDrawObjectPtrArray{m_found});
}

void CFindTextDlg::FindNext() {
  const QString pattern = m_findCombo->currentText();
  AddToSearchHistory(m_findCombo, pattern);
  if (pattern.isEmpty()) {
    FindDialogBeep();
    return;
  }
  // Continues behind the current match; with m_index at -1 it starts at 0. In a set of five with
  // m_index 2, only positions 3 and 4 are tried.
  for (qsizetype i = m_index + 1; i < m_searchSet.GetSize(); ++i) {
    if (!IsMatch(m_searchSet[i], pattern))
      continue;
    RemoveMarker();
    m_index = int(i);
    m_found = m_searchSet[i];
    if (m_markerOn)
      ShowMarker();
    PlayConfirmSound();
    return;
  }
  // Nothing more: the next search starts from the beginning again.
  RemoveMarker();
  m_index = -1;
  m_found = nullptr;
  FindDialogBeep();
}

// Returns false only when the user declines an empty replacement; finding nothing still returns
// true, and ReplaceAll recognizes that by m_index being -1. With no current match it searches
// first and replaces what it finds in the same call.
bool CFindTextDlg::Replace() {
  if (m_index < 0 || !m_found) {
    FindNext();
    if (m_index < 0) {
      FindDialogBeep();
      return true;
    }
  }
  const QString pattern = m_findCombo->currentText();
  const QString replacement = m_replaceCombo->currentText();
  AddToSearchHistory(m_findCombo, pattern);
  AddToSearchHistory(m_replaceCombo, replacement);
  SaveHistories();
  if (replacement.isEmpty() && !AskYesNo(QStringLiteral("Replace with an empty string, are you sure?")))
    return false;

  auto* found = static_cast<CTextLine*>(m_found);
  QString text = found->GetText();
  TextSearchEngine engine;
  engine.m_matchCase = IsButtonChecked(kMatchCase);
  engine.m_wholeWord = IsButtonChecked(kMatchWord);
  // Works on the local copy in text; the drawing's object is still untouched.
  const TextReplaceResult result = engine.Replace(text, pattern, replacement, IsButtonChecked(kWildcards));
  if (result.stoppedAtLimit)
    ++m_limitedTexts;
  // The text can come out the same, for instance when the pattern was edited after the match was
  // found or equals its replacement. No undo level is made then.
  if (text != found->GetText()) {
    RemoveMarker();
    // Each replaced text is an undo level of its own.
    std::unique_ptr<CDrawObject> copy = found->Duplicate();
    // Points into copy, so the edits must be finished before copy is moved into the transaction.
    auto* changed = static_cast<CTextLine*>(copy.get());
    changed->SetText(text);
    changed->ResetLayout();
    DrawingTransaction change = m_owner.BeginChange(kUndoChange);
    change.Modify(found, std::move(copy));
    change.Commit();
    m_owner.CloseEditScope();
  }
  // Goes on with the next object instead of searching this one again, so replacing "a" with "aa"
  // does not run on endlessly. It also leaves m_index at -1 when no match remains.
  FindNext();
  UpdateUndoButtons();
  return true;
}

void CFindTextDlg::ReplaceAll() {
  // Keeps FindNext from drawing a marker on each match during the run; it is switched on again
  // after the loop.
  m_markerOn = false;
  RemoveMarker();
  m_index = -1;
  m_found = nullptr;
  m_limitedTexts = 0;
  // The dialog is not modal, so the selection may have changed since the set was last collected.
  CollectSearchSet();
  // The first Replace finds the first match itself. With matches at 1 and 4, it replaces 1 and
  // moves to 4; the second call replaces 4, finds no more and sets m_index to -1, which ends the
  // loop.
  do {
    if (!Replace())
      break;
  } while (m_index >= 0 && m_index < m_searchSet.GetSize());
  m_markerOn = true;
  PlayConfirmSound();
  UpdateUndoButtons();
  // The counter was zeroed above, so texts cut short by earlier single replacements are not
  // reported here.
  if (m_limitedTexts > 0)
    ShowMessage(
        QStringLiteral("Replace All stopped after %1 replacements in %2 text(s); the rest of those texts "
                       "was left as it was.")
            .arg(TextSearchEngine::kReplaceLimit)
            .arg(m_limitedTexts));
}

void CFindTextDlg::Undo() {
  // Levels at or below the baseline were there before the dialog opened and are left alone.
  if (UndoLevel() > m_undoBaseline) {
    RemoveMarker();
    if (CommandView* view = m_owner.GetCommandView())
      view->OnUndo(false);
    PlayConfirmSound();
  } else {
    FindDialogBeep();
  }
  UpdateUndoButtons();
}

void CFindTextDlg::UndoAll() {
  RemoveMarker();
  CommandView* view = m_owner.GetCommandView();
  while (view && UndoLevel() > m_undoBaseline) {
    const int before = UndoLevel();
    view->OnUndo(false);
    if (UndoLevel() >= before)
      break;  // nothing went back: never loop forever
  }
  UpdateUndoButtons();
  m_index = -1;
  m_found = nullptr;
  // The objects the dialog opened on are the selection again.
  CDrawObjectPtrArray live;
  // Objects erased in the meantime are left out of the restored selection.
  for (CDrawObject* object : m_openingSet) {
    if (!object->IsErased())
      live.Add(object);
  }
  m_owner.HighlightObjects(live);
  // Must follow HighlightObjects, since the set is read from what is highlighted.
  CollectSearchSet();
}

void CFindTextDlg::UpdateUndoButtons() {
  const bool any = UndoLevel() != m_undoBaseline;
  DisableItem(kUndo, !any);
  DisableItem(kUndoAll, !any);
}

void CFindTextDlg::SaveHistories() {
  SaveSearchHistory(m_findCombo, QStringLiteral("FindText"));
  SaveSearchHistory(m_replaceCombo, QStringLiteral("ReplaceText"));
}

void CFindTextDlg::Close() {
  // The Close button and the window's own close event both lead here; only the first call saves
  // and notifies the owner.
  if (m_closed)
    return;
  m_closed = true;
  AddToSearchHistory(m_findCombo, m_findCombo->currentText());
  AddToSearchHistory(m_replaceCombo, m_replaceCombo->currentText());
  SaveHistories();
  SavePlacement();
  TakeSwitches();
  hide();
  // Comes last, after everything is saved and the dialog is hidden, so nothing here touches the
  // dialog once the owner has been told.
  m_owner.OnDialogClosed();
}

void CFindTextDlg::closeEvent(QCloseEvent* event) {
  // Qt's own closing is refused; Close hides the window and leaves the rest to the owner.
  event->ignore();
  Close();
}

// ---- Replace dialog of the spell check dialog

CReplaceDialog::CReplaceDialog(CSpellCheckDialog& target, const QString& proposed, QWidget* parent)
    : CDialogEx(416, parent), m_target(target) {
  setWindowTitle(QStringLiteral("Replace"));
  setModal(false);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Find what:")), 0, 0);
  m_findEdit = new QLineEdit(proposed);
  SetItemId(m_findEdit, kFindEdit);
  grid->addWidget(m_findEdit, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Replace with:")), 1, 0);
  m_replaceEdit = new QLineEdit;
  SetItemId(m_replaceEdit, kReplaceEdit);
  grid->addWidget(m_replaceEdit, 1, 1);
  auto* matchCase = FindDialogCheck(grid, QStringLiteral("Match case"), kMatchCase, 2, 0, false);
  m_backwards = FindDialogCheck(grid, QStringLiteral("Backwards"), kBackwards, 3, 0, false);
  // Both boxes pass each change straight to the target, so the dialog keeps no search settings of
  // its own.
  connect(matchCase, &QCheckBox::toggled, this, [this](bool on) { m_target.SetMatchCase(on); });
  connect(m_backwards, &QCheckBox::toggled, this, [this](bool on) { m_target.SetBackwards(on); });
  connect(FindDialogButton(grid, QStringLiteral("Find Next"), kFindNext, 0, 2), &QPushButton::clicked, this,
          &CReplaceDialog::FindNext);
  connect(FindDialogButton(grid, QStringLiteral("Find Prev"), kFindPrev, 1, 2), &QPushButton::clicked, this,
          &CReplaceDialog::FindPrevious);
  connect(FindDialogButton(grid, QStringLiteral("Replace"), kReplace, 2, 2), &QPushButton::clicked, this,
          &CReplaceDialog::Replace);
  connect(FindDialogButton(grid, QStringLiteral("Replace All"), kReplaceAll, 3, 2), &QPushButton::clicked,
          this, &CReplaceDialog::ReplaceAll);
  connect(FindDialogButton(grid, QStringLiteral("Undo"), kUndoEdit, 4, 2), &QPushButton::clicked, this,
          [this] { m_target.UndoEdit(); });
  connect(FindDialogButton(grid, QStringLiteral("OK"), 1, 5, 2), &QPushButton::clicked, this,
          [this] { close(); });
  RestorePlacement(QStringLiteral("Dialog\\Replace"), 0);
}

void CReplaceDialog::FindNext() {
  m_backwards->setChecked(false);
  // Told directly as well, because toggled is not emitted when the box was already off.
  m_target.SetBackwards(false);
  if (!m_target.FindNext(m_findEdit->text()))
    FindDialogBeep();
}

void CReplaceDialog::FindPrevious() {
  m_backwards->setChecked(true);
  // As in FindNext, the direct call covers a box that already has this state.
  m_target.SetBackwards(true);
  if (!m_target.FindPrevious(m_findEdit->text()))
    FindDialogBeep();
}

void CReplaceDialog::Replace() {
  m_target.ReplaceSelection(m_findEdit->text(), m_replaceEdit->text());
  // Moves on to the next occurrence with Find, which leaves the Backwards box as the user set it.
  // The beep means no further occurrence was found.
  if (!m_target.Find(m_findEdit->text()))
    FindDialogBeep();
}

void CReplaceDialog::ReplaceAll() {
  m_target.ReplaceAll(m_findEdit->text(), m_replaceEdit->text());
}

// Reached from the OK button too, through close(). Unlike the find dialog, this one lets the base
// class finish the closing.
void CReplaceDialog::closeEvent(QCloseEvent* event) {
  SavePlacement(QStringLiteral("Dialog\\Replace"));
  m_closed = true;
  CDialogEx::closeEvent(event);
}
