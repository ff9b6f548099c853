/*
 * Runs the frame of the field to finish dialog: its widgets, page changes, timers, keys and
 * closing. OnInitDialog loads the values and starts a one-shot timer, which leads to StartNormal
 * or, in the label modes, to StartLabelSettings. Page changes go through ShowPage, which first has
 * SwitchPageControls save what the old page holds. The page numbers shift with the Codes tab and
 * are -1 for a page that is absent, while m_switching mutes the tab bar when code changes it.
 * Shared settings altered by the constructor are put back by the destructor.
 */
#include "survey/ui/CFieldToFinishDlg.h"

#include "app/DrawingDocument.h"
#include "config/Settings.h"
#include "controls/CPreview.h"
#include "settings/commands/HelpLauncher.h"
#include "controls/grid/CNewGridCtrl.h"
#include "controls/grid/CNewInPlaceEdit.h"
#include "entities/DrawObjectArray.h"
#include "platform/MessageBoxService.h"
#include "survey/FieldCodes.h"
#include "survey/FieldToFinishLists.h"
#include "survey/FieldToFinishPointLines.h"
#include "survey/FieldToFinishFile.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/ui/FieldToFinishSmallDialogs.h"
#include "survey/ui/PointNumberDialogs.h"
#include "util/RegistryValues.h"
#include "util/ShellPrograms.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The one-shot and repeating periods of the dialog's timers.
constexpr int kStartDelayMs = 250;
// The one period that repeats: OnTimer leaves the tracking timer running and stops its other
// timers at their first tick.
constexpr int kTrackPeriodMs = 250;
constexpr int kShortDelayMs = 100;
constexpr int kPreviewDelayMs = 50;
// The registry value naming the video help page; no page, no button.
const QString kVideoKey = QStringLiteral("F2F");
const QString kVideoValue = QStringLiteral("VideoHelpUrl");

// The button is found again through its id with Item, so callers need not keep the pointer; the
// dialog owns it as its parent.
QPushButton* MakeButton(CFieldToFinishDlg* dialog, const QString& text, int id) {
  auto* button = new QPushButton(text, dialog);
  // Enter belongs to the dialog's key handling, never to a default button.
  button->setAutoDefault(false);
  CDialogEx::SetItemId(button, id);
  return button;
}

}  // namespace

CFieldToFinishDlg::CFieldToFinishDlg(DrawingDocument& document, FieldToFinishDialogMode mode, QWidget* parent)
    : CDialogEx(kTemplate, parent),
      m_document(document),
      m_mode(mode),
      m_settingsPath(FieldToFinishFilePath()),
      m_codesPath(FieldCodesFilePath()) {
  // The wheel steps are shared settings. They are saved before being replaced for the life of this
  // dialog, and the destructor must read the four slots in the same order.
  Settings& settings = *GetSettingValues();
  m_savedWheel[0] = settings.WheelIncSize;
  m_savedWheel[1] = settings.WheelIncSizeMetric;
  m_savedWheel[2] = settings.WheelIncTextSize;
  m_savedWheel[3] = settings.WheelIncTextSizeMetric;
  m_savedUnit = settings.Unit;
  settings.WheelIncSize = 0.25;
  settings.WheelIncSizeMetric = 5.0;
  settings.WheelIncTextSize = 0.05;
  settings.WheelIncTextSizeMetric = 1.0;
  m_preview = std::make_unique<CPreview>(document);
  setWindowTitle(QStringLiteral("Field to Finish"));
  // Before the first show: the help hint changes the window's flags.
  EnableContextHelp(kHelpId);
  BuildWidgets();
  WatchKeys(this);
}

// Also restores the unit, which the constructor saves without changing, so a unit set while the
// dialog exists does not outlast it.
CFieldToFinishDlg::~CFieldToFinishDlg() {
  Settings& settings = *GetSettingValues();
  settings.WheelIncSize = m_savedWheel[0];
  settings.WheelIncSizeMetric = m_savedWheel[1];
  settings.WheelIncTextSize = m_savedWheel[2];
  settings.WheelIncTextSizeMetric = m_savedWheel[3];
  settings.Unit = m_savedUnit;
}

