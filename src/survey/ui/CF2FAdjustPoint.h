// "Adjust Point": how the loaded points of a point file move before they are
// placed, by one chosen point's new coordinates (a shift) or a turn about it,
// with an elevation change, and the file the adjusted points go to.
#pragma once

#include "controls/CDialogEx.h"

#include <QString>
#include <QStringList>

#include <vector>

class QLineEdit;
struct PointFileFormat;

// The file adjusted points are written to: "-Modified" before the extension,
// unless the name carries it already.
[[nodiscard]] QString AdjustedPointFileName(const QString& path);

// "Adjust Points" of a point list: the dialog about one row, then the rows
// (all, or the selected ones) moved, written to the file the dialog names and
// read back from it. False when cancelled, or when the file could not be
// written or read again (said to the user; the rows then stay as they were).
bool AdjustPointRows(QStringList& rows, const PointFileFormat& format, int row, const std::vector<int>& selected,
                     QString& file, QWidget* parent = nullptr);

class CF2FAdjustPoint : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 470;
  static constexpr int kNewX = 1221;
  static constexpr int kNewY = 1223;
  static constexpr int kNewZ = 1224;
  static constexpr int kAngle = 1225;
  static constexpr int kUseX = 1272;
  static constexpr int kUseY = 1284;
  static constexpr int kUseZ = 1303;
  static constexpr int kRotate = 1304;
  static constexpr int kPositiveCW = 1305;
  static constexpr int kAllPoints = 1378;
  static constexpr int kSelectedPoints = 1379;
  static constexpr int kPrompt = 1283;
  static constexpr int kSummary = 1330;
  static constexpr int kOk = 1;

  explicit CF2FAdjustPoint(QWidget* parent = nullptr);

  // Set by the caller before Setup: the chosen row and the loaded file.
  double m_oldX = 0.0;
  double m_oldY = 0.0;
  double m_oldZ = 0.0;
  QString m_pointNumber;
  QString m_rowText;
  QString m_file;
  bool m_allPoints = true;

  // Fills the controls from the members (new values start at the old ones).
  void Setup();
  // Enables the controls, "OK" and writes the two texts from the controls.
  void Refresh();
  // "OK": asks to confirm; true when the dialog may close with the answer taken.
  bool TryAccept();
  // Modal: Setup, then true after a confirmed "OK".
  bool Ask();

  // The answer after "OK": the shift (or, rotating, the turning centre), the
  // elevation change, the angle in radians counter-clockwise, the file to write.
  double m_x = 0.0;
  double m_y = 0.0;
  double m_z = 0.0;
  double m_angle = 0.0;
  bool m_rotate = false;

private:
  // The values of the edits: read when the user edits them.
  double m_newX = 0.0;
  double m_newY = 0.0;
  double m_newZ = 0.0;
  double m_degrees = 0.0;
  bool m_accepted = false;

  [[nodiscard]] QString Direction(double degrees) const;
  [[nodiscard]] QString ChangesText(double dx, double dy, double dz) const;
  void Change(double& dx, double& dy, double& dz) const;
};
