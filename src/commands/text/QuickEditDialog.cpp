// The quick edit dialog: two edit boxes (wrapped and not), the wrap width
// slider, bitmap toggles for word wrap, lock and justification, and the
// drawing updated at every change or after the delay for long texts.
#include "commands/text/QuickEditDialog.h"

#include "commands/text/SpellingHighlighter.h"
#include "config/CConfiguration.h"
#include "controls/CButtonEx.h"
#include "controls/InsertCharMenu.h"
#include "platform/MessageBoxService.h"
#include "util/NumberText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSizeGrip>
#include <QSlider>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

// One key for reading and writing, so the dialog reopens where it was last closed, by OK or
// cancel.
const QString kQuickEditPlacement = QStringLiteral("Dialog\\QuickEdit");

// A run of returns at the end shrinks to one: "A\r\r\r" becomes "A\r", while a single return
// stays.
QString CollapseTrailingReturns(QString text) {
  while (text.endsWith(QStringLiteral("\r\r")))
    text.chop(1);
  return text;
}

}  // namespace

// ---- Text forms

QString CQuickEditDialog::ToDialogText(const QString& objectText) {
  QString text = objectText;
  // Pairs go first; otherwise "\r\n" would become two line ends in the next step.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  text.replace(u'\r', u'\n');
  while (text.endsWith(QStringLiteral("\n\n")))
    text.chop(1);
  return text;
}

// The way back from ToDialogText, with returns as the object's line ends. The result need not
// equal the text that came in: returns at the end have been cut to one.
QString CQuickEditDialog::FromDialogText(const QString& dialogText) {
  QString text = dialogText;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  text.replace(u'\n', u'\r');
  return CollapseTrailingReturns(text);
}

QString CQuickEditDialog::ReflowForWrap(const QString& dialogText) {
  QString text = dialogText;
  // Runs of line ends are parked as control characters so that only single ones become blanks.
  // "a\nb\n\nc" gives "a b\n\nc"; three in a row pass through \x02 and \x03 and come back as
  // three.
  text.replace(QStringLiteral("\n\n"), QStringLiteral("\x02"));
  text.replace(QStringLiteral("\x02\n"), QStringLiteral("\x03"));
  // A blank already next to the line end is used for the join, so no double blank arises.
  text.replace(QStringLiteral("\n "), QStringLiteral(" "));
  text.replace(QStringLiteral(" \n"), QStringLiteral(" "));
  text.replace(u'\n', u' ');
  text.replace(QStringLiteral("\x02"), QStringLiteral("\n\n"));
  text.replace(QStringLiteral("\x03"), QStringLiteral("\n\n\n"));
  return text;
}

// ---- Building

CQuickEditDialog::CQuickEditDialog(QWidget* parent) : CDialogEx(kTemplateId, parent) {
  // There is no title bar: the mouse handlers below move the dialog and the size grip in the
  // corner resizes it.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  BuildControls();
}

CQuickEditDialog::~CQuickEditDialog() = default;

