// The batch print options dialog.
#include "entities/CDrawObject.h"
#include "print/ui/BatchPrintOptionsDlg.h"

#include "app/CDrawingTabs.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/FileDialogService.h"
#include "platform/MessageBoxService.h"
#include "print/BatchPrintJobFile.h"
#include "util/UserFeedback.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The position in this list is the stored value: ShowParameters sets the box's index from the
// record and ApplyEdits stores the index back, so blank is 0, "Off" is 1 and "On" is 2. Changing
// the order would change the meaning of stored settings.
const QStringList& ThreeStateChoices() {
  static const QStringList kChoices{QStringLiteral(" "), QStringLiteral("Off"), QStringLiteral("On")};
  return kChoices;
}

// A drawing's list text: its file name with its extension, then its folder,
// so that two drawings of one title (of two kinds, or in two folders) tell apart.
QString OptionsListText(const QString& path) {
  const QFileInfo info(path);
  // A name with no slash has no folder to show and drops its last suffix as well: "Plan.v2.abc" is
  // listed as "Plan.v2".
  if (!path.contains(QLatin1Char('/')))
    return info.completeBaseName();
  return QStringLiteral("%1   (%2)").arg(info.fileName(), QDir::toNativeSeparators(info.path()));
}

// Looks for the whole text, ignoring case and outer blanks. A name that is not in the list leaves
// the box on the entry it already had.
void SelectText(QComboBox* box, const QString& text) {
  const int at = box->findText(text.trimmed(), Qt::MatchFixedString);
  if (at >= 0)
    box->setCurrentIndex(at);
}

// Judges a printer or a setting file by its name alone, so "Office-pdf" counts as PDF. The answer
// goes to m_pdf, which enables the multi-page box.
bool ContainsPdf(const QString& name) {
  return name.contains(QLatin1String("PDF"), Qt::CaseInsensitive);
}

// Writes with a decimal point whatever the user's locale, because ApplyEdits reads the text back
// with the same C locale. Ten significant digits are kept, so a third shows as 0.3333333333 and is
// stored that way once applied.
QString NumberText(double value) {
  return QLocale::c().toString(value, 'g', 10);
}

}  // namespace

