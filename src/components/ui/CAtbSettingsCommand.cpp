#include "components/ui/CAtbSettingsCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "components/CComponentPlace.h"
#include "components/ui/AttributeCommands.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "config/ValueText.h"

IMPLEMENT_SERIAL(CAtbSettingsCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kSettingsEscapeKey = 27;
constexpr unsigned kSettingsEnterKey = 13;

QString ThreeWayText(int value) {
  return value == 0 ? QStringLiteral("off") : value == 1 ? QStringLiteral("ON") : QStringLiteral("Default");
}

// O, F or D: 1, 0 or 2; -1 for any other key.
int ThreeWayKey(QChar key) {
  return key == QLatin1Char('O') ? 1 : key == QLatin1Char('F') ? 0 : key == QLatin1Char('D') ? 2 : -1;
}

}  // namespace

QString CAtbSettingsCommand::GetPrompt() const {
  const Settings& settings = *GetSettingValues();
  switch (m_pending.unicode()) {
    case 'Z':
      return QStringLiteral("Enter attribute text size (%1)> ").arg(DistanceToText(settings.AtbSize, true)) +
             GetInputText();
    case 'C':
      return QStringLiteral("Enter attribute color (%1)> ").arg(settings.AtbColor) + GetInputText();
    case 'F':
      return QStringLiteral("Enter attribute font (%1)> ").arg(settings.AtbFont) + GetInputText();
    case 'I':
      return QStringLiteral("Attribute.display.is..") + AttributeThreeWayOptions(settings.AtbDisplay);
    case 'L':
      return QStringLiteral("Attribute.label.is..") + AttributeThreeWayOptions(settings.AtbLabel);
    default:
      return QStringLiteral("[F]ont.(%1)  si[Z]e.(%2)  [C]olor.(%3)  d[I]isplay.(%4)  [L]abel.(%5)   [G]lobal(%6)")
          .arg(settings.AtbFont, DistanceToText(settings.AtbSize, true), QString::number(settings.AtbColor),
               ThreeWayText(settings.AtbDisplay), ThreeWayText(settings.AtbLabel), OnOffText(settings.AtbGlobal));
  }
}

QString CAtbSettingsCommand::GetOptionLine() const {
  if (!m_pending.isNull())
    return QStringLiteral("[RET]=accept");
  const Settings& settings = *GetSettingValues();
  return QStringLiteral("[RET]=accept  at.[P]lacement.(%1)  [D]irection.(%2)  [A]uto.placement.(%3)")
      .arg(settings.AtbEditFields ? QStringLiteral("Edit.Fields") : QStringLiteral("Default"),
           settings.AtbTextDirection ? QStringLiteral("aligned") : QStringLiteral("horizontal"),
           OnOffText(settings.AtbAutoPlacement));
}

bool CAtbSettingsCommand::OnChar(unsigned character) {
  if (character == kSettingsEscapeKey)
    return false;
  const QChar key = QChar(char16_t(character)).toUpper();
  Settings& settings = *GetSettingValues();
  if (m_pending == QLatin1Char('I') || m_pending == QLatin1Char('L')) {
    const int value = ThreeWayKey(key);
    if (value >= 0) {
      if (m_pending == QLatin1Char('I')) {
        settings.AtbDisplay = value;
        m_displayChanged = true;
      } else {
        settings.AtbLabel = value;
        m_labelChanged = true;
      }
    }
    m_pending = QChar();
    return true;
  }
  if (!m_pending.isNull() || !GetInputText().isEmpty())
    return false;
  if (character == kSettingsEnterKey) {
    m_apply = true;
    EndCommand();
    return true;
  }
  switch (key.unicode()) {
    case 'A':
      ToggleFlagInt(settings.AtbAutoPlacement);
      return true;
    case 'D':
      settings.AtbTextDirection = settings.AtbTextDirection ? 0 : 1;
      return true;
    case 'G':
      ToggleFlagInt(settings.AtbGlobal);
      return true;
    case 'P':
      ToggleFlagInt(settings.AtbEditFields);
      return true;
    case 'Z':
    case 'C':
    case 'F':
    case 'I':
    case 'L':
      m_pending = key;
      SetDistancePickAllowed(key == QLatin1Char('Z'));
      return true;
    default:
      return true;
  }
}

bool CAtbSettingsCommand::OnTextInput(const QString& text) {
  if (IsSingleCharText(text, QChar(char16_t(kSettingsEscapeKey)))) {
    if (m_pending.isNull()) {
      EndCommand();  // without the push to attached attributes
    } else {
      m_pending = QChar();
    }
    return true;
  }
  if (!m_pending.isNull())
    TakeValue(text);
  return true;
}

void CAtbSettingsCommand::TakeValue(const QString& text) {
  QString typed = text;
  const QChar option = m_pending;
  m_pending = QChar();
  if (BeginTextInput(typed) == 0)
    return;
  Settings& settings = *GetSettingValues();
  if (option == QLatin1Char('Z')) {
    double size = settings.AtbSize;
    if (GetDistanceInput(typed, size) != 0) {
      if (size > 0.0) {
        settings.AtbSize = size;
        m_sizeChanged = true;
      } else {
        RefuseNotPositive(typed);
      }
    }
  } else if (option == QLatin1Char('C')) {
    int color = settings.AtbColor;
    if (GetColorInput(typed, color) != 0) {
      settings.AtbColor = color;
      m_colorChanged = true;
    }
  } else if (option == QLatin1Char('F')) {
    QString font;
    if (GetNameInput(typed, font) != 0 && !font.trimmed().isEmpty())
      settings.AtbFont = font.trimmed().toUpper();
  }
  // A pick started here answers this same option.
  if (IsValuePickPending())
    m_pending = option;
}

void CAtbSettingsCommand::OnFinish() {
  if (m_apply && !IsCancelled() && GetSettingValues()->AtbGlobal)
    PushToAttachedAttributes();
  CCommand::OnFinish();
}

void CAtbSettingsCommand::PushToAttachedAttributes() {
  DrawingDocument* document = GetDocument();
  if (!document || !(m_sizeChanged || m_colorChanged || m_displayChanged || m_labelChanged))
    return;
  const Settings& settings = *GetSettingValues();
  DrawingTransaction change = BeginChange(kUndoChange);
  for (const auto& object : document->GetCurrentObjectArray()) {
    if (object->IsErased() || object->GetTypeCode() != EntityType::kComponentPlacement)
      continue;
    if (!static_cast<const CComponentPlace&>(*object).HasAttributes())
      continue;
    std::unique_ptr<CDrawObject> copy = object->Duplicate();
    auto& placement = static_cast<CComponentPlace&>(*copy);
    for (int i = 0; i < placement.GetAttributeCount(); ++i) {
      CAttribute* attribute = placement.GetAttributeAt(i);
      if (m_sizeChanged)
        attribute->SetSize(settings.AtbSize);
      if (m_colorChanged)
        attribute->SetColorIndex(settings.AtbColor);
      if (m_displayChanged)
        attribute->SetDisplayFlag(settings.AtbDisplay);
      if (m_labelChanged)
        attribute->SetLabelFlag(settings.AtbLabel);
    }
    placement.InvalidateExtents();
    change.Modify(object.get(), std::move(copy));
  }
  change.Commit();
}
