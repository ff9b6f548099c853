/*
 * Changes the name, scale, rotation, layer, colour, width, line type and background fill of the
 * selected component placements together, and can explode them. Start gathers the values the
 * placements share and marks the differing ones as varied. Single keys then choose an option,
 * which stays in m_pending while its value is typed, and the typed value goes into the members
 * only. The drawing is touched in OnFinish, which writes the set values to a copy of each
 * placement within one transaction; varied values stay as each placement has them.
 */
#include "components/ui/CComponentChangeCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "components/CComponentPlace.h"
#include "config/AngleTexts.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "entities/CDrawObject.h"
#include "geometry/GeomConstants.h"

IMPLEMENT_SERIAL(CSelectionComponentChangeCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kChangeEscapeKey = 27;
constexpr unsigned kChangeEnterKey = 13;

// An exact comparison is enough, because the marker is assigned and not calculated. It has to
// differ from -1, which is a real value for width and line type and means the definition's
// default.
bool IsSet(double value) { return value != CSelectionComponentChangeCommand::kVaried; }

// Varied gives a blank, a negative value reads Default, and the rest is cut to a whole number:
// -1.0 gives Default, 0.0 gives 0.
QString DefaultOrNumber(double value) {
  if (!IsSet(value))
    return {};
  return value >= 0.0 ? QString::number(int(value)) : QStringLiteral("Default");
}

}  // namespace

// Returning true ends the command when there is no selection to work on; false keeps it running
// for the options.
bool CSelectionComponentChangeCommand::Start() {
  if (!GetSelectedObjects(m_selection, true))
    return true;
  CollectCommonValues();
  return false;
}

// The first placement sets every value, and a later one that differs turns that value into varied.
// Other object types in the selection are passed over.
void CSelectionComponentChangeCommand::CollectCommonValues() {
  bool first = true;
  for (CDrawObject* object : m_selection) {
    if (object->GetTypeCode() != EntityType::kComponentPlacement)
      continue;
    const auto& placement = static_cast<const CComponentPlace&>(*object);
    const bool own = placement.GetUseOwnLineStyle() != 0;
    // A placement without its own line style counts as -1 whatever width it stores, so two such
    // placements agree. One with an own width of 5 beside one without compares 5 with -1, and the
    // width becomes varied.
    const double width = own ? placement.GetWidth() : -1.0;
    const double linetype = own ? placement.GetDrawLineType() : -1.0;
    if (first) {
      first = false;
      m_name = placement.GetName();
      m_scaleX = placement.GetScale().cx;
      m_scaleY = placement.GetScale().cy;
      m_angle = placement.GetAngle();
      m_colorSet = true;
      m_color = placement.GetColor();
      m_layer = placement.GetLayer();
      m_width = width;
      m_linetype = linetype;
      m_blotout = placement.HasBackgroundFill() ? 1 : 0;
      continue;
    }
    if (placement.GetName() != m_name)
      m_name = kVariedName;
    if (placement.GetScale().cx != m_scaleX)
      m_scaleX = kVaried;
    if (placement.GetScale().cy != m_scaleY)
      m_scaleY = kVaried;
    if (placement.GetAngle() != m_angle)
      m_angle = kVaried;
    // Colour has a separate flag in place of a marker value; m_color still holds the first
    // placement's colour while the flag is false.
    if (placement.GetColor() != m_color)
      m_colorSet = false;
    if (placement.GetLayer() != m_layer)
      m_layer = -1;
    if (width != m_width)
      m_width = kVaried;
    if (linetype != m_linetype)
      m_linetype = kVaried;
    if ((placement.HasBackgroundFill() ? 1 : 0) != m_blotout)
      m_blotout = -1;
  }
}

