// Gathering, prompting and applying the values of the property change commands.
#include "commands/PropertyChangeBase.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandChars.h"
#include "commands/PickListDialogs.h"
#include "config/DimSettings.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CMText.h"
#include "entities/DimensionCapable.h"
#include "util/EntityTypeCodes.h"

#include <functional>
#include <memory>
#include <utility>

// Holds the colour, layer, linetype, width and by-layer flags that a property change command is
// about to write. The gathering methods fill them from objects, with an unchanged mark where the
// objects differ; OnOptionText edits them from typed options, and ApplyValues writes them to the
// objects. m_optionLetters carries the state of the typed dialogue: its first letter says which
// value the next text answers. Object changes go through CommitEditedCopies, which replaces each
// object by an edited copy within one change level.
IMPLEMENT_SERIAL(CChangeBaseCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kChangeEscapeChar = 27;
// PickValueLike: the whole object (".=O").
constexpr int kWholeObjectLikeKind = 9;

// Both letters lead to the same branch: "A" is the match.[A]ll of the option prompt, "=" is what
// the like command types.
bool IsLikeOption(QChar letter) {
  return letter == QLatin1Char('=') || letter == QLatin1Char('A');
}

// An object without a colour of its own gathers "Default", so that writing
// the shared value back never turns a by-layer colour into a palette colour.
int GatheredColor(const CDrawObject& object) {
  return object.HasOwnColor() ? object.GetColorIndex() : CChangeBaseCommand::kColorDefault;
}

// Folds one more object into a shared value. Widths 3, 3, 5 keep 3 and then fall to unchanged;
// another 3 differs from that mark and cannot bring the value back.
void KeepShared(int& value, int objectValue, int unchanged) {
  if (value != objectValue)
    value = unchanged;
}

}  // namespace

CChangeBaseCommand::CChangeBaseCommand() {
  ResetValues();
}

void CChangeBaseCommand::ResetValues() {
  m_colorValue = kColorUnchanged;
  m_layerValue = m_lineTypeValue = m_widthValue = kUnchanged;
  m_colorByLayer = m_lineTypeByLayer = m_widthByLayer = kUnchanged;
  const CLayerTable* layers = GetLayerTable();
  // Asked again at each reset; without a layer table the by-layer part stays out of the option
  // prompt.
  m_hasByLayerProperties = layers && layers->AnyByLayerProps();
  m_allObjects = false;
}

// Members are not reset here: when no object qualifies, they keep the values they had.
void CChangeBaseCommand::GatherValues(const CDrawObjectPtrArray& objects) {
  bool first = true;
  for (CDrawObject* object : objects) {
    // m_allObjects widens the choice from the highlighted objects to all that are not erased.
    if (!object || !(object->IsHighlighted() || (m_allObjects && !object->IsErased())))
      continue;
    const int layer = object->GetLayer();
    const int color = GatheredColor(*object);
    const int lineType = object->GetDrawLineType();
    const int width = object->GetWidth();
    // Kept as 0 or 1 in an int, so that the unchanged mark fits as a third state.
    const int colorByLayer = object->IsColorByLayer() ? 1 : 0;
    const int lineTypeByLayer = object->IsLineTypeByLayer() ? 1 : 0;
    const int widthByLayer = object->IsWidthByLayer() ? 1 : 0;
    // The first object seeds the values. Sent through KeepShared it would be compared with the
    // leftovers of an earlier state, usually the unchanged marks, and the gathering would stay
    // there.
    if (first) {
      m_layerValue = layer;
      m_colorValue = color;
      m_lineTypeValue = lineType;
      m_widthValue = width;
      m_colorByLayer = colorByLayer;
      m_lineTypeByLayer = lineTypeByLayer;
      m_widthByLayer = widthByLayer;
      first = false;
      continue;
    }
    KeepShared(m_layerValue, layer, kUnchanged);
    KeepShared(m_colorValue, color, kColorUnchanged);
    KeepShared(m_lineTypeValue, lineType, kUnchanged);
    KeepShared(m_widthValue, width, kUnchanged);
    KeepShared(m_colorByLayer, colorByLayer, kUnchanged);
    KeepShared(m_lineTypeByLayer, lineTypeByLayer, kUnchanged);
    KeepShared(m_widthByLayer, widthByLayer, kUnchanged);
  }
}

