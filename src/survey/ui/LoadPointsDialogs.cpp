#include "survey/ui/LoadPointsDialogs.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "app/NewObjectsCount.h"
#include "util/ui/ShowFileResult.h"
#include "commands/CommandHost.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandRows.h"
#include "commands/CommitMessages.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "controls/CMyMessageBox.h"
#include "controls/FileDialogService.h"
#include "controls/NearKeyboardSearch.h"
#include "entities/DrawObjectArray.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "survey/DuplicatePoints.h"
#include "survey/FieldToFinishFile.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/LoadedPoints.h"
#include "survey/PointFiles.h"
#include "survey/ui/DuplicatePointDialogs.h"
#include "util/CommandIds.h"
#include "util/PrefaultPages.h"
#include "util/RegistryValues.h"

#include <QAbstractButton>
#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <unordered_set>

IMPLEMENT_SERIAL(CLoadPointsCommand, CCommand, 1, ClassCategory::plain);

namespace {

const QString kLoaderRegistryKey = QStringLiteral("F2F");
constexpr int kOpenDelayMs = 100;
// Bad lines named one by one in the message; the rest are counted.
constexpr size_t kListedBadLines = 20;
// Records given back between two looks at the clock.
constexpr int kRecordsFreedBetweenLooks = 4096;
// The longest a placement's hand-over waits for the main window to take the keyboard.
constexpr qint64 kKeyboardHandOverMs = 250;
// The room of records given back a slice (some milliseconds of page releases).
constexpr std::size_t kRecordBytesReleasedASlice = std::size_t(32) << 20;

QString TypedAhead(const QString& typed) {
  return SlicedWork::TypedAheadText(typed);
}

// The grid's columns by layout: which value each shows.
enum class Column { Number, North, East, X, Y, Z, Description };

std::vector<Column> ColumnsOf(int layout) {
  switch (layout) {
    case kLayoutNorthEast:
      return {Column::Number, Column::North, Column::East, Column::Z, Column::Description};
    case kLayoutXYZDesc:
      return {Column::Number, Column::X, Column::Y, Column::Z, Column::Description};
    case kLayoutXYDesc:
      return {Column::Number, Column::X, Column::Y, Column::Description};
    case kLayoutXYZ:
      return {Column::Number, Column::X, Column::Y, Column::Z};
    default:
      return {Column::Number, Column::X, Column::Y};
  }
}

QString Heading(Column column, int layout) {
  switch (column) {
    case Column::Number:
      return QStringLiteral("Pt");
    case Column::North:
      return QStringLiteral("Northing (Y)");
    case Column::East:
      return QStringLiteral("Easting (X)");
    case Column::X:
      return QStringLiteral("X");
    case Column::Y:
      return QStringLiteral("Y");
    case Column::Z:
      return layout == kLayoutNorthEast ? QStringLiteral("Elevation (Z)") : QStringLiteral("Z");
    default:
      return QStringLiteral("Desc");
  }
}

}  // namespace

// The records of the file as grid rows, without copying them into items.
class PointRecordsModel : public QAbstractTableModel {
public:
  void Reset(const std::vector<PointFileRecord>* records, int layout, double unitFactor) {
    beginResetModel();
    m_records = records;
    m_layout = layout;
    m_columns = ColumnsOf(layout);
    m_factor = unitFactor;
    endResetModel();
  }
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() || !m_records ? 0 : int(m_records->size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : int(m_columns.size());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= int(m_columns.size()))
      return {};
    return Heading(m_columns[size_t(section)], m_layout);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::BackgroundRole)
      return QColor(255, 255, 192);
    if (role != Qt::DisplayRole || !m_records)
      return {};
    const PointFileRecord& r = (*m_records)[size_t(index.row())];
    const auto value = [this](double inches) { return QString::number(inches / m_factor, 'f', 4); };
    switch (m_columns[size_t(index.column())]) {
      case Column::Number:
        return r.Number();
      case Column::North:
      case Column::Y:
        return value(r.y);
      case Column::East:
      case Column::X:
        return value(r.x);
      case Column::Z:
        return r.hasElevation ? r.ElevationText() : QStringLiteral("!!! ");
      default:
        return r.DescriptionCell();
    }
  }

