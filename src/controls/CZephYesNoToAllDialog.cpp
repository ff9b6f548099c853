// The yes/no-to-all dialog: built in code, its own modal loop between
// questions, and a window that grows around its centre to fit every message.
#include "controls/CZephYesNoToAllDialog.h"

#include "controls/DialogUnits.h"
#include "platform/MessageBoxService.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

// Asks a series of yes/no questions in one window that is kept between them. Ask is the way in:
// the message-box service's callback creates and fills the window, RunLoop waits in a local event
// loop, and Press turns the button into an answer and remembers "to all" or cancel for later
// calls. After a "to all", Ask shows each new text just long enough to be painted and answers by
// itself, until Stop or Cancel brings the questions back.
struct ButtonLayout {
  int id;
  const char* text;
  int x, y, width, height;  // dialog units
};

// Create stores the button of row i in m_buttons[i] and Button looks it up as id - kYes, so the
// rows must follow the order of the ids.
constexpr ButtonLayout kButtons[] = {
    {CZephYesNoToAllDialog::kYes, "&Yes", 7, 14, 42, 13},
    {CZephYesNoToAllDialog::kNo, "&No", 53, 14, 42, 13},
    {CZephYesNoToAllDialog::kYesToAll, "Yes to &All", 99, 14, 42, 13},
    {CZephYesNoToAllDialog::kNoToAll, "N&o to All", 145, 14, 42, 13},
    {CZephYesNoToAllDialog::kCancel, "Cancel", 191, 14, 42, 13},
    {CZephYesNoToAllDialog::kStop, "&Stop", 7, 33, 226, 13},
};

QStyle::StandardPixmap IconOf(unsigned style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
      return QStyle::SP_MessageBoxCritical;
    case MB_ICONQUESTION:
      return QStyle::SP_MessageBoxQuestion;
    case MB_ICONEXCLAMATION:
      return QStyle::SP_MessageBoxWarning;
    case MB_ICONASTERISK:
      return QStyle::SP_MessageBoxInformation;
    // SP_CustomBase serves as the mark for no icon; Create tests for it.
    default:
      return QStyle::SP_CustomBase;
  }
}

}  // namespace

CZephYesNoToAllDialog::CZephYesNoToAllDialog(bool topMost, QWidget* owner)
    : QDialog(nullptr), m_topMost(topMost), m_owner(owner ? owner->window() : nullptr) {
  // A window of its own: a child window would be disabled with its owner.
  setAttribute(Qt::WA_DeleteOnClose, false);
}

CZephYesNoToAllDialog::~CZephYesNoToAllDialog() {
  // Read before the owner is enabled. The owner is activated only if this dialog had the focus, so
  // another window the user has turned to is not pushed back.
  const bool active = isActiveWindow();
  if (m_owner && m_ownerDisabled)
    m_owner->setEnabled(true);
  if (m_owner && active)
    m_owner->activateWindow();
}

QPushButton* CZephYesNoToAllDialog::Button(int id) const {
  const int index = id - kYes;
  return index >= 0 && index < static_cast<int>(m_buttons.size()) ? m_buttons[index] : nullptr;
}

void CZephYesNoToAllDialog::Create() {
  if (m_created)
    return;
  m_created = true;
  // Only an owner that was enabled is disabled and noted, so the destructor does not enable one
  // that something else had disabled.
  if (m_owner && m_owner->isEnabled()) {
    m_owner->setEnabled(false);
    m_ownerDisabled = true;
  }
  setFont(QApplication::font("QMessageBox"));
  if (m_topMost)
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
  const DialogUnits units(font());
  resize(units.X(240), units.Y(71));

  const QStyle::StandardPixmap iconKind = IconOf(m_style);
  if (iconKind != QStyle::SP_CustomBase) {
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    m_icon = new QLabel(this);
    m_icon->setGeometry(units.X(7), units.Y(7), size, size);
    m_icon->setPixmap(style()->standardIcon(iconKind, nullptr, this).pixmap(size, size));
    m_textOffset = m_icon->geometry().right() + 1;
    m_iconHeight = size;
  }
  m_textLeft = units.X(7);
  m_textTop = units.Y(7);
  m_currentTextLeft = m_textLeft;
  m_message = new QLabel(this);
  m_message->setTextFormat(Qt::PlainText);
  m_message->setWordWrap(false);
  m_message->setGeometry(m_textLeft + m_textOffset, m_textTop, width() - 2 * m_textLeft, 0);

  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    const ButtonLayout& layout = kButtons[i];
    auto* button = new QPushButton(QString::fromLatin1(layout.text), this);
    button->setGeometry(units.X(layout.x), units.Y(layout.y) + m_iconHeight, units.X(layout.width),
                        units.Y(layout.height));
    // Without this, a button gaining the focus would become the default in place of the one set by
    // the two mode methods.
    button->setAutoDefault(false);
    const int id = layout.id;
    connect(button, &QPushButton::clicked, this, [this, id] { Clicked(id); });
    m_buttons[i] = button;
  }
  m_progress = new CZephProgressCtrl(this);
  m_progress->setTextVisible(false);
  m_progress->setGeometry(units.X(7), units.Y(52) + m_iconHeight, units.X(226), units.Y(13));
  // Applies values that may have been given before the bar existed.
  SetProgress(m_progressPosition, m_progressMaximum);
  m_controlTopBase = units.Y(14) + m_iconHeight;
  m_controlTop = m_controlTopBase;

  // Recorded before the icon's height is added, because FitText adds the larger of text and icon
  // height itself; recorded later, the icon would count twice.
  m_initialWidth = width();
  m_initialHeight = height();
  m_margins = m_initialWidth - m_message->width();
  if (m_iconHeight > 0)
    resize(width(), height() + m_iconHeight);
  const QRect around =
      m_owner ? m_owner->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
  move(around.center() - QPoint(width() / 2, height() / 2));
  m_centre = geometry().center();
  show();
  EnterAnswerMode();
}