// The highlight rule still applies: an object that is not highlighted adds nothing unless
// m_allObjects is set.
void CChangeBaseCommand::GatherValuesFromObject(CDrawObject* object) {
  GatherValues(CDrawObjectPtrArray(object));
}

void CChangeBaseCommand::GatherValuesFromDrawing() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  // Borrows plain pointers for the length of the call; the drawing's array keeps the objects.
  CDrawObjectPtrArray objects;
  for (const auto& object : document->GetCurrentObjectArray())
    objects.Add(object.get());
  GatherValues(objects);
}

namespace {

// A new colour that one of the dimension's part overrides would hide.
bool ColorDiffersFromParts(const CDrawObject& object, const IDimensionObject& dimension, int color) {
  // Equal colours do not settle it: with the object and the new colour both 3 but one part set to
  // 5, the loop below answers true, since that part would go on showing 5.
  if (color != object.GetColorIndex())
    return true;
  DimSettings settings = dimension.GetDimSettings();
  for (int part = 0; part < DimSettings::kPartCount; ++part)
    if (settings.IsPartColorSet(part) && settings.GetPartColor(part) != color)
      return true;
  return false;
}

// A new colour or width reaches every part of a dimension or leader: the part
// overrides that would keep their own go first.
void ClearHidingPartOverrides(CDrawObject& copy, int color, int width) {
  IDimensionObject* dimension = copy.AsDimension();
  if (dimension == nullptr)
    return;
  DimSettings settings = dimension->GetDimSettings();
  if (color >= 0 && ColorDiffersFromParts(copy, *dimension, color))
    settings.ClearPartColors();
  else if (width >= 0 && width != copy.GetWidth())
    settings.ClearPartWidths();
  else
    return;
  // The settings were edited in a local copy, so they must be written back. This is reached only
  // when an override group was cleared.
  dimension->SetDimSettings(settings);
}

// Each object replaced by its copy, edited, in one change level; the copies
// become the macro entity list. Answers the undo level.
int CommitEditedCopies(CCommand& command, const CDrawObjectPtrArray& objects,
                       const std::function<void(CDrawObject&)>& edit) {
  // One transaction spans the whole loop, so all the objects change under a single undo level.
  DrawingTransaction change = command.BeginChange(kUndoChange);
  CDrawObjectPtrArray changed;
  for (CDrawObject* object : objects) {
    // Taken off before cloning, so that the copy cannot inherit the highlight from its original.
    object->SetHighlighted(false);
    std::unique_ptr<CDrawObject> copy = object->Clone();
    // The copy is set live explicitly, whatever erase state it took from the original.
    copy->MarkErased(kEraseLive);
    edit(*copy);
    // The address must be noted before the move, which leaves copy null; the object itself stays
    // where it is and now belongs to the transaction.
    changed.Add(copy.get());
    change.Modify(object, std::move(copy));
  }
  const int level = change.Commit();
  command.SetMacroEntityList(changed);
  return level;
}

}  // namespace

// Answers the undo level, or 0 for an empty list without opening a change. The list must hold no
// null pointer, because the commit loop dereferences each entry.
int CChangeBaseCommand::ApplyValues(const CDrawObjectPtrArray& objects) {
  if (objects.IsEmpty())
    return 0;
  return CommitEditedCopies(*this, objects, [this](CDrawObject& copy) {
    if (copy.GetTypeCode() == EntityType::kMultiLineText) {
      // Its runs carry their own colour, linetype and weight.
      static_cast<CMText&>(copy).SetPieceProperties(m_colorValue, m_layerValue, m_lineTypeValue,
                                                    m_widthValue);
    } else {
      // Must run before the setters: it compares the new colour and width with those the copy
      // still has, and once they were written that difference would be gone.
      ClearHidingPartOverrides(copy, m_colorValue, m_widthValue);
      // A negative value leaves the copy's own property alone, so a selection of mixed colours
      // stays mixed when only the layer is changed. The three tests below follow the same rule.
      if (m_colorValue >= 0)
        copy.SetColorIndex(m_colorValue);
      if (m_layerValue >= 0)
        copy.SetLayer(m_layerValue);
      if (m_lineTypeValue >= 0)
        copy.SetLineType(m_lineTypeValue);
      if (m_widthValue >= 0)
        copy.SetWidth(m_widthValue);
    }
    // The by-layer flags apply to multi-line texts as well as to other objects. A negative flag
    // leaves the setting, 1 turns it on and 0 turns it off.
    if (m_colorByLayer >= 0)
      copy.SetColorByLayer(m_colorByLayer == 1);
    if (m_lineTypeByLayer >= 0)
      copy.SetLineTypeByLayer(m_lineTypeByLayer == 1);
    if (m_widthByLayer >= 0)
      copy.SetWidthByLayer(m_widthByLayer == 1);
  });
}