CBatchPrintOptionsDlg::CBatchPrintOptionsDlg(CDrawingTabs& tabs, BatchOptionsSetup setup, QWidget* parent)
    : CDialogEx(0, parent),
      m_tabs(tabs),
      m_names(std::move(setup.names)),
      m_tabIndexes(std::move(setup.tabs)),
      m_edited(setup.edited),
      m_current(setup.current),
      m_pdf(setup.pdf),
      m_livePrinterSetting(setup.livePrinterSetting),
      m_livePrinter(setup.livePrinter) {
  // m_names, m_tabIndexes and m_records run in parallel, and a list row is the index into all
  // three. A short tab list is filled up with -1 and a long one is cut, so that every name has an
  // entry.
  m_tabIndexes.resize(size_t(m_names.size()), -1);
  // The records are the dialog's own copies. Edits reach the tabs only through StoreAll, so Cancel
  // drops whatever was not stored by then.
  for (int i = 0; i < m_names.size(); ++i)
    m_records.push_back(m_tabs.GetBPS(m_tabIndexes[size_t(i)]));
  // The current drawing starts from the settings handed in with the setup instead of those its tab
  // holds. OK stores them even if the user changes nothing.
  if (m_current >= 0 && m_current < int(m_records.size()))
    m_records[size_t(m_current)].AssignKeepingName(m_edited, true);

  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Drawings:"), this));
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("BatchDrawings"));
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  left->addWidget(m_list, 1);
  auto* moves = new QHBoxLayout;
  m_up = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QStringLiteral("Up"), this);
  m_down = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QStringLiteral("Dn"), this);
  moves->addWidget(m_up);
  moves->addWidget(m_down);
  left->addLayout(moves);
  auto* printDrawings = new QPushButton(QStringLiteral("Print Drawings"), this);
  auto* printSelected = new QPushButton(QStringLiteral("Print Selected"), this);
  auto* saveJob = new QPushButton(QStringLiteral("Save Job File"), this);
  auto* applyAll = new QPushButton(QStringLiteral("Apply to All"), this);
  m_apply = new QPushButton(QStringLiteral("Apply"), this);
  for (QPushButton* button : {printDrawings, printSelected, saveJob, applyAll, m_apply}) {
    // A push button in a dialog becomes the default one while it has the focus. Switching that off
    // leaves Enter with OK instead of starting a print or saving a job.
    button->setAutoDefault(false);
    left->addWidget(button);
  }
  top->addLayout(left);

  auto* right = new QVBoxLayout;
  m_group = new QGroupBox(this);
  auto* grid = new QGridLayout(m_group);
  int row = 0;
  m_override = new QCheckBox(QStringLiteral("Use Override Parameters"), m_group);
  grid->addWidget(m_override, row++, 0, 1, 3);
  // Adds one line of tick box and list to the grid. The pointers are taken by reference so that
  // the members themselves are set, and the shared row counter moves on only with the second cell.
  const auto nameRow = [&](const QString& label, QCheckBox*& box, QComboBox*& list, const QStringList& items) {
    box = new QCheckBox(label, m_group);
    list = new QComboBox(m_group);
    list->addItems(items);
    grid->addWidget(box, row, 0);
    grid->addWidget(list, row++, 1, 1, 2);
  };
  nameRow(QStringLiteral("Printer Setting File"), m_useSetting, m_settings, setup.settingsNames);
  nameRow(QStringLiteral("Color Map"), m_useColorMap, m_colorMaps, setup.colorMaps);
  nameRow(QStringLiteral("Printer Device"), m_useDevice, m_printers, setup.printers);
  m_fit = new QCheckBox(QStringLiteral("Fit"), m_group);
  grid->addWidget(m_fit, row++, 0);
  const auto stateRow = [&](const QString& label, QComboBox*& list) {
    grid->addWidget(new QLabel(label, m_group), row, 0);
    list = new QComboBox(m_group);
    list->addItems(ThreeStateChoices());
    grid->addWidget(list, row++, 1);
  };
  stateRow(QStringLiteral("Rotate90:"), m_rotate);
  stateRow(QStringLiteral("All to Black:"), m_black);
  stateRow(QStringLiteral("Center"), m_center);
  m_useLWM = new QCheckBox(QStringLiteral("LWM:"), m_group);
  m_lwm = new QLineEdit(m_group);
  m_lwm->setObjectName(QStringLiteral("LWM"));
  grid->addWidget(m_useLWM, row, 0);
  grid->addWidget(m_lwm, row++, 1);
  m_useScale = new QCheckBox(QStringLiteral("Scale:"), m_group);
  m_scale = new QLineEdit(m_group);
  m_scale->setObjectName(QStringLiteral("Scale"));
  m_multiplier = new QCheckBox(QStringLiteral("Use as Multiplier"), m_group);
  grid->addWidget(m_useScale, row, 0);
  grid->addWidget(m_scale, row, 1);
  grid->addWidget(m_multiplier, row++, 2);
  right->addWidget(m_group);

  auto* all = new QGroupBox(QStringLiteral("Set for All Drawings"), this);
  auto* allGrid = new QGridLayout(all);
  m_printToFile = new QCheckBox(QStringLiteral("Print To File"), all);
  m_multiPage = new QCheckBox(QStringLiteral("PDF Multi-page document"), all);
  m_useCopies = new QCheckBox(QStringLiteral("Copies:"), all);
  m_copies = new QLineEdit(all);
  m_copies->setObjectName(QStringLiteral("Copies"));
  m_collate = new QCheckBox(QStringLiteral("Collate"), all);
  allGrid->addWidget(m_printToFile, 0, 0);
  allGrid->addWidget(m_multiPage, 0, 1);
  allGrid->addWidget(m_useCopies, 1, 0);
  allGrid->addWidget(m_copies, 1, 1);
  allGrid->addWidget(m_collate, 1, 2);
  right->addWidget(all);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  right->addLayout(buttons);
  top->addLayout(right);

  // The list is filled first because UpdateControls reads its selection for the title and the
  // buttons. The connections follow later, so that filling the controls starts no handler.
  FillList();
  ShowParameters();
  UpdateControls();

  connect(m_list, &QListWidget::itemSelectionChanged, this, &CBatchPrintOptionsDlg::OnSelectionChanged);
  // The clicked signal comes from the user and not from setChecked, so the handlers below can
  // change each other's boxes without setting one another off.
  for (QCheckBox* box : {m_override, m_fit, m_useLWM, m_printToFile})
    connect(box, &QCheckBox::clicked, this, [this] { MarkModified(); });
  // A second handler for Fit, run after the one that marks the change. Fit and Scale exclude each
  // other, and the controls must be updated again because the first update still saw the old scale
  // ticks.
  connect(m_fit, &QCheckBox::clicked, this, [this](bool on) {
    if (on) {
      m_useScale->setChecked(false);
      m_multiplier->setChecked(false);
    }
    UpdateControls();
  });
  connect(m_useScale, &QCheckBox::clicked, this, [this](bool on) {
    if (on)
      m_fit->setChecked(false);
    MarkModified();
  });
  // A multiplier has no meaning without a scale, so ticking it also ticks Scale, and Scale in turn
  // rules out Fit.
  connect(m_multiplier, &QCheckBox::clicked, this, [this](bool on) {
    if (on) {
      m_useScale->setChecked(true);
      m_fit->setChecked(false);
    }
    MarkModified();
  });
  // Puts the text back to the one copy that ApplyEdits stores for an unticked box, so that the
  // field shows what will be used.
  connect(m_useCopies, &QCheckBox::clicked, this, [this](bool on) {
    if (!on)
      m_copies->setText(QStringLiteral("1"));
    MarkModified();
  });
  // The setting file and the printer device exclude each other, and the one just ticked decides
  // m_pdf. Unticking leaves m_pdf as it was. The program-wide flag is cleared at once, so Cancel
  // does not bring it back.
  connect(m_useSetting, &QCheckBox::clicked, this, [this](bool on) {
    GetSettingValues()->UsePrinterSettings = 0;
    if (on) {
      m_useDevice->setChecked(false);
      m_pdf = ContainsPdf(m_settings->currentText());
    }
    MarkModified();
  });
  connect(m_useDevice, &QCheckBox::clicked, this, [this](bool on) {
    GetSettingValues()->UsePrinterSettings = 0;
    if (on) {
      m_pdf = ContainsPdf(m_printers->currentText());
      m_useSetting->setChecked(false);
    }
    MarkModified();
  });
  // The chosen device decides m_pdf only while it is in force, which takes both its own tick and
  // the override tick.
  connect(m_printers, &QComboBox::activated, this, [this] {
    if (m_useDevice->isChecked() && m_override->isChecked())
      m_pdf = ContainsPdf(m_printers->currentText());
    MarkModified();
  });
  // Like clicked, activated and textEdited report only what the user does. Texts and indexes set
  // by ShowParameters do not arrive here.
  for (QComboBox* box : {m_settings, m_colorMaps, m_rotate, m_black, m_center})
    connect(box, &QComboBox::activated, this, [this] { MarkModified(); });
  for (QLineEdit* edit : {m_lwm, m_scale, m_copies})
    connect(edit, &QLineEdit::textEdited, this, [this] { MarkModified(); });
  // Collate and the multi-page choice belong to the program's settings, not to a drawing's record.
  // They are written at the click, do not count as a modification and stay after Cancel.
  connect(m_collate, &QCheckBox::clicked, this, [](bool on) { GetSettingValues()->Collate = on ? 1 : 0; });
  connect(m_multiPage, &QCheckBox::clicked, this, [this](bool on) {
    GetSettingValues()->PDFMultiPage = on ? 1 : 0;
    UpdateControls();
  });
  connect(m_up, &QPushButton::clicked, this, &CBatchPrintOptionsDlg::MoveUp);
  connect(m_down, &QPushButton::clicked, this, &CBatchPrintOptionsDlg::MoveDown);
  connect(printDrawings, &QPushButton::clicked, this, &CBatchPrintOptionsDlg::PrintDrawings);
  connect(printSelected, &QPushButton::clicked, this, &CBatchPrintOptionsDlg::PrintSelected);
  connect(saveJob, &QPushButton::clicked, this, &CBatchPrintOptionsDlg::SaveJobFile);
  connect(applyAll, &QPushButton::clicked, this, &CBatchPrintOptionsDlg::ApplyToAll);
  connect(m_apply, &QPushButton::clicked, this, &CBatchPrintOptionsDlg::Apply);
  connect(ok, &QPushButton::clicked, this, &CBatchPrintOptionsDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CBatchPrintOptionsDlg::reject);
}

