// The fill and hatch change commands and the hatch origin.
#include "commands/hatch/HatchChangeCommands.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/PickListDialogs.h"
#include "commands/hatch/AreaCommandSupport.h"
#include "config/AngleTexts.h"
#include "config/LengthUnits.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "drawing/CUndoManager.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "geometry/ScalarMath.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

// Changes the hatches or fills selected beforehand, converts one kind to the other, and moves the
// origin of a single hatch. The two selection commands share a base that gathers the common
// values, shows them in the prompt and lets option letters alter them; m_optionLetters holds the
// option awaiting its value and is empty at the main prompt. A value that differs between objects
// becomes a leave mark, shown blank and not written. The drawing stays unchanged until OnFinish,
// which swaps altered copies for the originals in one transaction. The origin command makes such a
// swap at its second click.
IMPLEMENT_SERIAL(CSelectionHatchChangeCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelectionFillChangeCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CHatchOriginCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kChangeEscape = 27;
constexpr unsigned kChangeTab = 9;
constexpr int kAreaLikeKind = 9;

bool IsUnknownName(const QString& name) { return name.compare(QLatin1String(kUnknownHatchName), Qt::CaseInsensitive) == 0; }

// The colour number of a stored colour; -1 for one that has none.
int ColorNumberOf(const CDrawObject& object) { return RGBToColorIndex(object.GetColor()); }

// Blanks a value that stands at its leave mark. The caller has already built the text by then, so
// the formatting runs for leave marks too.
QString OrEmpty(bool leave, const QString& text) { return leave ? QString() : text; }

}  // namespace

// ---- The shared values

bool CAreaChangeCommand::TakeSelection(int kind) {
  m_selection.RemoveAll();
  CDrawObjectPtrArray selected;
  if (!GetSelectedObjects(selected))
    return false;
  // Selected objects of other kinds are passed over and stay as they are.
  for (CDrawObject* object : selected) {
    if (object->GetTypeCode() == kind)
      m_selection.Add(object);
  }
  return !m_selection.IsEmpty();
}

// Takes the first object's values and turns each one that a later object contradicts into its
// leave mark: kMixedPattern, kLeaveValue or -1. With scales 2, 5 and 2, m_size goes from 2 to
// kLeaveValue at the second hatch; the third differs from the mark and so leaves it in place. A
// first colour without a number gives -1 from the start.
void CAreaChangeCommand::InitFromSelection(int kind) {
  bool first = true;
  for (CDrawObject* object : m_selection) {
    if (object->GetTypeCode() != kind)
      continue;
    const int color = ColorNumberOf(*object);
    const int layer = object->GetLayer();
    if (kind == EntityType::kHatch) {
      const auto& hatch = static_cast<const CHatch&>(*object);
      // Remembered apart from m_pattern, which loses the placeholder name once the hatches differ.
      m_placeholderSeen = m_placeholderSeen || IsUnknownName(hatch.GetPatternName());
      if (first) {
        m_pattern = hatch.GetPatternName();
        m_size = m_ySize = hatch.GetScaleX();
        m_rotation = hatch.GetAngle();
      } else {
        if (m_pattern != hatch.GetPatternName())
          m_pattern = QLatin1String(kMixedPattern);
        if (m_size != hatch.GetScaleX())
          m_size = m_ySize = kLeaveValue;
        if (m_rotation != hatch.GetAngle())
          m_rotation = kLeaveValue;
      }
    }
    if (first) {
      m_colorValue = color;
      m_layerValue = layer;
    } else {
      if (m_colorValue != color)
        m_colorValue = -1;
      if (m_layerValue != layer)
        m_layerValue = -1;
    }
    first = false;
  }
}

// A pending "=" or "O" does not count here: one waits for a picked object, the other for a point.
bool CAreaChangeCommand::IsWaitingForValue() const {
  return m_optionLetters.size() == 1 && QStringLiteral("PNZSRCY").contains(m_optionLetters.front());
}

