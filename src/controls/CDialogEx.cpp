// The dialog base's life: placement in the registry store, timers, the ready
// notice, fading over the drawing view and close-down.
#include "controls/CDialogEx.h"

#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/DialogHost.h"
#include "controls/DialogTexts.h"
#include "platform/FrameTimers.h"
#include "platform/MessageBoxService.h"
#include "util/RegistryValues.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTimerEvent>
#include <QWhatsThis>

#include <utility>

namespace {

// Twice this is the least height a stored or saved placement may have.
int CaptionHeight() {
  return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

QSize VirtualScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->virtualSize() : QSize();
}

// The corners of a window rectangle as the system gives them: the bottom-right
// one lies just outside.
QPoint BottomRightOutside(const QRect& rect) {
  return {rect.x() + rect.width(), rect.y() + rect.height()};
}

// Where new dialogs take their timers' clock; empty for Qt's timers.
CDialogEx::TimerClockFactory& DialogClockFactory() {
  static CDialogEx::TimerClockFactory factory;
  return factory;
}

}  // namespace

CDialogEx::CDialogEx(int templateId, QWidget* parent) : QDialog(parent), m_templateId(templateId) {
  const TimerClockFactory& factory = DialogClockFactory();
  m_clock = factory ? factory() : std::make_unique<QtTimerClock>();
  m_clock->SetFireHandler([this](int id) { OnTimer(id); });
}

// Virtual calls from here reach the base only, as the derived part is gone.
CDialogEx::~CDialogEx() {
  CloseDown();
}

int CDialogEx::RestorePlacement(const QString& key, int restoreSize) {
  if (key.isEmpty())
    return 0;
  DialogHost& host = GetDialogHost();
  if ((host.KeyboardModifiers() & Qt::ShiftModifier) && !(host.MouseButtons() & Qt::RightButton))
    return 0;
  return RestorePlacementFromKey(key, restoreSize);
}

int CDialogEx::RestorePlacementFromKey(const QString& key, int restoreSize) {
  if (key.isEmpty())
    return 0;
  m_placementKey = key;
  const QStringList fields = ReadRegString(key, QString(), QStringLiteral("0")).split(QLatin1Char(','));
  if (fields.size() != 4)
    return 0;
  int values[4];
  for (int i = 0; i < 4; ++i)
    values[i] = std::atoi(fields[i].toLatin1().constData());
  const int left = values[0], top = values[1], width = values[2], height = values[3];
  if (height <= 2 * CaptionHeight())
    return 0;
  if (CheckOffScreen(left, top, width, height, 1))
    return 0;
  // The stored size is the outer one; the frame's share is kept.
  const QRect frame = frameGeometry();
  move(left, top);
  if (restoreSize)
    resize(std::max(0, width - (frame.width() - this->width())),
           std::max(0, height - (frame.height() - this->height())));
  return 1;
}

void CDialogEx::SavePlacement(const QString& key) {
  const QString target = key.isEmpty() ? m_placementKey : key;
  if (target.isEmpty() || isMinimized())
    return;
  const QRect frame = frameGeometry();
  if (frame.height() <= 2 * CaptionHeight())
    return;
  WriteRegString(target, QString(),
                 QString::asprintf("%d,%d,%d,%d", frame.x(), frame.y(), frame.width(), frame.height()), true);
}

int CDialogEx::CheckOffScreen(int left, int top, int width, int height, int ask) {
  const QSize screen = VirtualScreenSize();
  const bool offScreen =
      width < 0 || left + width / 2 > screen.width() || height < 0 || top > screen.height() || width <= 8;
  if (!offScreen || !ask)
    return 0;
  const int answer = ShowMessageBox(
      QStringLiteral(
          "The dialog appears to be off screen.  Would you like it move back on screen?\n\n\n"
          "Note: If you have turned off your Dual Monitor and are now getting this message, there is "
          "a command Reset Dialogs in the Help menu that will correct it for all dialogs."),
      MB_YESNO);
  return answer == IDYES ? 1 : 0;
}

CDialogEx::TimerClockFactory CDialogEx::SetTimerClockFactory(TimerClockFactory factory) {
  return std::exchange(DialogClockFactory(), std::move(factory));
}

void CDialogEx::StartTimer(int id, int milliseconds) {
  m_clock->Arm(id, milliseconds);
  m_timers.insert(id);
}

int CDialogEx::StopTimer(int id) {
  if (m_timers.erase(id) == 0)
    return 0;
  m_clock->Disarm(id);
  return 1;
}

void CDialogEx::StopAllTimers() {
  for (const int id : m_timers)
    m_clock->Disarm(id);
  m_timers.clear();
}