// Rebuilds the rows from m_names and selects m_current, so both must be up to date before the
// call; Move relies on this to keep the moved drawing selected.
void CBatchPrintOptionsDlg::FillList() {
  // Clearing and selecting would otherwise run OnSelectionChanged on a half-filled list, which
  // could ask about edits and replace m_current.
  const QSignalBlocker block(m_list);
  m_list->clear();
  const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
  for (const QString& name : m_names) {
    auto* item = new QListWidgetItem(icon, OptionsListText(name), m_list);
    item->setToolTip(name);
  }
  if (m_current >= 0 && m_current < m_list->count()) {
    m_list->item(m_current)->setSelected(true);
    // Moves only the keyboard position; NoUpdate leaves the selection made above alone.
    m_list->setCurrentRow(m_current, QItemSelectionModel::NoUpdate);
  }
}

// Walks the rows from the top, so the result is in list order whatever order the user clicked in.
// The numbers are valid as indexes into m_records until the next move.
std::vector<int> CBatchPrintOptionsDlg::SelectedRows() const {
  std::vector<int> rows;
  for (int i = 0; i < m_list->count(); ++i) {
    if (m_list->item(i)->isSelected())
      rows.push_back(i);
  }
  return rows;
}

// Loads the controls from m_edited, and Collate and multi-page from the program's settings. It
// changes no record, so edits not yet applied are overwritten on screen and lost.
void CBatchPrintOptionsDlg::ShowParameters() {
  // While this is set MarkModified does nothing, so showing a drawing cannot pass for an edit.
  m_filling = true;
  const CBatchPrintSettings& r = m_edited;
  const Settings& configuration = *GetSettingValues();
  m_override->setChecked(r.UseOverrideParams != 0);
  m_fit->setChecked(r.Fit != 0);
  m_useScale->setChecked(r.UseScale != 0);
  m_multiplier->setChecked(r.UseScaleAsMultiplier != 0);
  m_useLWM->setChecked(r.UseLWM != 0);
  m_useCopies->setChecked(r.UseCopies != 0);
  m_printToFile->setChecked(r.PrintToFile != 0);
  m_useDevice->setChecked(r.UsePrinterDevice != 0);
  m_useSetting->setChecked(r.UsePrinterSettings != 0);
  m_useColorMap->setChecked(r.UseColorMap != 0);
  m_collate->setChecked(configuration.Collate != 0);
  m_multiPage->setChecked(configuration.PDFMultiPage != 0);
  // A stored value outside the three choices is brought to the nearest one: 5 shows as "On" and -1
  // as blank. The next ApplyEdits then stores the shown index.
  m_rotate->setCurrentIndex(std::clamp(r.Rotate90, 0, 2));
  m_black->setCurrentIndex(std::clamp(r.AllToBlack, 0, 2));
  m_center->setCurrentIndex(std::clamp(r.Center, 0, 2));
  m_lwm->setText(NumberText(r.LWM));
  m_scale->setText(NumberText(r.Scale));
  m_copies->setText(QString::number(r.Copies));
  // With the override on, the lists show the record's own names, and the live printer stands in
  // only when no device is ticked. With it off, the printer list always shows the live printer,
  // and the live setting fills in for an empty setting name.
  if (r.UseOverrideParams) {
    SelectText(m_settings, r.PrinterSettingsName);
    if (r.UseColorMap)
      SelectText(m_colorMaps, r.ColorMapName);
    else
      m_colorMaps->setCurrentIndex(0);
    SelectText(m_printers, r.UsePrinterDevice ? r.PrinterDeviceName : m_livePrinter);
  } else {
    // The drawing's own settings.
    SelectText(m_settings, r.PrinterSettingsName.isEmpty() ? m_livePrinterSetting : r.PrinterSettingsName);
    if (r.UseColorMap)
      SelectText(m_colorMaps, r.ColorMapName);
    else
      m_colorMaps->setCurrentIndex(0);
    SelectText(m_printers, m_livePrinter);
  }
  m_filling = false;
}