void CQuickEditDialog::BuildControls() {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  m_slider = new QSlider(Qt::Horizontal, this);
  SetItemId(m_slider, kSlider);
  m_slider->setFixedHeight(20);
  layout->addWidget(m_slider, 0, 0);
  QFont font(QStringLiteral("Lucida Console"));
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(14);
  const auto makeBox = [&](int id, QTextEdit::LineWrapMode wrap) {
    auto* box = new QTextEdit(this);
    box->setAcceptRichText(false);
    // Tab never enters the text. Where eventFilter does not take it as OK, it moves the focus on.
    box->setTabChangesFocus(true);
    box->setLineWrapMode(wrap);
    box->setFont(font);
    SetItemId(box, id);
    box->installEventFilter(this);
    new SpellingHighlighter(box->document());
    connect(box, &QTextEdit::textChanged, this, &CQuickEditDialog::OnTextChanged);
    // Both boxes share one grid cell; ShowActiveBox keeps just one of them visible.
    layout->addWidget(box, 1, 0);
    return box;
  };
  m_wrapBox = makeBox(kWrapText, QTextEdit::WidgetWidth);
  m_plainBox = makeBox(kPlainText, QTextEdit::NoWrap);

  auto* column = new QGridLayout;
  // Bitmap buttons, toggles keeping their checked look; a click leaves the
  // focus in the text.
  const auto addButton = [&](int id, const QString& text, const QString& tip, int bitmap, bool toggle,
                             int row, int col) {
    auto* button = new CButtonEx(text, this);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::TabFocus);
    SetupIconButton(*button, bitmap, toggle);
    ShowCaptionWithoutBitmap(*button);
    SetItemId(button, id);
    column->addWidget(button, row, col);
    return button;
  };
  auto* handle = new QLabel(QStringLiteral("\u2725"), this);
  handle->setToolTip(QStringLiteral("Click/drag to move dialog"));
  SetItemId(handle, kMoveHandle);
  column->addWidget(handle, 0, 0);
  CButtonEx* close = addButton(kClose, QStringLiteral("\u2715"), QStringLiteral("Close"), 26405, false, 0, 2);
  CButtonEx* options =
      addButton(kOptions, QStringLiteral("\u2699"), QStringLiteral("QE Options"), 441, false, 1, 0);
  CButtonEx* full =
      addButton(kFullEdit, QStringLiteral("\u270e"), QStringLiteral("Full Edit Dialog"), 26449, false, 1, 1);
  m_wordWrapButton = addButton(kWordWrap, QStringLiteral("\u21b5"), QString(), 26457, true, 1, 2);
  m_lockButton =
      addButton(kLockWidth, QStringLiteral("\u21a6"), QStringLiteral("Lock wrap width"), 26489, true, 2, 0);
  CButtonEx* insertChar = addButton(kInsertChar, QStringLiteral("\u03a9"),
                                    QStringLiteral("Insert Special Character"), 444, false, 2, 1);
  m_justifyButtons[0] =
      addButton(kJustifyLeft, QStringLiteral("L"), QStringLiteral("Left"), 1500, true, 3, 0);
  m_justifyButtons[1] =
      addButton(kJustifyCenter, QStringLiteral("C"), QStringLiteral("Centre"), 1501, true, 3, 1);
  m_justifyButtons[2] =
      addButton(kJustifyRight, QStringLiteral("R"), QStringLiteral("Right"), 1502, true, 3, 2);
  auto* ok = new CButtonEx(QStringLiteral("OK"), this);
  ok->SetTextStyle(CButtonEx::kCentred);
  SetItemId(ok, 1);
  column->addWidget(ok, 4, 0, 1, 3);
  column->setRowStretch(5, 1);
  column->addWidget(new QSizeGrip(this), 6, 2, Qt::AlignBottom | Qt::AlignRight);
  layout->addLayout(column, 0, 1, 2, 1);

  // Close goes through reject, so it asks before changes are lost.
  connect(close, &QAbstractButton::clicked, this, &CQuickEditDialog::reject);
  connect(options, &QAbstractButton::clicked, this, &CQuickEditDialog::RunOptions);
  connect(full, &QAbstractButton::clicked, this, &CQuickEditDialog::PressFullEdit);
  // The box is looked up at the click, as word wrap may have switched it since.
  connect(insertChar, &QAbstractButton::clicked, this, [this] { ShowInsertCharMenu(ActiveBox()); });
  connect(m_wordWrapButton, &QAbstractButton::clicked, this,
          [this] { SetWordWrap(m_wordWrapButton->IsChecked()); });
  connect(m_lockButton, &QAbstractButton::clicked, this, [this] { OnLockWidth(m_lockButton->IsChecked()); });
  for (int i = 0; i < 3; ++i) {
    // The position in "LCR" matches the button's index, as it does in UpdateButtons. The letter is
    // captured by value because it is gone after each pass.
    const char letter = "LCR"[i];
    connect(m_justifyButtons[i], &QAbstractButton::clicked, this,
            [this, letter] { SetJustification(letter); });
  }
  connect(ok, &QAbstractButton::clicked, this, &CQuickEditDialog::accept);
  connect(m_slider, &QSlider::valueChanged, this, &CQuickEditDialog::OnSliderMoved);
  resize(360, 140);
}

// Must come before SetText, which looks at the word wrap flag to fill the wrapped box. An unknown
// letter counts as left, and a width of 0 or less means the width is not locked.
void CQuickEditDialog::SetTextSettings(char justification, bool wordWrap, int wrapWidth) {
  m_justification = justification == 'C' || justification == 'R' ? justification : 'L';
  m_wordWrap = wordWrap;
  m_wrapWidth = std::max(0, wrapWidth);
}

