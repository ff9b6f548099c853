// The layout print options panel and "Apply Tab Settings".
#include "entities/CDrawObject.h"
#include "print/ui/BatchPrintLayoutDlg.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingDocument.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"
#include "print/Print3Command.h"
#include "print/PrinterDeviceSettings.h"
#include "print/ui/PrintStampDialog.h"
#include "util/ShellPrograms.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Runs the panel laid over the drawing tab bar while printing, where print options of one or
// several tabs are edited, and the small dialog that picks which options to pass on to other tabs.
// Clicks and typed values go into m_options, which also holds the selected tabs; ApplyAndPreview
// applies them and ShowState copies them back to the widgets. Delayed work runs on the command's
// timers and returns through OnPanelTimer, and Post tells the command to print or close.
// m_modified marks edits not yet applied, which AskModified settles before the selection changes.
constexpr int kLayoutPreviewMs = 50;
constexpr int kLayoutShowMs = 100;
// How long a typed copy count waits before OnPanelTimer applies it; ApplyGlobal cuts the wait
// short.
constexpr int kLayoutCopiesMs = 1250;
constexpr int kLayoutPlaceMs = 100;

QString LayoutNumberText(double value) {
  // The C locale writes a decimal point under any system language, and TypeScale and TypeLineWidth
  // read the text back with the same locale.
  return QLocale::c().toString(value, 'g', 10);
}

void SelectLayoutListText(QComboBox* box, const QString& text) {
  // MatchFixedString compares without case. A text that is not in the list leaves the current
  // entry alone.
  const int at = box->findText(text.trimmed(), Qt::MatchFixedString);
  if (at >= 0)
    box->setCurrentIndex(at);
}

// The list shows each tab's base name (a drawing without its folder and extension).
QString LayoutListText(const QString& name) {
  // Only a name with a slash is taken as a path: "/a/Plan.dwg" shows as "Plan", while a layout
  // called "Sheet1.2" keeps its ending.
  return name.contains(QLatin1Char('/')) ? QFileInfo(name).completeBaseName() : name;
}

// The main window's drawing tab bar, when there is one.
QTabBar* FindDrawingTabBar() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* bar = top->findChild<QTabBar*>(QStringLiteral("DrawingTabs")))
      return bar;
  }
  return nullptr;
}

// Text i labels box i, and Finish stores box i as item i, so this order has to follow ApplyItem.
constexpr const char* kApplyItemTexts[] = {"Fit", "Scale", "LWM", "Rotate 90", "Always Center", "Stamp"};

}  // namespace

// The returned pointer owns the panel; the active window is only its Qt parent, and there may be
// none.
std::unique_ptr<BatchLayoutPanel> CreateBatchLayoutPanel(CPrint3Command& command, const LayoutPanelSetup& setup) {
  return std::make_unique<CBatchPrintLayoutDlg>(command, setup, QApplication::activeWindow());
}

// ---- Apply Tab Settings

