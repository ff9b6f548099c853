// The selection blot-out state.
#include "commands/edit/BlotOutCommand.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/TransformedCopies.h"
#include "components/CComponentPlace.h"
#include "entities/CDimensionBase.h"
#include "entities/CDrawObject.h"
#include "entities/CMText.h"
#include "entities/CTextLine.h"
#include "entities/CTextTable.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

IMPLEMENT_SERIAL(CSelectionBlotOutCommand, CCommand, 1, ClassCategory::plain);

namespace {

bool IsDimension(const CDrawObject& object) {
  const int type = object.GetTypeCode();
  return type >= EntityType::kLinearDimension && type <= EntityType::kDiameterDimension &&
         dynamic_cast<const CDimensionBase*>(&object) != nullptr;
}

}  // namespace

bool BlotOutState::Supports(const CDrawObject& object) {
  return dynamic_cast<const CTextLine*>(&object) || dynamic_cast<const CComponentPlace*>(&object) ||
         dynamic_cast<const CMText*>(&object) || dynamic_cast<const CTextTable*>(&object) || IsDimension(object);
}

bool BlotOutState::IsOn(const CDrawObject& object) {
  if (const auto* text = dynamic_cast<const CTextLine*>(&object))
    return text->GetBlotOut() != 0;
  if (const auto* place = dynamic_cast<const CComponentPlace*>(&object))
    return place->HasBackgroundFill();
  if (const auto* mtext = dynamic_cast<const CMText*>(&object))
    return mtext->IsMaskOn();
  if (const auto* table = dynamic_cast<const CTextTable*>(&object))
    return table->IsMaskOn();
  if (IsDimension(object))
    return static_cast<const CDimensionBase&>(object).IsMaskOn();
  return false;
}

void BlotOutState::Set(CDrawObject& object, int state) {
  // The stored forms know only off and on: the default keeps each object's own state.
  if (state == 2)
    return;
  if (auto* text = dynamic_cast<CTextLine*>(&object)) {
    text->SetBlotOut(state);
  } else if (auto* place = dynamic_cast<CComponentPlace*>(&object)) {
    place->SetBackgroundFill(state);
  } else if (auto* mtext = dynamic_cast<CMText*>(&object)) {
    mtext->SetMaskOn(state != 0);
  } else if (auto* table = dynamic_cast<CTextTable*>(&object)) {
    table->SetMaskOn(state != 0);
  } else if (IsDimension(object)) {
    static_cast<CDimensionBase&>(object).SetMaskOn(state != 0);
  }
  object.InvalidateExtents();
}

CSelectionBlotOutCommand::~CSelectionBlotOutCommand() = default;

bool CSelectionBlotOutCommand::Start() {
  m_state = 2;
  if (!AnyObjectHighlighted()) {
    // No selection: the object being edited in place, else the command ends without a word.
    CCommandProcessor* processor = GetProcessor();
    CDrawObject* current = processor ? processor->GetCurrentObject() : nullptr;
    if (!current || !IsLiveObject(current))
      return true;
    m_selection.Add(current);
    return false;
  }
  if (!GetSelectedObjects(m_selection, true))
    return true;
  for (CDrawObject* object : m_selection.Objects()) {
    if (BlotOutState::IsOn(*object))
      ++m_blotted;
    else
      ++m_unblotted;
  }
  return false;
}

QString CSelectionBlotOutCommand::GetPrompt() const {
  if (m_colorPending) {
    const QString color = m_color == -1   ? QStringLiteral("Background")
                          : m_color == -2 ? QStringLiteral("_")
                                          : QString::number(m_color);
    return QStringLiteral("Enter Blot Out Color (%1)> ").arg(color) + GetInputText();
  }
  static const char* const kStates[] = {"Off", "On", "Default"};
  return QStringLiteral("[B]lot.state(%1)").arg(QLatin1String(kStates[m_state]));
}

QString CSelectionBlotOutCommand::GetOptionLine() const {
  if (m_colorPending)
    return QStringLiteral("[-1]=Background.color");
  return QString::asprintf("[RET]=accept  --  Blotted Objects: [%d]   UnBlotted Objects: [%d]", m_blotted,
                           m_unblotted);
}

bool CSelectionBlotOutCommand::OnChar(unsigned character) {
  if (m_colorPending || !GetInputText().isEmpty())
    return false;
  const QChar upper = QChar(character).toUpper();
  if (upper != QLatin1Char('B') && upper != QLatin1Char('C'))
    return false;
  return OnTextInput(QString(upper));
}

bool CSelectionBlotOutCommand::OnTextInput(const QString& text) {
  QString typed = text;
  BeginTextInput(typed);
  if (IsEscapeTyped())
    return false;
  if (m_colorPending) {
    int color = m_color;
    if (typed.isEmpty() || GetColorInput(typed, color)) {
      m_color = color;
      m_state = 1;
      m_colorPending = false;
    }
  } else if (typed.isEmpty()) {
    m_apply = true;
    EndCommand();
  } else if (typed.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0) {
    m_state = m_state == 2 ? (m_unblotted > 0 ? 1 : 0) : 1 - m_state;
  } else if (typed.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0) {
    m_colorPending = true;
  } else {
    RefuseTypedInput(QStringLiteral("Type B, C or press Enter"));
  }
  EndTextInput(typed, 1);
  return true;
}

void CSelectionBlotOutCommand::OnFinish() {
  if (m_apply && !IsCancelled() && !m_selection.IsEmpty()) {
    const int state = m_state;
    CommitTransformedCopies(*this, m_selection, true, [state](const CDrawObject& object) {
      std::unique_ptr<CDrawObject> copy = object.Clone();
      if (BlotOutState::Supports(*copy))
        BlotOutState::Set(*copy, state);
      return copy;
    });
  } else {
    UnhighlightObjects(m_selection);
  }
  CCommand::OnFinish();
}

namespace {

constexpr CommandRow kBlotOutCommandRows[] = {
    {".X43", CommandIds::kDotX43, RUNTIME_CLASS(CSelectionBlotOutCommand)},
};

}  // namespace

COMMAND_FAMILY(BlotOutCommand, CommandSet::kMain, kBlotOutCommandRows)