// Works out every enabled state anew from the ticks, the selection, m_pdf and m_modified. It must
// run after a change to any of these. The order matters, as later lines narrow what earlier ones
// allowed.
void CBatchPrintOptionsDlg::UpdateControls() {
  const QList<QWidget*> parameters{m_useSetting, m_useColorMap, m_useDevice, m_fit,    m_useScale, m_useLWM,
                                   m_scale,      m_lwm,         m_settings,  m_colorMaps, m_printers, m_rotate,
                                   m_black,      m_center,      m_multiplier};
  for (QWidget* widget : parameters)
    widget->setEnabled(true);
  // The tick boxes stay usable under the override, and each value field follows its own box.
  // Without the override the whole group is greyed, but its ticks and texts remain and are still
  // stored by ApplyEdits.
  if (m_override->isChecked()) {
    m_settings->setEnabled(m_useSetting->isChecked());
    m_colorMaps->setEnabled(m_useColorMap->isChecked());
    m_printers->setEnabled(m_useDevice->isChecked());
    m_scale->setEnabled(m_useScale->isChecked());
    m_lwm->setEnabled(m_useLWM->isChecked());
  } else {
    for (QWidget* widget : parameters)
      widget->setEnabled(false);
  }
  if (m_override->isChecked())
    m_multiplier->setEnabled(m_useScale->isChecked());
  m_collate->setEnabled(m_useCopies->isChecked());
  m_copies->setEnabled(m_useCopies->isChecked());
  m_useCopies->setEnabled(true);
  // Printing to a file rules out copies, so this comes after the copies lines and overrules them.
  // The box itself stays enabled, but a tick on it is taken off again here, because its click
  // handler ends in this method.
  if (m_printToFile->isChecked()) {
    m_useCopies->setChecked(false);
    m_collate->setEnabled(false);
    m_copies->setEnabled(false);
  }
  const std::vector<int> selected = SelectedRows();
  m_up->setEnabled(selected.size() == 1);
  m_down->setEnabled(selected.size() == 1);
  m_apply->setText(selected.size() > 1 ? QStringLiteral("Apply to Selected") : QStringLiteral("Apply"));
  // With several rows selected Apply is useful even without an edit, since it copies the shown
  // values to all of them. With one row it waits for a change.
  m_apply->setEnabled(m_modified || selected.size() > 1);
  m_multiPage->setEnabled(m_pdf);
  QString which = QStringLiteral("<None>");
  if (selected.size() > 1)
    which = QStringLiteral("<Multiple Files>");
  else if (selected.size() == 1)
    which = m_list->item(selected.front())->text();
  m_group->setTitle(QStringLiteral("Job File Parameters for <%1> ").arg(which));
  setWindowTitle(QStringLiteral("Batch Print Options  < %1 >").arg(QFileInfo(GetSettingValues()->JobFileName).fileName()));
}