void CQuickEditDialog::SetText(const QString& objectText) {
  // The text is kept untouched, not in its dialog form, so reject can give back exactly what came
  // in.
  m_textAtOpen = objectText;
  const QString text = ToDialogText(objectText);
  // While m_filling is set OnTextChanged returns at once, so loading the text neither counts as a
  // change nor updates the drawing.
  m_filling = true;
  m_plainBox->setPlainText(text);
  m_wrapBox->setPlainText(m_wordWrap ? ReflowForWrap(text) : text);
  m_filling = false;
}

void CQuickEditDialog::OnInitDialog() {
  CDialogEx::OnInitDialog();
  if (!m_keepTemplatePosition)
    RestorePlacement(kQuickEditPlacement, 1);
  // The range comes before the value, since a slider clamps its value to the range; it reaches at
  // least to the wrap width.
  m_slider->setRange(0, std::max(m_wrapWidth, m_wrapBox->width()));
  m_slider->setValue(m_wrapWidth);
  ShowActiveBox();
  UpdateButtons();
  SetJustification(m_justification);
  QTextEdit* box = ActiveBox();
  box->setFocus();
  box->moveCursor(QTextCursor::End);
}

QTextEdit* CQuickEditDialog::ActiveBox() const {
  return m_wordWrap ? m_wrapBox : m_plainBox;
}

// With a locked width the wrapped box breaks lines at that many pixels; with 0 it breaks at its
// own width and follows the dialog's size.
void CQuickEditDialog::ShowActiveBox() {
  m_wrapBox->setVisible(m_wordWrap);
  m_plainBox->setVisible(!m_wordWrap);
  m_slider->setVisible(m_wordWrap);
  if (m_wordWrap && m_wrapWidth > 0) {
    m_wrapBox->setLineWrapMode(QTextEdit::FixedPixelWidth);
    m_wrapBox->setLineWrapColumnOrWidth(m_wrapWidth);
  } else {
    m_wrapBox->setLineWrapMode(QTextEdit::WidgetWidth);
  }
}

// Brings the buttons and slider in line with the members. A checkable button flips itself when
// clicked, so this also sets it right when a click had another effect, such as pressing the letter
// already chosen.
void CQuickEditDialog::UpdateButtons() {
  m_wordWrapButton->SetChecked(m_wordWrap);
  m_wordWrapButton->setToolTip(
      QStringLiteral("Use Word Wrap is (%1)").arg(m_wordWrap ? QStringLiteral("ON") : QStringLiteral("off")));
  m_lockButton->SetChecked(m_wrapWidth > 0);
  m_slider->setEnabled(m_wrapWidth > 0);
  // Red while the width is locked, blue otherwise.
  m_slider->setStyleSheet(m_wrapWidth > 0 ? QStringLiteral("QSlider::handle { background: rgb(255, 43, 43); }")
                                          : QStringLiteral("QSlider::handle { background: rgb(43, 43, 255); }"));
  for (int i = 0; i < 3; ++i)
    m_justifyButtons[i]->SetChecked("LCR"[i] == m_justification);
}

// ---- Text and live update

QStringList CQuickEditDialog::VisualLines() const {
  // The lines as the active box shows them. Where wrapping breaks a paragraph, each visible line
  // becomes an entry of its own.
  QStringList lines;
  QTextEdit* box = ActiveBox();
  for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    QTextLayout* layout = block.layout();
    // Only the wrapped box can have several layout lines in one block. A block on a single line is
    // taken whole, with the blanks at its end.
    if (box == m_wrapBox && layout && layout->lineCount() > 1) {
      for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        QString part = text.mid(line.textStart(), line.textLength());
        // Blanks at a wrap point are dropped, because the line end takes their place. The last
        // line of the block keeps its own, which the user typed.
        while (part.endsWith(u' ') && i + 1 < layout->lineCount())
          part.chop(1);
        lines.append(part);
      }
    } else {
      lines.append(text);
    }
  }
  return lines;
}

