// The dimension settings dialog: its buttons, OK with the font load, Apply
// and Show Changes for the dimension change, collapse and restore.
#include "commands/dims/CDimensionSettingsDialog.h"

#include "app/CVantroDoc.h"
#include "commands/dims/CDimSettingsTabCtrlEx.h"
#include "commands/dims/CDimTabPage.h"
#include "commands/dims/CSelectionDimChangeCommand.h"
#include "controls/SnapDialogSupport.h"
#include "config/Settings.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Has the same text as CSelectionDimChangeCommand::kUnsetFont, the mark a merged record carries
// when fonts differ. The two must stay equal, or LoadFontIntoDrawing would look for a font file
// named after the mark.
const QString kDialogDiffersFont = QStringLiteral("--------");

// The id set here is what lets the constructor and InitTabs find the button again through Item, so
// it must be unique in the dialog. With autoDefault off, a focused button does not take over Enter
// from OK.
QPushButton* AddDialogButton(CDialogEx& dialog, QHBoxLayout& row, int id, const QString& text) {
  auto* button = new QPushButton(text, &dialog);
  CDialogEx::SetItemId(button, id);
  button->setAutoDefault(false);
  row.addWidget(button);
  return button;
}

}  // namespace

void CDimensionSettingsDialog::LoadFontIntoDrawing(DrawingDocument* document, const QString& name) {
  if (!document || name.isEmpty() || name == kDialogDiffersFont || document->IsFontLoaded(name))
    return;
  const QString file = GetSettingValues()->FontPath + name + QStringLiteral(".zqf");
  try {
    if (QFileInfo::exists(file))
      (void)CVantroDoc::Whole(document)->LoadFontFile(file);
  } catch (const CException&) {
    // A font without a readable file is no error: texts take the substitute.
  }
  // Runs whether or not a file was found or could be read, so the file is tried once per name and
  // later calls stop at IsFontLoaded.
  document->AddLoadedFont(name);
}

CDimensionSettingsDialog::CDimensionSettingsDialog(QWidget* parent, DrawingDocument* document)
    : CDialogEx(kTemplateId, parent), m_document(document) {
  setWindowTitle(QStringLiteral("Dimension Settings"));
  SuspendDigitizer();
  auto* layout = new QVBoxLayout(this);
  layout->setObjectName(QStringLiteral("DimensionSettingsLayout"));
  auto* row = new QHBoxLayout;
  // Both environment buttons start hidden; InitTabs decides about them once the mode is known.
  AddDialogButton(*this, *row, kLoadEnv, QStringLiteral("Load Env"))->hide();
  AddDialogButton(*this, *row, kSaveEnv, QStringLiteral("Save Env"))->hide();
  AddDialogButton(*this, *row, kMacroHelp, QStringLiteral("Macro Help"));
  AddDialogButton(*this, *row, kShowChanges, QStringLiteral(">> Show Changes <<"))->setEnabled(false);
  row->addStretch();
  AddDialogButton(*this, *row, kMatch, QStringLiteral("Match"));
  AddDialogButton(*this, *row, kApply, QStringLiteral("Apply"));
  QPushButton* ok = AddDialogButton(*this, *row, 1, QStringLiteral("OK"));
  ok->setDefault(true);
  AddDialogButton(*this, *row, 2, QStringLiteral("Cancel"));
  layout->addLayout(row);
  connect(ok, &QPushButton::clicked, this, &CDimensionSettingsDialog::accept);
  connect(qobject_cast<QPushButton*>(Item(2)), &QPushButton::clicked, this, &QDialog::reject);
  connect(qobject_cast<QPushButton*>(Item(kMatch)), &QPushButton::clicked, this, &CDimensionSettingsDialog::OnMatch);
  connect(qobject_cast<QPushButton*>(Item(kApply)), &QPushButton::clicked, this, &CDimensionSettingsDialog::OnApply);
  connect(qobject_cast<QPushButton*>(Item(kShowChanges)), &QPushButton::clicked, this,
          &CDimensionSettingsDialog::OnShowChanges);
  connect(qobject_cast<QPushButton*>(Item(kMacroHelp)), &QPushButton::clicked, this,
          [] { tv::MessageBox(MacroHelpText(), MB_OK, QStringLiteral("Dimension Dialog Commands")); });
  connect(qobject_cast<QPushButton*>(Item(kLoadEnv)), &QPushButton::clicked, this,
          &CDimensionSettingsDialog::OnLoadEnv);
  connect(qobject_cast<QPushButton*>(Item(kSaveEnv)), &QPushButton::clicked, this,
          &CDimensionSettingsDialog::OnSaveEnv);
}

// The tab control belongs to the dialog as a Qt child. The document and the owner command are only
// borrowed and must outlive the dialog.
CDimensionSettingsDialog::~CDimensionSettingsDialog() = default;

// InitTabs hands this record to the pages once, so a call after the tabs exist does not reach
// them.
void CDimensionSettingsDialog::SetSettings(const DimSettings& settings) {
  m_settings.CopyFrom(settings);
}

