// The palette colour button and its drop-down of colour squares.
#include "controls/CColourPicker.h"

#include "config/Palette.h"
#include "platform/DeviceContext.h"

#include <QGridLayout>
#include <QMenu>
#include <QPixmap>
#include <QWidgetAction>

namespace {

constexpr int kSwatchPixels = 14;

QIcon SwatchIcon(int number) {
  QPixmap pixmap(kSwatchPixels, kSwatchPixels);
  pixmap.fill(number < 0 ? QColor(Qt::transparent) : QColor::fromRgb(ColorRefToPixel(ColorIndexToRGB(number))));
  return QIcon(pixmap);
}

}  // namespace

CColourPicker::CColourPicker(QWidget* parent) : QToolButton(parent) {
  setPopupMode(QToolButton::InstantPopup);
  Palette();
  ShowSwatch();
}

void CColourPicker::SetupIndexPicker(int number) {
  m_number = number >= 0 && number <= 255 ? number : -1;
  ShowSwatch();
}

void CColourPicker::Pick(int number) {
  if (number < 0 || number > 255)
    return;
  if (m_palette)
    m_palette->hide();
  SetupIndexPicker(number);
  emit colourChosen(number);
}

QMenu& CColourPicker::Palette() {
  if (m_palette == nullptr) {
    m_palette = new QMenu(this);
    auto* grid = new QWidget(m_palette);
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(1);
    layout->setContentsMargins(2, 2, 2, 2);
    for (int number = 0; number < 256; ++number) {
      auto* square = new QToolButton(grid);
      square->setIcon(SwatchIcon(number));
      square->setAutoRaise(true);
      square->setToolTip(QString::number(number));
      layout->addWidget(square, number / kPaletteColumns, number % kPaletteColumns);
      connect(square, &QToolButton::clicked, this, [this, number] { Pick(number); });
    }
    auto* action = new QWidgetAction(m_palette);
    action->setDefaultWidget(grid);
    m_palette->addAction(action);
    setMenu(m_palette);
  }
  return *m_palette;
}

void CColourPicker::ShowSwatch() {
  setIcon(SwatchIcon(m_number));
  setToolTip(m_number < 0 ? QStringLiteral("Color") : QStringLiteral("Color %1").arg(m_number));
}