private:
  const std::vector<PointFileRecord>* m_records = nullptr;
  std::vector<Column> m_columns;
  int m_layout = 0;
  double m_factor = 1.0;
};

// The file's lines as list rows, made when shown: a file of millions of
// lines holds no text a row.
class PointFileLinesModel : public QAbstractListModel {
public:
  using QAbstractListModel::QAbstractListModel;
  void Reset(const PointFileLines& lines) {
    beginResetModel();
    m_lines = lines;
    endResetModel();
  }
  [[nodiscard]] int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : int(m_lines.Size());
  }
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid() || index.row() >= m_lines.Size())
      return {};
    return m_lines.Line(index.row());
  }

private:
  PointFileLines m_lines;
};

// ---- CFormatCheckDlg

CFormatCheckDlg::CFormatCheckDlg(QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Format Check - Choose correct Format and Delimiter character"));
  auto* layout = new QVBoxLayout(this);
  auto* sample = new QGroupBox(this);
  SetItemId(sample, 1349);
  auto* sampleLayout = new QVBoxLayout(sample);
  // The file's lines as a read-only list that shares them: a text edit
  // would hold the text twice more and a block a line, hundreds of bytes a
  // line of a file of millions.
  // A key looks for its row near the current one, not through every line.
  m_lines = new NearSearchListView(sample);
  m_lines->setModel(new PointFileLinesModel(m_lines));
  m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_lines->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_lines->setUniformItemSizes(true);
  SetItemId(m_lines, 1221);
  sampleLayout->addWidget(m_lines);
  layout->addWidget(sample);

  auto* row = new QHBoxLayout;
  auto* delimiterBox = new QGroupBox(QStringLiteral("Delimiter"), this);
  auto* delimiterLayout = new QVBoxLayout(delimiterBox);
  m_delimiters = new QButtonGroup(this);
  const char* names[3] = {"COMMA", "TAB", "SPACE"};
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(QString::fromLatin1(names[i]), delimiterBox);
    SetItemId(radio, 1378 + i);
    m_delimiters->addButton(radio, i);
    delimiterLayout->addWidget(radio);
  }
  row->addWidget(delimiterBox);
  auto* formatLayout = new QVBoxLayout;
  formatLayout->addWidget(new QLabel(QStringLiteral("Choose Format type:"), this));
  m_layouts = new QListWidget(this);
  SetItemId(m_layouts, 1282);
  for (int i = 0; i < kLayoutCount; ++i)
    m_layouts->addItem(LayoutText(i));
  formatLayout->addWidget(m_layouts);
  row->addLayout(formatLayout);
  auto* unitBox = new QGroupBox(QStringLiteral("Input Unit"), this);
  auto* unitLayout = new QVBoxLayout(unitBox);
  m_units = new QComboBox(unitBox);
  SetItemId(m_units, 1295);
  for (int i = 0; i < kInputUnitCount; ++i)
    m_units->addItem(InputUnitText(i));
  unitLayout->addWidget(m_units);
  m_useUnassigned = new QCheckBox(QStringLiteral("UnAssigned Z  ="), unitBox);
  SetItemId(m_useUnassigned, 1303);
  m_unassignedCode = new QLineEdit(unitBox);
  SetItemId(m_unassignedCode, 1223);
  m_zeroUnassigned = new QCheckBox(QStringLiteral("Zero Z UnAssigned"), unitBox);
  SetItemId(m_zeroUnassigned, 1272);
  unitLayout->addWidget(m_useUnassigned);
  unitLayout->addWidget(m_unassignedCode);
  unitLayout->addWidget(m_zeroUnassigned);
  connect(m_useUnassigned, &QCheckBox::toggled, m_unassignedCode, &QWidget::setEnabled);
  row->addWidget(unitBox);
  layout->addLayout(row);
  layout->addWidget(new QLabel(
      QStringLiteral("Format and Delimiter calculated - press <OK> if correct or change values."), this));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(IDOK); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });
  layout->addWidget(buttons);
}

