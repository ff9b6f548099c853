/*
 * Shows a pen table as a grid and edits a working copy of it, m_table, together with its switches.
 * Refill redraws the grid from that copy. A clicked cell goes through PenOfRow to SelectPen, which
 * loads the entry fields, and UpdateRow parses those fields back into the copy. WriteBack hands
 * the copy to the settings and is reached through Apply and accept. Several option controls run
 * Apply themselves, so their changes reach the settings at once. m_colorMode decides whether a
 * table index means a colour or a width, and must be set before the grid is refilled.
 */
#include "print/CColorMapDialog.h"

#include "config/DataFolders.h"
#include "config/Settings.h"
#include "config/Palette.h"
#include "controls/CColourPicker.h"
#include "controls/FileDialogService.h"
#include "platform/ColorRef.h"
#include "platform/MessageBoxService.h"
#include "util/NumberText.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr int kWidthRows = 16;
// Colour numbers run from 0 to 255, the same range the colour field and the popup are checked
// against.
constexpr int kColorRows = 256;
const QString kFilter = QStringLiteral("Color Map Files (*.gpt)|*.gpt||");

// The start state is set before the caller connects any signal, so building the dialog runs no
// handler.
QRadioButton* AddRadio(QWidget* parent, QBoxLayout* layout, int id, const QString& text, bool on) {
  auto* radio = new QRadioButton(text, parent);
  CDialogEx::SetItemId(radio, id);
  radio->setChecked(on);
  layout->addWidget(radio);
  return radio;
}

QCheckBox* AddCheck(QWidget* parent, QBoxLayout* layout, int id, const QString& text, bool on) {
  auto* box = new QCheckBox(text, parent);
  CDialogEx::SetItemId(box, id);
  box->setChecked(on);
  layout->addWidget(box);
  return box;
}

QPushButton* AddButton(QWidget* parent, QBoxLayout* layout, int id, const QString& text) {
  auto* button = new QPushButton(text, parent);
  CDialogEx::SetItemId(button, id);
  // Qt makes push buttons in a dialog auto-default, so Enter could press whichever had the focus
  // last. With that off here, the constructor can make Apply the one default button.
  button->setAutoDefault(false);
  layout->addWidget(button);
  return button;
}

QColor ToQColor(COLORREF color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Gives the fallback for text that ParseCNumber does not accept, so callers choose what unreadable
// input means: 1.0 for the multiplier, -1 for the row fields.
double ReadNumber(const QLineEdit* edit, double fallback) {
  bool ok = false;
  const double value = ParseCNumber(edit->text().trimmed(), &ok);
  return ok ? value : fallback;
}

}  // namespace

int PopupColorNumber(int entry) {
  switch (entry) {
    case -13:
      return 27;
    case -12:
      return 23;
    case -11:
      return 19;
    case -10:
      return 16;
    default:
      return entry;
  }
}