// Every user edit that needs applying ends here. The flag makes AskApplyModified ask and enables
// Apply.
void CBatchPrintOptionsDlg::MarkModified() {
  if (m_filling)
    return;
  m_modified = true;
  UpdateControls();
}

// Moves the controls into m_edited, the current record and the program's settings. The tabs are
// not touched; that takes StoreAll. On false nothing has been changed and m_modified is still set,
// so the user can correct the number.
bool CBatchPrintOptionsDlg::ApplyEdits() {
  // The numbers first: a value that is no number changes nothing.
  const QLocale c = QLocale::c();
  bool ok = false;
  const double scale = c.toDouble(m_scale->text().trimmed(), &ok);
  // A number is checked only if its box is ticked, so leftover text in an unticked field blocks
  // nothing. Written as !(scale > 0.0), the test also refuses NaN, which scale <= 0.0 would let
  // through.
  if (m_useScale->isChecked() && (!ok || !(scale > 0.0))) {
    ShowMessageBox(QStringLiteral("The scale must be a number above 0: %1").arg(m_scale->text()), MB_OK | MB_ICONWARNING);
    return false;
  }
  const double lwm = c.toDouble(m_lwm->text().trimmed(), &ok);
  if (m_useLWM->isChecked() && (!ok || lwm < 0.0)) {
    ShowMessageBox(QStringLiteral("The line width multiplier must be a number of 0 or more: %1").arg(m_lwm->text()),
                   MB_OK | MB_ICONWARNING);
    return false;
  }
  const int copies = m_copies->text().trimmed().toInt(&ok);
  // Only whole numbers from 1 to 999 pass: "0", "1000" and "2.5" are all refused.
  if (m_useCopies->isChecked() && (!ok || copies < 1 || copies > 999)) {
    ShowMessageBox(QStringLiteral("The number of copies must be from 1 to 999: %1").arg(m_copies->text()),
                   MB_OK | MB_ICONWARNING);
    return false;
  }
  m_modified = false;
  CBatchPrintSettings& r = m_edited;
  // An unticked scale or multiplier keeps its earlier number in the record, so it is there again
  // when the box is ticked later. Copies differ: they fall back to 1.
  if (m_useScale->isChecked())
    r.Scale = scale;
  if (m_useLWM->isChecked())
    r.LWM = lwm;
  r.Copies = m_useCopies->isChecked() ? copies : 1;
  r.UseOverrideParams = m_override->isChecked() ? 1 : 0;
  r.UsePrinterSettings = m_useSetting->isChecked() ? 1 : 0;
  r.PrinterSettingsName = m_settings->currentText().trimmed();
  r.UseColorMap = m_useColorMap->isChecked() ? 1 : 0;
  r.ColorMapName = m_colorMaps->currentText().trimmed();
  r.UsePrinterDevice = m_useDevice->isChecked() ? 1 : 0;
  r.PrinterDeviceName = m_printers->currentText().trimmed();
  r.Fit = m_fit->isChecked() ? 1 : 0;
  r.UseScale = m_useScale->isChecked() ? 1 : 0;
  r.UseScaleAsMultiplier = m_multiplier->isChecked() ? 1 : 0;
  r.UseLWM = m_useLWM->isChecked() ? 1 : 0;
  r.UseCopies = m_useCopies->isChecked() ? 1 : 0;
  r.PrintToFile = m_printToFile->isChecked() ? 1 : 0;
  r.Rotate90 = m_rotate->currentIndex();
  r.AllToBlack = m_black->currentIndex();
  r.Center = m_center->currentIndex();
  Settings& configuration = *GetSettingValues();
  configuration.Collate = m_collate->isChecked() ? 1 : 0;
  configuration.PDFMultiPage = m_multiPage->isChecked() ? 1 : 0;
  // With no row or several rows selected m_current is -1 and no record takes the full settings
  // here. Apply then copies m_edited to the selected rows itself.
  if (m_current >= 0 && m_current < int(m_records.size()))
    m_records[size_t(m_current)].AssignKeepingName(r, true);
  // Copies and print-to-file are the same for every drawing.
  for (CBatchPrintSettings& record : m_records) {
    record.UseCopies = r.UseCopies;
    record.Copies = r.Copies;
    record.PrintToFile = r.PrintToFile;
  }
  return true;
}