// The message box service receives exec as a callback and decides whether to run it. Every result
// other than IDOK is reported as IDCANCEL.
int CFieldToFinishDlg::Run() {
  const tv::CustomMessageBox box{windowTitle(), windowTitle(), MB_OK,
                                 {QStringLiteral("Close")}, IDCANCEL};
  return tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec() == IDOK ? IDOK : IDCANCEL; });
}

// The Build functions create the widgets and this one places them, so each must run before its
// widgets are added to a layout.
void CFieldToFinishDlg::BuildWidgets() {
  auto* layout = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  m_tabs = new QTabBar(this);
  SetItemId(m_tabs, kTabs);
  header->addWidget(m_tabs);
  header->addStretch();
  m_useFieldCodesRadio = new QRadioButton(QStringLiteral("Use Field Codes"), this);
  SetItemId(m_useFieldCodesRadio, kUseFieldCodes);
  m_manualRadio = new QRadioButton(QStringLiteral("Manual Line Work"), this);
  SetItemId(m_manualRadio, kManualLineWork);
  header->addWidget(m_useFieldCodesRadio);
  header->addWidget(m_manualRadio);
  // A window manager here gives no caption buttons: the two sit in the header row.
  m_helpButton = new QToolButton(this);
  m_helpButton->setText(QStringLiteral("?"));
  m_helpButton->setToolTip(QStringLiteral("Help"));
  m_videoButton = new QToolButton(this);
  m_videoButton->setText(QStringLiteral("Video"));
  m_videoButton->setToolTip(QStringLiteral("Video help"));
  header->addWidget(m_helpButton);
  header->addWidget(m_videoButton);
  layout->addLayout(header);

  // One area for the pages, as large as the largest, so the dialog keeps its size.
  m_pageArea = new QStackedWidget(this);
  // The Points and Codes pages share this one page and its grid, with the code strip above and the
  // line work row below shown as needed. Whoever changes between the two must save the grid's
  // content first.
  auto* gridPage = new QWidget(m_pageArea);
  auto* gridLayout = new QVBoxLayout(gridPage);
  gridLayout->setContentsMargins(0, 0, 0, 0);
  BuildCodesControls();
  gridLayout->addWidget(m_codeStrip);
  m_grid = new CNewGridCtrl(gridPage, 1, 1, 1, 0);
  m_grid->setMinimumSize(720, 360);
  gridLayout->addWidget(m_grid, 1);
  BuildLineWorkControls();
  gridLayout->addWidget(m_lineWorkRow);
  // Must be added first: SwitchPageControls selects it by index 0 and the other two by their
  // widget.
  m_pageArea->addWidget(gridPage);
  BuildSettingsControls();
  m_pageArea->addWidget(m_settingsGroup);
  BuildPreviewControls();
  m_pageArea->addWidget(m_previewArea);
  layout->addWidget(m_pageArea, 1);
  BuildPointsControls();
  // Has to come before the loop below, which looks the buttons up by id.
  BuildButtonRow();
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  for (int id : {int(kOpen), int(kSave), int(kEditFile), int(kExtractCodes), int(kCmdCodes), int(kPtSelector),
                 int(kPtNumBase), int(kLayerSetup), int(kSaveSettings), int(kApply)})
    buttons->addWidget(Item(id));
  buttons->addStretch();
  buttons->addWidget(Item(kPlace));
  buttons->addWidget(Item(kClose));

  // The bar also emits this when tabs are added or removed by code, and with index -1 once the
  // last one is gone. Neither is a page the user chose.
  connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
    if (!m_switching && index >= 0)
      ShowPage(index);
  });
  // The two radio buttons change meaning with the page. They are connected to clicked, which
  // setChecked does not emit, so setting them during a page change does not start their actions.
  connect(m_useFieldCodesRadio, &QRadioButton::clicked, this, [this] { OnUseFieldCodes(); });
  connect(m_manualRadio, &QRadioButton::clicked, this, [this] { OnManualLineWork(); });
  connect(m_helpButton, &QToolButton::clicked, this, [] { ShowHelpTopic(kHelpId); });
  const QString video = ReadRegString(kVideoKey, kVideoValue, QString());
  m_videoButton->setVisible(!video.isEmpty());
  // The address is read once while building. Only https is opened; any other scheme, such as file,
  // does nothing.
  connect(m_videoButton, &QToolButton::clicked, this, [video] {
    const QUrl url(video);
    if (url.scheme() == u"https")
      QDesktopServices::openUrl(url);
  });
}