// Builds the controls from the current settings, then connects them, and fills the grid last. No
// row is current at the start, so the label asks for one and Apply leaves the table's rows alone
// until a row is picked.
CColorMapDialog::CColorMapDialog(std::vector<int> usedColors, QWidget* parent)
    : CDialogEx(0, parent), m_usedColors(std::move(usedColors)) {
  Settings& configuration = *GetSettingValues();
  m_table = configuration.PenTable;
  m_switches = CurrentPenTableSwitches();
  m_colorMode = m_switches.mapColors != 0;
  // Without a list of used colours the filtered view would have no rows, so the dialog starts with
  // all colours shown.
  m_showAll = m_usedColors.empty();
  // A multiplier of 1.0 changes nothing, and zero or less is no usable factor. Both open with the
  // box off and 1 in the field, while 1.5 opens with the box on and 1.5 shown.
  m_useLwm = configuration.LineWidthMultiplier > 0.0 && configuration.LineWidthMultiplier != 1.0;
  setWindowTitle(QStringLiteral("Color Map Table : ") + configuration.PenTableName);

  auto* layout = new QVBoxLayout(this);
  auto* modes = new QHBoxLayout;
  QRadioButton* colors = AddRadio(this, modes, 1378, QStringLiteral("Map Line Colors"), m_colorMode);
  QRadioButton* widths = AddRadio(this, modes, 1379, QStringLiteral("Map Line Widths"), !m_colorMode);
  QCheckBox* useLwm = AddCheck(this, modes, 1284, QStringLiteral("Use LWM"), m_useLwm);
  m_lwm = new QLineEdit(QString::number(m_useLwm ? configuration.LineWidthMultiplier : 1.0), this);
  SetItemId(m_lwm, 1225);
  m_lwm->setEnabled(m_useLwm);
  modes->addWidget(m_lwm);
  layout->addLayout(modes);

  m_grid = new QTableWidget(0, 5, this);
  SetItemId(m_grid, 1300);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->verticalHeader()->hide();
  layout->addWidget(m_grid);

  auto* rowGroup = new QGroupBox(this);
  SetItemId(rowGroup, 1275);
  auto* rowLayout = new QHBoxLayout(rowGroup);
  m_rowLabel = new QLabel(rowGroup);
  rowLayout->addWidget(m_rowLabel);
  // The reference captures are fine because this helper is called inside the constructor and not
  // kept by any connection.
  const auto addField = [&](int id, const QString& label) {
    rowLayout->addWidget(new QLabel(label, rowGroup));
    auto* edit = new QLineEdit(rowGroup);
    SetItemId(edit, id);
    rowLayout->addWidget(edit);
    return edit;
  };
  m_width = addField(1221, QStringLiteral("Width:"));
  m_color = addField(1199, QStringLiteral("Color:"));
  m_colorButton = new CColourPicker(rowGroup);
  SetItemId(m_colorButton, 1232);
  m_colorButton->SetupIndexPicker(CColourPicker::kNoColour);
  rowLayout->addWidget(m_colorButton);
  m_order = addField(1223, QStringLiteral("Print Order:"));
  QPushButton* update = AddButton(rowGroup, rowLayout, 1442, QStringLiteral("Update"));
  layout->addWidget(rowGroup);

  auto* options = new QHBoxLayout;
  auto* orderGroup = new QGroupBox(QStringLiteral("Print Order"), this);
  SetItemId(orderGroup, 1347);
  auto* orderLayout = new QVBoxLayout(orderGroup);
  // The group box is the parent, not the dialog. Qt lets radio buttons with the same parent
  // exclude each other, so the mode pair, this pair and the un-ordered pair each need a parent of
  // their own to be set independently.
  QRadioButton* bottomUp = AddRadio(orderGroup, orderLayout, 1381, QStringLiteral("From Bottom Up (1=Bottom)"),
                                    m_switches.printOrderBottomToTop != 0);
  QRadioButton* topDown = AddRadio(orderGroup, orderLayout, 1380, QStringLiteral("From Top Down (1=Top)"),
                                   m_switches.printOrderBottomToTop == 0);
  options->addWidget(orderGroup);
  auto* unorderedGroup = new QGroupBox(QStringLiteral("Print Un-Ordered"), this);
  SetItemId(unorderedGroup, 1348);
  auto* unorderedLayout = new QVBoxLayout(unorderedGroup);
  QRadioButton* onBottom = AddRadio(unorderedGroup, unorderedLayout, 1382, QStringLiteral("On Bottom"),
                                    m_switches.printUnorderedFirst != 0);
  QRadioButton* onTop = AddRadio(unorderedGroup, unorderedLayout, 1383, QStringLiteral("On Top"),
                                 m_switches.printUnorderedFirst == 0);
  options->addWidget(unorderedGroup);
  auto* checks = new QVBoxLayout;
  QCheckBox* usePrintOrder =
      AddCheck(this, checks, 1285, QStringLiteral("Use Print Order"), m_switches.usePrintOrder != 0);
  QPushButton* clearOrder = AddButton(this, checks, 1315, QStringLiteral("Clear Order"));
  QCheckBox* showAll = AddCheck(this, checks, 1274, QStringLiteral("Show All Dravo Colors"), m_showAll);
  QCheckBox* metric = AddCheck(this, checks, 1272, QStringLiteral("Show Metric Units"), m_metric);
  QCheckBox* useMap = AddCheck(this, checks, 1276, QStringLiteral("Use Color Map"), configuration.UsePenTable != 0);
  options->addLayout(checks);
  layout->addLayout(options);

  auto* buttons = new QHBoxLayout;
  QPushButton* load = AddButton(this, buttons, 4, QStringLiteral("Load"));
  QPushButton* save = AddButton(this, buttons, 3, QStringLiteral("Save"));
  QPushButton* apply = AddButton(this, buttons, 1005, QStringLiteral("Apply"));
  apply->setDefault(true);
  QPushButton* ok = AddButton(this, buttons, 1, QStringLiteral("OK"));
  QPushButton* cancel = AddButton(this, buttons, 2, QStringLiteral("Cancel"));
  layout->addLayout(buttons);

  // Captured by value because a copy of this lambda lives on in the "Use Print Order" connection
  // after the constructor's local pointers are gone.
  const auto orderControls = [=](bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{orderGroup, unorderedGroup, clearOrder})
      w->setEnabled(on);
  };
  orderControls(m_switches.usePrintOrder != 0);
  // The radio buttons use clicked, not toggled. A switch of the pair toggles both buttons, which
  // would run the handlers twice, and clicked is not sent when code sets the state.
  connect(colors, &QRadioButton::clicked, this, [this] { SetColorMode(true); });
  connect(widths, &QRadioButton::clicked, this, [this] { SetColorMode(false); });
  connect(useLwm, &QCheckBox::toggled, this, [this](bool on) {
    m_useLwm = on;
    m_lwm->setEnabled(on);
    // Apply also stores the fields of the current row, if there is one, before the settings get
    // the new multiplier.
    Apply();
  });
  connect(update, &QPushButton::clicked, this, &CColorMapDialog::UpdateRow);
  connect(m_colorButton, &CColourPicker::SelectionConfirmed, this, [this](int entry) {
    const int number = PopupColorNumber(entry);
    // PopupColorNumber returns entries it has no case for as they are, so a negative one such as
    // -1 gets this far. It leaves the field's text alone.
    if (number >= 0 && number <= 255)
      m_color->setText(QString::number(number));
  });
  // A typed colour shows on the button; an empty field keeps the drawing's.
  connect(m_color, &QLineEdit::textChanged, this, [this](const QString& text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    // Empty text fails to parse and 300 is out of range. Both show as no colour on the button,
    // while the text itself is left for UpdateRow to judge.
    m_colorButton->SetColourIndex(ok && number >= 0 && number <= 255 ? number : CColourPicker::kNoColour);
  });
  connect(bottomUp, &QRadioButton::clicked, this, [this] {
    m_switches.printOrderBottomToTop = 1;
    Apply();
  });
  connect(topDown, &QRadioButton::clicked, this, [this] {
    m_switches.printOrderBottomToTop = 0;
    Apply();
  });
  connect(onBottom, &QRadioButton::clicked, this, [this] {
    m_switches.printUnorderedFirst = 1;
    Apply();
  });
  connect(onTop, &QRadioButton::clicked, this, [this] {
    m_switches.printUnorderedFirst = 0;
    Apply();
  });
  connect(usePrintOrder, &QCheckBox::toggled, this, [this, orderControls](bool on) {
    // This changes the working switches and the view, and is not written to the settings until
    // Apply or OK. The refill is needed because the order column is grey while print order is off.
    m_switches.usePrintOrder = on ? 1 : 0;
    orderControls(on);
    Refill();
  });
  connect(clearOrder, &QPushButton::clicked, this, &CColorMapDialog::ClearOrder);
  connect(showAll, &QCheckBox::toggled, this, [this](bool on) {
    m_showAll = on;
    Refill();
  });
  connect(metric, &QCheckBox::toggled, this, [this](bool on) {
    m_metric = on;
    Refill();
  });
  connect(useMap, &QCheckBox::toggled, this, [this](bool on) {
    // This switch is not part of the working copy, so it is set in the settings directly.
    GetSettingValues()->UsePenTable = on ? 1 : 0;
    Apply();
  });
  connect(load, &QPushButton::clicked, this, &CColorMapDialog::Load);
  connect(save, &QPushButton::clicked, this, &CColorMapDialog::Save);
  connect(apply, &QPushButton::clicked, this, &CColorMapDialog::Apply);
  connect(ok, &QPushButton::clicked, this, &CColorMapDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &CColorMapDialog::reject);
  connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { SelectPen(PenOfRow(row)); });
  Refill();
  LabelRow();
  // The width table has no printed colour, so the colour field and its button are live in colour
  // mode alone. SelectPen sets them again on each selection.
  m_color->setEnabled(m_colorMode);
  m_colorButton->setEnabled(m_colorMode);
}