// Writes every record to its tab, edited or not. Records and tab indexes are swapped together in
// Move, so each drawing gets its own settings back whatever its place in the list.
void CBatchPrintOptionsDlg::StoreAll() {
  for (size_t i = 0; i < m_records.size(); ++i)
    m_tabs.SetBPS(m_tabIndexes[i], m_records[i]);
}

// Gives all selected drawings the complete set of shown parameters, not just the changed ones. If
// row 1 was shown and row 3 is added to the selection, the controls still hold row 1's values, and
// Apply makes both rows alike.
bool CBatchPrintOptionsDlg::Apply() {
  if (!ApplyEdits())
    return false;
  for (const int row : SelectedRows())
    m_records[size_t(row)].AssignKeepingName(m_edited, true);
  StoreAll();
  UpdateControls();
  PlayConfirmSound();
  return true;
}

// Selects every row for the length of one Apply and then restores the user's selection, also when
// Apply refuses a number.
bool CBatchPrintOptionsDlg::ApplyToAll() {
  if (ShowMessageBox(QStringLiteral("These settings will be applied to all drawings, continue?"),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  const std::vector<int> before = SelectedRows();
  {
    // Unblocked, selecting all would run OnSelectionChanged, which asks about the pending edits
    // and clears m_modified and m_current before Apply can use them.
    const QSignalBlocker block(m_list);
    m_list->selectAll();
  }
  const bool applied = Apply();
  {
    const QSignalBlocker block(m_list);
    m_list->clearSelection();
    for (const int row : before)
      m_list->item(row)->setSelected(true);
  }
  // Apply updated the controls while all rows were selected, so the title and the button text must
  // be set again for the restored selection.
  UpdateControls();
  return applied;
}

// True means the caller may go on: nothing was modified, the edits were discarded, or they were
// applied. With cancelKeepsOpen false, Cancel counts as No.
bool CBatchPrintOptionsDlg::AskApplyModified(bool cancelKeepsOpen) {
  if (!m_modified)
    return true;
  const int answer = ShowMessageBox(
      QStringLiteral("Some parameters have been modifed. Apply changes or discard?\n\nYes = Apply\nNo = Discard"),
      MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL && cancelKeepsOpen)
    return false;
  m_modified = false;
  if (answer == IDYES) {
    // Set again before applying, so that a refused number leaves the edits marked as pending.
    // ApplyEdits clears the flag itself once the numbers pass.
    m_modified = true;
    return ApplyEdits();
  }
  return true;
}

void CBatchPrintOptionsDlg::OnSelectionChanged() {
  // Must come before m_current changes, because the pending edits belong to the drawing shown
  // until now. The list has already moved on when this signal arrives, so Cancel cannot hold the
  // selection, and the answer is not used.
  AskApplyModified(false);
  m_modified = false;
  const std::vector<int> selected = SelectedRows();
  // Only a single row loads its parameters. For several rows or none the controls keep what they
  // show, and m_current becomes -1 so that no one record is taken as the shown one.
  if (selected.size() == 1) {
    m_current = selected.front();
    m_edited = m_records[size_t(m_current)];
    ShowParameters();
  } else {
    m_current = -1;
  }
  UpdateControls();
}

// Swaps the one selected drawing with its neighbour, up for -1 and down for 1. Only the dialog's
// order changes, which SaveJobFile passes on through m_names; the tabs are not reordered. At
// either end nothing moves: with three drawings, row 2 moved down would be 3, which is out of
// range.
void CBatchPrintOptionsDlg::Move(int step) {
  const std::vector<int> selected = SelectedRows();
  if (selected.size() != 1) {
    ShowMessageBox(QStringLiteral("Only one tab can be moved at a time."), MB_OK | MB_ICONINFORMATION);
    return;
  }
  const int from = selected.front();
  const int to = from + step;
  if (to >= 0 && to < int(m_records.size())) {
    // Pending edits go into the record while m_current still names its old row; after the swap
    // they would land in the neighbour's record.
    ApplyEdits();
    // All three lists must be swapped together, or a drawing would be shown or stored with another
    // one's settings.
    m_names.swapItemsAt(from, to);
    std::swap(m_records[size_t(from)], m_records[size_t(to)]);
    std::swap(m_tabIndexes[size_t(from)], m_tabIndexes[size_t(to)]);
    m_current = to;
    FillList();
    m_edited = m_records[size_t(to)];
    ShowParameters();
    UpdateControls();
  }
  PlayConfirmSound();
}

void CBatchPrintOptionsDlg::MoveUp() {
  Move(-1);
}

void CBatchPrintOptionsDlg::MoveDown() {
  Move(1);
}

// Applies the edits, stores them in the tabs and then asks for the file. Cancelling the file
// dialog or declining to replace a file returns false, but the tabs keep the stored settings.
bool CBatchPrintOptionsDlg::SaveJobFile() {
  if (!ApplyEdits())
    return false;
  // WriteJobFile is given the tabs and not m_records, so the records have to be in the tabs before
  // it runs.
  StoreAll();
  Settings& configuration = *GetSettingValues();
  FileDialogRequest request;
  request.open = false;
  request.title = QStringLiteral("Save Job File");
  request.filter = QStringLiteral("Trelvar Job Files (*.zqj)|*.zqj||");
  request.defaultExtension = QStringLiteral("ZQJ");
  const QFileInfo last(configuration.JobFileName);
  request.initialFileName = last.fileName();
  // The dialog opens in the last job file's folder if that path is absolute. A bare name such as
  // "a.zqj" says nothing about its folder, so JobPath is used.
  request.initialFolder = last.isAbsolute() ? last.path() : configuration.JobPath;
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return false;
  // The path is completed before the check for an existing file, so that the question is about the
  // file that will really be written.
  const QString path = CompleteJobFilePath(answer.paths.first());
  if (QFileInfo::exists(path) &&
      ShowMessageBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path),
                     MB_YESNO | MB_ICONWARNING) != IDYES)
    return false;
  QString error;
  if (!WriteJobFile(m_tabs, path, m_names, &error)) {
    ShowMessageBox(QStringLiteral("Error writing to: %1\n\n%2").arg(path, error), MB_OK | MB_ICONWARNING);
    return false;
  }
  // Remembered only after a successful write, so a failed save keeps the earlier job name.
  // UpdateControls then shows the new name in the window title.
  configuration.JobFileName = path;
  UpdateControls();
  PlayConfirmSound();
  return true;
}

void CBatchPrintOptionsDlg::PrintDrawings() {
  // Set before accept so that the reason is in place when the dialog closes. If accept returns
  // with the dialog still open, the result is not Accepted and the reason is taken back, or a
  // later OK would count as a print.
  m_closing = kPrintDrawings;
  accept();
  if (result() != QDialog::Accepted)
    m_closing = 0;
}

void CBatchPrintOptionsDlg::PrintSelected() {
  // The rows are noted before the dialog closes and refer to the list's order at this moment. An
  // empty selection is reported and leaves the dialog open.
  m_printSelection = SelectedRows();
  if (m_printSelection.empty()) {
    ShowMessageBox(QStringLiteral("No drawings are selected."), MB_OK | MB_ICONWARNING);
    return;
  }
  m_closing = kPrintSelected;
  accept();
  if (result() != QDialog::Accepted)
    m_closing = 0;
}

// OK and both print buttons end here. Cancel at the question or a refused number returns before
// anything is stored and keeps the dialog open; after No the records are stored as last applied.
void CBatchPrintOptionsDlg::accept() {
  if (!AskApplyModified(true))
    return;
  GetSettingValues()->Collate = m_collate->isChecked() ? 1 : 0;
  StoreAll();
  CDialogEx::accept();
}