void CFieldToFinishDlg::BuildButtonRow() {
  MakeButton(this, QStringLiteral("Open"), kOpen);
  MakeButton(this, QStringLiteral("Save"), kSave);
  MakeButton(this, QStringLiteral("Edit File..."), kEditFile);
  MakeButton(this, QStringLiteral("Extract Codes"), kExtractCodes);
  MakeButton(this, QStringLiteral("Cmd Codes"), kCmdCodes);
  MakeButton(this, QStringLiteral("Pt. Selector..."), kPtSelector);
  MakeButton(this, QStringLiteral("Pt Num Base"), kPtNumBase);
  MakeButton(this, QStringLiteral("Layer Setup..."), kLayerSetup);
  MakeButton(this, QStringLiteral("Save Settings"), kSaveSettings);
  MakeButton(this, QStringLiteral("Apply"), kApply);
  MakeButton(this, QStringLiteral("Place"), kPlace);
  MakeButton(this, QStringLiteral("Close"), kClose);
  auto clicked = [this](int id, auto action) {
    connect(static_cast<QPushButton*>(Item(id)), &QPushButton::clicked, this, action);
  };
  clicked(kOpen, [this] {
    if (m_page == 0)
      OpenAsciiFile();
  });
  // In the label modes this button reads "OK" and stores the settings whatever the page. In normal
  // mode the page decides what is saved.
  clicked(kSave, [this] {
    if (m_mode != FieldToFinishDialogMode::kNormal) {
      OnSaveSettings();
      return;
    }
    if (m_page == 0) {
      SaveAsciiFile();
    } else if (m_page == m_codesPage) {
      // The row being edited is taken into the table first, or its changes would miss the file.
      // Reading back happens only after a successful write, since after a failed one it would
      // bring back the old content.
      OnApplyCodeRow();
      if (WriteFieldCodes(true))
        ReadCodesFromFile();
    } else if (m_page == m_settingsPage) {
      OnSaveSettings();
    }
  });
  clicked(kEditFile, [this] { OnEditFile(); });
  clicked(kExtractCodes, [this] {
    QStringList descriptions;
    const int column = ColumnsOfLayout(m_format.layout).description;
    for (const QString& line : LinesFromGrid())
      descriptions << PointLineCellText(line, column, true);
    // With no new code the file is not written, yet the message still reports 0. If writing fails,
    // the count is not announced.
    const int added = ExtractCodes(m_codeRows, descriptions);
    if (added > 0 && !WriteFieldCodes(false))
      return;
    tv::MessageBox(QStringLiteral("%1 code(s) added to the code table.").arg(added), MB_OK);
  });
  clicked(kCmdCodes, [this] { OnCmdCodes(); });
  clicked(kPtSelector, [this] { SelectByPointSelector(); });
  clicked(kPtNumBase, [this] {
    CPtNumBaseDlg base(m_document.GetObjectArray(), this);
    base.Ask(m_pointNumberBase);
  });
  clicked(kLayerSetup, [this] {
    CF2FLayerSetup setup(m_document.GetLayerTable(), LayerDefaultsPath(), this);
    // Layers may have changed in the setup, so the layer lists are filled anew after "OK".
    if (setup.Run() == IDOK)
      FillLayerBoxes();
  });
  clicked(kSaveSettings, [this] { OnSaveSettings(); });
  clicked(kApply, [this] {
    // The fields are applied first so that the preview is drawn with them.
    ApplyLabelFieldsToSelection();
    DrawPreview();
  });
  clicked(kPlace, [this] { OnPlace(); });
  clicked(kClose, [this] { reject(); });
}