// The number of grid rows for the current mode. PenOfRow chooses by the same conditions, so the
// two must be changed together.
int CColorMapDialog::RowCount() const {
  if (!m_colorMode)
    return kWidthRows;
  return m_showAll ? kColorRows : int(m_usedColors.size());
}

// Turns a grid row into a table index. With used colours 1, 7 and 30 and the filter on, row 2 is
// pen 30; in the full colour list and in width mode the row number is the pen. The filtered case
// indexes the list unchecked, so row must be below RowCount.
int CColorMapDialog::PenOfRow(int row) const {
  return m_colorMode && !m_showAll ? m_usedColors[size_t(row)] : row;
}

// Table widths are in inches whatever the display unit. A width of 0.01 reads "0.254" in metric
// and "0.010" otherwise.
QString CColorMapDialog::WidthText(double inches) const {
  const double value = m_metric ? inches * kMillimetresPerInch : inches;
  return QString::asprintf("%.3f", value);
}

// Rebuilds the titles, rows and cells from the working copy, so it must follow any change to the
// table, mode, filter, unit or switches. It reads the multiplier field but not the row's entry
// fields, and leaves m_pen as it is.
void CColorMapDialog::Refill() {
  static const char* const kColorTitles[] = {"Color #", "Print Width", "Print Color", "Print Order",
                                             "Actual Width"};
  static const char* const kWidthTitles[] = {"Width #", "Print Width", "", "Print Order", "Actual Width"};
  QStringList titles;
  for (const char* title : m_colorMode ? kColorTitles : kWidthTitles)
    titles << QString::fromLatin1(title);
  // The scroll position is put back after the rebuild, so an edit far down the list stays in view.
  // Should the new list be shorter, the scroll bar limits the value to its own range.
  const int scroll = m_grid->verticalScrollBar() ? m_grid->verticalScrollBar()->value() : 0;
  m_grid->setHorizontalHeaderLabels(titles);
  m_grid->setRowCount(RowCount());
  const double lwm = m_useLwm ? ReadNumber(m_lwm, 1.0) : 1.0;
  // The setting is in millimetres and the table in inches, so it is converted before the two are
  // mixed below.
  const double printedInches = GetSettingValues()->PrintedLineWidth / kMillimetresPerInch;
  for (int row = 0; row < m_grid->rowCount(); ++row) {
    const int pen = PenOfRow(row);
    // The table may be shorter than the grid; pens past its end show a default item and are not
    // added to the table here.
    const PenTableItem item = size_t(pen) < m_table.size() ? m_table[size_t(pen)] : PenTableItem{};
    auto* number = new QTableWidgetItem(QString::number(pen));
    if (m_colorMode)
      number->setBackground(ToQColor(ColorIndexToRGB(pen)));
    m_grid->setItem(row, 0, number);
    QString width;
    // A negative width stands for the printed line width and is shown in brackets to tell it from
    // a width of the row's own. With a PrintedLineWidth of 0.254 the metric cell reads "(0.254)".
    // Zero leaves the cell empty.
    if (item.Width < 0.0)
      width = QStringLiteral("(%1)").arg(WidthText(printedInches));
    else if (item.Width > 0.0)
      width = WidthText(item.Width);
    m_grid->setItem(row, 1, new QTableWidgetItem(width));
    // A negative output colour means the drawing's own colour is kept, so both the number and the
    // background stay blank.
    auto* color = new QTableWidgetItem(m_colorMode && item.OutputColor >= 0 ? QString::number(item.OutputColor)
                                                                           : QString());
    if (m_colorMode && item.OutputColor >= 0)
      color->setBackground(ToQColor(ColorIndexToRGB(item.OutputColor)));
    m_grid->setItem(row, 2, color);
    auto* order = new QTableWidgetItem(item.PrintOrder > 0 ? QString::number(item.PrintOrder) : QString());
    if (m_colorMode && m_switches.usePrintOrder == 0)
      order->setForeground(Qt::gray);
    m_grid->setItem(row, 3, order);
    // The multiplier acts on the row's own width and on the printed line width alike. A width of
    // 0.02 with a multiplier of 2 gives 0.04, shown as "1.016" in metric. A row of width zero has
    // no actual width to show.
    const double actual = (item.Width < 0.0 ? printedInches : item.Width) * lwm;
    m_grid->setItem(row, 4, new QTableWidgetItem(item.Width == 0.0 ? QString() : WidthText(actual)));
  }
  if (m_grid->verticalScrollBar())
    m_grid->verticalScrollBar()->setValue(scroll);
}

