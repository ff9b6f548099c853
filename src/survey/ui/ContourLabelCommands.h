// "NB", the contour label command, with its add and delete picks: labels are
// positions along a contour, written into the line when it is drawn.
#pragma once

#include "commands/CCommand.h"

#include "survey/ui/CContourSettingsDlg.h"

#include <memory>

// "Contour Label Font": the label half of the contour settings; OK makes its
// values the defaults of the label commands and of new contours.
class CContourLabelDlg : public CContourSettingsDlg {
  Q_OBJECT

public:
  static constexpr int kTextHeightPick = 468;
  explicit CContourLabelDlg(QWidget* parent = nullptr);
  void UpdateControls() override;
  void UpdateStatus() override;
  // The text-height button closed the dialog with OK: "/LABSIZE" picks the size next.
  [[nodiscard]] bool TextSizePickAsked() const { return m_pickTextSize; }

private:
  void PickTextSize();

  bool m_pickTextSize = false;
};

// Picks on a contour's label delete it, picks elsewhere on a contour add one;
// A and D choose the sub-command at once.
class CContourLabelCommand : public CCommand {
  DECLARE_SERIAL(CContourLabelCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Contour Label"); }
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  // A letter acts at once, without Enter (F opens the label font dialog and
// stays); any other character is dropped.
  bool OnChar(unsigned character) override;
  bool IsPointStep() const override { return true; }

private:
  // Ends this command and starts the other, which gets the point (when any) as its first pick.
  void Hand(quint32 commandId, const CFPoint* point);
};

class CContourLabelAddCommand : public CCommand {
  DECLARE_SERIAL(CContourLabelAddCommand)

public:
  // A pick handed on by "NB" arrives as the first point.
  bool Start() override;
  QString GetTitle() const override { return QStringLiteral("Label Contour"); }
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool IsPointStep() const override { return true; }
};

class CContourLabelDeleteCommand : public CCommand {
  DECLARE_SERIAL(CContourLabelDeleteCommand)

public:
  // A pick handed on by "NB" arrives as the first point.
  bool Start() override;
  QString GetTitle() const override { return QStringLiteral("Delete Contour Label"); }
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool IsPointStep() const override { return true; }
};

// ".NBS": the picked label follows the cursor along its contour until the second pick.
class CContourLabelSlideCommand : public CCommand {
  DECLARE_SERIAL(CContourLabelSlideCommand)

public:
  CContourLabelSlideCommand();
  ~CContourLabelSlideCommand() override;
  // A pick handed on by "NB" arrives as the first point.
  bool Start() override;
  void OnCancel() override;
  QString GetTitle() const override { return QStringLiteral("Contour Label Slide"); }
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool IsPointStep() const override { return true; }
  bool WantsCursorTracking() const override { return m_step == 1; }

  // The working copy while a label slides; null before the first pick and after the end.
  [[nodiscard]] const CDrawObject* GetWorkingCopy() const { return m_copy.get(); }

private:
  // Moves the sliding label of the copy to the point's projection on it.
  void SlideTo(const CFPoint& point);

  CDrawObject* m_contour = nullptr;
  std::unique_ptr<CDrawObject> m_copy;
  double m_distance = 0.0;  // of the sliding label on the copy; 0 before it is placed
  bool m_dragDrawn = false;
};

// Every contour a picked line crosses gets a label at each crossing.
class CContourLabelFromIntersectionsCommand : public CCommand {
  DECLARE_SERIAL(CContourLabelFromIntersectionsCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Label Contour from Intersections"); }
  QString GetPrompt() const override;
  bool Start() override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool IsPointStep() const override { return true; }

  // Labels the contours the line from a to b crosses, in one undo step; the number labelled.
  int LabelCrossedContours(const CFPoint& a, const CFPoint& b);

private:
  CFPoint m_first;
  CFPoint m_cursor;
  bool m_rubberDrawn = false;
};
