/*
 * Moves the rows of a loaded point list by a shift or a turn and carries the result through a
 * file. AdjustPointRows converts one row to internal units, fills the dialog's public members and
 * calls Ask, which runs Setup and then the modal loop. While the dialog is up, typing stores
 * parsed values in m_newX, m_newY, m_newZ and m_degrees, and Refresh derives the texts and the
 * state of "OK" from them. TryAccept turns them into the answer that AdjustPointRows applies to a
 * copy of the rows. The caller's rows and file name change only after the file was written and
 * read back.
 */
#include "survey/ui/CF2FAdjustPoint.h"

#include "util/ui/ShowFileResult.h"
#include "config/AngleTexts.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "platform/MessageBoxService.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointAdjustment.h"
#include "survey/PointFiles.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A coordinate change smaller than this (internal units) is no change.
constexpr double kLeastChange = 0.25;

}  // namespace

// The base name runs to the last dot, so "site.v2.txt" gives "site.v2-Modified.txt", and a name
// without an extension gets no trailing dot.
QString AdjustedPointFileName(const QString& path) {
  const QFileInfo info(path);
  // Only the file name is searched, not its folder. A second adjustment of "a-Modified.txt"
  // therefore goes to that same path and the marker does not pile up.
  if (info.fileName().contains(QStringLiteral("-Modified")))
    return path;
  const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
  return QFileInfo(info.dir(), info.completeBaseName() + QStringLiteral("-Modified") + suffix).filePath();
}

CF2FAdjustPoint::CF2FAdjustPoint(QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Adjust Point"));
  auto* layout = new QVBoxLayout(this);
  auto* values = new QGroupBox(QStringLiteral("Enter New Point Values"), this);
  auto* grid = new QGridLayout(values);
  auto* prompt = new QLabel(values);
  SetItemId(prompt, kPrompt);
  grid->addWidget(prompt, 0, 0, 1, 3);
  // Each entry ties a check box to the edit below it, and the loop gives each pair its own grid
  // column. The handlers copy the ids, as the loop variables are gone when they run.
  const std::array<std::tuple<int, int, const char*>, 3> coordinates{
      {{kUseX, kNewX, "X (East)"}, {kUseY, kNewY, "Y (North)"}, {kUseZ, kNewZ, "Z (Elev)"}}};
  int column = 0;
  for (const auto& [box, edit, caption] : coordinates) {
    auto* check = new QCheckBox(QString::fromLatin1(caption), values);
    SetItemId(check, box);
    auto* line = new QLineEdit(values);
    SetItemId(line, edit);
    grid->addWidget(check, 1, column);
    grid->addWidget(line, 2, column);
    // textEdited comes from typing and not from setText, so filling the field from code leaves the
    // stored value at full precision instead of replacing it with its rounded text.
    connect(line, &QLineEdit::textEdited, this, [this, edit = edit](const QString& text) {
      (edit == kNewX ? m_newX : edit == kNewY ? m_newY : m_newZ) = ParseDistance(text);
      Refresh();
    });
    connect(check, &QCheckBox::clicked, this, [this, box = box] {
      // A shift of x or y is no turn.
      if (box != kUseZ)
        CheckButton(kRotate, 0);
      Refresh();
    });
    ++column;
  }
  layout->addWidget(values);

  auto* adjust = new QGroupBox(QStringLiteral("Adjust Select Points"), this);
  auto* adjustLayout = new QGridLayout(adjust);
  auto* rotate = new QCheckBox(QStringLiteral("Rotate Points"), adjust);
  SetItemId(rotate, kRotate);
  connect(rotate, &QCheckBox::clicked, this, [this] { Refresh(); });
  adjustLayout->addWidget(rotate, 0, 0);
  adjustLayout->addWidget(new QLabel(QStringLiteral("Angle:"), adjust), 0, 1);
  auto* angle = new QLineEdit(adjust);
  SetItemId(angle, kAngle);
  // Text that is no number converts to 0, so a half-typed angle such as "-" counts as no turn
  // until it is complete.
  connect(angle, &QLineEdit::textEdited, this, [this](const QString& text) {
    m_degrees = text.trimmed().toDouble();
    Refresh();
  });
  adjustLayout->addWidget(angle, 0, 2);
  auto* clockwise = new QCheckBox(QStringLiteral("Positive Angle CW"), adjust);
  SetItemId(clockwise, kPositiveCW);
  // The sign convention goes into the shared settings at once, so Setup finds it the next time
  // even when this dialog ends with Cancel.
  connect(clockwise, &QCheckBox::clicked, this, [this](bool on) {
    GetFieldToFinishSettings().PosAngCW = on ? 1 : 0;
    Refresh();
  });
  adjustLayout->addWidget(clockwise, 1, 0);
  auto* all = new QRadioButton(QStringLiteral(" All Points"), adjust);
  SetItemId(all, kAllPoints);
  auto* selected = new QRadioButton(QStringLiteral("Selected Points"), adjust);
  SetItemId(selected, kSelectedPoints);
  adjustLayout->addWidget(all, 2, 0);
  adjustLayout->addWidget(selected, 2, 1);
  layout->addWidget(adjust);

  auto* summary = new QLabel(this);
  SetItemId(summary, kSummary);
  layout->addWidget(summary);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  SetItemId(buttons->button(QDialogButtonBox::Ok), kOk);
  // The dialog closes only when the confirmation was answered with Yes; after a No it stays open
  // with its values.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (TryAccept())
      done(IDOK);
  });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });
  layout->addWidget(buttons);
}