// True means the key is used up here. At the main prompt a letter acts at once, without Enter,
// while typed values and points are left to gather on the command line.
bool CAreaChangeCommand::OnChar(unsigned character) {
  if (character == kChangeEscape) {
    // Escape goes through OnTextInput as text, so the pending option decides whether it drops that
    // option or cancels the command.
    OnTextInput(QString(QChar(char16_t(kChangeEscape))));
    return true;
  }
  if (character == kChangeTab) {
    CommandListDialogs& lists = ListDialogs();
    // The colour list is tried only if the layer list did not react; if neither did, Tab goes on
    // like an ordinary key.
    if (lists.ToggleLayerListMode() != 0 || lists.ToggleColorListMode(GetInputText().isEmpty()) != 0)
      return true;
  }
  // A value being typed, or a point, stays on the command line.
  if (IsWaitingForValue() || IsPointStep())
    return false;
  OnTextInput(QString(QChar(char16_t(character))));
  return true;
}

// Works in two states. With no option pending, the text is Escape, Enter or an option letter;
// otherwise it belongs to the pending option. Escape at a pending option just returns to the main
// prompt, so leaving the command from there takes a second one. Input ends by refreshing the three
// bars, apart from Escape and Enter at the main prompt, which return early.
bool CAreaChangeCommand::OnTextInput(const QString& typed) {
  if (typed != QLatin1String("~"))
    ListDialogs().CloseListDialogs();
  QString text = typed;
  const bool hasText = BeginTextInput(text) != 0;
  const QString pending = m_optionLetters;
  if (pending.isEmpty()) {
    if (IsEscapeTyped()) {
      CancelIfEscape(true);
      return true;
    }
    if (IsEnterTyped() || !hasText) {
      if (AcceptsEnter())
        EndAfterInput(QString(), 1);
      return true;
    }
    const QChar letter = text.trimmed().toUpper().front();
    if (letter == QLatin1Char('=')) {
      // Cleared first, so a like pick that ends with nothing leaves null for TakeLikeValues to
      // see.
      m_likeObject = nullptr;
      m_optionLetters = QStringLiteral("=");
      PickValueLike(kAreaLikeKind);
    } else if (!TakeOwnOption(letter)) {
      // The command's own letters had their chance above. Hatch values count only where the
      // command offers them, and an unknown letter changes nothing.
      const bool hatchValue = QStringLiteral("PNZSR").contains(letter);
      if ((hatchValue && OffersHatchValues()) || letter == QLatin1Char('C') || letter == QLatin1Char('Y')) {
        m_optionLetters = QString(letter);
        if (letter == QLatin1Char('P') || letter == QLatin1Char('N'))
          ShowListDialog(CommandListDialogs::kHatch);
        else if (letter == QLatin1Char('C'))
          ShowListDialog(CommandListDialogs::kColor, std::max(m_colorValue, 0));
        else if (letter == QLatin1Char('Y'))
          ShowListDialog(CommandListDialogs::kLayer);
      }
    }
  } else if (IsEscapeTyped()) {
    m_optionLetters.clear();
  } else if (pending == QLatin1String("=")) {
    TakeLikeValues();
    m_optionLetters.clear();
  } else if (pending == QLatin1String("O")) {
    // A typed point reaches OnPointInput.
    if (hasText)
      ParsePoint(text);
  } else {
    if (hasText)
      TakeValue(pending.front(), text);
    // The option ends whether or not a value was accepted; after empty or refused input the main
    // prompt shows the old one.
    m_optionLetters.clear();
  }
  UpdatePromptBar(kTitleBar, {});
  UpdatePromptBar(kPromptBar, {});
  UpdatePromptBar(kOptionBar, {});
  EndTextInput(text, 1);
  return true;
}

// Each case reads into a local and copies it to the member only on success, so refused input
// leaves the present value alone. P and N are the same option, as are Z and S.
void CAreaChangeCommand::TakeValue(QChar option, const QString& text) {
  switch (option.unicode()) {
    case 'P':
    case 'N': {
      QString name = m_pattern;
      if (GetNameInput(text, name) != 0 && !name.trimmed().isEmpty())
        m_pattern = name.trimmed().toUpper();
      break;
    }
    case 'Z':
    case 'S': {
      double size = 0.0;
      // One typed scale serves both axes; zero and negative sizes are refused.
      if (GetDistanceInput(text, size) != 0 && size > 0.0)
        m_size = m_ySize = size;
      break;
    }
    case 'R': {
      // The angle is kept in radians and typed in degrees: 90 is stored as about 1.5708. A mixed
      // rotation starts from 0 here.
      double degrees = m_rotation == kLeaveValue ? 0.0 : RadToDeg(m_rotation);
      if (GetAngleInput(text, degrees) != 0)
        m_rotation = DegToRad(degrees);
      break;
    }
    case 'C': {
      int color = m_colorValue;
      // Negative numbers are kept out because they stand for leaving the colours as they are.
      if (GetColorInput(text, color) != 0 && color >= 0)
        m_colorValue = color;
      break;
    }
    case 'Y': {
      int layer = m_layerValue;
      if (GetLayerInput(text, layer) > 0 && layer >= 0)
        m_layerValue = layer;
      break;
    }
    default:
      break;
  }
}