// With word wrap on, the breaks on the screen become real returns: "one two" wrapped after "one"
// gives "one\rtwo". The text therefore depends on the wrap width.
QString CQuickEditDialog::GetText() const {
  if (!m_wordWrap)
    return FromDialogText(m_plainBox->toPlainText());
  return CollapseTrailingReturns(VisualLines().join(u'\r'));
}

void CQuickEditDialog::OnTextChanged() {
  if (m_filling)
    return;
  m_changed = true;
  // Both boxes hold the one text.
  m_filling = true;
  // The hidden box gets a copy, and its own change signal comes back here and stops at m_filling.
  QTextEdit* other = ActiveBox() == m_wrapBox ? m_plainBox : m_wrapBox;
  other->setPlainText(ActiveBox()->toPlainText());
  m_filling = false;
  const Settings& settings = *GetSettingValues();
  // Every change stops a waiting update, so with the delay on the drawing follows once typing
  // pauses.
  StopTimer(kDelayTimer);
  // The delay needs both the setting and a text of at least kDelayedLength characters; shorter
  // texts update at once.
  if (settings.QE_DelayTextUpdate != 0 && ActiveBox()->toPlainText().size() >= kDelayedLength) {
    m_updatePending = true;
    StartTimer(kDelayTimer, int(settings.QE_DelayTextSeconds * 1000.0));
    return;
  }
  ApplyNow();
}

// Sends the current text out at once. Stopping the timer and clearing the flag first keeps the
// same update from being sent again by OnTimer or accept.
void CQuickEditDialog::ApplyNow() {
  StopTimer(kDelayTimer);
  m_updatePending = false;
  if (m_liveUpdate)
    m_liveUpdate(GetText(), m_justification);
}

void CQuickEditDialog::OnTimer(int id) {
  if (id == kDelayTimer) {
    ApplyNow();
    return;
  }
  CDialogEx::OnTimer(id);
}

// ---- Word wrap, slider, justification

void CQuickEditDialog::SetWordWrap(bool on) {
  // Read before the flag changes, since VisualLines looks at the active box. Turning wrap off thus
  // turns the visible breaks into line ends, and turning it on makes blanks of single ones:
  // "one\ntwo" becomes "one two".
  const QString text = VisualLines().join(u'\n');
  m_wordWrap = on;
  m_filling = true;
  if (on) {
    m_wrapBox->setPlainText(ReflowForWrap(text));
    // Leaves room on the slider for a locked width beyond its range.
    if (m_slider->maximum() < m_wrapWidth)
      m_slider->setMaximum(m_wrapWidth + 1);
  } else {
    m_plainBox->setPlainText(text);
  }
  m_filling = false;
  ShowActiveBox();
  UpdateButtons();
  ActiveBox()->setFocus();
  ApplyNow();
}

void CQuickEditDialog::OnSliderMoved(int position) {
  // Does nothing for a value set by the dialog itself while m_inSlider is on, for a slider without
  // range or for an unlocked width.
  if (m_inSlider || m_slider->maximum() <= m_slider->minimum() || m_wrapWidth <= 0)
    return;
  m_inSlider = true;
  // At least 1, because 0 would mean unlocked and stop the slider's work.
  m_wrapWidth = std::max(1, position);
  ShowActiveBox();
  const Settings& settings = *GetSettingValues();
  // The drawing is updated through the timer here, whatever the delay setting says, so a drag need
  // not redraw it at each step. The flag lets accept send the last width without waiting.
  m_updatePending = true;
  StartTimer(kDelayTimer, int(settings.QE_DelayTextSeconds * 1000.0));
  m_inSlider = false;
}

void CQuickEditDialog::OnLockWidth(bool on) {
  // A locked width has meaning only for wrapped text, so locking turns word wrap on.
  if (on && !m_wordWrap)
    SetWordWrap(true);
  // Locking takes the slider's position, or the visible width of the box when the slider is at 0:
  // a box 250 pixels wide locks at 250. Unlocking stores 0.
  m_wrapWidth = on ? std::max(1, m_slider->value() > 0 ? m_slider->value() : m_wrapBox->viewport()->width()) : 0;
  if (on && m_slider->maximum() < m_wrapWidth)
    m_slider->setMaximum(m_wrapWidth + 1);
  // Moving the slider here must not count as the user's move, or OnSliderMoved would start a
  // delayed update.
  m_inSlider = true;
  m_slider->setValue(m_wrapWidth);
  m_inSlider = false;
  ShowActiveBox();
  UpdateButtons();
}