// Needs m_oldX, m_oldY, m_oldZ and m_allPoints set beforehand. New values start equal to the old
// ones, so the first difference is zero and "OK" starts disabled.
void CF2FAdjustPoint::Setup() {
  m_newX = m_oldX;
  m_newY = m_oldY;
  m_newZ = m_oldZ;
  m_degrees = 0.0;
  SetItemText(kNewX, DistanceToText(m_oldX, false));
  SetItemText(kNewY, DistanceToText(m_oldY, false));
  SetItemText(kNewZ, DistanceToText(m_oldZ, false));
  SetItemText(kAngle, QStringLiteral("0"));
  CheckButton(kUseX, 0);
  CheckButton(kUseY, 0);
  CheckButton(kUseZ, 1);
  CheckButton(kRotate, 0);
  CheckButton(kPositiveCW, GetFieldToFinishSettings().PosAngCW != 0 ? 1 : 0);
  // The two radio buttons share a parent, so checking one clears the other.
  CheckButton(m_allPoints ? kAllPoints : kSelectedPoints, 1);
  Refresh();
}

// The texts show the angle without its sign, and this word stands in for it. With "Positive Angle
// CW" ticked, -30 reads as 30 CCW; without it, 30 is CCW and -30 is CW. Zero gives CW either way.
QString CF2FAdjustPoint::Direction(double degrees) const {
  const bool clockwise = IsButtonChecked(kPositiveCW);
  return (clockwise && degrees < 0.0) || (!clockwise && degrees > 0.0) ? QStringLiteral("CCW")
                                                                       : QStringLiteral("CW");
}

// An unticked coordinate gives 0 whatever its edit holds: old x 100 and new x 112 give 12 when
// ticked and 0 when not. Results are in internal units.
void CF2FAdjustPoint::Change(double& dx, double& dy, double& dz) const {
  dx = IsButtonChecked(kUseX) ? m_newX - m_oldX : 0.0;
  dy = IsButtonChecked(kUseY) ? m_newY - m_oldY : 0.0;
  dz = IsButtonChecked(kUseZ) ? m_newZ - m_oldZ : 0.0;
}

QString CF2FAdjustPoint::ChangesText(double dx, double dy, double dz) const {
  return QStringLiteral("%1 y,  %2 x,  %3 z")
      .arg(DistanceToText(dy, true), DistanceToText(dx, true), DistanceToText(dz, true));
}

// Runs after each edit or click and changes only the controls, not the stored values, so it can be
// called at any time after Setup.
void CF2FAdjustPoint::Refresh() {
  const bool rotate = IsButtonChecked(kRotate);
  DisableItem(kNewX, !IsButtonChecked(kUseX));
  DisableItem(kNewY, !IsButtonChecked(kUseY));
  DisableItem(kNewZ, !IsButtonChecked(kUseZ));
  DisableItem(kAngle, !rotate);
  DisableItem(kPositiveCW, !rotate);
  double dx = 0.0;
  double dy = 0.0;
  double dz = 0.0;
  Change(dx, dy, dz);
  // Each axis is compared on its own: 0.2 in both x and y is still no move, while exactly 0.25 in
  // one of them is.
  const bool moves =
      std::fabs(dx) >= kLeastChange || std::fabs(dy) >= kLeastChange || std::fabs(dz) >= kLeastChange;
  DisableItem(kOk, !rotate && !moves);
  // Both values go through one arg call, which fills the markers in a single pass. With two
  // chained calls, a "%2" inside the row text would be taken for a marker.
  SetItemText(kPrompt, QStringLiteral("Enter new values for point <%1>\n%2").arg(m_pointNumber, m_rowText));
  QString summary;
  if (rotate) {
    summary = QStringLiteral("The points will be Rotated %1 %2")
                  .arg(AngleToText(std::fabs(m_degrees), true), Direction(m_degrees));
    if (IsButtonChecked(kUseZ))
      summary += QStringLiteral(" and Z adjusted by %1").arg(DistanceToText(dz, true));
  } else {
    summary = QStringLiteral("The points will be adjusted by\n") + ChangesText(dx, dy, dz);
  }
  SetItemText(kSummary, summary);
}