void CAreaChangeCommand::TakeLikeValues() {
  // Nothing picked (the like command was cancelled): the values stay.
  CDrawObject* source = m_likeObject;
  m_likeObject = nullptr;
  if (!source)
    return;
  // A hatch gives pattern, scale, rotation, colour and layer, a fill only colour and layer, and
  // another kind nothing at all.
  if (source->GetTypeCode() == EntityType::kHatch) {
    const auto& hatch = static_cast<const CHatch&>(*source);
    m_pattern = hatch.GetPatternName();
    m_size = m_ySize = hatch.GetScaleX();
    m_rotation = hatch.GetAngle();
  } else if (source->GetTypeCode() != EntityType::kFill) {
    return;
  }
  // A source colour without a number gives -1, so the objects then keep their own colours.
  m_colorValue = ColorNumberOf(*source);
  m_layerValue = source->GetLayer();
}

// The result is empty both at the main prompt and for a pending "="; callers tell the two apart by
// m_optionLetters.
QString CAreaChangeCommand::PendingPrompt(bool fillColor) const {
  const QString typed = GetInputText();
  const QString& pending = m_optionLetters;
  if (pending == QLatin1String("P") || pending == QLatin1String("N"))
    return QStringLiteral("Enter Hatch Pattern> ") + typed;
  if (pending == QLatin1String("Z") || pending == QLatin1String("S"))
    return QStringLiteral("Enter Hatch Scale> ") + typed;
  if (pending == QLatin1String("R"))
    return QStringLiteral("Enter Hatch Rotation> ") + typed;
  if (pending == QLatin1String("C"))
    return (fillColor ? QStringLiteral("Enter Fill Color> ") : QStringLiteral("Enter Hatch Color> ")) + typed;
  if (pending == QLatin1String("Y")) {
    return QStringLiteral("Enter Layer Name or Number ( %1 ) > %2")
        .arg(OrEmpty(m_layerValue < 0, LayerLabelText(m_layerValue)), typed);
  }
  if (pending == QLatin1String("O"))
    return QStringLiteral("Pick common origin point> ") + typed;
  return {};
}

QString CAreaChangeCommand::ValuesText(bool withHatchValues) const {
  const QString color = OrEmpty(m_colorValue < 0, QString::number(m_colorValue));
  const QString layer = OrEmpty(m_layerValue < 0, LayerLabelText(m_layerValue));
  if (!withHatchValues)
    return QStringLiteral("_[C]olor(%1)  la[Y]er(%2)").arg(color, layer);
  // All texts go into one arg call, which fills the places in a single pass, so a "%1" inside a
  // pattern name is not taken for a place.
  return QStringLiteral("_[P]attern(%1)  si[Z]e(%2)  [R]otation(%3)  [C]olor(%4)  la[Y]er(%5)")
      .arg(OrEmpty(m_pattern == QLatin1String(kMixedPattern), m_pattern),
           OrEmpty(m_size == kLeaveValue, DistanceToText(m_size, true)),
           OrEmpty(m_rotation == kLeaveValue, AngleToText(RadToDeg(m_rotation), true)), color, layer);
}