CFormatCheckDlg::~CFormatCheckDlg() = default;

bool CFormatCheckDlg::Ask(const QString& path, const QStringList& lines, PointFileFormat& format) {
  return Ask(path, PointFileLines(lines), format);
}

bool CFormatCheckDlg::Ask(const QString& path, const PointFileLines& lines, PointFileFormat& format) {
  const PointFileFormat proposed = ProposePointFileFormat(lines, format.layout);
  if (auto* sample = qobject_cast<QGroupBox*>(Item(1349)))
    sample->setTitle(QStringLiteral("Sample data from < %1 >").arg(QFileInfo(path).fileName()));
  static_cast<PointFileLinesModel*>(m_lines->model())->Reset(lines);
  m_delimiters->button(proposed.delimiterIndex)->setChecked(true);
  m_layouts->setCurrentRow(proposed.layout);
  m_units->setCurrentIndex(format.unit);
  Settings& settings = *GetSettingValues();
  m_useUnassigned->setChecked(settings.UseUnAssignedZValue != 0);
  m_unassignedCode->setText(settings.UnAssignedZValue);
  m_unassignedCode->setEnabled(settings.UseUnAssignedZValue != 0);
  m_zeroUnassigned->setChecked(settings.ZeroZisUnAssigned != 0);
  const tv::CustomMessageBox box{lines.First(3).join(QStringLiteral("\r\n")),
                                 windowTitle(),
                                 MB_OK,
                                 {QStringLiteral("OK"), QStringLiteral("Cancel")},
                                 IDOK};
  if (tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec(); }) != IDOK)
    return false;
  format.delimiterIndex = std::max(0, m_delimiters->checkedId());
  format.layout = std::max(0, m_layouts->currentRow());
  format.unit = std::max(0, m_units->currentIndex());
  settings.UseUnAssignedZValue = m_useUnassigned->isChecked() ? 1 : 0;
  settings.UnAssignedZValue = m_unassignedCode->text();
  settings.ZeroZisUnAssigned = m_zeroUnassigned->isChecked() ? 1 : 0;
  return true;
}

// ---- CLoadPointsDlg

CLoadPointsDlg::CLoadPointsDlg(DrawingDocument& document, QWidget* parent)
    : CDialogEx(kTemplate, parent), m_document(document), m_model(new PointRecordsModel) {
  setWindowTitle(QStringLiteral("Load Points"));
  m_labelVars = GetFieldToFinishSettings().Vars;
  auto* layout = new QVBoxLayout(this);
  // A key looks for its row near the current one, not through every row.
  m_grid = new NearSearchTableView(this);
  m_model->setParent(this);
  m_grid->setModel(m_model);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_grid->verticalHeader()->setVisible(false);
  SetItemId(m_grid, kGrid);
  layout->addWidget(m_grid);
  auto* buttons = new QHBoxLayout;
  auto* open = new QPushButton(QStringLiteral("Open"), this);
  SetItemId(open, kOpen);
  auto* settingsButton = new QPushButton(QStringLiteral("Settings..."), this);
  SetItemId(settingsButton, kSettings);
  settingsButton->setEnabled(false);
  auto* place = new QPushButton(QStringLiteral("Place"), this);
  SetItemId(place, kPlace);
  QFont bold = place->font();
  bold.setFamily(QStringLiteral("Tahoma"));
  bold.setWeight(QFont::DemiBold);
  bold.setPointSize(bold.pointSize() + 2);
  place->setFont(bold);
  place->setEnabled(false);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  SetItemId(close, IDCANCEL);
  buttons->addWidget(open);
  buttons->addWidget(settingsButton);
  buttons->addStretch();
  buttons->addWidget(place);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(open, &QPushButton::clicked, this, [this] { OpenAsciiFile(); });
  connect(place, &QPushButton::clicked, this, [this] { OnPlace(); });
  connect(close, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
  resize(640, 420);
}

CLoadPointsDlg::~CLoadPointsDlg() = default;

void CLoadPointsDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  FillGrid();
  // The file is asked for at once, without a click.
  QTimer::singleShot(kOpenDelayMs, this, [this] { OpenAsciiFile(); });
}

