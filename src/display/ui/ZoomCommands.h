// The zoom commands: to the extents ("ZA" and its hidden variants), to the
// limits, out and in about the window centre or a picked point, to a typed
// zoom value, to a picked window, and back to the previous window. Each
// builds a world rectangle and hands it to the view, which keeps the window
// it replaces as the one-deep zoom history. All are transparent.
#pragma once

#include "commands/CCommand.h"
#include "geometry/CFPoint.h"

#include <QPoint>
#include <QString>

#include <functional>

class DrawingDocument;
class ViewWindow;

// The view the command zooms; null without one (the command then does nothing).
ViewWindow* GetViewWindow(const CCommand& command);

class CZoomAllCommand : public CCommand {
  DECLARE_SERIAL(CZoomAllCommand)

public:
  bool IsTransparent() const override { return true; }
  bool Start() override;
  // "Drawing Extents: w x h" in the current units.
  static QString ExtentsText(const CFRect& extents);
  // From this many objects the count the window is fitted to is made in
  // slices; the first slice counts this many.
  static constexpr qsizetype kSlicedCountFrom = 20000;
  static constexpr qsizetype kFirstCountPiece = 4096;
  // The count the window is fitted to, a slice at a time with the window
  // answering, show given the progress line after each, the keys typed held
  // for after; false when Escape stopped it.
  static bool CountExtentsInSlices(DrawingDocument& document, const std::function<void(const QString&)>& show);
};

// "ZO" (2.5 times out) and "ZI" (2.5 times in) about the window centre.
class CZoomOutCommand : public CCommand {
  DECLARE_SERIAL(CZoomOutCommand)

public:
  bool IsTransparent() const override { return true; }
  bool Start() override;
};

class CZoomInCommand : public CCommand {
  DECLARE_SERIAL(CZoomInCommand)

public:
  bool IsTransparent() const override { return true; }
  bool Start() override;
};

// "ZB" (2.5 times out) and "ZU" (2 times in) about a picked centre.
class CZoomBackCommand : public CCommand {
  DECLARE_SERIAL(CZoomBackCommand)

public:
  bool IsTransparent() const override { return true; }
  bool IsPointStep() const override { return true; }
  bool AllowsSnap() const override { return false; }
  bool Start() override { return IsRepeatOfParent(); }
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;

protected:
  // Half the new window's size over the old one's.
  virtual double Factor() const { return 1.25; }
};

class CZoomUpCommand : public CZoomBackCommand {
  DECLARE_SERIAL(CZoomUpCommand)

public:
  QString GetTitle() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;

protected:
  double Factor() const override { return 0.25; }
};

// "ZM": a typed zoom value (drawing units per inch of screen), then the centre.
class CZoomCommand : public CCommand {
  DECLARE_SERIAL(CZoomCommand)

public:
  bool IsTransparent() const override { return true; }
  bool IsPointStep() const override { return true; }
  bool IsWaitingForValue() const override { return m_step == 0; }
  bool Start() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  bool OnTextInput(const QString& text) override;
  CCommandResult OnPointInput(const CFPoint& point) override;

private:
  double m_zoomValue = 1.0;
};

class CZoomLimitsCommand : public CCommand {
  DECLARE_SERIAL(CZoomLimitsCommand)

public:
  bool IsTransparent() const override { return true; }
  bool Start() override;
};

class CZoomPreviousCommand : public CCommand {
  DECLARE_SERIAL(CZoomPreviousCommand)

public:
  bool IsTransparent() const override { return true; }
  bool Start() override;
};

// "ZW": two picked corners, with a rubber rectangle between them.
class CZoomWindowCommand : public CCommand {
  DECLARE_SERIAL(CZoomWindowCommand)

public:
  bool IsTransparent() const override { return true; }
  bool IsPointStep() const override { return true; }
  bool AllowsSnap() const override { return false; }
  bool WantsCursorTracking() const override { return false; }
  bool Start() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  void OnCancel() override;
  void OnFinish() override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  // A release after a drag from the first corner takes the opposite one.
  void OnLButtonUp(unsigned flags, const CFPoint& point) override;

private:
  void ZoomTo(const CFPoint& opposite);
  // In a 3D view tab the corners are picked on the 3D view in client pixels.
  void OnThreeDPick(QPoint at);
  void OnThreeDMove(QPoint at);
  void ReleaseThreeDView();

  QPoint m_threeDFirst;
  CFPoint m_firstCorner;
  CFPoint m_movingCorner;
  bool m_rectDrawn = false;
};