// Reaches only widgets that exist at the time of the call, which is why the constructor calls it
// after BuildWidgets. A widget created later needs its own filter.
void CFieldToFinishDlg::WatchKeys(QWidget* root) {
  root->installEventFilter(this);
  for (QWidget* child : root->findChildren<QWidget*>())
    child->installEventFilter(this);
}

void CFieldToFinishDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // Must precede BuildTabs, which reads m_useFieldCodes to decide on the Codes tab.
  LoadFieldCodes();
  if (m_mode == FieldToFinishDialogMode::kNormal) {
    BuildTabs();
    // The opening steps ask for a file and show further dialogs. Started by a timer, they run from
    // the event loop instead of inside the initialisation.
    StartTimer(kStartTimer, kStartDelayMs);
    StartTimer(kTrackTimer, kTrackPeriodMs);
  } else {
    StartTimer(kLabelSettingsTimer, kShortDelayMs);
  }
}

void CFieldToFinishDlg::LoadFieldCodes() {
  SetUpFieldToFinishValues(m_values, GetFieldToFinishSettings(), m_mode, m_settingsPath);
  m_useFieldCodes = m_values.useFieldCodes != 0;
  FillSettingsControls();
  ReadCodesFromFile();
  StartTimer(kLabelKindTimer, kStartDelayMs);
}

void CFieldToFinishDlg::StartNormal() {
  // The start's file is asked for once; whatever the answer, the dialog then
  // answers its keys (Escape and Enter included).
  if (OpenAsciiFile()) {
    CF2FLayerSetup setup(m_document.GetLayerTable(), LayerDefaultsPath(), this);
    setup.m_applyAtOnce = true;
    setup.m_allRows = true;
    // The result is not needed: the layer boxes are filled below in either case.
    setup.Run();
  }
  // Until here HandleKey swallows each key press, so a stray Enter or Escape cannot act on the
  // half-started dialog.
  m_ready = true;
  FillLayerBoxes();
  UpdateCodesTab();
  ShowPage(m_tabs->currentIndex() < 0 ? 0 : m_tabs->currentIndex());
}

// The label modes have a single page. Settings becomes page 0, the tab bar is hidden and the other
// page numbers are -1, so no test for them can succeed.
void CFieldToFinishDlg::StartLabelSettings() {
  m_ready = true;
  FillLayerBoxes();
  m_tabs->hide();
  m_useFieldCodesRadio->hide();
  m_manualRadio->hide();
  m_settingsPage = 0;
  m_codesPage = -1;
  m_previewPage = -1;
  // Matches neither 0 nor the -1 of an absent page, so the ShowPage call below leaves no page and
  // saves nothing from controls that were never shown.
  m_page = -2;
  ShowPage(0);
  setWindowTitle(m_mode == FieldToFinishDialogMode::kChangePointLabels ? QStringLiteral("Change Point Labels")
                                                                       : QStringLiteral("Point Label Settings"));
}

QStringList CFieldToFinishDlg::TabTexts() const {
  QStringList texts;
  for (int i = 0; i < m_tabs->count(); ++i)
    texts << m_tabs->tabText(i);
  return texts;
}

void CFieldToFinishDlg::BuildTabs() {
  // A change of mode drops what manual line work added and did not place.
  DropAddedObjects();
  // Removing and adding tabs moves the current index, and each move would otherwise call ShowPage
  // on a half-built bar. Since the signal is muted, m_page is set by hand below.
  m_switching = true;
  while (m_tabs->count() > 0)
    m_tabs->removeTab(0);
  m_tabs->addTab(QStringLiteral("Points"));
  if (m_mode == FieldToFinishDialogMode::kNormal && m_useFieldCodes)
    m_tabs->addTab(QStringLiteral("Codes"));
  m_tabs->addTab(QStringLiteral("Settings"));
  m_tabs->addTab(QStringLiteral("Preview"));
  m_tabs->setCurrentIndex(0);
  m_switching = false;
  m_page = 0;
  // Corrects the first guess: a layout without a description column loses the Codes tab again, and
  // the page numbers are set to fit.
  UpdateCodesTab();
}