void CColorMapDialog::LabelRow() {
  const QString kind = m_colorMode ? QStringLiteral("Dravo Color") : QStringLiteral("Dravo Width");
  if (m_pen < 0) {
    m_rowLabel->setText(kind + QStringLiteral(" (Unknown) - please select item"));
    return;
  }
  QString text = QStringLiteral("%1 %2").arg(kind).arg(m_pen);
  // The exact comparison holds because -1.0 is stored without unit conversion and has an exact
  // floating-point form.
  if (size_t(m_pen) < m_table.size() && m_table[size_t(m_pen)].Width == -1.0)
    text += QStringLiteral("     * PrintedLineWidth will replace -1.0mm *");
  m_rowLabel->setText(text);
}

// Loads a table entry into the fields without changing the table. Text typed for the previous row
// and not yet stored is replaced. A pen with no entry, a negative one included, fails the size
// test and shows a default item.
void CColorMapDialog::SelectPen(int pen) {
  m_pen = pen;
  const PenTableItem item = size_t(pen) < m_table.size() ? m_table[size_t(pen)] : PenTableItem{};
  // The marker is shown unconverted; as a metric width it would read "-25.400".
  m_width->setText(item.Width == -1.0 ? QStringLiteral("-1") : WidthText(item.Width));
  // Setting the text also moves the colour button, through the textChanged connection.
  m_color->setText(item.OutputColor >= 0 ? QString::number(item.OutputColor) : QString());
  m_order->setText(item.PrintOrder > 0 ? QString::number(item.PrintOrder) : QString());
  m_color->setEnabled(m_colorMode);
  m_colorButton->setEnabled(m_colorMode);
  LabelRow();
}