CBatchPrintApplyDlg::CBatchPrintApplyDlg(const std::array<bool, size_t(ApplyItem::kCount)>& ticked, QWidget* parent)
    : CDialogEx(0, parent) {
  setWindowTitle(QStringLiteral("Apply Tab Settings"));
  m_choice.items = ticked;
  auto* layout = new QVBoxLayout(this);
  for (size_t i = 0; i < m_boxes.size(); ++i) {
    m_boxes[i] = new QCheckBox(QString::fromLatin1(kApplyItemTexts[i]), this);
    m_boxes[i]->setChecked(ticked[i]);
    layout->addWidget(m_boxes[i]);
  }
  auto* all = new QPushButton(QStringLiteral("All"), this);
  auto* toAll = new QPushButton(QStringLiteral("Apply to All Tabs"), this);
  auto* toSelected = new QPushButton(QStringLiteral("Apply to Selected Tabs"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  for (QPushButton* button : {all, toAll, toSelected, cancel}) {
    // A push button in a dialog is otherwise an automatic default, and Enter could press one of
    // these unasked.
    button->setAutoDefault(false);
    layout->addWidget(button);
  }
  connect(all, &QPushButton::clicked, this, &CBatchPrintApplyDlg::ToggleAll);
  connect(toAll, &QPushButton::clicked, this, &CBatchPrintApplyDlg::ApplyToAll);
  connect(toSelected, &QPushButton::clicked, this, &CBatchPrintApplyDlg::ApplyToSelected);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CBatchPrintApplyDlg::ToggleAll() {
  // The direction comes from m_all, not from the boxes, so ticks changed by hand between two
  // presses are simply overwritten.
  m_all = !m_all;
  for (QCheckBox* box : m_boxes)
    box->setChecked(m_all);
}

// The boxes are read before accept, because ApplyLocal fetches the choice as soon as exec returns.
void CBatchPrintApplyDlg::Finish(bool toAll) {
  for (size_t i = 0; i < m_boxes.size(); ++i)
    m_choice.items[i] = m_boxes[i]->isChecked();
  m_choice.toAll = toAll;
  accept();
}

// ---- The panel

CBatchPrintLayoutDlg::CBatchPrintLayoutDlg(CPrint3Command& command, const LayoutPanelSetup& setup, QWidget* parent)
    : CDialogEx(2086, parent),
      m_command(command),
      m_options(command.GetDocument()->GetDrawingTabs(), *GetSettingValues()),
      m_names(setup.names),
      m_pdfPrinter(setup.pdf) {
  // A frameless tool window that is not modal can lie over the tab bar while the main window stays
  // usable.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  setModal(false);
  setObjectName(QStringLiteral("BatchPrintLayout"));
  // Never shown (no caption), but the window is known by it.
  setWindowTitle(QStringLiteral("Layout Print Options"));
  auto* top = new QHBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);

  // The tabs and the select and print buttons.
  auto* left = new QVBoxLayout;
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("LayoutTabs"));
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  left->addWidget(m_list, 1);
  auto* buttons = new QGridLayout;
  auto* selectAll = new QPushButton(QStringLiteral("Select All"), this);
  auto* selectLayouts = new QPushButton(QStringLiteral("Select Layouts"), this);
  auto* printLayouts = new QPushButton(QStringLiteral("Print Layouts"), this);
  m_printSelected = new QPushButton(QStringLiteral("Print\nSelected"), this);
  buttons->addWidget(selectAll, 0, 0);
  buttons->addWidget(selectLayouts, 0, 1);
  buttons->addWidget(printLayouts, 1, 0);
  buttons->addWidget(m_printSelected, 1, 1);
  left->addLayout(buttons);
  top->addLayout(left, 1);

  // The per-tab keys.
  m_group = new QGroupBox(QStringLiteral("Layout Print Options"), this);
  auto* grid = new QGridLayout(m_group);
  // Indexed by LayoutKey: the loop below gives text k to the box of key k, so a new key needs its
  // text at the same place.
  const char* const texts[] = {"Rotate 90",
                               "Always Center",
                               "All to Black",
                               "Stamp",
                               "Fit",
                               "Scale:",
                               "Use Printer Setting File",
                               "Use Color Map",
                               "Override Printer Device"};
  for (int k = 0; k < int(LayoutKey::kCount); ++k) {
    auto* box = new QCheckBox(QString::fromLatin1(texts[k]), m_group);
    m_boxes[size_t(k)] = box;
    const auto key = LayoutKey(k);
    // The clicked signal comes from the user only. With toggled, the states set by ShowState would
    // come back here as edits.
    connect(box, &QCheckBox::clicked, this, [this, key](bool on) { ClickValue(key, on); });
  }
  auto* stampOptions = new QPushButton(QStringLiteral("..."), m_group);
  stampOptions->setToolTip(QStringLiteral("Stamp Options"));
  m_scale = new QLineEdit(m_group);
  m_scale->setObjectName(QStringLiteral("LayoutScale"));
  auto* presets = new QPushButton(QStringLiteral("v"), m_group);
  auto* applyLocal = new QPushButton(QStringLiteral("Apply"), m_group);
  m_lwm = new QLineEdit(m_group);
  m_lwm->setObjectName(QStringLiteral("LayoutLWM"));
  // Lets eventFilter see a mouse press on the field while a mixed value keeps it read-only.
  m_lwm->installEventFilter(this);
  m_settings = new QComboBox(m_group);
  m_colorMaps = new QComboBox(m_group);
  m_printers = new QComboBox(m_group);
  auto* editColorMap = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QString(), m_group);
  editColorMap->setToolTip(QStringLiteral("Edit Color Map"));
  // The increment stands on the last widget of each grid row; keep it there when widgets are added
  // or moved.
  int row = 0;
  grid->addWidget(Box(LayoutKey::kRotate90), row, 0);
  grid->addWidget(Box(LayoutKey::kAlwaysCenter), row++, 1);
  grid->addWidget(Box(LayoutKey::kAllToBlack), row, 0);
  grid->addWidget(Box(LayoutKey::kStamp), row, 1);
  grid->addWidget(stampOptions, row++, 2);
  grid->addWidget(Box(LayoutKey::kFit), row++, 0);
  grid->addWidget(Box(LayoutKey::kScale), row, 0);
  grid->addWidget(m_scale, row, 1);
  grid->addWidget(presets, row, 2);
  grid->addWidget(applyLocal, row++, 3);
  grid->addWidget(new QLabel(QStringLiteral("LWM:"), m_group), row, 0);
  grid->addWidget(m_lwm, row++, 1);
  grid->addWidget(Box(LayoutKey::kUsePrinterSettings), row, 0);
  grid->addWidget(m_settings, row++, 1, 1, 3);
  grid->addWidget(Box(LayoutKey::kUseColorMap), row, 0);
  grid->addWidget(m_colorMaps, row, 1, 1, 2);
  grid->addWidget(editColorMap, row++, 3);
  grid->addWidget(Box(LayoutKey::kOverridePrinter), row, 0);
  grid->addWidget(m_printers, row++, 1, 1, 3);
  top->addWidget(m_group, 2);

  // The values of the whole run.
  auto* global = new QGroupBox(this);
  auto* globalGrid = new QGridLayout(global);
  m_reverse = new QCheckBox(QStringLiteral("Print Reversed Tab Order"), global);
  m_order = new QCheckBox(QStringLiteral("Order"), global);
  m_white = new QCheckBox(QStringLiteral("White Background"), global);
  m_toFile = new QCheckBox(QStringLiteral("Print To File"), global);
  m_collate = new QCheckBox(QStringLiteral("Collate"), global);
  m_pdfMultiPage = new QCheckBox(QStringLiteral("PDF Multi-page document"), global);
  m_pdfSaveAs = new QCheckBox(QStringLiteral("PDF Save as Dialog"), global);
  m_copies = new QLineEdit(global);
  m_copies->setObjectName(QStringLiteral("LayoutCopies"));
  auto* applyGlobal = new QPushButton(QStringLiteral("Apply"), global);
  // Box i belongs to entry i of kGlobalBoxes, both in the connections below and in ShowState, so
  // the two orders must agree. Order and White Background are left out because they have handlers
  // of their own.
  m_globalBoxes = {m_reverse, m_toFile, m_collate, m_pdfMultiPage, m_pdfSaveAs};
  row = 0;
  globalGrid->addWidget(m_reverse, row++, 0, 1, 2);
  globalGrid->addWidget(m_order, row, 0);
  globalGrid->addWidget(m_white, row++, 1);
  globalGrid->addWidget(m_toFile, row, 0);
  globalGrid->addWidget(m_collate, row++, 1);
  globalGrid->addWidget(new QLabel(QStringLiteral("Copies:"), global), row, 0);
  globalGrid->addWidget(m_copies, row++, 1);
  globalGrid->addWidget(m_pdfMultiPage, row++, 0, 1, 2);
  globalGrid->addWidget(m_pdfSaveAs, row++, 0, 1, 2);
  globalGrid->addWidget(applyGlobal, row++, 1);
  top->addWidget(global, 1);

  // Close, apply, preview and save.
  auto* right = new QVBoxLayout;
  auto* close = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this);
  close->setToolTip(QStringLiteral("Close"));
  close->setDefault(true);
  m_applySel = new QPushButton(QStringLiteral("Apply to Sel"), this);
  m_applySel->setToolTip(QStringLiteral("Apply changes to Selected tabs"));
  auto* preview = new QPushButton(QStringLiteral("Update Preview"), this);
  preview->setToolTip(QStringLiteral("Update Print Preview"));
  m_applyAll = new QPushButton(QStringLiteral("Apply to All"), this);
  m_applyAll->setToolTip(QStringLiteral("Apply changes to All tabs"));
  m_saveOptions = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), this);
  m_saveOptions->setToolTip(QStringLiteral("Save Batch Print Options with Drawing"));
  m_autoPreviewBox = new QCheckBox(QStringLiteral("Auto-Preview"), this);
  m_autoPreviewBox->setChecked(true);
  for (QWidget* widget : std::initializer_list<QWidget*>{close, m_applySel, preview, m_applyAll, m_saveOptions,
                                                          m_autoPreviewBox})
    right->addWidget(widget);
  top->addLayout(right);

  connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
    // Selection changes raised while ShowState fills the widgets are not the user's and must not
    // load or apply anything.
    if (!m_showing)
      OnListSelection(true);
  });
  connect(selectAll, &QPushButton::clicked, this, &CBatchPrintLayoutDlg::SelectAll);
  connect(selectLayouts, &QPushButton::clicked, this, &CBatchPrintLayoutDlg::SelectLayouts);
  connect(printLayouts, &QPushButton::clicked, this, &CBatchPrintLayoutDlg::PrintLayouts);
  connect(m_printSelected, &QPushButton::clicked, this, &CBatchPrintLayoutDlg::PrintSelected);
  connect(stampOptions, &QPushButton::clicked, this, &CBatchPrintLayoutDlg::StampOptions);
  connect(m_scale, &QLineEdit::editingFinished, this, [this] {
    // The signal also comes when the field merely loses focus. The modified flag is set by typing
    // and cleared by setText, so tabbing through the field does not count as an edit.
    if (m_scale->isModified())
      TypeScale(m_scale->text());
  });
  connect(m_lwm, &QLineEdit::editingFinished, this, [this] {
    if (m_lwm->isModified())
      TypeLineWidth(m_lwm->text());
  });
  connect(m_copies, &QLineEdit::editingFinished, this, [this] {
    if (m_copies->isModified())
      TypeCopies(m_copies->text());
  });
  connect(presets, &QPushButton::clicked, this, [this] {
    QMenu* menu = BuildPresetMenu();
    // Blocks until the menu is closed. The menu is a child of the panel, so without the deletion
    // that follows, one more would be kept for each press.
    menu->exec(QCursor::pos());
    menu->deleteLater();
  });
  connect(applyLocal, &QPushButton::clicked, this, &CBatchPrintLayoutDlg::ApplyLocal);
  connect(m_settings, &QComboBox::textActivated, this, &CBatchPrintLayoutDlg::ChoosePrinterSetting);
  connect(m_colorMaps, &QComboBox::textActivated, this, &CBatchPrintLayoutDlg::ChooseColorMap);
  connect(m_printers, &QComboBox::textActivated, this, &CBatchPrintLayoutDlg::ChoosePrinter);
  connect(editColorMap, &QPushButton::clicked, this, &CBatchPrintLayoutDlg::EditColorMap);
  // These write their configuration key at once.
  for (size_t i = 0; i < m_globalBoxes.size(); ++i) {
    // Copied into the handler by value, since the handler runs long after this loop. Its two
    // members are member pointers, so one lambda serves every box of the array.
    const CBatchLayoutOptions::GlobalBox box = CBatchLayoutOptions::kGlobalBoxes[i];
    connect(m_globalBoxes[i], &QCheckBox::clicked, this, [this, box](bool on) {
      m_options.*box.option = on;
      GetSettingValues()->*box.key = on ? 1 : 0;
    });
  }
  // Changes the panel's own copy only; ClosePanel hands it to the command.
  connect(m_order, &QCheckBox::clicked, this, [this](bool on) { m_usePrintOrder = on ? 1 : 0; });
  connect(m_white, &QCheckBox::clicked, this, &CBatchPrintLayoutDlg::ClickWhiteBackground);
  connect(m_autoPreviewBox, &QCheckBox::clicked, this, [this](bool on) { m_autoPreview = on; });
  connect(applyGlobal, &QPushButton::clicked, this, &CBatchPrintLayoutDlg::ApplyGlobal);
  connect(close, &QPushButton::clicked, this, &CBatchPrintLayoutDlg::ClosePanel);
  connect(m_applySel, &QPushButton::clicked, this, &CBatchPrintLayoutDlg::ApplyToSelected);
  connect(preview, &QPushButton::clicked, this, &CBatchPrintLayoutDlg::UpdatePreview);
  connect(m_applyAll, &QPushButton::clicked, this, &CBatchPrintLayoutDlg::ApplyToAll);
  connect(m_saveOptions, &QPushButton::clicked, this, &CBatchPrintLayoutDlg::SaveOptions);

  // Needed before Reload, whose ShowState ticks the Order box from it.
  m_usePrintOrder = m_command.UsePrintOrder();
  m_list->clear();
  // Row i of the list is tab i everywhere in this class. The rows must exist before Reload, which
  // selects the current tab's row.
  for (const QString& name : std::as_const(m_names))
    m_list->addItem(LayoutListText(name));
  Reload();
  Place();
}