void CQuickEditDialog::SetJustification(char letter) {
  m_justification = letter;
  const Qt::Alignment alignment = letter == 'C' ? Qt::AlignHCenter : letter == 'R' ? Qt::AlignRight : Qt::AlignLeft;
  // Both boxes are aligned, so a later switch of word wrap shows the same justification.
  for (QTextEdit* box : {m_wrapBox, m_plainBox}) {
    QTextCursor cursor(box->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(alignment);
    // Formatting can raise the change signal although the text is the same; m_filling keeps it
    // from counting as an edit. The old value is put back rather than false, so an outer fill
    // stays protected.
    const bool filling = m_filling;
    m_filling = true;
    cursor.mergeBlockFormat(format);
    m_filling = filling;
  }
  UpdateButtons();
  // While the dialog is still hidden this only sets up the boxes; the drawing is left alone until
  // the user changes something.
  if (isVisible())
    ApplyNow();
}

// ---- Closing

void CQuickEditDialog::PressFullEdit() {
  // Set before reject, which then neither asks about changes nor puts the old text back.
  m_fullEdit = true;
  reject();
}

void CQuickEditDialog::accept() {
  // What the user typed last reaches the drawing before the dialog closes.
  if (m_updatePending)
    ApplyNow();
  // Saved before the base class closes the dialog, while its position is still the one the user
  // left.
  SavePlacement(kQuickEditPlacement);
  CDialogEx::accept();
}

void CQuickEditDialog::reject() {
  SavePlacement(kQuickEditPlacement);
  // Stopped before the question, so a delayed update cannot reach the drawing while the user is
  // deciding.
  StopTimer(kDelayTimer);
  m_updatePending = false;
  // Only a changed text raises the question, and any answer but Yes keeps the dialog open.
  if (m_changed && !m_fullEdit &&
      tv::MessageBox(QStringLiteral("Are you sure you want to exit and lose any changes?"), MB_YESNO) != IDYES)
    return;
  // The drawing has followed the typing, so cancelling sends the text from the opening through the
  // same callback.
  if (m_liveUpdate && !m_fullEdit)
    m_liveUpdate(m_textAtOpen, m_justification);
  CDialogEx::reject();
}

// Sees the keys of both edit boxes before they do. Returning true swallows the key, so the Enter
// or Tab that closes the dialog leaves no trace in the text.
bool CQuickEditDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == m_wrapBox || watched == m_plainBox)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const Settings& settings = *GetSettingValues();
    const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
    // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Ctrl+Tab closes with OK whatever the options say; plain Tab and Ctrl+Enter do so only when
    // their option is on.
    if ((enter && ctrl && settings.QE_CtrlEnter_OK != 0) || (key->key() == Qt::Key_Tab && ctrl) ||
        (key->key() == Qt::Key_Tab && settings.QE_TAB_OK != 0)) {
      accept();
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      if (settings.QE_ESC_OK != 0)
        accept();
      else
        reject();
      return true;
    }
  }
  return CDialogEx::eventFilter(watched, event);
}

void CQuickEditDialog::mousePressEvent(QMouseEvent* event) {
  // The distance from the dialog's corner to the pointer; keeping it constant during the drag
  // holds the dialog under the pointer without a jump.
  m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
  CDialogEx::mousePressEvent(event);
}

void CQuickEditDialog::mouseMoveEvent(QMouseEvent* event) {
  // A plain label does not take mouse events, so drags on the move handle arrive here as well as
  // those on free background.
  if (event->buttons().testFlag(Qt::LeftButton))
    move(event->globalPosition().toPoint() - m_dragOffset);
  CDialogEx::mouseMoveEvent(event);
}

void CQuickEditDialog::RunOptions() {
  // The options need no passing back: the key filter and the text handler read the settings afresh
  // each time, so new values apply from the next key.
  CQEOptionsDlg options(this);
  options.exec();
}

// ---- Options

