// The label cursor builder and its cache.
#include "display/CLabelCursor.h"

#include "config/Settings.h"
#include "util/ScreenMetrics.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

QFont LabelFont() {
  // "Tahoma" through fontconfig when installed, else the system UI font.
  if (QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    return font;
  }
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSize(8);
  return font;
}

}  // namespace

CColorCursor::CColorCursor() : m_font(LabelFont()) {}

// Rounds down: 7 characters give 39 pixels (39.2), or 42 with large fonts.
int CColorCursor::LabelWidth(int characters, bool largeFonts) {
  return int(std::floor(characters * (largeFonts ? 6.0 : 5.6)));
}

// The text is recorded even while the builder is disabled; the image then stays as last rendered,
// null if there was none.
const QImage& CColorCursor::RenderLabel(const QString& text) {
  m_label = text;
  if (!m_enabled)
    return m_labelImage;
  // Empty text would give width 0 and a null image that cannot be painted on, hence the minimum of
  // 1.
  const int width = std::max(1, LabelWidth(int(text.size()), IsLargeFonts()));
  QImage image(width, 16, QImage::Format_RGB32);
  image.fill(ToQColor(GetSettingValues()->BackgroundColor));
  {
    QPainter painter(&image);
    painter.setFont(m_font);
    painter.setPen(QColor(0, 255, 0));
    painter.setBackgroundMode(Qt::OpaqueMode);
    // Not black, so the band stays visible on a black background.
    painter.setBackground(QColor(2, 2, 2));
    // drawText takes the baseline, so the ascent puts the top of the text at row 0.
    painter.drawText(QPoint(0, painter.fontMetrics().ascent()), text);
  }
  m_labelImage = image;
  return m_labelImage;
}

void CColorCursor::MakeMaskAndColor(const QImage& label, COLORREF transparent, QImage& mask,
                                    QImage& color) {
  // Four bytes per pixel are needed for the QRgb row pointers below.
  const QImage source = label.convertToFormat(QImage::Format_RGB32);
  mask = QImage(source.size(), QImage::Format_RGB32);
  color = QImage(source.size(), QImage::Format_RGB32);
  const QRgb clear = qRgb(GetRValue(transparent), GetGValue(transparent), GetBValue(transparent));
  for (int y = 0; y < source.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    auto* m = reinterpret_cast<QRgb*>(mask.scanLine(y));
    auto* c = reinterpret_cast<QRgb*>(color.scanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      // Alpha is masked off, so only the colour decides. With black as transparent, a band pixel
      // (2, 2, 2) doesn't match and stays visible.
      const bool see = (in[x] & 0xFFFFFF) == (clear & 0xFFFFFF);
      m[x] = see ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
      c[x] = see ? qRgb(0, 0, 0) : (in[x] | 0xFF000000);
    }
  }
}

// Mask and colour must have the same size, since both are read with the same x and y. A 56 x 16
// label gives a 72 x 36 picture, with label pixel (0, 0) at (16, 20).
QImage CColorCursor::CursorImage(const QImage& mask, const QImage& color) {
  // Qt wants the hot spot inside the picture, so the picture grows by the
  // label's offset and the pointer sits at its top left.
  QImage image(color.width() + kOffsetX, color.height() + kOffsetY, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < color.height(); ++y) {
    const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    const auto* c = reinterpret_cast<const QRgb*>(color.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y + kOffsetY));
    for (int x = 0; x < color.width(); ++x)
      if ((m[x] & 0xFFFFFF) == 0)
        out[x + kOffsetX] = c[x] | 0xFF000000;
  }
  return image;
}

// The result points into m_cursor, so the next call or SetCurrentCursor changes what it shows. A
// null label also drops the current cursor.
const QCursor* CColorCursor::MakeCursor(const QImage& label, COLORREF transparent) {
  if (label.isNull()) {
    m_cursor.reset();
    return nullptr;
  }
  MakeMaskAndColor(label, transparent, m_mask, m_color);
  m_cursor = QCursor(QPixmap::fromImage(CursorImage(m_mask, m_color)), 0, 0);
  return &*m_cursor;
}

// The transparent colour has to be the one RenderLabel filled with; otherwise the unpainted part
// of the label would show as a solid block.
const QCursor* CColorCursor::GetLabelCursor(const QString& text) {
  const QImage& label = RenderLabel(text);
  return MakeCursor(label, GetSettingValues()->BackgroundColor);
}

const QCursor* CLabelCursorCache::GetCursor(const QString& text) {
  if (!m_builder)
    return nullptr;
  for (const CursorLookup& entry : m_lookup)
    if (entry.text == text) {
      // A hit is copied into the builder and returned from there, as a new cursor is. Callers
      // therefore never hold a pointer into m_lookup, which moves its entries when it grows.
      m_builder->SetCurrentCursor(entry.cursor);
      return m_builder->GetCurrentCursor();
    }
  const QCursor* made = m_builder->GetLabelCursor(text);
  if (made == nullptr)
    return nullptr;
  m_lookup.push_back({text, *made});
  return made;
}

bool CLabelCursorCache::NeedsCursor(const QString& text) const {
  return !m_builder || m_builder->GetLabel() != text || m_builder->GetCurrentCursor() == nullptr;
}