// Keeps tabs and page numbers in step. With codes, Points, Codes, Settings and Preview are 0, 1, 2
// and 3; without them, Settings is 1, Preview is 2 and m_codesPage is -1.
void CFieldToFinishDlg::UpdateCodesTab() {
  const bool hasDescription = ColumnsOfLayout(m_format.layout).description >= 0;
  const bool wanted = m_useFieldCodes && hasDescription && m_mode == FieldToFinishDialogMode::kNormal;
  const bool present = m_tabs->count() > 1 && m_tabs->tabText(1) == u"Codes";
  m_switching = true;
  if (wanted && !present)
    m_tabs->insertTab(1, QStringLiteral("Codes"));
  else if (!wanted && present)
    m_tabs->removeTab(1);
  m_switching = false;
  m_codesPage = wanted ? 1 : -1;
  m_settingsPage = wanted ? 2 : 1;
  m_previewPage = wanted ? 3 : 2;
  EnableTextSizeControls();
}

void CFieldToFinishDlg::SelectTab(int index) {
  if (index < 0 || index >= m_tabs->count())
    return;
  // The tab bar emits nothing when the index stays the same, so a repeated choice has to show the
  // page directly.
  if (m_tabs->currentIndex() == index)
    ShowPage(index);
  else
    m_tabs->setCurrentIndex(index);
}

// The order matters: SwitchPageControls needs the old m_page to save the page being left, while
// LayoutGrid and the caption come after m_page has its new value.
void CFieldToFinishDlg::ShowPage(int page) {
  SwitchPageControls(page);
  m_page = page;
  // Brings the bar along when the page was changed by code. The signal is muted because it would
  // call ShowPage a second time; a hidden bar is left alone.
  if (m_tabs->currentIndex() != page && page < m_tabs->count() && m_tabs->isVisible()) {
    m_switching = true;
    m_tabs->setCurrentIndex(page);
    m_switching = false;
  }
  if (page == 0)
    FillPointGrid();
  else if (page == m_codesPage)
    FillCodeGrid();
  LayoutGrid();
  EnableTextSizeControls();
  // The remembered rows are selected by a short timer, after the grid has been filled and laid
  // out.
  if (page == 0)
    StartTimer(kReselectTimer, kShortDelayMs);
  if (page == m_settingsPage)
    StartTimer(kLabelKindTimer, kStartDelayMs);
  if (page == m_settingsPage || page == m_previewPage)
    DrawPreview();
  UpdatePlaceCaption();
}