// Writes each value that is not a leave mark and tells whether the hatch lines must be made anew.
// That is so for a pattern, scale or rotation even if it equals the hatch's own, but not for
// colour and layer alone.
bool CAreaChangeCommand::ApplyHatchValues(CHatch& hatch) const {
  bool regenerate = false;
  if (!m_pattern.isEmpty() && m_pattern != QLatin1String(kMixedPattern)) {
    hatch.SetName(m_pattern);
    regenerate = true;
  }
  if (m_size != kLeaveValue) {
    hatch.SetScaleX(m_size);
    hatch.SetScaleY(m_ySize);
    regenerate = true;
  }
  if (m_rotation != kLeaveValue) {
    hatch.SetAngle(m_rotation);
    regenerate = true;
  }
  ApplyColorAndLayer(hatch);
  return regenerate;
}

// A value of -1 leaves the object's own colour or layer, whether it came from a mixed selection or
// from a colour without a number.
void CAreaChangeCommand::ApplyColorAndLayer(CDrawObject& object) const {
  if (m_colorValue >= 0)
    object.SetColor(ColorIndexToRGB(m_colorValue));
  if (m_layerValue >= 0)
    object.SetLayer(m_layerValue);
}

// Swaps all copies in as one change, and each copy's ownership passes to the transaction. With no
// copies, no change is begun.
void CAreaChangeCommand::CommitCopies(std::vector<std::pair<CDrawObject*, std::unique_ptr<CDrawObject>>> copies) {
  if (copies.empty())
    return;
  DrawingTransaction change = BeginChange(kUndoChange);
  for (auto& [original, copy] : copies) {
    // Both states are set outright, whatever the clone brought along, so the new object enters the
    // drawing live and not highlighted.
    copy->MarkErased(kEraseLive);
    copy->SetHighlighted(false);
    change.Modify(original, std::move(copy));
  }
  change.Commit();
  SetMacroEntityList(change.GetAdded());
}

void CAreaChangeCommand::UnhighlightSelection() {
  for (CDrawObject* object : m_selection) {
    if (object->IsHighlighted())
      UnhighlightObject(object);
  }
}

void CAreaChangeCommand::OnCancel() {
  UnhighlightSelection();
  CCommand::OnCancel();
}

// ---- Hatch change

bool CSelectionHatchChangeCommand::Start() {
  m_convert = false;
  // Without a hatch in the selection the result is true, before any value is read or any question
  // asked.
  if (!TakeSelection(EntityType::kHatch))
    return true;
  // Only a warning: the command goes on to offer its values.
  if (!IsHatchPatternAvailable())
    WarnHatchPatternMissing();
  InitFromSelection(EntityType::kHatch);
  if (m_placeholderSeen &&
      ShowMessageBox(QStringLiteral("You are attempting to change a converted KSD Hatch entity.\n"
                                    "You must pick a hatch pattern from the list, or else the hatch\n"
                                    "will not display once this command is completed.\n\n"
                                    "No = do nothing\nYes = bring up hatch list"),
                     MB_YESNO | MB_ICONQUESTION) == IDYES) {
    // The same two steps as a typed P, so the next input is taken as the pattern name.
    m_optionLetters = QStringLiteral("P");
    ShowListDialog(CommandListDialogs::kHatch);
  }
  return false;
}

QString CSelectionHatchChangeCommand::GetTitle() const {
  return m_convert ? QStringLiteral("Hatch Change converting to Fill") : QStringLiteral("Hatch Change");
}

QString CSelectionHatchChangeCommand::GetPrompt() const {
  const QString pending = PendingPrompt(m_convert);
  // A pending "=" has no prompt of its own; the line is then blank instead of showing the values.
  if (!pending.isEmpty() || !m_optionLetters.isEmpty())
    return pending;
  if (m_convert)
    return ValuesText(false);
  return ValuesText(true) + QStringLiteral("    set_[O]rigin(%1)").arg(OnOffBlankText(m_originSet));
}

QString CSelectionHatchChangeCommand::GetOptionLine() const {
  if (!m_optionLetters.isEmpty())
    return {};
  if (m_convert)
    return QStringLiteral("[RET]=accept");
  return QStringLiteral("[RET]=accept    [=].match.all.hatch.properties  --- ..convert.to.[F]ill");
}

CCommandResult CSelectionHatchChangeCommand::OnPointInput(const CFPoint& point) {
  // Points count only while the origin is asked for. Apart from Escape, this is what ends the
  // pending "O", since OnTextInput leaves it standing. The point is merely kept here and reaches
  // the hatches in OnFinish.
  if (m_optionLetters == QLatin1String("O")) {
    m_origin = point;
    m_originSet = true;
    m_optionLetters.clear();
  }
  return {};
}

