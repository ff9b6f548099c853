// "L3" loads an ASCII point file: the format check dialog that confirms the
// delimiter, column layout and input unit, and the "Load Points" dialog that
// shows the file's points and places all or the selected ones as labelled
// survey points after the duplicate check.
#pragma once

#include "app/DrawingTransaction.h"
#include "commands/CCommand.h"
#include "controls/CDialogEx.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointFiles.h"
#include "util/SlicedWork.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CDrawObjectArray;
class DrawingDocument;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListView;
class QListWidget;
class QTableView;
class PointRecordsModel;
struct NewObjectsCount;

class CFormatCheckDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 446;
  explicit CFormatCheckDlg(QWidget* parent = nullptr);
  ~CFormatCheckDlg() override;

  // Proposes delimiter and layout from the lines, shows the dialog and takes
  // the choices back; false on Cancel. The unassigned-elevation switches go
  // to the settings on OK.
  bool Ask(const QString& path, const PointFileLines& lines, PointFileFormat& format);
  bool Ask(const QString& path, const QStringList& lines, PointFileFormat& format);

private:
  QListView* m_lines;
  QButtonGroup* m_delimiters;
  QListWidget* m_layouts;
  QComboBox* m_units;
  QCheckBox* m_useUnassigned;
  QLineEdit* m_unassignedCode;
  QCheckBox* m_zeroUnassigned;
};

class CLoadPointsDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 2087;
  static constexpr int kPlace = 33152;
  static constexpr int kOpen = 1003;
  static constexpr int kSettings = 1621;
  static constexpr int kGrid = 1018;

  explicit CLoadPointsDlg(DrawingDocument& document, QWidget* parent = nullptr);
  ~CLoadPointsDlg() override;

  // Asks for a file (or to restore the last one), reads, confirms and shows
  // it; false when no file was taken.
  bool OpenAsciiFile();
  // Asks which rows and places them; true when points went into the drawing.
  bool OnPlace();
  // The duplicate check and the hand-over to the drawing in one undo level.
  bool AddPointsToDrawing(CDrawObjectArray& objects);
  // Where a large placement shows how far it is and what was typed meanwhile
  // (the command's prompt line); without one it shows nothing.
  void SetProgressLine(std::function<void(const QString&)> show) { m_progressLine = std::move(show); }
  // The keys typed while points were placed, for the view once the dialog has closed.
  QList<HeldKeyPress> TakeTypedKeys();
  // A large placement that closed the dialog keeps the keys held after it
  // (typed while the dialog closed, they reached a window that was going):
  // the command takes the holding over, to end it once the main window has
  // the keyboard and the keys are handed on. Null after any other end.
  std::unique_ptr<SlicedWork> TakeWork() { return std::move(m_work); }
  // The progress line of a placement whose points have all joined.
  [[nodiscard]] QString JoinedLine() const;
  // A large placement is being made a slice at a time.
  [[nodiscard]] bool IsPlacing() const { return m_placing; }
  // Placements of this many points or more are made in slices.
  void SetSlicedPlacementFrom(size_t count) { m_slicedFrom = count; }
  // The points of such a placement's first slice; later ones at most double.
  void SetFirstSlicePoints(qsizetype count) { m_firstSlicePoints = count; }
  // The points of a piece of its commit's walk, between two turns of the event loop.
  void SetCommitPiecePoints(qsizetype count) { m_commitPiecePoints = count; }

  [[nodiscard]] const std::vector<PointFileRecord>& Records() const { return m_records; }
  [[nodiscard]] QTableView* Grid() const { return m_grid; }
  [[nodiscard]] bool PlacedAny() const { return m_placedAny; }
  [[nodiscard]] const PointFileFormat& Format() const { return m_format; }

protected:
  void OnInitDialog() override;
  // Not while points are placed: Escape cancels that.
  void closeEvent(QCloseEvent* event) override;

private:
  void FillGrid();
  // The records' points; false when Escape stopped a large placement (nothing was made).
  bool MakePoints(const std::vector<PointFileRecord>& records, CDrawObjectArray& objects);
  void ShowProgress(const QString& text) const;
  // A large placement's progress line: how far it is, and the keys typed meanwhile.
  void ShowPlacing(size_t placed, const QString& typed) const;
  // The same once every point is made, while they join the drawing.
  void ShowJoining(const QString& typed) const;
  // The records of a large placement given back a slice at a time, before
  // its points join the drawing.
  void FreeRecordsInSlices();
  // A large placement's points measured and counted a slice at a time, past
  // the point where Escape could stop it.
  void CountInSlices(const CDrawObjectArray& objects);

  DrawingDocument& m_document;
  QTableView* m_grid;
  PointRecordsModel* m_model;
  PointFileFormat m_format;
  QString m_extensions = QStringLiteral("ASC,TXT");
  QString m_path;
  std::vector<PointFileRecord> m_records;
  F2FVars m_labelVars;
  bool m_closeAfterPlacing = true;
  bool m_placedAny = false;
  bool m_opening = false;
  bool m_placing = false;
  size_t m_slicedFrom = 20000;
  qsizetype m_firstSlicePoints = 16384;
  qsizetype m_commitPiecePoints = DrawingTransaction::kBetweenPiecesObjects;
  size_t m_placingCount = 0;  // the points of the large placement under way
  std::function<void(const QString&)> m_progressLine;
  // Held from the first slice of a large placement to its commit, or after
  // the commit to the hand-over of its keys.
  std::unique_ptr<SlicedWork> m_work;
  // The extents counts of its points, made in its slices for the commit.
  std::unique_ptr<NewObjectsCount> m_newCount;
  QList<HeldKeyPress> m_typedKeys;
};

// "L3": shows the dialog and ends; zooms to everything after a placement.
class CLoadPointsCommand : public CCommand {
  DECLARE_SERIAL(CLoadPointsCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Load Points"); }
  bool Start() override;
};