// Works in two halves: while m_page still names the old page its edits are saved, then the
// controls are set for newPage.
void CFieldToFinishDlg::SwitchPageControls(int newPage) {
  m_pointsLeftLast = false;
  m_previewLeftLast = false;
  // Leaving the current page.
  if (m_page == 0) {
    // The grid may be filled with codes next, so the point lines and the selection are copied out.
    // Showing Points again while already on it copies nothing.
    if (newPage != 0) {
      m_keptLines = LinesFromGrid();
      m_rememberedSelection = SelectedRows();
    }
    m_pointsLeftLast = true;
  } else if (m_page == m_codesPage && m_page >= 0) {
    // Leaving Codes takes over the row being edited and writes the table, so changes there need no
    // separate "Save".
    OnApplyCodeRow();
    WriteFieldCodes(false);
    static_cast<QPushButton*>(Item(kCmdCodes))->setText(QStringLiteral("Cmd Codes"));
  } else if (m_page == m_settingsPage && m_page >= 0) {
    // Values go from the controls to m_values and from there to the shared settings, so leaving
    // the page already puts them into effect.
    ReadSettingsControls();
    m_values.CopyOut(GetFieldToFinishSettings());
  } else if (m_page == m_previewPage && m_page >= 0) {
    m_previewLeftLast = true;
  }

  const bool normal = m_mode == FieldToFinishDialogMode::kNormal;
  const bool points = newPage == 0 && normal;
  // The check for 0 or more keeps the -1 of an absent page from ever counting as a match.
  const bool codes = newPage == m_codesPage && newPage >= 0;
  const bool settings = newPage == m_settingsPage;
  const bool preview = newPage == m_previewPage && newPage >= 0;
  if (points || codes)
    m_pageArea->setCurrentIndex(0);
  else if (settings)
    m_pageArea->setCurrentWidget(m_settingsGroup);
  else if (preview)
    m_pageArea->setCurrentWidget(m_previewArea);
  ShowCodeEditors(codes);
  ShowItemIf(kOpen, normal);
  DisableItem(kOpen, !points);
  ShowItemIf(kSave, true);
  ShowItemIf(kEditFile, points || codes);
  ShowItemIf(kExtractCodes, points && m_useFieldCodes);
  ShowItemIf(kCmdCodes, points || codes);
  ShowItemIf(kPtSelector, points);
  ShowItemIf(kPtNumBase, points);
  ShowItemIf(kLayerSetup, settings && normal);
  ShowItemIf(kSaveSettings, settings && normal);
  ShowItemIf(kApply, settings);
  ShowItemIf(kPlace, normal);
  m_useFieldCodesRadio->setVisible((points || codes) && normal);
  m_manualRadio->setVisible((points || codes) && normal);
  auto* cmd = static_cast<QPushButton*>(Item(kCmdCodes));
  if (points) {
    // Empty until Points has been left with rows in the grid; the lines already loaded then stay.
    if (!m_keptLines.isEmpty())
      m_lines = m_keptLines;
    cmd->setText(QStringLiteral("Cmd Codes"));
    DisableItem(kCmdCodes, 0);
    m_useFieldCodesRadio->setText(ColumnsOfLayout(m_format.layout).description >= 0 ? QStringLiteral("Use Field Codes")
                                                                                    : QStringLiteral("Place Points"));
    m_manualRadio->setText(QStringLiteral("Manual Line Work"));
    m_useFieldCodesRadio->setChecked(!IsManualLineWork());
    m_manualRadio->setChecked(IsManualLineWork());
    m_manualRadio->setEnabled(true);
    if (IsManualLineWork()) {
      ShowItemIf(kExtractCodes, false);
      ShowItemIf(kPtSelector, false);
    }
  } else if (codes) {
    // The command button doubles as "Apply" for the code row and starts out disabled on this page.
    cmd->setText(QStringLiteral("Apply"));
    DisableItem(kCmdCodes, 1);
    // The mode buttons now choose which codes are listed; OnUseFieldCodes and OnManualLineWork
    // tell the two uses apart by m_page.
    m_useFieldCodesRadio->setText(QStringLiteral("Show All Codes"));
    m_manualRadio->setText(QStringLiteral("Show Relevant Codes"));
    m_manualRadio->setEnabled(true);
    m_useFieldCodesRadio->setChecked(m_showAllCodes);
    m_manualRadio->setChecked(!m_showAllCodes);
  }
  auto* save = static_cast<QPushButton*>(Item(kSave));
  auto* close = static_cast<QPushButton*>(Item(kClose));
  // The captions follow the mode, as does the action of the save button, which stores the settings
  // in the label modes.
  save->setText(normal ? QStringLiteral("Save") : QStringLiteral("OK"));
  close->setText(normal ? QStringLiteral("Close") : QStringLiteral("Cancel"));
  DisableItem(kSave, preview);
}

