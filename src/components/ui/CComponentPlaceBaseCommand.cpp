/*
 * Turns option letters, frame clicks and modified wheel turns into changes of the stored component
 * scale, angle and blot-out. Where the preview is to follow, a handler writes the settings first
 * and calls OnPlacementChanged after, since an override reads the new values from there. A change
 * of the wheel's step size sets a flag instead, from which GetWheelStepText makes its text.
 */
#include "components/ui/CComponentPlaceBaseCommand.h"

#include "commands/WheelInput.h"
#include "config/AngleTexts.h"
#include "config/Settings.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"
#include "util/CommandIds.h"
#include "util/NumberText.h"

#include <cmath>
#include <utility>

IMPLEMENT_SERIAL(CComponentPlaceBaseCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr double kSmallestPlaceScale = 0.001;

}  // namespace

CComponentPlaceBaseCommand::~CComponentPlaceBaseCommand() {
  // Both factors are made positive, whichever axis was flipped: -2 and 3 become 2 and 3.
  if (!m_flipMade || GetMacroProcessor().IsExpertMode())
    return;
  Settings& settings = *GetSettingValues();
  const CFSize scale = GetComponentScale(settings);
  SetComponentScale(settings, CFSize(std::fabs(scale.cx), std::fabs(scale.cy)));
}

bool CComponentPlaceBaseCommand::OnChar(unsigned character) {
  const QChar letter = QChar(char16_t(character)).toUpper();
  if (letter == QLatin1Char('$'))
    m_dollarTyped = true;
  if (m_dollarTyped || !GetInputText().isEmpty())
    return false;
  Settings& settings = *GetSettingValues();
  const QChar previous = std::exchange(m_lastLetter, QChar());
  switch (letter.unicode()) {
    case 'B':
      ToggleFlagInt(settings.ComponentBlotout);
      OnPlacementChanged();
      return true;
    case 'I':
      m_lastLetter = letter;
      return true;
    case 'M':
      ToggleFlag(m_multiPlace);
      OnPlacementChanged();
      return true;
    case 'P':
      if (previous != QLatin1Char('I'))
        return false;
      EraseRubberBand();
      PostCommand(CommandIds::kIP);
      return true;
    case 'X':
      ApplyFlip(QStringLiteral("FlipX"));
      return true;
    case 'Y':
      ApplyFlip(QStringLiteral("FlipY"));
      return true;
    default:
      return false;
  }
}

void CComponentPlaceBaseCommand::ApplyFlip(const QString& which) {
  Settings& settings = *GetSettingValues();
  CFSize scale = GetComponentScale(settings);
  // Only the sign changes, 2 becoming -2 and back again. The flag set here makes the destructor
  // restore positive factors.
  const auto toggle = [this](double& factor) {
    bool negative = factor < 0.0;
    ToggleFlag(negative);
    factor = negative ? -std::fabs(factor) : std::fabs(factor);
    m_flipMade = true;
  };
  if (which == QLatin1String("FlipX"))
    toggle(scale.cx);
  else if (which == QLatin1String("FlipY"))
    toggle(scale.cy);
  SetComponentScale(settings, scale);
  OnPlacementChanged();
}

void CComponentPlaceBaseCommand::OnFrameClick(const QString& word) {
  if (word.contains(QLatin1String("Flip"), Qt::CaseInsensitive))
    ApplyFlip(word);
  else if (word.contains(QLatin1String("Blotout"), Qt::CaseInsensitive))
    ToggleFlagInt(GetSettingValues()->ComponentBlotout);
}

bool CComponentPlaceBaseCommand::OnMouseWheel(unsigned flags, int delta, POINT position) {
  return flags != 0 || delta != 0 || position.x != 0 || position.y != 0 || !m_wheelZooms;
}

bool CComponentPlaceBaseCommand::OnWheelModifier(const WheelInput& wheel) {
  Settings& settings = *GetSettingValues();
  const bool rotate = wheel.ctrl || !m_wheelZooms;
  const bool up = wheel.delta > 0;
  // Changes the turning step by one degree, about 0.01745 radians, and puts the angle back to 0.
  // OnPlacementChanged is not called here; CComponentPlaceCommand notices the new angle at its
  // next mouse move.
  if (rotate && wheel.shift) {
    SetComponentRotation(settings, 0.0);
    settings.WheelIncComponentAngle += (up ? 1.0 : -1.0) / kDegPerRad;
    m_angleStepShown = true;
    m_scaleStepShown = false;
    return true;
  }
  if (!rotate && wheel.shift && wheel.alt) {
    // The step is not lowered to zero or below: 1.5 goes down to 0.5 and then stays there.
    if (up)
      settings.WheelIncComponentScale += 1.0;
    else if (settings.WheelIncComponentScale - 1.0 > 0.0)
      settings.WheelIncComponentScale -= 1.0;
    m_scaleStepShown = true;
    m_angleStepShown = false;
    return true;
  }
  // Turning with Alt is used up without effect. This test has to come before the next one, which
  // would turn the placement.
  if (rotate && wheel.alt)
    return true;
  if (rotate || wheel.shift) {
    const double step = settings.WheelIncComponentAngle;
    SetComponentRotation(settings, settings.ComponentRotate + (up ? step : -step));
    m_angleStepShown = false;
    OnPlacementChanged();
    return true;
  }
  if (wheel.alt) {
    const CFSize scale = GetComponentScale(settings);
    const double step = up ? settings.WheelIncComponentScale : -settings.WheelIncComponentScale;
    const CFSize next(scale.cx + step, scale.cy + step);
    // A sum that brings either factor within 0.001 of zero is refused as a whole: at scale 2, 2
    // with a step of 2, a downward turn would give 0, 0, so 2, 2 stays.
    const bool nearZero = std::fabs(next.cx) < kSmallestPlaceScale || std::fabs(next.cy) < kSmallestPlaceScale;
    SetComponentScale(settings, nearZero ? scale : next);
    m_angleStepShown = false;
    OnPlacementChanged();
    return true;
  }
  return true;
}

bool CComponentPlaceBaseCommand::GetWheelStepText(QString& text) {
  Settings& settings = *GetSettingValues();
  if (m_angleStepShown) {
    // The reference makes the reduction below change the stored step too, so the next wheel turn
    // uses the reduced value.
    double& step = settings.WheelIncComponentAngle;
    step = WithoutManyTurns(step, 2.0 * kPi);
    while (step > 2.0 * kPi)
      step -= 2.0 * kPi;
    while (step < -2.0 * kPi)
      step += 2.0 * kPi;
    text = QStringLiteral("Wheel Angle = [%1]").arg(AngleToText(step * kDegPerRad, true));
    return true;
  }
  if (m_scaleStepShown) {
    text = QStringLiteral("Wheel Scale = [%1]").arg(FormatDoubleTrimmed(settings.WheelIncComponentScale));
    return true;
  }
  return false;
}