// The pending option decides the text. With none, the null character falls to the default branch
// and the whole option line is built from the current values.
QString CSelectionComponentChangeCommand::GetPrompt() const {
  switch (m_pending.unicode()) {
    case 'N':
      return QStringLiteral("Enter Component Name> ") + GetInputText();
    case 'S':
      return m_firstScale ? QStringLiteral("Enter Scale X (%1) > ").arg(m_scaleX, 0, 'f', 4) + GetInputText()
                          : QStringLiteral("Enter Scale Y (%1) > ").arg(m_scaleY, 0, 'f', 4) + GetInputText();
    case 'R':
      return QStringLiteral("Enter Rotation> ") + GetInputText();
    case 'Y':
      return QStringLiteral("Enter Layer Name or Number ( %1 ) > ")
                 .arg(m_layer >= 0 ? LayerLabelText(m_layer) : QString()) +
             GetInputText();
    case 'C':
      return QStringLiteral("Enter Color> ") + GetInputText();
    case 'W':
      return QStringLiteral("Enter Width> ") + GetInputText();
    case 'L':
      return QStringLiteral("Enter Ltype> ") + GetInputText();
    default:
      break;
  }
  const QString color = !m_colorSet                    ? QString()
                        : m_color == kColorByLayer    ? QStringLiteral("Default")
                                                      : QString::number(RGBToColorIndex(m_color));
  // All eight texts go into one arg call, so a percent sign with a digit inside a component name
  // is not taken for a place marker, as it would be with chained calls.
  return QStringLiteral("_[N]ame(%1)  [S]cale(%2, %3)  [R]otation(%4)  la[Y]er(%5)  [C]olor(%6)  [W]idth(%7)  "
                        "[L]type(%8)")
      .arg(m_name == kVariedName ? QString() : m_name,
           IsSet(m_scaleX) ? QString::asprintf("%1.3lf", m_scaleX) : QString(),
           IsSet(m_scaleY) ? QString::asprintf("%1.3lf", m_scaleY) : QString(),
           IsSet(m_angle) ? AngleToText(m_angle * kDegPerRad, true) : QString(),
           m_layer >= 0 ? LayerLabelText(m_layer) : QString(), color, DefaultOrNumber(m_width),
           DefaultOrNumber(m_linetype));
}

// Case 0 matches the null character of no pending option. Name, scale, rotation and layer have no
// hint and give an empty text.
QString CSelectionComponentChangeCommand::GetOptionLine() const {
  switch (m_pending.unicode()) {
    case 'C':
      return QStringLiteral("[RET]=accept   -1 = Use default definition color");
    case 'W':
      return QStringLiteral("[RET]=accept   -1 = Use default definition width");
    case 'L':
      return QStringLiteral("[RET]=accept   -1 = Use default definition line type");
    case 0:
      return QStringLiteral("[RET]=accept   [B]lotout(%1)   e[X]plode(%2)")
          .arg(OnOffBlankText(m_blotout), OnOffBlankText(m_explode ? 1 : 0));
    default:
      return {};
  }
}

// Returning false leaves the key to the typed input, which is wanted while an option waits for its
// value or text has been started. Escape goes that way too, so both its meanings are settled in
// OnTextInput.
bool CSelectionComponentChangeCommand::OnChar(unsigned character) {
  if (!m_pending.isNull() || !GetInputText().isEmpty() || character == kChangeEscapeKey)
    return false;
  if (character == kChangeEnterKey) {
    EndCommand();
    return true;
  }
  const QChar key = QChar(char16_t(character)).toUpper();
  if (key == QLatin1Char('B')) {
    // A mixed state of -1 goes to 1 first, then the key switches between 1 and 0. Mixed cannot be
    // reached again, so after one press every placement gets the same fill state.
    m_blotout = m_blotout == 1 ? 0 : 1;
    return true;
  }
  if (key == QLatin1Char('X')) {
    ToggleFlag(m_explode);
    return true;
  }
  if (QStringLiteral("NSRYCWL").contains(key)) {
    m_pending = key;
    m_firstScale = key == QLatin1Char('S');
    // Both picks are switched off first, so a pick allowed for an earlier option does not carry
    // over to this one.
    SetAnglePickAllowed(false);
    SetDistancePickAllowed(false);
    if (key == QLatin1Char('R'))
      SetAnglePickAllowed(true);
    if (key == QLatin1Char('S'))
      SetDistancePickAllowed(true);
    return true;
  }
  // Other keys are taken and dropped, so they start no text while no option is open.
  return true;
}

bool CSelectionComponentChangeCommand::OnTextInput(const QString& text) {
  if (IsSingleCharText(text, QChar(char16_t(kChangeEscapeKey)))) {
    // Escape backs a pending option out; with none it applies what was given.
    if (!m_pending.isNull())
      m_pending = QChar();
    else
      EndCommand();
    return true;
  }
  if (m_pending.isNull()) {
    if (text.trimmed().isEmpty())
      EndCommand();
    return true;
  }
  TakeValue(text);
  return true;
}