bool CLoadPointsDlg::OpenAsciiFile() {
  if (m_opening)
    return false;
  m_opening = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{m_opening};

  Settings& settings = *GetSettingValues();
  QString folder = settings.ASCIIPath;
  QString path;
  bool restored = false;
  const QString last = ReadRegString(kLoaderRegistryKey, QStringLiteral("LastFilename"), QString());
  if (!last.isEmpty() && QFileInfo::exists(last)) {
    folder = QFileInfo(last).absolutePath();
    if (tv::MessageBox(QStringLiteral("Restore the last file <%1> ?").arg(QFileInfo(last).fileName()),
                       MB_YESNO) == IDYES) {
      path = last;
      restored = true;
    }
  }
  if (path.isEmpty()) {
    FileDialogRequest request;
    request.title = QStringLiteral("Open ASCII File");
    request.filter = AsciiOpenFilter(m_extensions);
    request.defaultExtension = QStringLiteral("asc");
    request.initialFolder = folder;
    const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
    if (!answer.accepted || answer.paths.isEmpty())
      return false;
    path = answer.paths.front();
    const QString extension = QFileInfo(path).suffix().toUpper();
    if (!extension.isEmpty() && !m_extensions.toUpper().split(u',').contains(extension) &&
        tv::MessageBox(QStringLiteral("Would you like  < %1 >  added to the extension list?").arg(extension),
                       MB_YESNO) == IDYES)
      m_extensions += u',' + extension;
  }
  WriteRegString(kLoaderRegistryKey, QStringLiteral("LastSurveyPtFilename"), path, true);
  settings.ASCIIPath = QFileInfo(path).absolutePath();
  setWindowTitle(QStringLiteral("Load Points <%1>").arg(QFileInfo(path).fileName()));
  m_path = path;

  PointFileLines lines;
  FileResult result = ReadPointFileLines(path, lines);
  m_records.clear();
  if (!result.ok) {
    // The format check and the grid get nothing; the user hears why.
    ShowFileResult(result);
    FillGrid();
    return false;
  }
  m_format.layout = ReadRegIntDefault(kLoaderRegistryKey, QStringLiteral("FormatIndex"), 0);
  if (restored) {
    m_format.delimiterIndex =
        IndexOfDelimiter(QChar(ReadRegIntDefault(kLoaderRegistryKey, QStringLiteral("DelimChar"), ',')));
  } else {
    CFormatCheckDlg check(this);
    if (!check.Ask(path, lines, m_format)) {
      FillGrid();
      return false;
    }
  }
  WriteRegInt(kLoaderRegistryKey, QStringLiteral("DelimIndex"), m_format.delimiterIndex);
  WriteRegInt(kLoaderRegistryKey, QStringLiteral("DelimChar"),
              DelimiterOfIndex(m_format.delimiterIndex).unicode());
  WriteRegInt(kLoaderRegistryKey, QStringLiteral("FormatIndex"), m_format.layout);
  WriteRegString(kLoaderRegistryKey, QStringLiteral("LastFilename"), path, true);
  settings.Unit = DrawingUnitOfInputUnit(m_format.unit);
  AddLineNumbers(lines, m_format);
  NormalizePointLines(lines, DelimiterOfIndex(m_format.delimiterIndex));
  // The load command has no point-number base.
  for (const FileMessage& warning : NumberPointLines(lines, std::nullopt).warnings)
    tv::MessageBox(warning.text, MB_OK);
  result = ReadPointRecords(lines, m_format.layout, m_format.unit,
                            GetFieldToFinishSettings().Vars.DecimalValue, m_records);
  // Rows that cannot be points are named by their line, in one message; the rest load.
  if (!result.warnings.empty()) {
    QStringList shown;
    for (size_t i = 0; i < result.warnings.size() && i < kListedBadLines; ++i)
      shown << result.warnings[i].text;
    if (result.warnings.size() > kListedBadLines)
      shown << QStringLiteral("... and %1 more.").arg(result.warnings.size() - kListedBadLines);
    tv::MessageBox(QStringLiteral("%1 line(s) of %2 were not loaded:\r\n%3")
                       .arg(result.warnings.size())
                       .arg(QFileInfo(path).fileName(), shown.join(QStringLiteral("\r\n"))),
                   MB_OK | MB_ICONWARNING);
  }
  FillGrid();
  return !m_records.empty();
}

