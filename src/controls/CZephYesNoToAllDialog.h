// A question asked item after item ("Save Drawings"), which the user may
// answer once for all remaining items, with a progress bar for the run. The
// window stays up between questions and only ever grows.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QProgressBar>

#include <array>

class QLabel;
class QEventLoop;
class QPushButton;

// A progress bar that paints its whole area itself, so it never flickers.
class CZephProgressCtrl : public QProgressBar {
  Q_OBJECT
public:
  explicit CZephProgressCtrl(QWidget* parent = nullptr) : QProgressBar(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
};

class CZephYesNoToAllDialog : public QDialog {
  Q_OBJECT
public:
  static constexpr int kYes = 1001;
  static constexpr int kNo = 1002;
  static constexpr int kYesToAll = 1003;
  static constexpr int kNoToAll = 1004;
  static constexpr int kCancel = 1005;
  static constexpr int kStop = 1006;
  static constexpr int kProgress = 1007;

  // The owner is disabled while the window exists.
  CZephYesNoToAllDialog(bool topMost, QWidget* owner);
  ~CZephYesNoToAllDialog() override;

  // One question; style carries the MB_ICON bits. Answers IDYES, IDNO,
  // IDCANCEL, or 0 when "&Stop" ended an all-answer mode. In an all-answer
  // mode the text only passes by. After Cancel every question answers
  // IDCANCEL. A service that shows nothing answers with a button id (or
  // IDYES, IDNO, IDCANCEL for the plain buttons).
  int Ask(const QString& text, const QString& caption = QString(), unsigned style = 0);
  void SetProgress(int position, int maximum);

  [[nodiscard]] bool IsCreated() const { return m_created; }
  [[nodiscard]] QPushButton* Button(int id) const;
  [[nodiscard]] QLabel* MessageLabel() const { return m_message; }
  [[nodiscard]] QLabel* IconLabel() const { return m_icon; }
  [[nodiscard]] CZephProgressCtrl* ProgressBar() const { return m_progress; }

  void reject() override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void Create();
  void FitText(const QString& text);
  void SetCaption(const QString& caption);
  void EnterAnswerMode();
  void EnterStopMode();
  void Clicked(int id);
  int RunLoop();
  int Press(int id);
  void MoveRecordedControls(int dx, int dy);

  bool m_topMost;
  QPointer<QWidget> m_owner;
  bool m_ownerDisabled = false;
  bool m_created = false;
  bool m_yesToAll = false;
  bool m_noToAll = false;
  bool m_cancelled = false;
  bool m_endAtFirstPaint = false;
  int m_pending = 0;  // Stop or Cancel pressed between questions
  unsigned m_style = 0;
  int m_progressPosition = 0;
  int m_progressMaximum = 0;

  int m_textOffset = 0;
  int m_iconHeight = 0;
  int m_widest = 0;
  int m_tallest = 0;
  int m_controlTopBase = 0;
  int m_controlTop = 0;
  int m_textLeft = 0;
  int m_textTop = 0;
  int m_currentTextLeft = 0;
  int m_margins = 0;
  int m_initialWidth = 0;
  int m_initialHeight = 0;
  QPoint m_centre;

  QLabel* m_icon = nullptr;
  QLabel* m_message = nullptr;
  std::array<QPushButton*, 6> m_buttons{};
  CZephProgressCtrl* m_progress = nullptr;
  QEventLoop* m_loop = nullptr;
};