CQEOptionsDlg::CQEOptionsDlg(QWidget* parent) : CDialogEx(kTemplateId, parent) {
  setWindowTitle(QStringLiteral("QE Options"));
  const Settings& settings = *GetSettingValues();
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("OK button issued when..."), this);
  auto* groupLayout = new QVBoxLayout(group);
  // The id is what StoreSettings later finds the check box by, so each option needs its own.
  const auto addCheck = [&](QLayout* to, QWidget* owner, int id, const QString& text, int value) {
    auto* check = new QCheckBox(text, owner);
    check->setChecked(value != 0);
    SetItemId(check, id);
    to->addWidget(check);
    return check;
  };
  addCheck(groupLayout, group, kEscOk, QStringLiteral("ESC is pressed"), settings.QE_ESC_OK);
  addCheck(groupLayout, group, kTabOk, QStringLiteral("TAB is pressed"), settings.QE_TAB_OK);
  addCheck(groupLayout, group, kCtrlEnterOk, QStringLiteral("CTRL+ENTER is pressed"), settings.QE_CtrlEnter_OK);
  layout->addWidget(group);
  QCheckBox* start = addCheck(layout, this, kStartText, QStringLiteral("Start new Text Line if one not found"),
                              settings.QE_StartTextIfNotFound);
  QCheckBox* ibeam = addCheck(layout, this, kShowIBeam, QStringLiteral("Show I-Beam cursor"),
                              settings.QE_ShowIBeamCursor);
  // The I-beam choice depends on starting new text; the connection keeps it greyed out while that
  // is off, and StoreSettings then writes 0 for it.
  ibeam->setEnabled(start->isChecked());
  connect(start, &QCheckBox::toggled, ibeam, &QCheckBox::setEnabled);
  addCheck(layout, this, kDelayUpdate, QStringLiteral("Delay update of screen text after character pressed"),
           settings.QE_DelayTextUpdate);
  auto* row = new QHBoxLayout;
  // Shown with two decimals, so storing the dialog again also rounds a finer value to hundredths.
  auto* seconds = new QLineEdit(QString::number(settings.QE_DelayTextSeconds, 'f', 2), this);
  SetItemId(seconds, kDelaySeconds);
  row->addWidget(seconds);
  row->addWidget(new QLabel(QStringLiteral("sec"), this));
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* saveEnv = buttons->addButton(QStringLiteral("Save Env"), QDialogButtonBox::ActionRole);
  SetItemId(saveEnv, kSaveEnv);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CQEOptionsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CQEOptionsDlg::reject);
  // Stores the options and saves them while the dialog stays open. A Cancel afterwards does not
  // take them back, and an invalid delay saves nothing.
  connect(saveEnv, &QPushButton::clicked, this, [this] {
    if (StoreSettings())
      (void)GetConfiguration()->SaveEnvironment(0);
  });
}

CQEOptionsDlg::~CQEOptionsDlg() = default;

// The delay is checked before anything is written, so a refused number leaves all settings as they
// were.
bool CQEOptionsDlg::StoreSettings() {
  const QString text = qobject_cast<QLineEdit*>(Item(kDelaySeconds))->text().trimmed();
  bool ok = false;
  const double seconds = ParseCNumber(text, &ok);
  // At most an hour, which is 3,600,000 milliseconds and fits the int the timer is started with.
  if (!ok || seconds < 0.0 || seconds > 3600.0) {
    tv::MessageBox(QStringLiteral("Invalid number: %1").arg(text));
    return false;
  }
  Settings& settings = *GetSettingValues();
  // The id must belong to a check box made in the constructor, since the result of the cast is
  // used without a test.
  const auto checked = [this](int id) { return qobject_cast<QCheckBox*>(Item(id))->isChecked() ? 1 : 0; };
  settings.QE_ESC_OK = checked(kEscOk);
  settings.QE_TAB_OK = checked(kTabOk);
  settings.QE_CtrlEnter_OK = checked(kCtrlEnterOk);
  settings.QE_StartTextIfNotFound = checked(kStartText);
  settings.QE_ShowIBeamCursor = settings.QE_StartTextIfNotFound != 0 ? checked(kShowIBeam) : 0;
  settings.QE_DelayTextUpdate = checked(kDelayUpdate);
  settings.QE_DelayTextSeconds = seconds;
  return true;
}

void CQEOptionsDlg::accept() {
  // After an invalid number the dialog stays open for the user to correct it.
  if (StoreSettings())
    CDialogEx::accept();
}