void CLoadPointsDlg::FillGrid() {
  m_model->Reset(&m_records, m_format.layout, InputUnitFactor(m_format.unit));
  if (QWidget* place = Item(kPlace))
    place->setEnabled(!m_records.empty());
}

bool CLoadPointsDlg::OnPlace() {
  m_closeAfterPlacing = true;
  if (m_records.empty())
    return false;
  std::vector<int> rows;
  const QModelIndexList selected = m_grid->selectionModel()->selectedRows();
  if (!selected.isEmpty()) {
    CMyMessageBox2 question(CMyMessageBox2::kStackedTemplate, this);
    question.m_caption = QStringLiteral("Place Points");
    question.m_message =
        QStringLiteral("You have (%1) points selected. What would you like to do?").arg(selected.size());
    question.m_button1 = QStringLiteral("Place only the selected points");
    question.m_button2 = QStringLiteral("Place all points");
    question.m_button3 = QStringLiteral("Cancel");
    const int answer = question.DoModal();
    if (answer == CMyMessageBox2::kButton1) {
      for (const QModelIndex& index : selected)
        rows.push_back(index.row());
      std::sort(rows.begin(), rows.end());
    } else if (answer != CMyMessageBox2::kButton2) {
      return false;
    }
  } else if (tv::MessageBox(QStringLiteral("Place all (%1) points now?").arg(m_records.size()), MB_YESNO) !=
             IDYES) {
    return false;
  }
  // All rows are placed from the records themselves: a copy of millions
  // would be held beside them and their points.
  std::vector<PointFileRecord> chosen;
  // Every chosen row keeps its own coordinates, also where numbers repeat.
  for (const int row : rows)
    chosen.push_back(m_records[size_t(row)]);
  CDrawObjectArray objects;
  if (!MakePoints(rows.empty() ? m_records : chosen, objects)) {
    m_closeAfterPlacing = false;
    m_typedKeys += m_work->TakeTypedKeys();
    m_work.reset();
    ShowProgress(QStringLiteral("Point placement cancelled: the drawing is as it was."));
    return false;
  }
  const bool placed = !objects.IsEmpty() && AddPointsToDrawing(objects);
  m_placedAny = m_placedAny || placed;
  // Closing, the keys stay held to the hand-over; left open, it takes them.
  if (m_work && !m_closeAfterPlacing) {
    m_typedKeys += m_work->TakeTypedKeys();
    m_work.reset();
    ShowProgress(QString());
  }
  if (m_closeAfterPlacing)
    done(IDOK);
  return placed;
}

QList<HeldKeyPress> CLoadPointsDlg::TakeTypedKeys() {
  if (m_work)
    m_typedKeys += m_work->TakeTypedKeys();
  return std::exchange(m_typedKeys, {});
}