// Parses the fields into the current row of the working copy. The checks come before the first
// change to the table, so a refused number leaves it untouched. The settings are not written here;
// that is WriteBack's part.
void CColorMapDialog::UpdateRow() {
  if (m_pen < 0)
    return;
  // Unreadable width text counts as -1, the printed line width.
  double width = ReadNumber(m_width, -1.0);
  // -1 means the printed line width in either unit.
  if (width != -1.0 && m_metric)
    width /= kMillimetresPerInch;
  // The limits are in inches, so they come after the conversion. An entry of 300 mm becomes about
  // 11.81 and is stored as 10.
  width = std::clamp(width, -1.0, 10.0);
  const double colorValue = m_color->text().trimmed().isEmpty() ? -1.0 : ReadNumber(m_color, -1.0);
  const double orderValue = m_order->text().trimmed().isEmpty() ? -1.0 : ReadNumber(m_order, -1.0);
  // A number no colour or order can be (1e30) is refused; the row keeps what it had.
  for (const auto& [value, edit] : {std::pair{colorValue, m_color}, std::pair{orderValue, m_order}}) {
    // The range test is negated so that a NaN, for which comparisons are false, is refused too.
    // Converting such a value, or one beyond int, would be undefined behaviour.
    if (!(value >= double(INT_MIN) && value <= double(INT_MAX))) {
      tv::MessageBox(QStringLiteral("Invalid number: ") + edit->text().trimmed());
      return;
    }
  }
  // The conversion drops any fraction, so 12.7 is stored as 12.
  const int color = int(colorValue);
  const int order = int(orderValue);
  // The table grows just far enough to hold the pen. With 16 entries and pen 20 it becomes 21
  // long, and entries 16 to 20 are given their own numbers so that the gap holds valid pens.
  if (m_table.size() <= size_t(m_pen)) {
    const size_t from = m_table.size();
    m_table.resize(size_t(m_pen) + 1);
    for (size_t i = from; i < m_table.size(); ++i)
      m_table[i].Pen = int(i);
  }
  m_table[size_t(m_pen)] = PenTableItem{m_pen, width, color, order};
  // The warning is shown once for the life of the dialog. The zero width has been stored by then.
  if (width == 0.0 && !m_zeroWidthWarned) {
    m_zeroWidthWarned = true;
    tv::MessageBox(
        QStringLiteral("Warning: If (Print Width = 0.0) the (Print Color) and (Print Order) will not be mapped."));
  }
  Refill();
  LabelRow();
}