void CSelectionHatchChangeCommand::GetKindFilter(std::vector<int>& kinds) const {
  // Once conversion is chosen, the kind is the one the objects will become, not the one they are.
  kinds.push_back(m_convert ? EntityType::kFill : EntityType::kHatch);
}

bool CSelectionHatchChangeCommand::TakeOwnOption(QChar letter) {
  if (letter == QLatin1Char('F') && !m_convert) {
    // The fill settings, as the fills will have them unless changed afterwards.
    m_convert = true;
    // The values read from the selection give way here, leave marks included. The switch works one
    // way: a second F is not taken.
    m_colorValue = GetSettingValues()->FillColor;
    m_layerValue = SeedFillLayer();
    return true;
  }
  if (letter == QLatin1Char('O') && !m_convert) {
    // O works as a toggle: an origin already set is dropped at once, otherwise a point is asked
    // for.
    if (m_originSet)
      m_originSet = false;
    else
      m_optionLetters = QStringLiteral("O");
    return true;
  }
  return false;
}

bool CSelectionHatchChangeCommand::AcceptsEnter() {
  // False keeps the command running, because OnTextInput then does not end it. OnFinish repeats
  // the test, so a finish reached another way commits nothing either.
  if (!m_pattern.contains(QLatin1String("UNKNOWN"), Qt::CaseInsensitive))
    return true;
  ShowMessageBox(QStringLiteral("You cannot change properties of an UNKNOWN hatch pattern. Please pick a hatch "
                                "pattern name."),
                 MB_OK);
  return false;
}

void CSelectionHatchChangeCommand::OnFinish() {
  // Done first, while the selected objects are still the ones in the drawing; CommitCopies
  // replaces them.
  UnhighlightSelection();
  if (m_pattern.contains(QLatin1String("UNKNOWN"), Qt::CaseInsensitive)) {
    ShowMessageBox(QStringLiteral("Sorry, you cannot change properties of an UNKNOWN hatch pattern."), MB_OK);
  } else {
    std::vector<std::pair<CDrawObject*, std::unique_ptr<CDrawObject>>> copies;
    for (CDrawObject* object : m_selection) {
      // The cast holds because TakeSelection kept only hatches, and release hands the clone over
      // to the new pointer.
      auto copy = std::unique_ptr<CHatch>(static_cast<CHatch*>(object->Clone().release()));
      copy->ClearSegments();
      if (m_convert) {
        std::unique_ptr<CFill> fill = copy->ToFill();
        fill->AssembleLoops();
        ApplyColorAndLayer(*fill);
        copies.emplace_back(object, std::move(fill));
        continue;
      }
      const bool regenerate = ApplyHatchValues(*copy);
      if (m_originSet)
        copy->SetOriginPoint(m_origin);
      // Comes after the values and the origin are set, so the new lines are made from them.
      if (regenerate)
        copy->Regenerate();
      copies.emplace_back(object, std::move(copy));
    }
    CommitCopies(std::move(copies));
  }
  CCommand::OnFinish();
}

// ---- Fill change

bool CSelectionFillChangeCommand::Start() {
  m_convert = false;
  if (!TakeSelection(EntityType::kFill))
    return true;
  InitFromSelection(EntityType::kFill);
  return false;
}

QString CSelectionFillChangeCommand::GetTitle() const {
  return m_convert ? QStringLiteral("Fill Change converting to Hatch") : QStringLiteral("Fill Change");
}

QString CSelectionFillChangeCommand::GetPrompt() const {
  const QString pending = PendingPrompt(false);
  if (!pending.isEmpty() || !m_optionLetters.isEmpty())
    return pending;
  if (m_convert)
    return ValuesText(true);
  return ValuesText(false) + QStringLiteral("  --- ..convert.to.[H]atch");
}

QString CSelectionFillChangeCommand::GetOptionLine() const {
  return m_optionLetters.isEmpty() ? QStringLiteral("[RET]=accept") : QString();
}

void CSelectionFillChangeCommand::GetKindFilter(std::vector<int>& kinds) const {
  kinds.push_back(m_convert ? EntityType::kHatch : EntityType::kFill);
}