bool CLoadPointsDlg::MakePoints(const std::vector<PointFileRecord>& records, CDrawObjectArray& objects) {
  const FieldToFinishSettings& settings = GetFieldToFinishSettings();
  // Points with label texts of their own are made in one go: which point of
  // a number takes the texts depends on every point before it.
  if (!settings.UseDynamicLabels || records.size() < m_slicedFrom) {
    CreateLoadedPoints(records, m_document.GetObjectArray(), settings, m_labelVars, objects);
    return true;
  }
  // The question's box has just closed: the keyboard comes back here before
  // the first slice, or a key typed meanwhile goes to a window this one blocks.
  activateWindow();
  m_work = std::make_unique<SlicedWork>();
  m_newCount = std::make_unique<NewObjectsCount>();
  m_placing = true;
  // Its buttons would read or change the records and settings being placed.
  // The buttons alone: disabling the grid lays out all its rows again.
  std::vector<QPointer<QAbstractButton>> disabled;
  for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
    if (button->isEnabled()) {
      button->setEnabled(false);
      disabled.emplace_back(button);
    }
  }
  objects.Reserve(qsizetype(records.size()));
  SliceSizer sizer(m_firstSlicePoints, qsizetype(records.size()));
  size_t next = 0;
  std::vector<PointFileRecord> piece;
  m_placingCount = records.size();
  const auto show = [&](const QString& typed) { ShowPlacing(next, typed); };
  show(QString());
  const bool made = m_work->Run(
      [&] {
        QElapsedTimer clock;
        clock.start();
        const size_t to = std::min(records.size(), next + size_t(sizer.Size()));
        piece.assign(records.begin() + qsizetype(next), records.begin() + qsizetype(to));
        CDrawObjectArray made;
        CreateLoadedPoints(piece, m_document.GetObjectArray(), settings, m_labelVars, made);
        // Given their by-layer settings here, a slice at a time: the commit
        // would do it all at once, and a setting given after the labels'
        // measure would drop it. They are measured once the records are gone
        // (CountInSlices): beside them the measures raised the peak by a
        // fifth.
        DrawingTransaction::ApplyByLayerRules(made);
        objects.TakeAll(made);
        sizer.Took(qsizetype(to - next), clock.nsecsElapsed());
        next = to;
        return next == records.size();
      },
      show);
  m_placing = false;
  for (const QPointer<QAbstractButton>& button : disabled) {
    if (button)
      button->setEnabled(true);
  }
  if (made)
    return true;
  // Given back a slice at a time too: millions of points take a while to free.
  const auto cancelling = [this](const QString& typed) {
    ShowProgress(QStringLiteral("Point placement cancelled") + TypedAhead(typed));
  };
  cancelling(RecordedKeyText());
  m_work->RunToEnd(
      [&objects] {
        QElapsedTimer clock;
        clock.start();
        while (!objects.IsEmpty() && clock.nsecsElapsed() < SlicedWork::kSliceNs)
          objects.Detach(objects.GetSize() - 1).reset();
        return objects.IsEmpty();
      },
      cancelling);
  return false;
}

void CLoadPointsDlg::ShowPlacing(size_t placed, const QString& typed) const {
  QString line = QStringLiteral("Placing points: %1 of %2")
                     .arg(QLocale().toString(qulonglong(placed)), QLocale().toString(qulonglong(m_placingCount)));
  // Past the last slice the points are joining the drawing: Escape waits
  // with the other keys then.
  if (m_placing)
    line += QStringLiteral("  (Esc cancels)");
  ShowProgress(line + TypedAhead(typed));
}

void CLoadPointsDlg::ShowJoining(const QString& typed) const { ShowPlacing(m_placingCount, typed); }

QString CLoadPointsDlg::JoinedLine() const {
  return QStringLiteral("Placing points: %1 of %1").arg(QLocale().toString(qulonglong(m_placingCount)));
}