CBatchPrintLayoutDlg::~CBatchPrintLayoutDlg() = default;

void CBatchPrintLayoutDlg::Place() {
  QTabBar* bar = FindDrawingTabBar();
  if (!bar)
    return;
  // The panel stays over the bar when the bar moves: the print preview hides
  // the menus and toolbars after the panel first shows. They hide above the
  // bar's container, so the bar need not move in its parent: every widget up
  // to the window is watched.
  if (m_tabBar != bar) {
    // The chain holds guarded pointers: a widget destroyed in the meantime reads as null and is
    // skipped.
    for (const QPointer<QWidget>& widget : m_barChain) {
      if (widget)
        widget->removeEventFilter(this);
    }
    m_barChain.clear();
    m_tabBar = bar;
    // Climbs from the bar to its window, watches the window too, and stops there.
    for (QWidget* widget = bar; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
      widget->installEventFilter(this);
      m_barChain.emplace_back(widget);
    }
  }
  // The bar has no usable width yet, so the timer calls Place again after kLayoutPlaceMs, and so
  // on until it has one.
  if (bar->width() <= 1) {
    m_command.StartPanelTimer(CPrint3Command::kPanelPlaceTimer, kLayoutPlaceMs);
    return;
  }
  const QPoint at = bar->mapToGlobal(QPoint(0, 0));
  // Two pixels shorter than the bar but never below one: a bar 30 high gives a panel 28 high.
  setGeometry(at.x(), at.y(), bar->width(), std::max(1, bar->height() - 2));
}