void CFieldToFinishDlg::LayoutGrid() {
  // Qt's layouts place the grid; the code strip sits above it on the Codes
  // page, the manual row under it on the Points page of manual line work.
  const bool manualRow = m_page == 0 && IsManualLineWork() && m_mode == FieldToFinishDialogMode::kNormal;
  ShowLineWorkRow(manualRow);
  ShowCodeEditors(m_page == m_codesPage && m_page >= 0);
  // Coming back from the preview keeps the chosen line type; any other way in refills the list and
  // starts at its first entry. SwitchPageControls sets the flag, so it must have run before.
  if (manualRow && !m_previewLeftLast) {
    FillTypeList();
    m_typeBox->setCurrentIndex(0);
    UpdateAddToDrawing();
  }
}

void CFieldToFinishDlg::UpdatePlaceCaption() {
  auto* place = static_cast<QPushButton*>(Item(kPlace));
  const QString text = PlaceCaption();
  // This runs on every tracking tick, so the button is touched only when its text really changes.
  if (place->text() != text)
    place->setText(text);
}

void CFieldToFinishDlg::OnTimer(int id) {
  switch (id) {
    case kStartTimer:
      // One-shot timers are stopped before their work. StartNormal opens modal dialogs whose event
      // loop would otherwise let the same timer fire again.
      StopTimer(id);
      StartNormal();
      break;
    case kTrackTimer:
      // The current code row is followed by polling, and only while the Codes page is showing.
      if (m_page == m_codesPage && m_page >= 0)
        TrackCodeRow();
      UpdatePlaceCaption();
      if (m_labelGroupCaption != nullptr)
        m_labelGroupCaption->setText(LabelGroupCaption());
      break;
    case kOrderedPointsTimer:
      StopTimer(id);
      SyncOrderedPoints();
      break;
    case kCodeFocusTimer:
      StopTimer(id);
      FocusClickedEditor();
      break;
    case kLabelSettingsTimer:
      StopTimer(id);
      StartLabelSettings();
      break;
    case kPreviewTimer:
      StopTimer(id);
      // The detour over Points puts the lines back into the grid and saves them again on leaving,
      // so the preview is drawn from the current rows.
      ShowPage(0);
      ShowPage(m_previewPage);
      break;
    case kReselectTimer:
      StopTimer(id);
      SelectRows(m_rememberedSelection);
      break;
    case kLabelKindTimer:
      StopTimer(id);
      SelectLabelKinds({m_values.currentKind});
      break;
    default:
      CDialogEx::OnTimer(id);
      return;
  }
}

bool CFieldToFinishDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && HandleKey(watched, static_cast<QKeyEvent*>(event)))
    return true;
  // Stops a wheel turn that reaches the dialog itself; a child still receives the turns meant for
  // it.
  if (event->type() == QEvent::Wheel && watched == this)
    return true;
  return CDialogEx::eventFilter(watched, event);
}

// Returning true consumes the key, and false lets it go on to the widget it was meant for.
bool CFieldToFinishDlg::HandleKey(QObject* target, QKeyEvent* key) {
  if (!m_ready)
    return true;
  const bool normal = m_mode == FieldToFinishDialogMode::kNormal;
  // Apart from the grid's editor, Enter is consumed on every page, even where it does nothing, so
  // it never presses a button or closes the dialog.
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    // The grid's own editor takes its Enter.
    if (m_grid->GetEditor() != nullptr && m_grid->GetEditor()->hasFocus())
      return false;
    // In the label modes the first Enter moves the focus to "OK" and only a second one stores the
    // settings.
    if (!normal) {
      if (focusWidget() == Item(kSave))
        OnSaveSettings();
      else
        Item(kSave)->setFocus();
    } else if (m_page == m_codesPage && m_page >= 0) {
      OnApplyCodeRow();
    } else if (m_page == 0 && IsManualLineWork()) {
      OnAddToDrawing();
    }
    return true;
  }
  // Delete and Ctrl+A belong to the grid; in an edit field they edit its text.
  const bool atGrid = target == m_grid || target == m_grid->viewport();
  if (key->key() == Qt::Key_Delete && normal && m_page == m_codesPage && m_page >= 0 && atGrid) {
    if (tv::MessageBox(QStringLiteral("Are you sure you want to Delete the selected items?"), MB_YESNO) == IDYES) {
      DeleteCodeRows();
      return true;
    }
    return false;
  }
  if (key->matches(QKeySequence::SelectAll) && m_page == 0 && normal && atGrid)
    SelectAllRows();
  return false;
}