// Must run before InitTabs, which reads these flags to build the pages, choose the title and
// enable buttons.
void CDimensionSettingsDialog::SetChangeMode(CSelectionDimChangeCommand* owner, bool leaderEdit, bool singleObject,
                                             int singleKind) {
  m_owner = owner;
  m_changeMode = true;
  m_leaderEdit = leaderEdit;
  m_singleObject = singleObject;
  m_singleKind = singleKind;
}

// Safe to call repeatedly: the first call builds the tabs and later ones return. OnInitDialog,
// accept, OnApply and OnShowChanges all call it, so they also work on a dialog that was never
// shown.
void CDimensionSettingsDialog::InitTabs() {
  if (m_tabs)
    return;
  m_tabs = new CDimSettingsTabCtrlEx(this);
  SetItemId(m_tabs, kTabs);
  m_tabs->SetDocument(m_document);
  m_tabs->SetSelectionInfo(m_singleObject ? 1 : 2, m_singleKind);
  m_tabs->Init(m_settings, m_changeMode, m_leaderEdit);
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_tabs);
  if (m_leaderEdit)
    setWindowTitle(QStringLiteral("Leader Edit"));
  UnhideItem(kLoadEnv);
  // Hidden for a change of several objects, whose merged record can hold unset marks in place of
  // values.
  ShowItemIf(kSaveEnv, !m_changeMode || m_singleObject);
  DisableItem(kShowChanges, m_changeMode ? 0 : 1);
}

void CDimensionSettingsDialog::OnInitDialog() {
  CDialogEx::OnInitDialog();
  InitTabs();
}

// Only the saving direction does anything: text typed on the current page goes into that page's
// copy, so a wheel step starts from it.
bool CDimensionSettingsDialog::UpdateData(bool saveAndValidate) {
  if (saveAndValidate && m_tabs) {
    if (CDimTabPage* page = m_tabs->Page(m_tabs->CurrentPage()))
      page->ReadTypedValues();
  }
  return true;
}

void CDimensionSettingsDialog::accept() {
  InitTabs();
  const DimSettings& working = m_tabs->GetSettingsHidingPage();
  // Asked after the pages were read, because the list describes the last read. m_settings is
  // assigned only below, so a refused OK leaves it as it was.
  const QStringList refusals = m_tabs->Refusals();
  if (!refusals.isEmpty()) {
    // Nothing is taken until every typed value reads.
    tv::MessageBox(QStringLiteral("These values cannot be read:\n%1").arg(refusals.join(QLatin1Char('\n'))),
                   MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Dimension Settings"));
    m_tabs->LoadPage(m_tabs->CurrentPage());
    return;
  }
  m_settings.CopyFrom(working);
  LoadFontIntoDrawing(m_document, m_settings.GetFontName());
  CDialogEx::accept();
}

// The dialog still ends as Accepted, so the opener must test IsMatchRequested before it uses the
// settings. Calling the base accept skips the refusal check and the font load of this class.
void CDimensionSettingsDialog::OnMatch() {
  // The pages' edits are dropped: the record keeps what the macro set.
  m_matchRequested = true;
  CDialogEx::accept();
}

// Without an owner only the sample is refreshed. With one, the owner draws changed copies and
// m_applied makes closeEvent ask for a redraw.
void CDimensionSettingsDialog::OnApply() {
  InitTabs();
  m_tabs->RefreshPreview();
  if (!m_owner)
    return;
  m_settings.CopyFrom(m_tabs->CollectSettings());
  m_owner->ApplyPreview(m_settings);
  m_applied = true;
}

void CDimensionSettingsDialog::OnShowChanges() {
  InitTabs();
  m_settings.CopyFrom(m_tabs->CollectSettings());
  if (!m_owner)
    return;
  // Toggled first, because the new state is also the show flag: the first click collapses and
  // shows the changes, the second restores and shows the originals.
  Collapse(!m_collapsed);
  m_owner->ShowChanges(m_settings, m_collapsed);
}

void CDimensionSettingsDialog::Collapse(bool collapse) {
  m_collapsed = collapse;
  if (collapse) {
    // Taken before the tabs are hidden and the dialog shrinks. A dialog 700 high returns to 700;
    // while the field is still 0, sizeHint is used.
    m_restoreHeight = height();
    setWindowTitle(QStringLiteral("Dimension Settings - Click here to restore dialog"));
    if (m_tabs)
      m_tabs->hide();
    resize(width(), minimumSizeHint().height());
  } else {
    setWindowTitle(m_leaderEdit ? QStringLiteral("Leader Edit") : QStringLiteral("Dimension Settings"));
    if (m_tabs)
      m_tabs->show();
    resize(width(), m_restoreHeight > 0 ? m_restoreHeight : sizeHint().height());
  }
}

// Copies drawn by Apply are not part of the drawing, so the redraw replaces them with the real
// objects.
void CDimensionSettingsDialog::closeEvent(QCloseEvent* event) {
  if (m_applied && m_owner)
    m_owner->RequestRedraw();
  CDialogEx::closeEvent(event);
}

QWidget* CDimensionSettingsDialog::DialogParent() {
  return SnapDialogs::DialogParent();
}