void CBatchPrintLayoutDlg::FillLists() {
  const Settings& c = *GetSettingValues();
  const struct {
    QComboBox* box;
    QStringList items;
    QString selected;
  } lists[] = {{m_settings, m_command.PrinterSettingsList(), c.PrinterSettingsName},
               {m_colorMaps, CPrint3Command::ColorMapList(), c.PenTableName},
               {m_printers, GetPrinterSystem().PrinterNames(), c.PrinterDevice}};
  for (const auto& list : lists) {
    const QSignalBlocker block(list.box);
    list.box->clear();
    list.box->addItems(list.items);
    // Filling an emptied combo box makes its first item current, so a configured name missing from
    // the list shows that first item instead.
    SelectLayoutListText(list.box, list.selected);
  }
}

// Brings the panel in line with the command's current tab: the values of the whole run and the
// lists first, then that tab alone as the selection, with no question about unapplied edits.
// Showing the window is left to kPanelShowTimer, which fills the lists once more.
void CBatchPrintLayoutDlg::Reload() {
  m_options.ReadGlobals();
  m_options.copies = m_command.RunCopies();
  FillLists();
  const int current = m_command.GetDocument()->GetDrawingTabs().GetCurrentIndex();
  TakeSelection({current}, false);
  m_command.StartPanelTimer(CPrint3Command::kPanelShowTimer, kLayoutShowMs);
}

void CBatchPrintLayoutDlg::OnPanelTimer(unsigned id) {
  // Stopped before the work, not after it: Place may start its timer again for another try, and a
  // later stop would cancel that.
  m_command.StopPanelTimer(id);
  switch (id) {
    case CPrint3Command::kPanelPreviewTimer:
      RefreshPreview();
      break;
    case CPrint3Command::kPanelShowTimer:
      FillLists();
      ShowState();
      show();
      break;
    case CPrint3Command::kPanelCopiesTimer:
      // Zero means that no count is waiting, for instance because ApplyGlobal has already taken
      // it.
      if (m_pendingCopies > 0) {
        m_options.copies = m_pendingCopies;
        m_pendingCopies = 0;
        ApplyAndPreview(false);
      }
      break;
    case CPrint3Command::kPanelPlaceTimer:
      Place();
      break;
    default:
      break;
  }
}

