// A small notice that slides out of the edge of the work area, stays a few
// seconds and slides back; a click on it reports to its owner.
#pragma once

#include <QFont>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRect>
#include <QTimer>
#include <QWidget>

class CStatusBarMsgWnd : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int shownHeight READ ShownHeight WRITE SetShownHeight)
public:
  // Where the work area leaves room for a panel.
  enum Edge { kEdgeBottom = 200, kEdgeTop = 201, kEdgeRight = 202, kEdgeLeft = 203 };
  static constexpr int kStep = 25;
  static constexpr int kStepPeriodMs = 10;

  struct Params {
    QString text;
    int width = 180;
    int height = 160;
    int stayMs = 6000;
    int stepPeriodMs = kStepPeriodMs;
    QRect textRect{QPoint(12, 25), QPoint(149, 109)};
  };

  // The notice is not shown until PopUp; it deletes itself after sliding back.
  CStatusBarMsgWnd(QWidget* owner, const Params& params);
  ~CStatusBarMsgWnd() override;

  // Finds the edge on the owner's screen (or the primary one) and slides out.
  void PopUp();
  // The same on a given work area of a given screen rectangle.
  void PopUpIn(const QRect& workArea, const QRect& screen);

  [[nodiscard]] static Edge FindEdge(const QRect& workArea, const QRect& screen);
  // The notice's full rectangle at its edge of the work area.
  [[nodiscard]] static QRect FullRect(Edge edge, const QRect& workArea, int width, int height);
  // The window's rectangle at shown height h, kept inside the work area.
  [[nodiscard]] static QRect StepRect(Edge edge, const QRect& full, int h, const QRect& workArea);
  // The shown height at which sliding out ends.
  [[nodiscard]] static int SlideOutHeight(Edge edge, int height);

  [[nodiscard]] int ShownHeight() const { return m_shownHeight; }
  void SetShownHeight(int h);
  [[nodiscard]] Edge GetEdge() const { return m_edge; }
  [[nodiscard]] const Params& GetParams() const { return m_params; }
  [[nodiscard]] bool IsWaiting() const { return m_waiting; }
  [[nodiscard]] bool IsHovered() const { return m_hovered; }
  [[nodiscard]] QPropertyAnimation& Animation() { return m_animation; }
  [[nodiscard]] QTimer& StayTimer() { return m_stayTimer; }
  // The stay is over: slide back (what the stay timer runs).
  void EndStay();

  // Shows the update notice with the program's values.
  static CStatusBarMsgWnd* ShowPopupNotice(QWidget* owner, const QString& text);

signals:
  // The user pressed the left button on the notice.
  void Clicked();
  // The notice is going away.
  void Closed();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void OnSlideFinished();

  Params m_params;
  QPointer<QWidget> m_owner;
  Edge m_edge = kEdgeBottom;
  QRect m_workArea;
  QRect m_full;
  int m_shownHeight = 0;
  bool m_slidingOut = true;
  bool m_waiting = false;
  bool m_hovered = false;
  QFont m_font;
  QFont m_underlined;
  QPropertyAnimation m_animation;
  QTimer m_stayTimer;
};