// The option is cleared before its value is read, so a refused value goes back to the option line
// with the old value kept; the scale alone puts its option back to ask again. When BeginTextInput
// returns 0 the text is not parsed, and the options other than scale leave their value as it is.
void CSelectionComponentChangeCommand::TakeValue(const QString& text) {
  QString typed = text;
  const bool entered = BeginTextInput(typed) == 0;
  const QChar option = m_pending;
  m_pending = QChar();
  switch (option.unicode()) {
    case 'N': {
      QString value;
      if (!entered && GetNameInput(typed, value) != 0 && !value.trimmed().isEmpty())
        m_name = value.trimmed().toUpper();
      break;
    }
    case 'S': {
      double value = IsSet(m_scaleX) ? m_scaleX : 1.0;
      const bool taken = entered || GetNonZeroInput(typed, value) != 0;
      if (!taken) {
        m_pending = option;  // a refused value asks again
        break;
      }
      // X sets both factors, so 2 followed by Enter gives 2 and 2, while 2 followed by 3 gives 2
      // and 3. m_firstScale tells the two rounds apart under the same pending letter.
      if (m_firstScale) {
        m_scaleX = m_scaleY = value;
        m_firstScale = false;
        m_pending = option;  // the Y factor follows
      } else if (!entered) {
        m_scaleY = value;
      }
      break;
    }
    case 'R': {
      // Typed in degrees but held in radians: 90 is stored as about 1.571.
      double degrees = IsSet(m_angle) ? m_angle * kDegPerRad : 0.0;
      if (!entered && GetAngleInput(typed, degrees) != 0)
        m_angle = degrees / kDegPerRad;
      break;
    }
    case 'Y': {
      int layer = m_layer;
      if (!entered && GetLayerInput(typed, layer) != 0 && layer >= 0)
        m_layer = layer;
      break;
    }
    case 'C': {
      if (entered)
        break;
      // Caught before the colour reader and kept as the by-layer colour, which the option line
      // shows as Default.
      if (typed.trimmed() == QLatin1String("-1")) {
        m_color = kColorByLayer;
        m_colorSet = true;
        break;
      }
      int number = m_colorSet && m_color != kColorByLayer ? RGBToColorIndex(m_color) : 0;
      if (GetColorInput(typed, number) != 0) {
        m_color = ColorIndexToRGB(number);
        m_colorSet = true;
      }
      break;
    }
    case 'W': {
      int width = 0;
      if (!entered && GetWidthInput(typed, width) != 0)
        m_width = width;
      break;
    }
    case 'L': {
      int linetype = 0;
      if (!entered && GetLinetypeInput(typed, linetype) != 0)
        m_linetype = linetype;
      break;
    }
    default:
      break;
  }
  // A pick started here answers this same option.
  if (IsValuePickPending())
    m_pending = option;
}

// Writes only values that are set. A shared value the user did not touch is set too, but it is
// written back as it was.
void CSelectionComponentChangeCommand::ApplyChanges(CComponentPlace& placement) const {
  if (m_name != kVariedName)
    placement.SetName(m_name);
  // The scale is set as a pair, so it starts from the placement's own one: with X varied and Y set
  // to 2, a scale of 3 and 1 becomes 3 and 2.
  CFSize scale = placement.GetScale();
  if (IsSet(m_scaleX))
    scale.cx = m_scaleX;
  if (IsSet(m_scaleY))
    scale.cy = m_scaleY;
  placement.SetScale(scale);
  if (IsSet(m_angle))
    placement.SetAngle(m_angle);
  if (m_colorSet)
    placement.SetColor(m_color);
  if (m_layer >= 0)
    placement.SetLayer(m_layer);
  if (IsSet(m_width))
    placement.SetWidth(int(m_width));
  if (IsSet(m_linetype)) {
    placement.SetLineType(int(m_linetype));
    // The sign of the line type decides the own style flag: 0 and up turn it on, -1 hands the
    // style back to the definition.
    placement.SetUseOwnLineStyle(m_linetype >= 0.0 ? 1 : 0);
  }
  if (m_blotout >= 0)
    placement.SetBackgroundFill(m_blotout);
  // Comes after the setters, since a new name, scale or angle changes the extents.
  placement.InvalidateExtents();
}

void CSelectionComponentChangeCommand::OnCancel() {
  UnhighlightObjects(m_selection);
  CCommand::OnCancel();
}

void CSelectionComponentChangeCommand::OnFinish() {
  // A cancelled command skips the whole transaction, so the values gathered so far are dropped
  // with it.
  if (!IsCancelled()) {
    DrawingTransaction change = BeginChange(kUndoChange);
    for (CDrawObject* object : m_selection) {
      if (object->GetTypeCode() != EntityType::kComponentPlacement)
        continue;
      // The changes go to a duplicate and the original is handed to the transaction untouched,
      // which leaves it the old state for undo.
      std::unique_ptr<CDrawObject> copy = object->Duplicate();
      ApplyChanges(static_cast<CComponentPlace&>(*copy));
      // The copy already carries the new values, so its pieces do too. The original is erased in
      // their favour, and the copy itself is freed at the end of the pass.
      if (m_explode) {
        CDrawObjectArray pieces;
        copy->Explode(pieces);
        change.Erase(object);
        change.Add(pieces);
      } else {
        change.Modify(object, std::move(copy));
      }
    }
    change.Commit();
    SetMacroEntityList(change.GetAdded());
  }
  // Stands outside the cancel test, so the highlight goes in both cases, also from selected
  // objects that are no placements.
  UnhighlightObjects(m_selection);
  CCommand::OnFinish();
}