void CLoadPointsDlg::FreeRecordsInSlices() {
  // The grid lets go of them first: it would read rows that are gone.
  m_model->Reset(nullptr, m_format.layout, InputUnitFactor(m_format.unit));
  const auto show = [this](const QString& typed) { ShowJoining(typed); };
  m_work->RunToEnd([this] {
    QElapsedTimer clock;
    clock.start();
    while (!m_records.empty() && clock.nsecsElapsed() < SlicedWork::kSliceNs) {
      for (int i = 0; i < kRecordsFreedBetweenLooks && !m_records.empty(); ++i)
        m_records.pop_back();
    }
    return m_records.empty();
  }, show);
  // Then the room they lay in, a piece at a time: freed whole, hundreds of
  // megabytes hold the window for a tenth of a second and more.
  auto* room = reinterpret_cast<char*>(m_records.data());
  const std::size_t bytes = m_records.capacity() * sizeof(PointFileRecord);
  std::size_t released = 0;
  m_work->RunToEnd([&] {
    const std::size_t piece = std::min(kRecordBytesReleasedASlice, bytes - released);
    ReleasePages(room + released, piece);
    released += piece;
    return released == bytes;
  }, show);
}

void CLoadPointsDlg::CountInSlices(const CDrawObjectArray& objects) {
  SliceSizer sizer(m_firstSlicePoints, objects.GetSize());
  qsizetype next = 0;
  CDrawObjectPtrArray piece;
  m_work->RunToEnd([&] {
    QElapsedTimer clock;
    clock.start();
    const qsizetype to = std::min(objects.GetSize(), next + sizer.Size());
    piece.RemoveAll();
    for (qsizetype i = next; i < to; ++i)
      piece.Add(objects.GetAt(i));
    // Their labels measured and their extents counted, for the commit, the
    // view and the zoom all, which would do it all at once.
    m_document.CountNewObjects(piece, *m_newCount);
    sizer.Took(to - next, clock.nsecsElapsed());
    next = to;
    return next == objects.GetSize();
  }, [this](const QString& typed) { ShowJoining(typed); });
}

void CLoadPointsDlg::closeEvent(QCloseEvent* event) {
  if (m_placing) {
    event->ignore();
    return;
  }
  CDialogEx::closeEvent(event);
}

void CLoadPointsDlg::ShowProgress(const QString& text) const {
  if (m_progressLine)
    m_progressLine(text);
}

bool CLoadPointsDlg::AddPointsToDrawing(CDrawObjectArray& objects) {
  const LoadedDuplicates found = CheckLoadedDuplicates(m_document.GetObjectArray(), objects);
  int choice = 2;
  if (found.coordinateCount > 0 || found.numberCount > 0) {
    CDuplicatePointWarning warning(this);
    choice = warning.Ask(LoadedDuplicatesMessage(found),
                         {QString(), QString(), QStringLiteral("Only place Non-Duplicate points"),
                          QStringLiteral("&Cancel - do not place any points")});
    if (choice == kDuplicateClosed)
      return false;
  }
  if (choice == kDuplicateCancel) {
    m_closeAfterPlacing = false;
    return false;
  }
  // The dialog closes after this placement: its records (and the grid on
  // them) go before the drawing takes the points, not beside them.
  if (m_closeAfterPlacing) {
    if (m_work)
      FreeRecordsInSlices();
    std::vector<PointFileRecord>().swap(m_records);
    FillGrid();
  }
  if (m_work)
    CountInSlices(objects);
  const std::unordered_set<const CDrawObject*> drop =
      choice == kDuplicateUseNext
          ? std::unordered_set<const CDrawObject*>(found.duplicates.begin(), found.duplicates.end())
          : std::unordered_set<const CDrawObject*>();
  DrawingTransaction change = m_document.BeginTransaction(kUndoAdd);
  change.SetReport(&ShowCommitMessages);
  change.SetPointNumbersChecked();
  if (m_work) {
    change.SetNewObjectsPrepared();
    change.SetBetweenPieces([this] { m_work->Between([this](const QString& typed) { ShowJoining(typed); }); },
                            m_commitPiecePoints);
  }
  if (drop.empty()) {
    // Every point placed: the array moves over whole, not a point at a time.
    if (objects.IsEmpty())
      return false;
    if (m_work)
      change.SetNewObjectsCounted(*m_newCount);
    change.Add(objects);
    change.Commit();
    return true;
  }
  // Taken from the back, where detaching shifts nothing, and added in their order.
  std::vector<std::unique_ptr<CDrawObject>> taken(size_t(objects.GetSize()));
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i)
    taken[size_t(i)] = objects.Detach(i);
  bool any = false;
  for (auto& object : taken) {
    if (drop.contains(object.get()))
      continue;
    change.Add(std::move(object));
    any = true;
  }
  if (!any)
    return false;
  change.Commit();
  return true;
}