bool CSelectionFillChangeCommand::TakeOwnOption(QChar letter) {
  if (letter != QLatin1Char('H') || m_convert)
    return false;
  // The hatch settings, as the hatches will have them unless changed afterwards.
  const Settings& settings = *GetSettingValues();
  // All five values now come from the settings and replace those read from the fills; HatchScaleX
  // goes to both axes. H is taken once, and later values can still be typed over these.
  m_convert = true;
  m_pattern = settings.HatchName;
  m_size = m_ySize = settings.HatchScaleX;
  m_rotation = settings.HatchAngle;
  m_colorValue = settings.HatchColor;
  m_layerValue = SeedHatchLayer();
  return true;
}

void CSelectionFillChangeCommand::OnFinish() {
  UnhighlightSelection();
  std::vector<std::pair<CDrawObject*, std::unique_ptr<CDrawObject>>> copies;
  for (CDrawObject* object : m_selection) {
    const auto& fill = static_cast<const CFill&>(*object);
    // Without conversion, a clone with the chosen colour and layer is enough.
    if (!m_convert) {
      std::unique_ptr<CDrawObject> copy = fill.Clone();
      ApplyColorAndLayer(*copy);
      copies.emplace_back(object, std::move(copy));
      continue;
    }
    std::unique_ptr<CHatch> hatch = fill.ToHatch();
    hatch->AssembleLoops();
    // The loops are assembled and the values written before the lines are made, as the lines
    // depend on both.
    if (ApplyHatchValues(*hatch))
      hatch->Regenerate();
    copies.emplace_back(object, std::move(hatch));
  }
  CommitCopies(std::move(copies));
  CCommand::OnFinish();
}

// ---- Hatch origin

QString CHatchOriginCommand::GetPrompt() const {
  return (m_step == 0 ? QStringLiteral("Click on Hatch to origin> ") : QStringLiteral("Enter new origin point> ")) +
         GetInputText();
}

// The first click picks the hatch; the second gives the origin and swaps in a changed clone. A
// miss leaves m_step at 0, so the next click searches again.
CCommandResult CHatchOriginCommand::OnPointInput(const CFPoint& point) {
  CommandView* view = GetCommandView();
  if (m_step == 0) {
    CDrawObject* found = view ? view->FindObject(point, {EntityType::kHatch}) : nullptr;
    if (!found) {
      // This second search, with no kinds named, serves only to word the warning: it tells a wrong
      // object from an empty spot.
      CDrawObject* other = view ? view->FindObject(point, {}) : nullptr;
      if (other)
        ShowNotFoundWarning(QStringLiteral("The object found is not a Hatch, please try again."));
      else
        ShowObjectNotFoundWarning();
      return {};
    }
    m_hatch = found;
    DrawObjectHighlighted(found);
    NextStep();
    return {};
  }
  auto copy = std::unique_ptr<CHatch>(static_cast<CHatch*>(m_hatch->Clone().release()));
  copy->SetOriginPoint(point);
  copy->MarkErased(kEraseLive);
  copy->SetHighlighted(false);
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(m_hatch, std::move(copy));
  change.Commit();
  // The original has been replaced, so its pointer is not kept.
  m_hatch = nullptr;
  return CCommandResult(CCommandResult::kDone);
}

void CHatchOriginCommand::OnCancel() {
  // Before a hatch is picked the pointer is null; afterwards a plain redraw takes the place of the
  // highlighted one.
  if (m_hatch)
    DrawObject(m_hatch);
  m_hatch = nullptr;
  CCommand::OnCancel();
}

// The two selection commands are entered without title or menu place, unlike HO.
constexpr CommandRow kHatchChangeCommandsRows[] = {
    {".X26", CommandIds::kDotX26, RUNTIME_CLASS(CSelectionHatchChangeCommand)},
    {".X49", CommandIds::kDotX49, RUNTIME_CLASS(CSelectionFillChangeCommand)},
    WithMenu({"HO", CommandIds::kHO, RUNTIME_CLASS(CHatchOriginCommand), "Hatch Origin", "Hatch"},
             {FrameMenu::kDraw, 7, 140, "Hatch Origin"}),
};
COMMAND_FAMILY(HatchChangeCommands, CommandSet::kMain, kHatchChangeCommandsRows)