int CChangeBaseCommand::ApplyValuesToObject(CDrawObject* object) {
  return object ? ApplyValues(CDrawObjectPtrArray(object)) : 0;
}

bool CChangeBaseCommand::MatchObjectTo(CDrawObject* source, CDrawObject* target) {
  // The target is tested here because the commit loop would dereference a null entry.
  if (!source || !target)
    return false;
  return MatchObjectsTo(source, CDrawObjectPtrArray(target));
}

// Copies straight from source through MatchProperties; the gathered values are neither used nor
// changed. Only a missing source answers false, so an empty list still answers true.
bool CChangeBaseCommand::MatchObjectsTo(CDrawObject* source, const CDrawObjectPtrArray& objects) {
  if (!source)
    return false;
  CommitEditedCopies(*this, objects, [source](CDrawObject& copy) { copy.MatchProperties(source); });
  return true;
}

// ---- Texts

QString CChangeBaseCommand::ValueText(int value) {
  return value < 0 ? QStringLiteral("_") : QString::number(value);
}

QString CChangeBaseCommand::ColorValueText(int value) {
  // Tested first, because ValueText knows only plain numbers and the underscore for unchanged.
  return value == kColorDefault ? QStringLiteral("Default") : ValueText(value);
}

// Shows the three states of a flag: "_" for mixed or unchanged, "ON" for 1 and "off" for 0.
QString CChangeBaseCommand::ByLayerFlagText(int flag) {
  if (flag < 0)
    return QStringLiteral("_");
  return flag == 1 ? QStringLiteral("ON") : QStringLiteral("off");
}

QString CChangeBaseCommand::GetByLayerPrompt() const {
  return QStringLiteral("Use By-Layer Properties for: [C]olor(%1)  [T]ype(%2)  [W]idth(%3)>")
      .arg(ByLayerFlagText(m_colorByLayer), ByLayerFlagText(m_lineTypeByLayer),
           ByLayerFlagText(m_widthByLayer));
}

QString CChangeBaseCommand::GetMatchHint() {
  return QStringLiteral(" - [Hint:] Pick another object now to match properties and continue");
}

// With the layer mixed, colour 3, linetype unchanged and width 2, the values read la[Y]er(_),
// [C]olor(3), [T]ype(_) and [W]idth(2).
QString CChangeBaseCommand::GetOptionPrompt(bool hyphenated) const {
  QString prompt =
      QStringLiteral("_la[Y]er(%1)  [C]olor(%2)  [T]ype(%3)  [W]idth(%4)   match.[A]ll")
          .arg(m_layerValue < 0 ? QStringLiteral("_") : LayerLabelText(m_layerValue),
               ColorValueText(m_colorValue), ValueText(m_lineTypeValue), ValueText(m_widthValue));
  if (m_hasByLayerProperties) {
    // Both wordings take the same three arguments in the same order, so a placeholder changed in
    // one must be changed in the other.
    prompt += (hyphenated ? QStringLiteral("  -..use.[B]y-layer.(c:%1 / t:%2 / w:%3)")
                          : QStringLiteral("  -..use.[B]y.layer.(c:%1 / t:%2 / w:%3)"))
                  .arg(ByLayerFlagText(m_colorByLayer), ByLayerFlagText(m_lineTypeByLayer),
                       ByLayerFlagText(m_widthByLayer));
  }
  return prompt;
}

// Empty while no option is pending and for options that wait for no typed value, such as "=". The
// "B" level shows its flags without the typed text, since each letter there acts by itself.
QString CChangeBaseCommand::GetPendingPrompt() const {
  if (m_optionLetters.isEmpty())
    return {};
  const QChar option = m_optionLetters.at(0);
  const QString typed = GetInputText();
  if (option == QLatin1Char('Y'))
    return QStringLiteral("Enter Layer (%1)> %2").arg(ValueText(m_layerValue), typed);
  if (option == QLatin1Char('C'))
    return QStringLiteral("Enter Color (%1)> %2").arg(ValueText(m_colorValue), typed);
  if (option == QLatin1Char('T'))
    return QStringLiteral("Enter Line Type (%1)> %2").arg(ValueText(m_lineTypeValue), typed);
  if (option == QLatin1Char('W'))
    return QStringLiteral("Enter Line Width (%1)> %2").arg(ValueText(m_widthValue), typed);
  if (option == QLatin1Char('B'))
    return GetByLayerPrompt();
  return {};
}