// ---- CLoadPointsCommand

namespace {

// Once the dialog of a large placement has gone: window takes the keyboard
// back, the keys on their way meanwhile are held too, and every key typed
// since the placement began goes to replay in its order; the keys typed
// after go their usual way.
void HandOverTypedKeys(SlicedWork& work, QWidget* window, const std::function<void(const QString&)>& show,
                       const std::function<void(const HeldKeyPress&)>& replay) {
  // Without it, a session without a window manager leaves the keyboard
  // nowhere; until the window has it, keys may still go to the closed one.
  QWindow* target = window ? window->window()->windowHandle() : nullptr;
  if (target)
    window->activateWindow();
  QElapsedTimer clock;
  clock.start();
  work.Between(show);
  while (target && QGuiApplication::focusWindow() != target && clock.elapsed() < kKeyboardHandOverMs) {
    QEventLoop wait;
    QTimer::singleShot(5, &wait, &QEventLoop::quit);
    wait.exec();
    work.Between(show);
  }
  // A key the window system addressed to the closed dialog in the last turn
  // is read there but delivered only in the next: served now, while the keys
  // are held, or it would go with the dialog's window once this returns.
  work.ServeWaiting(show);
  for (const HeldKeyPress& key : work.TakeTypedKeys())
    replay(key);
}

// Hands the key presses a window gets on, instead of to the window.
class KeysPassedOn : public QObject {
public:
  explicit KeysPassedOn(std::function<void(const HeldKeyPress&)> replay) : m_replay(std::move(replay)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      m_replay({key.key(), int(key.modifiers()), key.text()});
      return true;
    }
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::ShortcutOverride)
      return true;
    return QObject::eventFilter(watched, event);
  }

private:
  std::function<void(const HeldKeyPress&)> m_replay;
};

}  // namespace

bool CLoadPointsCommand::Start() {
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return true;
  // A value another dialog stored reaches this one.
  ReadFieldToFinishSettings(GetFieldToFinishSettings(), FieldToFinishFilePath());
  CLoadPointsDlg dialog(*document);
  dialog.SetProgressLine([this](const QString& text) { Host().SetPrompt(text); });
  dialog.exec();
  // A key that reaches the closed dialog goes on to the view too.
  const auto replay = [this](const HeldKeyPress& key) { Host().ReplayKeyToView(key.key, key.modifiers, key.text); };
  KeysPassedOn passOn(replay);
  if (QWindow* closed = dialog.windowHandle())
    closed->installEventFilter(&passOn);
  if (dialog.PlacedAny())
    RequestZoomAll(Host());
  // What was typed during a placement goes on to the view, after the zoom;
  // the keys stay held until the main window has the keyboard, the dialog's
  // window kept until then: the keys still on their way to it would be
  // dropped with it.
  for (const HeldKeyPress& key : dialog.TakeTypedKeys())
    replay(key);
  if (std::unique_ptr<SlicedWork> holding = dialog.TakeWork()) {
    const QString joined = dialog.JoinedLine();
    HandOverTypedKeys(*holding, Host().GetViewWindow(),
                      [this, &joined](const QString& text) { Host().SetPrompt(joined + TypedAhead(text)); }, replay);
    holding.reset();
    Host().SetPrompt(QString());
  }
  return true;
}

constexpr CommandRow kLoadPointsCommandsRows[] = {
    WithMenu({"L3", CommandIds::kL3, RUNTIME_CLASS(CLoadPointsCommand), "Load Points", "Tessaline", 11},
             {FrameMenu::kSurvey, 1, 10, "&Load Points"}),
};
COMMAND_FAMILY(LoadPointsCommands, CommandSet::kMain, kLoadPointsCommandsRows)
