// What the commands of the three-dimensional view reach: the window the user
// sees while a 3D view tab is current, with its renderer, its redraw, its
// picture and the picking of client points for a command.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <functional>

class CGLRenderer;

class ThreeDViewTarget {
public:
  virtual ~ThreeDViewTarget();

  [[nodiscard]] virtual CGLRenderer& Renderer() = 0;
  // Renders again soon (after the camera or a display option changed).
  virtual void Redraw() = 0;
  // The rendered frame, or its part inside the client rectangle; a null image
  // when nothing could be rendered.
  [[nodiscard]] virtual QImage Snapshot(const QRect& clientRect) = 0;

  // While set, the left button picks client points for a command (press, move,
  // release) instead of turning the view.
  struct PickHandler {
    std::function<void(QPoint)> press;
    std::function<void(QPoint)> move;
    std::function<void(QPoint)> release;
  };
  virtual void SetPickHandler(PickHandler handler) = 0;
  void ClearPickHandler() { SetPickHandler({}); }
  // A rubber window over the picture, in client pixels; a null rectangle for none.
  virtual void SetRubberRect(const QRect& rect) = 0;

  // The 3D view the user sees now, if any: the drawing view marks it when it
  // shows or hides it (a 3D view tab became current or was left).
  [[nodiscard]] static ThreeDViewTarget* Active();
  void SetActive(bool on);
};

// True while a 3D view tab is current and its window shows.
[[nodiscard]] inline bool IsThreeDViewActive() {
  return ThreeDViewTarget::Active() != nullptr;
}