// Copies the controls into the answer members before asking, so after a No they already hold the
// refused values; the next "OK" overwrites them. m_angle, m_file and m_accepted change only after
// a Yes.
bool CF2FAdjustPoint::TryAccept() {
  const bool clockwise = IsButtonChecked(kPositiveCW);
  GetFieldToFinishSettings().PosAngCW = clockwise ? 1 : 0;
  m_rotate = IsButtonChecked(kRotate);
  m_allPoints = IsButtonChecked(kAllPoints);
  double dx = 0.0;
  double dy = 0.0;
  // The elevation change is a difference for a turn as well as for a shift, so it goes straight
  // into m_z; dx and dy are used only for a shift.
  Change(dx, dy, m_z);
  // Turning: x and y are the turning centre.
  m_x = m_rotate ? m_newX : dx;
  m_y = m_rotate ? m_newY : dy;
  const QString file = AdjustedPointFileName(m_file);
  const QString which = m_allPoints ? QStringLiteral("All") : QStringLiteral("Selected");
  const QString ending =
      QStringLiteral("\n\nThe adjusted file will be saved to: %1,\nand reloaded.\n\nAre you sure?").arg(file);
  QString text;
  if (m_rotate) {
    text = QStringLiteral("%1 points will be Rotated around Pt%2 (%3, %4) by < %5 > %6 ")
               .arg(which, m_pointNumber, DistanceToText(m_oldX, true), DistanceToText(m_oldY, true),
                    AngleToText(std::fabs(m_degrees), true), Direction(m_degrees));
    if (IsButtonChecked(kUseZ))
      text += QStringLiteral("and Z adjusted by %1").arg(DistanceToText(m_z, true));
    text += ending;
  } else {
    text = QStringLiteral("%1 points will be adjusted by %2.").arg(which, ChangesText(dx, dy, m_z)) + ending;
  }
  if (tv::MessageBox(text, MB_YESNO) != IDYES)
    return false;
  // Inside, a positive angle turns counter-clockwise.
  const double radians = m_degrees * std::numbers::pi / 180.0;
  // With 90 typed, the answer is about -1.5708 when positive means clockwise and +1.5708
  // otherwise.
  m_angle = clockwise ? -radians : radians;
  m_file = file;
  m_accepted = true;
  return true;
}

bool CF2FAdjustPoint::Ask() {
  Setup();
  // Cleared on each run, so an earlier Yes cannot pass for the answer to this one.
  m_accepted = false;
  // Shown, the dialog confirmed its "OK" already; a scripted OK confirms here.
  const tv::CustomMessageBox box{
      m_file, windowTitle(), MB_OK, {QStringLiteral("OK"), QStringLiteral("Cancel")}, IDOK};
  if (tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec(); }) != IDOK)
    return false;
  return m_accepted || TryAccept();
}

// Rows must be comma-separated, as the chosen one is split at commas here. A row index out of
// range, or a row whose coordinates cannot be read, returns false without showing the dialog.
bool AdjustPointRows(QStringList& rows, const PointFileFormat& format, int row, const std::vector<int>& selected,
                     QString& file, QWidget* parent) {
  if (row < 0 || row >= rows.size())
    return false;
  const PointFileColumns& columns = ColumnsOfLayout(format.layout);
  const QStringList fields = rows[row].split(u',');
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  bool hasElevation = false;
  if (!PointRowCoordinates(rows[row], format.layout, x, y, z, hasElevation))
    return false;
  // The dialog works in internal units while the rows keep the file's unit; format.unit is
  // therefore passed on with the adjustment.
  const double factor = InputUnitFactor(format.unit);
  CF2FAdjustPoint dialog(parent);
  dialog.m_oldX = x * factor;
  dialog.m_oldY = y * factor;
  dialog.m_oldZ = z * factor;
  // The layout may have no number column, or the row may be too short to reach it; the prompt then
  // shows an empty number.
  dialog.m_pointNumber = columns.number >= 0 && columns.number < fields.size() ? fields[columns.number] : QString();
  dialog.m_rowText = rows[row];
  dialog.m_file = file;
  // One selected row is taken as the row the dialog is about, not as a restriction. Of 10 rows, 0,
  // 1 or 10 selected start with "All Points", and 3 selected start with "Selected Points".
  dialog.m_allPoints = selected.size() <= 1 || qsizetype(selected.size()) == rows.size();
  if (!dialog.Ask())
    return false;

  // The work is done on a copy, so the failure returns below leave the caller's list untouched.
  QStringList adjusted = rows;
  const PointAdjustment adjustment{dialog.m_rotate, dialog.m_angle, dialog.m_x, dialog.m_y, dialog.m_z};
  // Moved points keep at least four decimals, whatever the drawing shows.
  const int decimals = std::max(GetSettingValues()->DecimalValue, 4);
  // An empty index list stands for all rows. A decimal setting of 2 is raised to 4 here, while 6
  // stays 6.
  ApplyPointAdjustment(adjusted, format.layout, format.unit, adjustment,
                       dialog.m_allPoints ? std::vector<int>() : selected, decimals);
  const FileResult written = WritePointFile(dialog.m_file, adjusted, false);
  if (!written) {
    ShowFileResult(written);
    return false;
  }
  QStringList lines;
  // The list is taken from the file just written, so it shows what the file really holds. If this
  // read fails, the new file exists but the caller keeps its old rows and name.
  const FileResult read = ReadPointFileLines(dialog.m_file, lines);
  if (!read) {
    ShowFileResult(read);
    return false;
  }
  NormalizePointLines(lines, u',');
  // Rows and file name change together as the last step, so they always belong to each other.
  rows = lines;
  file = dialog.m_file;
  return true;
}