void CZephYesNoToAllDialog::SetProgress(int position, int maximum) {
  m_progressPosition = position;
  m_progressMaximum = maximum;
  if (m_progress) {
    // An empty range would make the bar an endless busy indicator.
    m_progress->setRange(0, std::max(maximum, 1));
    // Position 5 with maximum 0 gives the range 0 to 1 and the value 1, a full bar.
    m_progress->setValue(std::clamp(position, 0, std::max(maximum, 1)));
  }
}

void CZephYesNoToAllDialog::SetCaption(const QString& caption) {
  const QString shown = caption.isEmpty() ? QCoreApplication::applicationName() : caption;
  if (windowTitle() != shown)
    setWindowTitle(shown);
}

void CZephYesNoToAllDialog::MoveRecordedControls(int dx, int dy) {
  for (QPushButton* button : m_buttons)
    button->move(button->pos() + QPoint(dx, dy));
  m_progress->move(m_progress->pos() + QPoint(dx, dy));
}

void CZephYesNoToAllDialog::FitText(const QString& text) {
  const QSize size = QFontMetrics(font()).boundingRect(QRect(), Qt::TextExpandTabs, text).size();
  // The window grows but does not shrink, so the buttons stay put when a shorter message follows a
  // longer one.
  const bool wider = size.width() > m_widest;
  const bool taller = size.height() > m_tallest;
  if (wider || taller) {
    m_widest = std::max(m_widest, size.width());
    m_tallest = std::max(m_tallest, size.height());
    const int newWidth = std::max(m_widest + m_margins + m_textOffset, m_initialWidth);
    if (wider) {
      // Half of the growth goes to the left of the buttons: from 400 to 562 wide they move 81. The
      // move is the difference from the last position, so repeated growth does not add up.
      const int left = m_textLeft + (newWidth - m_initialWidth) / 2;
      MoveRecordedControls(left - m_currentTextLeft, 0);
      m_currentTextLeft = left;
    }
    if (taller) {
      // Text no taller than the icon moves nothing; 50 pixels of text beside a 32-pixel icon push
      // the controls down by 18.
      const int top = m_controlTopBase + std::max(0, m_tallest - m_iconHeight);
      MoveRecordedControls(0, top - m_controlTop);
      m_controlTop = top;
    }
    // Centres short text on the icon: 16 beside 32 starts 8 lower.
    const int lower = m_tallest < m_iconHeight ? (m_iconHeight - m_tallest) / 2 : 0;
    m_message->setGeometry(m_textLeft + m_textOffset, m_textTop + lower, m_widest, m_tallest);
    const QSize window(newWidth, std::max(m_tallest, m_iconHeight) + m_initialHeight);
    // setGeometry can set off moveEvent, which records a newly rounded centre. Putting the old one
    // back keeps the window from drifting as it grows.
    const QPoint centre = m_centre;
    setGeometry(QRect(centre - QPoint(window.width() / 2, window.height() / 2), window));
    m_centre = centre;
  }
  m_message->setText(text);
  update();
}

// The buttons are the dialog's state: these change it, though through pointers.
// NOLINTBEGIN(readability-make-member-function-const)
void CZephYesNoToAllDialog::EnterAnswerMode() {
  for (int id : {kYes, kNo, kYesToAll, kNoToAll})
    Button(id)->setEnabled(true);
  Button(kStop)->setEnabled(false);
  // The default that the constructor chose ("Yes to All") and the data
  // exchange at creation never change.
  QPushButton* preferred = Button(kYesToAll);
  Button(kStop)->setDefault(false);
  preferred->setDefault(true);
  preferred->setFocus();
}