QString CChangeBaseCommand::GetPendingOptionLine() const {
  // Only the four value options get this line: Enter clears the value there, whereas at the "B"
  // level it just leaves the level.
  if (m_optionLetters.isEmpty() || !IsLetterInSet(m_optionLetters.at(0), QStringLiteral("YCTW")))
    return {};
  return QStringLiteral("[RET]=clear.value  [ESC]=backout");
}

QString CChangeBaseCommand::GetAcceptOptionLine() const {
  const QString pending = GetPendingOptionLine();
  return pending.isEmpty() ? QStringLiteral("[RET]=accept") + GetMatchHint() : pending;
}

// ---- Typed input

bool CChangeBaseCommand::OnByLayerOption(const QString& pending, const QString& text) {
  // False means that the "B" level is not pending and nothing was done. At that level the answer
  // is true even for a letter that matches no flag.
  if (!pending.startsWith(QLatin1Char('B')))
    return false;
  const QChar letter = GetOptionChar(m_optionLetters, text);
  if (letter == QLatin1Char('C')) {
    ToggleFlagInt(m_colorByLayer);
  } else if (letter == QLatin1Char('T')) {
    ToggleFlagInt(m_lineTypeByLayer);
  } else if (letter == QLatin1Char('W')) {
    ToggleFlagInt(m_widthByLayer);
  } else if (letter == QLatin1Char('A')) {
    // Only when all three are on do they all go off. On, off and unchanged become on, on and on;
    // the next "A" then turns them all off.
    const int all = m_colorByLayer == 1 && m_lineTypeByLayer == 1 && m_widthByLayer == 1 ? 0 : 1;
    m_colorByLayer = m_lineTypeByLayer = m_widthByLayer = all;
  }
  // The "B" level stays until Enter or Escape.
  if (m_optionLetters.size() > 1)
    BackOutOption(text, false);
  return true;
}

bool CChangeBaseCommand::TakeLikeObjectValues(int& color, int& layer, int& lineType, int& width) {
  // The exchange uses up the picked object, so a second call without a new pick answers false and
  // leaves the four values alone.
  CDrawObject* object = std::exchange(m_likeObject, nullptr);
  if (!object)
    return false;
  color = GatheredColor(*object);
  layer = object->GetLayer();
  lineType = object->GetDrawLineType();
  width = object->GetWidth();
  return true;
}

