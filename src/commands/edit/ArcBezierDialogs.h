// The dialogs of the arc and bezier conversions: which curve type arcs become
// ("AB", ".X9") and how accurately curves become arcs (".X8").
#pragma once

#include "controls/CDialogEx.h"

// "Convert Arcs to Beziers": the curve type, and object or window mode
// (result 1 or 2; 0 for Cancel). In selection mode only OK and Cancel.
class CArcBezierDialog : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplateId = 2046;
  static constexpr int kBezierRadio = 1378;
  static constexpr int kQuadraticRadio = 1379;
  static constexpr int kObjectButton = 4;
  static constexpr int kWindowButton = 1;
  static constexpr int kCancelButton = 2;

  CArcBezierDialog(bool selectionMode, QWidget* parent = nullptr);

  // 1 bezier curves, 0 quadratic curves; read at construction, stored on Object or Window.
  int m_curveType = 1;

private:
  void Close(int result);
};

// "Convert Bezier to Arcs": the accuracy percentage, 20 to 100.
class CBezierArcDialog : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplateId = 258;
  static constexpr int kPercentEdit = 1221;
  static constexpr int kObjectButton = 4;
  static constexpr int kWindowButton = 1;
  static constexpr int kCancelButton = 2;

  CBezierArcDialog(bool selectionMode, QWidget* parent = nullptr);

  // Starts at "BezierArcs" (100 when that lies outside 20 to 100); stored there on Object or Window.
  int m_percent = 100;
  double m_tolerance = 0.001;

private:
  // A percentage outside 20 to 100, or no integer, keeps the dialog open with a message.
  void Close(int result);
};
