// The colour picker button and its popup's answers.
#include "controls/CColourPicker.h"

#include "config/Palette.h"
#include "config/Settings.h"
#include "controls/CColourPopup.h"
#include "platform/ColorRef.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

// Shows a colour on a push button and lets the user change it through a CColourPopup. A click runs
// OpenPopupBelow, whose connections pass the popup's hover changes on and turn its end into
// PopupClosed followed by SelectionConfirmed or SelectionCancelled. Colour numbers become RGB
// values in IndexToRGB, and SetColour files the result as face or text colour by selection mode.
// m_popup doubles as the "popup is open" flag.
unsigned ColourOf(const QColor& colour) {
  return RGB(colour.red(), colour.green(), colour.blue());
}

QColor QtColourOf(unsigned colour) {
  return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

}  // namespace

CColourPicker::CColourPicker(QWidget* parent)
    : QPushButton(parent),
      m_faceColour(ColourOf(palette().color(QPalette::Button))),
      m_textColour(ColourOf(palette().color(QPalette::ButtonText))) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, &CColourPicker::OpenPopupBelow);
}

unsigned CColourPicker::IndexToRGB(int number) {
  // The second marker does not fit in an int, so the number is compared by its bits: -1717986919
  // matches 0x99999999.
  if (number == kNoColour || unsigned(number) == kNoColourToo)
    return 0xFF000000u;  // the button face
  return ColorIndexToRGB(number);
}

void CColourPicker::SetColour(unsigned colour) {
  if (m_selectionMode == 1)
    m_textColour = colour;
  else
    m_faceColour = colour;
  update();
}

void CColourPicker::SetColourIndex(int number) {
  m_colourNumber = number;
  const unsigned colour = IndexToRGB(number);
  // The marker value is swapped for the palette's real button colour here, so it is not stored as
  // a colour.
  SetColour(colour == 0xFF000000u ? ColourOf(palette().color(QPalette::Button)) : colour);
}

void CColourPicker::SetupIndexPicker(int number) {
  SetColourIndex(number);
  // OpenPopupBelow hands this text to the popup as its first status text.
  m_customText = QStringLiteral("Color : ");
}

void CColourPicker::OpenPopupBelow() {
  if (m_popup)
    return;
  m_popup = new CColourPopup(mapToGlobal(rect().bottomLeft()), m_colourNumber, m_customText, 256, 16, this);
  connect(m_popup, &CColourPopup::SelectionChanged, this, &CColourPicker::SelectionChanged);
  // The popup deletes itself later: the picker is free again at once.
  connect(m_popup, &CColourPopup::SelectionAccepted, this, [this](int number) {
    // Cleared before the signals go out, so a slot sees IsActive() false and can open a new popup.
    // The new number is stored first too, so GetColourIndex() already returns it.
    m_popup = nullptr;
    SetColourIndex(number);
    emit PopupClosed();
    emit SelectionConfirmed(number);
  });
  connect(m_popup, &CColourPopup::SelectionCancelled, this, [this](int number) {
    // The stored number and colour stay as they were; only the signals report the cancel.
    m_popup = nullptr;
    emit PopupClosed();
    emit SelectionCancelled(number);
  });
  emit PopupDropped();
}

void CColourPicker::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
  // The arrow takes at most 14 pixels. At 80 by 24 the colour area covers x 3 to 62 and the arrow
  // starts at 63.
  const int arrow = std::min(height() - 6, 14);
  const QRect area = rect().adjusted(3, 3, -3 - arrow, -3);
  painter.fillRect(area, isEnabled() ? QtColourOf(m_faceColour) : palette().color(QPalette::Button));
  if (!text().isEmpty()) {
    painter.setPen(isEnabled() ? QtColourOf(m_textColour)
                               : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter, text());
  }
  QStyleOption arrowOption;
  arrowOption.initFrom(this);
  arrowOption.rect = QRect(width() - 3 - arrow, 3, arrow, height() - 6);
  style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrowOption, &painter, this);
}