// One closing can pass through both closeEvent and reject, so a Yes is remembered and the question
// comes once. A No is not remembered, and the next attempt asks again. The label modes close
// without asking.
bool CFieldToFinishDlg::ConfirmClose() {
  if (m_closeConfirmed || m_mode != FieldToFinishDialogMode::kNormal)
    return true;
  m_closeConfirmed =
      tv::MessageBox(QStringLiteral("Are you sure you want to close Field to Finish?"), MB_YESNO) == IDYES;
  return m_closeConfirmed;
}

void CFieldToFinishDlg::reject() {
  if (!ConfirmClose())
    return;
  // Stopped only after the confirmation, so tracking goes on when the user stays.
  StopTimer(kTrackTimer);
  CDialogEx::reject();
}

void CFieldToFinishDlg::closeEvent(QCloseEvent* event) {
  // Asked before the base closes down, so a No keeps a working dialog.
  if (!ConfirmClose()) {
    event->ignore();
    return;
  }
  CDialogEx::closeEvent(event);
}

void CFieldToFinishDlg::OnEditFile() {
  if (m_page == 0) {
    if (m_pointFile.isEmpty() || !QFileInfo::exists(m_pointFile)) {
      tv::MessageBox(QStringLiteral("No point file is open."), MB_OK);
      return;
    }
    // Opened in the desktop's editor; a file is never run.
    const int code = ShellOpenDocument(m_pointFile);
    if (code != kShellOk)
      tv::MessageBox(ShellOpenFailureText(m_pointFile, code), MB_OK);
  } else if (m_page == m_codesPage && m_page >= 0) {
    // The edited row and the table are written first, so the editor opens the current codes. If
    // the write fails, no editor is started.
    OnApplyCodeRow();
    if (!WriteFieldCodes(true))
      return;
    const int code = ShellOpenDocument(m_codesPath);
    if (code != kShellOk)
      tv::MessageBox(ShellOpenFailureText(m_codesPath, code), MB_OK);
    SelectTab(0);
  }
}

// On the Codes page the button is "Apply" and takes over the edited row. On Points it offers the
// code commands and applies the chosen one after "OK"; elsewhere it does nothing.
void CFieldToFinishDlg::OnCmdCodes() {
  if (m_page == m_codesPage && m_page >= 0) {
    OnApplyCodeRow();
    return;
  }
  if (m_page != 0)
    return;
  CF2FCodeCommandsDlg dialog(kCodeArcBegin, this);
  const tv::CustomMessageBox box{dialog.windowTitle(), dialog.windowTitle(), MB_OKCANCEL,
                                 {QStringLiteral("OK"), QStringLiteral("Cancel")}, IDOK};
  if (tv::CurrentMessageBoxService().ShowCustom(box, [&dialog] { return dialog.exec() == IDOK ? IDOK : IDCANCEL; }) ==
      IDOK)
    ApplyCodeCommand(dialog.Command());
}

void CFieldToFinishDlg::OnUseFieldCodes() {
  if (m_page == m_codesPage && m_page >= 0) {
    SetShowAllCodes(true);
    return;
  }
  // Set before BuildTabs, which reads it. The copy in m_values keeps the choice with the values
  // that are later stored.
  m_useFieldCodes = true;
  m_values.useFieldCodes = 1;
  BuildTabs();
  ShowPage(0);
}

void CFieldToFinishDlg::OnManualLineWork() {
  if (m_page == m_codesPage && m_page >= 0) {
    SetShowAllCodes(false);
    return;
  }
  m_useFieldCodes = false;
  m_values.useFieldCodes = 0;
  // Rebuilding drops the Codes tab, as the flag is now false, and discards objects that were added
  // by hand but not placed.
  BuildTabs();
  UpdateAddToDrawing();
  ShowPage(0);
}