// Rows come out in ascending order, which SelectLayouts relies on when it compares two lists.
std::vector<int> CBatchPrintLayoutDlg::ListSelection() const {
  std::vector<int> rows;
  for (int i = 0; i < m_list->count(); ++i) {
    if (m_list->item(i)->isSelected())
      rows.push_back(i);
  }
  return rows;
}

void CBatchPrintLayoutDlg::SelectRows(const std::vector<int>& tabs) {
  // Without the block, each change made here would come back through OnListSelection as if the
  // user had made it.
  const QSignalBlocker block(m_list);
  m_list->clearSelection();
  for (const int tab : tabs) {
    if (tab >= 0 && tab < m_list->count())
      m_list->item(tab)->setSelected(true);
  }
  // NoUpdate moves the caret without touching the selection just made; a plain setCurrentRow would
  // reduce it to one row. RefreshPreview later takes the tab to show from this caret.
  if (!tabs.empty() && tabs.front() >= 0 && tabs.front() < m_list->count())
    m_list->setCurrentRow(tabs.front(), QItemSelectionModel::NoUpdate);
}

void CBatchPrintLayoutDlg::TakeSelection(const std::vector<int>& tabs, bool ask) {
  // The question comes only when exactly one tab was selected. On Cancel the user's click is
  // undone by selecting the old rows again.
  if (ask && m_options.Selection().size() == 1 && !AskModified()) {
    SelectRows(m_options.Selection());
    return;
  }
  // Done while m_options still holds the old selection.
  m_command.StorePlacement();
  m_options.SetSelection(tabs);
  // Read back from m_options instead of using the argument, so the list shows the selection that
  // is really held.
  SelectRows(m_options.Selection());
  m_options.LoadSelection();
  ShowState();
}

void CBatchPrintLayoutDlg::OnListSelection(bool fromUser) {
  const std::vector<int> rows = ListSelection();
  // One enabled tab also becomes the drawing's current tab. Several rows, no row or a disabled
  // layout change only the selection.
  if (rows.size() == 1 && !m_options.IsDisabledLayout(rows.front())) {
    // Asked here because neither way below asks: TakeSelection is told not to, and so is the one
    // in Reload.
    if (fromUser && m_options.Selection().size() == 1 && !AskModified()) {
      SelectRows(m_options.Selection());
      return;
    }
    // The chosen tab becomes the current one; the command tells the panel to reload.
    if (rows.front() != m_command.GetDocument()->GetDrawingTabs().GetCurrentIndex())
      m_command.SelectPrintTab(rows.front());
    else
      TakeSelection(rows, false);
    return;
  }
  TakeSelection(rows, fromUser);
}

void CBatchPrintLayoutDlg::SelectAll() {
  std::vector<int> rows;
  // Works as a switch: with two of three rows selected it takes 0, 1 and 2; with all three
  // selected it leaves the list empty and clears the selection.
  if (int(ListSelection().size()) != m_list->count()) {
    for (int i = 0; i < m_list->count(); ++i)
      rows.push_back(i);
  }
  TakeSelection(rows, true);
}

void CBatchPrintLayoutDlg::SelectLayouts() {
  // Disabled layouts never take part, so "exactly those" leaves them out.
  std::vector<int> layouts;
  // Row 0 is not counted as a layout, here or in PrintLayouts.
  for (int i = 1; i < m_list->count(); ++i) {
    if (!m_options.IsDisabledLayout(i))
      layouts.push_back(i);
  }
  // A second press finds exactly these rows selected and clears them.
  const bool already = ListSelection() == layouts;
  TakeSelection(already ? std::vector<int>{} : layouts, true);
}