// Handles one text of the option dialogue: with no letter pending it opens an option, otherwise it
// answers the pending one. protectLayers refuses protected layers; unchangedBeforeLayer makes a
// failed layer entry end as unchanged instead of at the former layer. Each way out answers true.
bool CChangeBaseCommand::OnOptionText(const QString& input, bool protectLayers, bool unchangedBeforeLayer) {
  // Closing comes first, because the letter branches below may open a new list that has to stay.
  ListDialogs().CloseListDialogs();
  QString text = input;
  const int hasText = BeginTextInput(text);
  // Tested ahead of the option letters, so Escape works at the top level and inside each option.
  if (IsEscapeTyped()) {
    EscapeCancelsOrBacksOut(true);
    return true;
  }
  if (m_optionLetters.isEmpty()) {
    // At the top level an empty answer ends the input; inside an option it clears a value or
    // leaves the level.
    if (IsEnterTyped() || hasText == 0) {
      EndAfterInput(QString(), 1);
      return true;
    }
    const QChar letter = GetOptionChar(m_optionLetters, text);
    if (IsLikeOption(letter)) {
      // The like command hands the picked object over, then types "=".
      m_likeObject = nullptr;
      // m_likeObject was emptied just before, so an object left from an earlier pick cannot pass
      // for the new one if this pick is cancelled.
      PickValueLike(kWholeObjectLikeKind);
    } else if (letter == QLatin1Char('Y')) {
      ShowListDialog(CommandListDialogs::kLayer);
    } else if (letter == QLatin1Char('C')) {
      ShowListDialog(CommandListDialogs::kColor, 0);
    } else if (letter == QLatin1Char('T')) {
      ShowListDialog(CommandListDialogs::kLinetype);
    } else if (letter == QLatin1Char('W')) {
      ShowListDialog(CommandListDialogs::kWidth);
    } else if (letter != QLatin1Char('B')) {
      // An unknown letter is backed out, or the next text would be read as its answer. "B" is kept
      // out of this branch because it opens no list but must stay pending.
      BackOutOption(text, false);
    }
    EndTextInput(text, 1);
    return true;
  }
  const QChar option = m_optionLetters.at(0);
  if (IsLikeOption(option)) {
    // Nothing picked (the like command was cancelled): the values stay.
    if (TakeLikeObjectValues(m_colorValue, m_layerValue, m_lineTypeValue, m_widthValue))
      m_colorGiven = m_widthGiven = true;
    // The option ends with or without a picked object, so the next text starts a new one.
    ClearOptionString();
    EndTextInput(text, 1);
    return true;
  }
  if (option == QLatin1Char('B')) {
    if (hasText == 0)
      ClearOptionString();  // Enter leaves the "B" level
    else
      OnByLayerOption(m_optionLetters, text);
    EndTextInput(text, 1);
    return true;
  }
  // An empty answer makes the value unchanged.
  if (option == QLatin1Char('C')) {
    // Parsed into a local, so a refused text changes neither m_colorValue nor m_colorGiven.
    int color = m_colorValue;
    if (GetColorInput(hasText == 0 ? QStringLiteral("-2") : text, color)) {
      // Only numbers below kColorUnchanged are raised to it, as colour has a separate Default
      // mark; linetype and width turn any negative number into kUnchanged.
      m_colorValue = color < kColorUnchanged ? kColorUnchanged : color;
      m_colorGiven = true;
    }
  } else if (option == QLatin1Char('T')) {
    GetLinetypeInput(hasText == 0 ? QStringLiteral("-1") : text, m_lineTypeValue);
    if (m_lineTypeValue < 0)
      m_lineTypeValue = kUnchanged;
  } else if (option == QLatin1Char('W')) {
    if (GetWidthInput(hasText == 0 ? QStringLiteral("-1") : text, m_widthValue))
      m_widthGiven = true;
    if (m_widthValue < 0)
      m_widthValue = kUnchanged;
  } else if (option == QLatin1Char('Y')) {
    // Remembered for a refused protected layer, because m_layerValue may be overwritten in the
    // next step.
    const int before = m_layerValue;
    if (unchangedBeforeLayer)
      m_layerValue = kUnchanged;
    int layer = m_layerValue;
    // A readable layer is stored and an empty answer means unchanged. Unreadable text leaves
    // m_layerValue as it stands, which is the former layer or, with unchangedBeforeLayer, the
    // unchanged mark.
    if (hasText != 0 && GetLayerInput(text, layer) && layer >= 0) {
      DrawingDocument* document = GetDocument();
      if (protectLayers && document && document->IsLayerProtected(layer)) {
        ShowMessageBox(QStringLiteral("This layer is protected. Try again."), 0);
        // With layer 4 set before, a refusal ends at 4 again, or at unchanged when
        // unchangedBeforeLayer is set.
        layer = unchangedBeforeLayer ? kUnchanged : before;
      }
      m_layerValue = layer;
    } else if (hasText == 0) {
      m_layerValue = kUnchanged;
    }
  }
  // "=" started a like-pick: the value comes back typed, to this same option.
  if (IsLikePickPending()) {
    EndTextInput(text, 1);
    return true;
  }
  // The letter goes even after a refused answer, so the user picks the option again to retry.
  ClearOptionString();
  EndTextInput(text, 1);
  return true;
}

// Answers whether the character was used up. At the top level and the "B" level a letter acts at
// once, without Enter; while a value is being entered the answer is false and the character is
// left to the caller, so a number such as 12 can take more than one key.
bool CChangeBaseCommand::OnOptionChar(unsigned character) {
  const QChar c(static_cast<char16_t>(character));
  if (IsEscapeChar(c)) {
    // Sent on as text, so Escape takes the same path as other input.
    OnTextInput(QString(QChar(kChangeEscapeChar)));
    return true;
  }
  // Must precede the level test below, which would otherwise send Enter on as if it were an option
  // letter.
  if (IsEnterChar(c))
    return false;
  const bool byLayerLevel = m_optionLetters.startsWith(QLatin1Char('B'));
  if (m_optionLetters.isEmpty() || byLayerLevel) {
    OnTextInput(QString(c));
    return true;
  }
  return false;
}