// Both modes use the same m_table; what changes is the meaning of its index. The first row is
// selected because the old pen may have no row in the new mode, as colour 200 has none among the
// 16 widths.
void CColorMapDialog::SetColorMode(bool colors) {
  m_colorMode = colors;
  Refill();
  SelectPen(PenOfRow(0));
  m_width->setFocus();
}

void CColorMapDialog::ClearOrder() {
  if (tv::MessageBox(QStringLiteral("Are you sure you want to clear the Print Order?"), MB_YESNOCANCEL) != IDYES)
    return;
  // Clears the whole working table, including pens the used-colours filter hides. The settings
  // keep their order values until WriteBack.
  for (PenTableItem& item : m_table)
    item.PrintOrder = -1;
  Refill();
}

void CColorMapDialog::WriteBack() {
  Settings& configuration = *GetSettingValues();
  // The mode is held in m_colorMode while the dialog is open, so the switch has to be brought up
  // to date before the switches are copied out.
  m_switches.mapColors = m_colorMode ? 1 : 0;
  CurrentPenTableSwitches() = m_switches;
  configuration.PenTable = m_table;
  const double lwm = m_useLwm ? ReadNumber(m_lwm, 1.0) : 1.0;
  // A negative multiplier is stored as 1.0. Zero passes through, and the constructor takes it as
  // "Use LWM" being off.
  configuration.LineWidthMultiplier = lwm < 0.0 ? 1.0 : lwm;
  // The multiplier field sends no signal of its own here, so this refill is what brings a newly
  // typed value into the "Actual Width" column.
  Refill();
}

// If UpdateRow refuses a number, the write still goes ahead with the row's previous values.
void CColorMapDialog::Apply() {
  if (m_pen >= 0)
    UpdateRow();
  WriteBack();
}

// Takes the working table as it stands. Unlike Apply it does not call UpdateRow first.
void CColorMapDialog::accept() {
  WriteBack();
  CDialogEx::accept();
}

void CColorMapDialog::Save() {
  Settings& configuration = *GetSettingValues();
  FileDialogRequest request;
  request.open = false;
  request.title = QStringLiteral("Save Color Map Table");
  request.filter = kFilter;
  request.defaultExtension = QStringLiteral("gpt");
  request.initialFolder = GetColorMapFolder();
  request.initialFileName = configuration.PenTableName;
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return;
  // What is saved is the working copy, applied or not, so the mode switch is set here just as in
  // WriteBack.
  m_switches.mapColors = m_colorMode ? 1 : 0;
  if (!SavePenTable(answer.paths.front(), request.initialFolder, m_table, m_switches))
    tv::MessageBox(QStringLiteral("Error writing to: %1").arg(answer.paths.front()));
}

void CColorMapDialog::Load() {
  Settings& configuration = *GetSettingValues();
  FileDialogRequest request;
  request.title = QStringLiteral("Load Color Map Table");
  request.filter = kFilter;
  request.defaultExtension = QStringLiteral("gpt");
  request.initialFolder = GetColorMapFolder();
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return;
  int usePenTable = configuration.UsePenTable;
  bool reported = false;
  QString message;
  const bool loaded = LoadPenTable(answer.paths.front(), request.initialFolder, m_table, m_switches, usePenTable,
                                   reported, &message);
  // The message is shown before the result is tested, so a load that succeeds with something to
  // report still tells the user.
  if (!message.isEmpty())
    tv::MessageBox(message);
  if (!loaded)
    return;
  // Drops the last extension alone: "plan.a3.gpt" gives "plan.a3".
  configuration.PenTableName = QFileInfo(answer.paths.front()).completeBaseName();
  m_colorMode = m_switches.mapColors != 0;
  // The fields still hold text from the old table. With no current row, Apply skips UpdateRow and
  // that text cannot overwrite a loaded entry.
  m_pen = -1;
  Refill();
  LabelRow();
  setWindowTitle(QStringLiteral("Color Map Table : ") + configuration.PenTableName);
}