void CZephYesNoToAllDialog::EnterStopMode() {
  for (int id : {kYes, kNo, kYesToAll, kNoToAll}) {
    Button(id)->setDefault(false);
    Button(id)->setEnabled(false);
  }
  // Enabled first, since a disabled button cannot take the focus.
  Button(kStop)->setEnabled(true);
  Button(kStop)->setDefault(true);
  Button(kStop)->setFocus();
}
// NOLINTEND(readability-make-member-function-const)

// Stop and Cancel pressed while the program works between two questions
// count for the next one; answers are only taken while a question is up.
void CZephYesNoToAllDialog::Clicked(int id) {
  if (m_loop)
    m_loop->exit(id);
  else if (id == kStop || id == kCancel)
    m_pending = id;
}

// Escape arrives here. The base class is not called, so the window stays open and the key counts
// as Cancel.
void CZephYesNoToAllDialog::reject() {
  Clicked(kCancel);
}

void CZephYesNoToAllDialog::closeEvent(QCloseEvent* event) {
  // The close box does not close the window either; Ask's caller ends the series by destroying the
  // dialog.
  event->ignore();
  Clicked(kCancel);
}

void CZephYesNoToAllDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // Ends the wait only after the base class has painted; 0 stands for no button pressed.
  if (m_endAtFirstPaint && m_loop) {
    m_endAtFirstPaint = false;
    m_loop->exit(0);
  }
}

void CZephYesNoToAllDialog::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  // After the user moves the window, later growth spreads around its new place.
  m_centre = geometry().center();
}

int CZephYesNoToAllDialog::RunLoop() {
  // A press made between two questions answers this one at once and is used up.
  if (m_pending != 0) {
    const int pressed = m_pending;
    m_pending = 0;
    m_endAtFirstPaint = false;
    return pressed;
  }
  // A hidden window is never painted: a passing question would wait for
  // ever, and a real one must be seen to be answered.
  if (!isVisible() || isMinimized()) {
    if (m_endAtFirstPaint) {
      m_endAtFirstPaint = false;
      return 0;
    }
    showNormal();
  }
  QEventLoop loop;
  m_loop = &loop;
  // Asks for a paint even when the text has not changed; without one the loop would not end by
  // itself.
  if (m_endAtFirstPaint)
    update();
  const int pressed = loop.exec(QEventLoop::DialogExec);
  // The loop is local, so the pointer must go before it does; from here Clicked stores Stop and
  // Cancel in m_pending.
  m_loop = nullptr;
  m_endAtFirstPaint = false;
  return pressed;
}

int CZephYesNoToAllDialog::Press(int id) {
  switch (id) {
    case kYes:
    case IDYES:
      return IDYES;
    case kNo:
    case IDNO:
      return IDNO;
    case kYesToAll:
      m_yesToAll = true;
      // The answer can come from the service without the window having been created, and then
      // there are no buttons to switch.
      if (m_created)
        EnterStopMode();
      return IDYES;
    case kNoToAll:
      m_noToAll = true;
      if (m_created)
        EnterStopMode();
      return IDNO;
    case kStop:
      // Returns 0, neither yes nor no, and later questions are asked again.
      m_yesToAll = m_noToAll = false;
      if (m_created)
        EnterAnswerMode();
      return 0;
    default:  // Cancel, Escape, the close box
      // While answers are automatic, Cancel only stops them, as Stop does. Cancel on a plain
      // question sets m_cancelled, and each later Ask returns IDCANCEL at once.
      if (m_yesToAll || m_noToAll)
        return Press(kStop);
      m_cancelled = true;
      return IDCANCEL;
  }
}

int CZephYesNoToAllDialog::Ask(const QString& text, const QString& caption, unsigned style) {
  m_style = style;
  if (m_cancelled)
    return IDCANCEL;
  if (m_yesToAll || m_noToAll) {
    // Without a window the remembered answer is given straight away.
    if (m_created) {
      SetCaption(caption);
      FitText(text);
      m_endAtFirstPaint = true;
      const int pressed = RunLoop();
      // Stop or Cancel during the passing question makes Press return 0, which goes to the caller
      // in place of the automatic answer.
      if (pressed != 0 && Press(pressed) == 0)
        return 0;
    }
    return m_yesToAll ? IDYES : IDNO;
  }
  const QString shownCaption = caption.isEmpty() ? QCoreApplication::applicationName() : caption;
  QStringList buttons;
  for (const ButtonLayout& layout : kButtons) {
    if (layout.id != kStop)  // disabled while a question waits
      buttons << QString::fromLatin1(layout.text);
  }
  const tv::CustomMessageBox box{text, shownCaption, style, buttons, kYesToAll};
  // The lambda runs only when the service calls it. Create comes first because the other steps
  // need its controls; on later questions it returns at once.
  const int pressed = tv::CurrentMessageBoxService().ShowCustom(box, [&] {
    Create();
    SetCaption(caption);
    FitText(text);
    EnterAnswerMode();
    return RunLoop();
  });
  return Press(pressed);
}