void CBatchPrintLayoutDlg::PrintLayouts() {
  if (ShowMessageBox(QStringLiteral("Are you sure you want to print all the Layout tabs?"),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  std::vector<int> layouts;
  for (int i = 1; i < m_list->count(); ++i)
    layouts.push_back(i);
  // The posted result carries no tab list, so the layouts have to be the selection before it is
  // sent.
  TakeSelection(layouts, false);
  Post(kResultPrint);
}

void CBatchPrintLayoutDlg::PrintSelected() {
  if (m_options.Selection().empty())
    return;
  if (ShowMessageBox(QStringLiteral("Are you sure you want to start printing the selected tabs?"),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  Post(kResultPrint);
}

// Copies m_options into the widgets and sets what is enabled and visible. Fields with the keyboard
// focus keep their text, so a refresh from a timer does not overwrite a half-typed number.
void CBatchPrintLayoutDlg::ShowState() {
  m_showing = true;
  const bool none = m_options.Selection().empty();
  for (int k = 0; k < int(LayoutKey::kCount); ++k) {
    QCheckBox* box = m_boxes[size_t(k)];
    const LayoutValue& value = m_options.Value(LayoutKey(k));
    // Only a mixed value shows the third state; a click makes it plain again.
    box->setTristate(value.mixed);
    box->setCheckState(value.mixed ? Qt::PartiallyChecked : (value.on ? Qt::Checked : Qt::Unchecked));
  }
  m_group->setEnabled(!none);
  auto plainOn = [this](LayoutKey key) { return !m_options.Value(key).mixed && m_options.Value(key).on; };
  m_settings->setEnabled(plainOn(LayoutKey::kUsePrinterSettings));
  m_colorMaps->setEnabled(plainOn(LayoutKey::kUseColorMap));
  m_printers->setEnabled(plainOn(LayoutKey::kOverridePrinter));
  // The scale field is locked only when Fit is on for the whole selection. With a mixed Fit, some
  // of the tabs still print by scale.
  m_scale->setEnabled(!m_options.Value(LayoutKey::kFit).on || m_options.Value(LayoutKey::kFit).mixed);
  if (!m_scale->hasFocus())
    m_scale->setText(m_options.IsScaleMixed() ? QString() : LayoutNumberText(m_options.Scale()));
  // Read-only, not disabled, while mixed: a click on it still arrives and makes it editable.
  m_lwm->setReadOnly(m_options.IsLineWidthMixed());
  if (!m_lwm->hasFocus())
    m_lwm->setText(m_options.IsLineWidthMixed() ? QString() : LayoutNumberText(m_options.LineWidthMultiplier()));
  for (QPushButton* button : {m_printSelected, m_applySel, m_applyAll})
    button->setEnabled(!none);
  // Once the command is set to ask at its end, the button is left alone, so the disabling done by
  // SaveOptions lasts.
  if (!m_command.WillAskSaveAtEnd())
    m_saveOptions->setEnabled(!none);
  SelectLayoutListText(m_settings, m_options.printerSetting);
  SelectLayoutListText(m_colorMaps, m_options.colorMap);
  SelectLayoutListText(m_printers, m_options.printer);
  for (size_t i = 0; i < m_globalBoxes.size(); ++i)
    m_globalBoxes[i]->setChecked(m_options.*CBatchLayoutOptions::kGlobalBoxes[i].option);
  m_order->setChecked(m_usePrintOrder != 0);
  m_white->setChecked(m_options.whiteBackground);
  if (!m_copies->hasFocus())
    m_copies->setText(QString::number(m_options.copies));
  // A PDF run counts as the printer "PDF" whatever device is configured, and this name decides
  // which PDF boxes appear.
  const QString printer = m_pdfPrinter ? QStringLiteral("PDF") : GetSettingValues()->PrinterDevice;
  m_pdfMultiPage->setVisible(CBatchLayoutOptions::ShowsPdfMultiPage(printer));
  m_pdfSaveAs->setVisible(CBatchLayoutOptions::ShowsPdfSaveAsDialog(printer));
  m_showing = false;
}

// The common way out for edits: values go to the selected tabs and the run, then the widgets are
// shown anew. Callers pass false when the drawing on the page need not be redrawn, as for a copy
// count or on closing.
void CBatchPrintLayoutDlg::ApplyAndPreview(bool preview) {
  m_modified = false;
  m_command.StorePlacement();
  m_options.Apply();
  m_command.SetRunCopies(m_options.copies);
  // The command is called only when the background really differs from the configured one.
  if ((GetSettingValues()->PreviewWhiteBackground != 0) != m_options.whiteBackground)
    m_command.SetPreviewWhiteBackground(m_options.whiteBackground);
  ShowState();
  if (preview)
    SchedulePreview();
}

void CBatchPrintLayoutDlg::SchedulePreview() {
  // The redraw is left to a short timer, so the click handler returns first. No timer starts while
  // Auto-Preview is off.
  if (m_autoPreview)
    m_command.StartPanelTimer(CPrint3Command::kPanelPreviewTimer, kLayoutPreviewMs);
}

void CBatchPrintLayoutDlg::RefreshPreview() {
  const int caret = m_list->currentRow();
  CDrawingTabs& tabs = m_command.GetDocument()->GetDrawingTabs();
  // With several rows selected, the caret's row decides which tab is previewed. It must be current
  // before the refresh below, which works from the tab settings.
  if (caret >= 0 && caret != tabs.GetCurrentIndex() && !m_options.IsDisabledLayout(caret))
    m_command.SelectPrintTab(caret);
  m_command.RefreshFromTabSettings();
  // Set after the refresh, so the panel's count is the one that stands.
  m_command.SetRunCopies(m_options.copies);
  // With Fit on, the field shows the scale in effect. Only the text changes; the scale kept in
  // m_options stays.
  if (m_options.Value(LayoutKey::kFit).on && !m_scale->hasFocus())
    m_scale->setText(LayoutNumberText(m_command.EffectivePrintScale()));
}

void CBatchPrintLayoutDlg::ClickValue(LayoutKey key, bool on) {
  m_modified = true;
  // The result tells whether this key is applied at once; otherwise the edit waits, marked by
  // m_modified.
  const bool applies = m_options.SetValue(key, on);
  ShowState();
  // Ticking the box loads the setting its list shows, which ShowState has just matched to
  // m_options. ChoosePrinterSetting applies by itself, hence the return.
  if (key == LayoutKey::kUsePrinterSettings && on) {
    ChoosePrinterSetting(m_settings->currentText());
    return;
  }
  if (applies)
    ApplyAndPreview(true);
}

void CBatchPrintLayoutDlg::ClickWhiteBackground(bool on) {
  m_options.whiteBackground = on;
  m_modified = true;
  ApplyAndPreview(true);
}

void CBatchPrintLayoutDlg::ChoosePrinterSetting(const QString& name) {
  if (name.trimmed().isEmpty())
    return;
  Settings& c = *GetSettingValues();
  // LoadPrinterSettings takes no name, so the name has to be in the configuration first. The
  // colour map and printer are copied into m_options afterwards, because the load can have changed
  // them.
  c.PrinterSettingsName = name;
  m_options.printerSetting = name;
  m_command.LoadPrinterSettings(true);
  m_options.SetValue(LayoutKey::kUseColorMap, c.UsePenTable != 0);
  m_options.colorMap = c.PenTableName;
  m_options.printer = c.PrinterDevice;
  m_options.SetValue(LayoutKey::kUsePrinterSettings, true);
  ApplyAndPreview(true);
}

void CBatchPrintLayoutDlg::ChooseColorMap(const QString& name) {
  m_options.colorMap = name;
  // The colour map box keeps its on state; choosing a printer setting, by contrast, ticks its box.
  m_options.SetValue(LayoutKey::kUseColorMap, m_options.Value(LayoutKey::kUseColorMap).on);
  ApplyAndPreview(true);
}

// Only recorded: unlike a printer setting or colour map, a chosen printer waits for one of the
// apply steps.
void CBatchPrintLayoutDlg::ChoosePrinter(const QString& name) {
  m_options.printer = name;
  m_options.SetValue(LayoutKey::kOverridePrinter, m_options.Value(LayoutKey::kOverridePrinter).on);
  m_modified = true;
}

bool CBatchPrintLayoutDlg::TypeScale(const QString& text) {
  bool ok = false;
  const double scale = QLocale::c().toDouble(text.trimmed(), &ok);
  // Zero is refused as well as negative numbers and text that is no number.
  if (!ok || scale <= 0.0) {
    ShowMessageBox(QStringLiteral("The scale must be a number above 0: %1").arg(text), MB_OK | MB_ICONWARNING);
    // Besides restoring the last good value, setText clears the modified flag, so leaving the
    // field again does not repeat the message.
    m_scale->setText(LayoutNumberText(m_options.Scale()));
    return false;
  }
  m_options.SetScale(scale);
  m_modified = true;
  // Remembered for ApplyToSelected, which redraws the preview only after a typed scale or line
  // width.
  m_typed = true;
  return true;
}

bool CBatchPrintLayoutDlg::TypeLineWidth(const QString& text) {
  bool ok = false;
  const double lwm = QLocale::c().toDouble(text.trimmed(), &ok);
  // Zero is allowed here, unlike for the scale.
  if (!ok || lwm < 0.0) {
    ShowMessageBox(QStringLiteral("The line width multiplier must be a number of 0 or more: %1").arg(text),
                   MB_OK | MB_ICONWARNING);
    m_lwm->setText(m_options.IsLineWidthMixed() ? QString() : LayoutNumberText(m_options.LineWidthMultiplier()));
    return false;
  }
  m_options.SetLineWidthMultiplier(lwm);
  m_modified = true;
  m_typed = true;
  return true;
}

bool CBatchPrintLayoutDlg::TypeCopies(const QString& text) {
  bool ok = false;
  const int copies = text.trimmed().toInt(&ok);
  // Accepts 1 and 999; 0, 1000 and "2.5" are refused and the field goes back to the count in use.
  if (!ok || copies < 1 || copies > 999) {
    ShowMessageBox(QStringLiteral("The number of copies must be from 1 to 999: %1").arg(text), MB_OK | MB_ICONWARNING);
    m_copies->setText(QString::number(m_options.copies));
    return false;
  }
  if (copies != m_options.copies) {
    // Held apart from m_options.copies until the timer or ApplyGlobal takes it over, so an apply
    // in between still uses the old count.
    m_pendingCopies = copies;
    m_command.StartPanelTimer(CPrint3Command::kPanelCopiesTimer, kLayoutCopiesMs);
  }
  return true;
}

void CBatchPrintLayoutDlg::ApplyLocal() {
  ApplyTabChoice choice;
  // The keys changed in the panel start out ticked in the question.
  choice.items = m_options.Touched();
  bool accepted = false;
  // When this callback is set, it answers in place of the dialog, so no window opens.
  if (askApplyTabSettings) {
    accepted = askApplyTabSettings(choice);
  } else {
    CBatchPrintApplyDlg dialog(m_options.Touched(), this);
    accepted = dialog.exec() == QDialog::Accepted;
    choice = dialog.Choice();
  }
  if (!accepted)
    return;
  m_command.StorePlacement();
  m_options.ApplyChosen(choice);
  SchedulePreview();
}

void CBatchPrintLayoutDlg::ApplyToSelected() {
  // The selection is taken from the list without LoadSelection, unlike in TakeSelection, so the
  // values now in the panel are the ones applied.
  m_options.SetSelection(ListSelection());
  ApplyAndPreview(m_typed);
  m_typed = false;
}

void CBatchPrintLayoutDlg::ApplyToAll() {
  if (ShowMessageBox(QStringLiteral("Apply setting changes to the all tabs?"), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // The selection is widened for one apply and then put back: with tab 2 selected out of four, the
  // values go out for 0 to 3 and the panel returns to tab 2. The last ShowState is needed because
  // the one in ApplyAndPreview still saw the wide selection.
  const std::vector<int> before = m_options.Selection();
  std::vector<int> all;
  for (int i = 0; i < m_list->count(); ++i)
    all.push_back(i);
  m_options.SetSelection(all, true);
  ApplyAndPreview(true);
  m_options.SetSelection(before);
  SelectRows(m_options.Selection());
  ShowState();
}

void CBatchPrintLayoutDlg::ApplyGlobal() {
  // The typed text may not have been taken yet. A bad count stops the whole apply after its
  // message.
  if (m_copies->isModified() && !TypeCopies(m_copies->text()))
    return;
  // Takes the waiting count at once. With 1 copy in use and 3 typed, TypeCopies has left 3
  // pending; it becomes the count here, and the stopped timer cannot apply it a second time.
  if (m_pendingCopies > 0) {
    m_options.copies = m_pendingCopies;
    m_pendingCopies = 0;
    m_command.StopPanelTimer(CPrint3Command::kPanelCopiesTimer);
  }
  ApplyAndPreview(false);
}

void CBatchPrintLayoutDlg::UpdatePreview() {
  AskModified();
  SchedulePreview();
}

void CBatchPrintLayoutDlg::SaveOptions() {
  // Nothing is saved here; the command is only told to put the question when printing ends.
  m_command.AskSaveAtEnd();
  ShowMessageBox(QStringLiteral("You will be asked to save the drawing when you exit Print"), MB_OK);
  m_saveOptions->setEnabled(false);
}

void CBatchPrintLayoutDlg::EditColorMap() {
  m_command.EditColorMap(false);
}

void CBatchPrintLayoutDlg::StampOptions() {
  CPrintStampDialog dialog(m_command.GetDocument()->GetPathName(), this);
  dialog.SetPreviewScale(m_command.EffectivePrintScale());
  if (dialog.exec() != QDialog::Accepted)
    return;
  // Accepting the stamp options also ticks Stamp, but the change waits as an unapplied edit.
  m_modified = true;
  m_options.SetValue(LayoutKey::kStamp, true);
  ShowState();
}

QMenu* CBatchPrintLayoutDlg::BuildPresetMenu() {
  auto* menu = new QMenu(this);
  // The file is read for each menu, so edited presets appear the next time it opens. Each action
  // keeps its own copy of the preset, as the list is gone when it is chosen.
  for (const PrintScalePreset& preset : CBatchLayoutOptions::ReadPrintScaleList(GetDataFolder()))
    menu->addAction(preset.text, this, [this, preset] { ChoosePreset(preset); });
  menu->addSeparator();
  menu->addAction(QStringLiteral("Edit <PrintScales.txt>"), this, &CBatchPrintLayoutDlg::EditPresets);
  return menu;
}

void CBatchPrintLayoutDlg::ChoosePreset(const PrintScalePreset& preset) {
  // A preset without a positive scale does nothing.
  if (preset.scale <= 0.0)
    return;
  m_options.SetScale(preset.scale);
  // Goes on as if the Scale box had been ticked, so marking, showing and applying follow the same
  // path.
  ClickValue(LayoutKey::kScale, true);
}

void CBatchPrintLayoutDlg::EditPresets() {
  const QString path = CBatchLayoutOptions::PrintScalesPath(GetDataFolder());
  const int code = ShellOpenDocument(path);
  if (code != kShellOk)
    ShowMessageBox(ShellOpenFailureText(path, code), MB_OK | MB_ICONWARNING);
}

bool CBatchPrintLayoutDlg::AskModified() {
  // True means the caller may go on, and false comes only from Cancel. Yes applies to the
  // selection m_options still holds, so callers must ask before they set a new one.
  if (!m_modified)
    return true;
  m_modified = false;
  const int answer = ShowMessageBox(QStringLiteral("Some parameters have been modifed. Apply changes or discard?\n\n"
                                                   "Yes = Apply\nNo = Discard"),
                                    MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL)
    return false;
  if (answer == IDYES)
    ApplyAndPreview(false);
  return true;
}

void CBatchPrintLayoutDlg::ClosePanel() {
  // The Close button and closeEvent both lead here, and the result must be posted only once.
  if (m_closed)
    return;
  m_closed = true;
  m_command.SetUsePrintOrder(m_usePrintOrder);
  GetSettingValues()->ReversePrintOrder = m_options.reverseOrder ? 1 : 0;
  // Closing applies what the panel holds without asking; with no tab selected there is nothing to
  // apply to.
  if (!m_options.Selection().empty())
    ApplyAndPreview(false);
  hide();
  Post(kResultClose);
}

void CBatchPrintLayoutDlg::Post(int result) {
  m_closing = result;
  m_command.PostLayoutPanelResult(result);
}

void CBatchPrintLayoutDlg::closeEvent(QCloseEvent* event) {
  // Qt must not close the window by itself: ClosePanel hides it and the command is told through
  // the posted result.
  event->ignore();
  ClosePanel();
}

bool CBatchPrintLayoutDlg::eventFilter(QObject* watched, QEvent* event) {
  // Place may rebuild m_barChain, which is fine because the search has ended by then. The panel
  // itself is not in the chain, so moving it does not call Place again.
  if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
      std::any_of(m_barChain.begin(), m_barChain.end(),
                  [watched](const QPointer<QWidget>& widget) { return widget.data() == watched; }))
    Place();
  // A click on the LWM field disabled for a mixed value makes it editable.
  if (watched == m_lwm && event->type() == QEvent::MouseButtonPress && m_options.IsLineWidthMixed()) {
    // From here on the field stands for one multiplier instead of several. The press is still
    // passed on below, so the same click also places the cursor.
    m_options.ClearLineWidthMixed();
    m_lwm->setReadOnly(false);
    m_lwm->setText(LayoutNumberText(m_options.LineWidthMultiplier()));
  }
  return CDialogEx::eventFilter(watched, event);
}
