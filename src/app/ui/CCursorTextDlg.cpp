// The cursor-text window: a frameless tool window with one text.
#include "app/ui/CCursorTextDlg.h"

#include "util/ScreenMetrics.h"

#include <QLabel>
#include <QPainter>

namespace {

QColor CursorTextQColor(COLORREF color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace

CCursorTextDlg::CCursorTextDlg(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_label(new QLabel(this)),
      m_lineHeight(IsLargeFonts() ? 20 : 15) {
  setObjectName(QStringLiteral("CursorText"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setMouseTracking(true);
  m_label->setFont(QFont(QStringLiteral("Segoe UI"), 10));
  m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
  setWindowOpacity(kShownOpacity);
  SetColors(0, 0);
}

CCursorTextDlg::~CCursorTextDlg() = default;

void CCursorTextDlg::SetText(int x, int y, const QString& text, int id) {
  m_updated = false;
  if (text.isEmpty()) {
    if (!m_text.isEmpty())
      m_text.clear();
    else if (m_faded)
      return;
    Fade();
    return;
  }
  if (!isVisible())
    Show(false);
  m_text = text;
  if (m_label->text() != text)
    m_label->setText(text);
  if (text.size() != m_lastLength) {
    m_lastLength = text.size();
    m_lastCaller = -1;
  }
  // A line's newline counts as one of its characters.
  const QStringList lines = text.split(QLatin1Char('\n'));
  m_longestLine = 0;
  for (qsizetype i = 0; i < lines.size(); ++i)
    m_longestLine = std::max(m_longestLine, int(lines[i].size() + (i + 1 < lines.size() ? 1 : 0)));
  const int width = std::max(1, m_longestLine * 8 - 8);
  const int height = int(lines.size()) * m_lineHeight + 2;
  setGeometry(x + 8, y, width, height);
  m_label->setGeometry(0, 0, width, height);
  m_lastCaller = id;
}

void CCursorTextDlg::Show(bool force) {
  m_faded = false;
  setWindowOpacity(kShownOpacity);
  if (force || m_hidden || !isVisible()) {
    show();
    m_hidden = false;
  }
}

void CCursorTextDlg::Hide(bool hide) {
  Fade();
  if (hide) {
    QWidget::hide();
    m_hidden = true;
  }
}

void CCursorTextDlg::Fade() {
  setWindowOpacity(kFadedOpacity);
  m_faded = true;
  m_lastCaller = -1;
}

void CCursorTextDlg::SetColors(int colorNumber, COLORREF background) {
  m_colorNumber = colorNumber;
  m_background = background;
  m_textColor = colorNumber == 15 ? RGB(0, 0, 0) : RGB(255, 255, 255);
  QPalette pal = m_label->palette();
  pal.setColor(QPalette::WindowText, CursorTextQColor(m_textColor));
  m_label->setPalette(pal);
  update();
}

void CCursorTextDlg::SetUpdated(bool updated) {
  if (updated != m_updated)
    m_lastCaller = -1;
  m_updated = updated;
}

void CCursorTextDlg::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), CursorTextQColor(m_background));
}

void CCursorTextDlg::mouseMoveEvent(QMouseEvent*) {
  QWidget::hide();
  m_hidden = true;
}
