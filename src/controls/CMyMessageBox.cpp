// The long-text box and the three-button question box, laid out in dialog
// units as the program's layouts were designed.
#include "controls/CMyMessageBox.h"

#include "config/Warnings.h"
#include "controls/DialogUnits.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The measures of one question box in dialog units, except the point size. ToPixels converts the
// rectangles once the font is known. The rows in LayoutOf fill the members by position, so the
// order here must match them.
struct Layout {
  int width, height;
  QRect edit;  // dialog units
  QRect line;
  QRect buttons[3];
  bool scrollBars;
  int pointSize;  // 0: the dialog font's
};

Layout LayoutOf(int templateId) {
  switch (templateId) {
    case CMyMessageBox2::kStackedTemplate:
      return {156,
              113,
              {8, 8, 144, 36},
              {0, 48, 151, 1},
              {{4, 52, 148, 18}, {4, 72, 148, 18}, {4, 92, 148, 18}},
              false,
              10};
    case CMyMessageBox2::kRowTemplate:
      return {
          172,   90, {8, 8, 156, 44}, {0, 68, 172, 1}, {{4, 72, 50, 14}, {60, 72, 50, 14}, {116, 72, 50, 14}},
          false, 0};
    // The wide layout, which also serves any template id not named above.
    default:
      return {252,
              135,
              {4, 4, 244, 104},
              {0, 112, 250, 1},
              {{36, 116, 68, 14}, {108, 116, 68, 14}, {180, 116, 68, 14}},
              true,
              0};
  }
}

QRect ToPixels(const DialogUnits& units, const QRect& rect) {
  return units.Rect(rect.x(), rect.y(), rect.width(), rect.height());
}

}  // namespace

CMyMessageBox::CMyMessageBox(QWidget* parent) : QDialog(parent) {
  ::SuspendDigitizer();
  // Dialog units depend on the font, so this must see the font the box is shown with.
  const DialogUnits units(font());
  resize(units.X(340), units.Y(287));
  m_edit = new QPlainTextEdit(this);
  m_edit->setGeometry(units.Rect(1, 2, 335, 283));
  m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  CDialogEx::SetItemId(m_edit, 1221);
}

// Pairs with the suspension in the constructor, so the tablet comes back when the object is
// destroyed and not when the dialog closes.
CMyMessageBox::~CMyMessageBox() {
  ::ResumeDigitizer(1);
}

int CMyMessageBox::DoModal() {
  setWindowTitle(m_title);
  // Lines break at bare line feeds here; carriage returns would show.
  QString shown = m_text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  m_edit->setPlainText(shown);
  // The service gets the text with its original line ends; only the field shows the converted
  // copy. exec() is handed over as a callback, so the dialog opens only if the service calls it.
  const tv::CustomMessageBox box{m_text, m_title, MB_OK, {QStringLiteral("OK")}, IDOK};
  return tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec(); });
}

CMyMessageBox2::CMyMessageBox2(int templateId, QWidget* parent) : CDialogEx(templateId, parent) {
  const Layout layout = LayoutOf(templateId);
  // The font has to be set before the units are built from it, or the box would be laid out for
  // the wrong text size.
  if (layout.pointSize > 0) {
    QFont boxFont = font();
    boxFont.setPointSize(layout.pointSize);
    setFont(boxFont);
  }
  const DialogUnits units(font());
  resize(units.X(layout.width), units.Y(layout.height));
  // Taken now because OnInitDialog lowers the height when there is no third button.
  m_templateHeight = height();

  auto* edit = new QPlainTextEdit(this);
  edit->setGeometry(ToPixels(units, layout.edit));
  edit->setReadOnly(true);
  edit->setFrameShape(QFrame::NoFrame);
  // The text can be clicked to select and copy from it, but the Tab key passes it by.
  edit->setFocusPolicy(Qt::ClickFocus);
  const Qt::ScrollBarPolicy bars = layout.scrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  edit->setVerticalScrollBarPolicy(bars);
  edit->setHorizontalScrollBarPolicy(bars);
  if (layout.scrollBars)
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  SetItemId(edit, kMessageId);

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(ToPixels(units, layout.line));

  const int ids[3] = {kButton1, kButton2, kButton3};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(QStringLiteral("Button%1").arg(i + 1), this);
    button->setGeometry(ToPixels(units, layout.buttons[i]));
    // Push buttons in a QDialog are auto-default unless told otherwise and would then take Enter,
    // which keyPressEvent is to decide.
    button->setAutoDefault(false);
    SetItemId(button, ids[i]);
    // The lambda outlives the loop and the array, so it captures its own copy of the id. done(id)
    // makes that id the result of exec().
    const int id = ids[i];
    connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
  }
  if (templateId == kWideTemplate)
    Button(kButton1)->hide();
  if (templateId == kRowTemplate) {
    m_defaultButton = Button(kButton1);
    m_defaultButton->setDefault(true);
  }
  // Enter goes to the dialog, not to a button, until the user picks one.
  setFocusPolicy(Qt::StrongFocus);
}

QPushButton* CMyMessageBox2::Button(int id) const {
  // Gives null when the id belongs to an item that is not a push button.
  return qobject_cast<QPushButton*>(Item(id));
}

int CMyMessageBox2::DoModal() {
  QStringList shown;
  for (const QString* text : {&m_button1, &m_button2, &m_button3}) {
    if (!text->isEmpty())
      shown << *text;
  }
  // What Enter answers, for a service that replies without showing the box: 1313 in the row
  // layout, which has a default button, and IDOK in the others.
  const int enterAnswer = m_defaultButton ? kButton1 : IDOK;
  const tv::CustomMessageBox box{m_message, m_caption, MB_OK, shown, enterAnswer};
  return tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec(); });
}

void CMyMessageBox2::OnInitDialog() {
  CDialogEx::OnInitDialog();
  SetAlwaysShowHide(true);
  setWindowTitle(m_caption);
  SetItemText(kMessageId, m_message);
  // The wide layout hides its first button in the constructor, so a text for it has to bring the
  // button back.
  if (!m_button1.isEmpty()) {
    SetItemText(kButton1, m_button1);
    UnhideItem(kButton1);
  }
  ShowItem(kButton1, m_button1.isEmpty());
  SetItemText(kButton2, m_button2);
  ShowItem(kButton2, m_button2.isEmpty());
  SetItemText(kButton3, m_button3);
  // With three texts the box keeps its full height, and the steps below for a missing third button
  // are skipped.
  if (!m_button3.isEmpty()) {
    setFocus();
    return;
  }
  ShowItem(kButton3, 1);
  // The stacked layout loses its last row.
  if (QWidget* owner = parentWidget()) {
    const QRect ownerRect = owner->window()->frameGeometry();
    move(ownerRect.center() - QPoint(width() / 2, height() / 2));
  }
  resize(width(), height() - GetClientHeight(Button(kButton3)));
  raise();
  setFocus();
}

// Enter is settled in a fixed order: a visible answer button that has the focus, then the visible
// default button, then IDOK. The range test relies on the three button ids being consecutive.
// Other keys go to the base class.
void CMyMessageBox2::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if (focused && focused->isVisible() && ItemId(focused) >= kButton1 && ItemId(focused) <= kButton3)
      focused->click();
    else if (m_defaultButton && m_defaultButton->isVisible())
      m_defaultButton->click();
    else
      done(IDOK);
    return;
  }
  CDialogEx::keyPressEvent(event);
}