void CDialogEx::OnTimer(int id) {
  switch (id) {
    case kFadeOutTimer:
      StopTimer(kFadeOutTimer);
      if (m_firstFadePending) {
        m_firstFadePending = false;
        if (IsCursorOver())
          return;
      }
      if (m_alpha < 126) {
        m_fading = false;
        m_layered = true;
        StartTimer(kFadeWatchTimer, 100);
      } else {
        SetAlpha(m_alpha - 10);
        m_fading = true;
        StartTimer(kFadeOutTimer, 10);
      }
      break;
    case kFadeWatchTimer:
      if (!m_fading && IsCursorOver())
        FadeInOnHover();
      break;
    case kFadeInTimer:
      StopTimer(kFadeInTimer);
      if (m_alpha > 254) {
        m_fading = false;
      } else {
        SetAlpha(m_alpha + 10);
        m_fading = true;
        StartTimer(kFadeInTimer, 15);
      }
      break;
    case kOverViewTimer:
      StopTimer(kOverViewTimer);
      if (IsOverView())
        MakeLayered();
      break;
    case kReadyTimer:
      m_ready = true;
      StopTimer(kReadyTimer);
      OnReady();
      break;
    default:
      break;
  }
}

void CDialogEx::SetAlpha(int alpha) {
  m_alpha = alpha;
  setWindowOpacity(alpha / 255.0);
}

// Translucent by one step, so moving over the drawing shows what lies below
// only while fading; the fade alpha itself is left alone.
void CDialogEx::MakeLayered() {
  if (!m_layered && m_alpha > 254)
    setWindowOpacity(254 / 255.0);
  m_layered = true;
}

void CDialogEx::ScheduleFadeOut() {
  if (AutoFade() && IsOverView() && !m_fading)
    StartTimer(kFadeOutTimer, 1000);
}

void CDialogEx::FadeInOnHover() {
  if (!AutoFade())
    return;
  if (IsOverView() && !IsCursorOver())
    return;
  if (m_fading || m_alpha > 254) {
    StopTimer(kFadeOutTimer);
    m_fading = false;
  } else {
    StartTimer(kFadeInTimer, 1);
    m_fading = true;
  }
}

bool CDialogEx::IsOverView() const {
  const QRect view = GetDialogHost().DrawingViewScreenRect();
  const QRect frame = frameGeometry();
  return view.contains(frame.topLeft()) && view.contains(BottomRightOutside(frame));
}

bool CDialogEx::IsCursorOver() const {
  return frameGeometry().contains(GetDialogHost().CursorPos());
}

void CDialogEx::OnInitDialog() {
  if (AutoFade())
    setMouseTracking(true);
  StartTimer(kReadyTimer, 100);
}

void CDialogEx::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!m_initialised) {
    m_initialised = true;
    // Before the dialog fills in its values, which stay as they are.
    TranslateDialogTexts(*this);
    OnInitDialog();
  }
}

void CDialogEx::moveEvent(QMoveEvent* event) {
  if (m_ready && AllowTranslucency() && !m_layered)
    MakeLayered();
  QDialog::moveEvent(event);
}

void CDialogEx::resizeEvent(QResizeEvent* event) {
  if (m_ready && AllowTranslucency() && !m_layered)
    MakeLayered();
  QDialog::resizeEvent(event);
}

void CDialogEx::mouseMoveEvent(QMouseEvent* event) {
  if (AutoFade())
    FadeInOnHover();
  QDialog::mouseMoveEvent(event);
}

void CDialogEx::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && m_helpId != 0) {
    OnContextHelp();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool CDialogEx::event(QEvent* event) {
  // The help button starts the pointer's what's-this mode for every window;
  // the active dialog leaves it at once (once the mode is set up) and asks
  // for its own topic instead.
  if (event->type() == QEvent::EnterWhatsThisMode && m_helpId != 0 && isActiveWindow()) {
    QTimer::singleShot(0, this, [this] {
      QWhatsThis::leaveWhatsThisMode();
      OnContextHelp();
    });
    return true;
  }
  return QDialog::event(event);
}

void CDialogEx::closeEvent(QCloseEvent* event) {
  CloseDown();
  QDialog::closeEvent(event);
}

void CDialogEx::done(int result) {
  CloseDown();
  QDialog::done(result);
}

void CDialogEx::CloseDown() {
  if (m_closedDown)
    return;
  OnCloseDown();
  ResumeDigitizer();
  StopAllTimers();
  if (AllowTranslucency())
    MakeLayered();
  m_closedDown = true;
}

void CDialogEx::EnableContextHelp(int helpId) {
  m_helpId = helpId;
  setWindowFlag(Qt::WindowContextHelpButtonHint, true);
}

void CDialogEx::OnContextHelp() const {
  if (m_helpId != 0)
    GetDialogHost().ShowContextHelp(m_helpId);
}

void CDialogEx::SuspendDigitizer() {
  if (m_digitizerSuspended)
    return;
  ::SuspendDigitizer();
  m_digitizerSuspended = true;
}

void CDialogEx::ResumeDigitizer() {
  if (!m_digitizerSuspended)
    return;
  ::ResumeDigitizer(1);
  m_digitizerSuspended = false;
}

void CDialogEx::OK(Settings* /*configuration*/) {
  ShowMessageBox(QStringLiteral("call to CDialogEx::OK"), MB_OK);
}
