// A drawing view over a document on the offscreen platform, with the settings
// it reads put back after each test, and an input target that records what
// the view hands to the running command.
#pragma once

#include "app/CVantroDoc.h"
#include "app/ui/CVantroView.h"
#include "commands/ViewInputTarget.h"
#include "commands/WheelInput.h"
#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "entities/DrawObjectContext.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

// Answers as the test sets them; records every call.
class RecordingInputTarget : public ViewInputTarget {
public:
  void PointInput(const Point3D& point) override { points.push_back(point); }
  void OnMouseMove(unsigned /*flags*/, const CFPoint& point) override { moves.push_back(point); }
  void OnLButtonUp(unsigned /*flags*/, const Point3D& /*point*/) override { ++leftUps; }
  void OnRButtonUp(unsigned /*flags*/, const Point3D& /*point*/) override { ++rightUps; }
  bool OnRButtonDown(unsigned /*flags*/, POINT /*position*/) override {
    ++rightDowns;
    return takesRightDown;
  }
  bool OnRightClick(int kind) override {
    rightClickKinds.push_back(kind);
    return takesRightClick;
  }
  int OnDoubleClick(const CFPoint& /*point*/) override {
    ++doubleClicks;
    return takesDoubleClick;
  }
  int OnSetCursor() override { return 0; }
  bool WantsWheel() override { return wantsWheel; }
  bool OnWheelModifier(const WheelInput& wheel) override {
    wheels.push_back(wheel);
    return takesWheel;
  }
  bool IsIdle() const override { return idle; }
  bool IsTransparent() const override { return false; }
  bool WantsButtonDown() const override { return false; }
  bool WantsCursorTracking() const override { return tracking; }
  bool AllowsSnap() const override { return true; }
  bool TestAndSetClick() override { return true; }
  bool DrawsDragBoxes() const override { return dragBoxes; }
  bool IsBoxDrag() const override { return false; }
  bool OfferUndo(bool) override { return false; }
  void OnViewWillRepaint() override { ++willRepaint; }
  void OnViewPaint(CWorldDC& /*dc*/) override { ++painted; }

  bool idle = false;
  bool tracking = false;
  bool dragBoxes = false;
  bool takesRightDown = false;
  bool takesRightClick = false;
  int takesDoubleClick = 0;
  bool wantsWheel = false;
  bool takesWheel = false;
  std::vector<WheelInput> wheels;
  std::vector<Point3D> points;
  std::vector<CFPoint> moves;
  int leftUps = 0;
  int rightUps = 0;
  int rightDowns = 0;
  std::vector<int> rightClickKinds;
  int doubleClicks = 0;
  int willRepaint = 0;
  int painted = 0;
};

// As an event filter: calls seen() for each key pressed, before it is handled.
struct KeyPressWatch : QObject {
  std::function<void()> seen;
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::KeyPress)
      seen();
    return false;
  }
};

class ViewTest : public testing::Test {
protected:
  static constexpr COLORREF kWhite = RGB(255, 255, 255);
  static constexpr COLORREF kBlack = RGB(0, 0, 0);

  ViewTest() {
    CConfiguration& c = *GetConfiguration();
    c.BackgroundColor = kWhite;
    c.GridDisplay = 0;
    c.GridSizeX = 1.0;
    c.GridSizeY = 1.0;
    c.GridOriginX = 0.0;
    c.GridOriginY = 0.0;
    c.GridColor = RGB(0, 0, 255);
    c.HideOriginPt = 1;
    c.RubberBand = 1;
    c.RubberbandColor = RGB(255, 0, 0);
    c.CursorSize = 8;
    c.CursorColor = RGB(0, 160, 0);
    c.SnapToGrid = 0;
    c.ShowDragImage = 1;
    c.ScreenDPI = 96.0;
    c.Tolerance = 0.25;
    c.WidthLimit = 48.0;
    c.HeightLimit = 36.0;
    c.FillDisplay = 1;
  }

  // The view shown at its size, with the drawing's extents, painted.
  void ShowView(int width = 400, int height = 300) {
    m_view = std::make_unique<CVantroView>(&m_doc);
    m_view->resize(width, height);
    m_view->show();
    m_view->activateWindow();
    m_view->setFocus();
    m_view->OnInitialUpdate();
    m_view->PaintNow();  // the first paint after the initial update only clears its flag
    m_view->PaintNow();
  }

  QRgb Pixel(const CFPoint& p) const {
    const POINT d = m_view->WorldToClient(p);
    return m_view->GetBackingImage().pixel(d.x, d.y);
  }
  static QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

  // Where tests leave pictures for people to look at: beside the test program.
  static QString OutputFolder() {
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/test-output");
    QDir().mkpath(path);
    return path;
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_contextScope{m_context};

private:
  CConfiguration& m_c = *GetConfiguration();
  CTemp::Saver<COLORREF> m_background{&m_c.BackgroundColor};
  CTemp::Saver<int> m_gridDisplay{&m_c.GridDisplay};
  CTemp::Saver<double> m_gridX{&m_c.GridSizeX};
  CTemp::Saver<double> m_gridY{&m_c.GridSizeY};
  CTemp::Saver<double> m_originX{&m_c.GridOriginX};
  CTemp::Saver<double> m_originY{&m_c.GridOriginY};
  CTemp::Saver<COLORREF> m_gridColor{&m_c.GridColor};
  CTemp::Saver<int> m_hideOrigin{&m_c.HideOriginPt};
  CTemp::Saver<int> m_rubberBand{&m_c.RubberBand};
  CTemp::Saver<COLORREF> m_rubberBandColor{&m_c.RubberbandColor};
  CTemp::Saver<int> m_cursorSize{&m_c.CursorSize};
  CTemp::Saver<COLORREF> m_cursorColor{&m_c.CursorColor};
  CTemp::Saver<int> m_snapToGrid{&m_c.SnapToGrid};
  CTemp::Saver<int> m_showDragImage{&m_c.ShowDragImage};
  CTemp::Saver<double> m_dpi{&m_c.ScreenDPI};
  CTemp::Saver<double> m_tolerance{&m_c.Tolerance};
  CTemp::Saver<double> m_widthLimit{&m_c.WidthLimit};
  CTemp::Saver<double> m_heightLimit{&m_c.HeightLimit};
  CTemp::Saver<int> m_fillDisplay{&m_c.FillDisplay};

protected:
  // After the savers: the document and the view go first.
  CVantroDoc m_doc;
  std::unique_ptr<CVantroView> m_view;
};
