// Opening, keeping and closing a command's pick lists.
#include "commands/PickListDialogs.h"

#include "commands/CCommand.h"
#include "commands/NameListDialogs.h"
#include "macro/CMacroProcessor.h"

CommandListDialogs::CommandListDialogs(CCommand& owner) : m_owner(owner) {}

CommandListDialogs::~CommandListDialogs() {
  for (auto& slot : m_slots)
    slot.reset();
}

std::unique_ptr<CNameListDialog> CommandListDialogs::Create(int kind, int value) const {
  constexpr int t = CNameListDialog::kTemplateId;
  switch (kind) {
    case kColor:
      return std::make_unique<CColorListDialog>(nullptr, t, value);
    case kLayer:
      return std::make_unique<CLayerQuickListDialog>(nullptr, t);
    case kLinetype:
      return std::make_unique<CLTypeListDialog>(nullptr, t);
    case kWidth:
      return std::make_unique<CWidthListDialog>(nullptr, t);
    case kFont:
      return std::make_unique<CFontListDialog>(nullptr, t);
    case kSystemFont:
      return std::make_unique<CSystemFontListDialog>(nullptr, t);
    case kHatch:
      return std::make_unique<CHatchListDialog>(nullptr, t);
    case kView:
      return std::make_unique<CViewListDialog>(nullptr, t);
    case kComponent:
      return std::make_unique<CCompListDialog>(nullptr, t);
    case kAttribute:
      return std::make_unique<CAtbListDialog>(nullptr, t);
    case kConfig:
    case kConfigAlt:
      return std::make_unique<CCFGListDialog>(nullptr, t);
    case kJumpPoint:
      return std::make_unique<CJumpPointDialog>(nullptr, t);
    case kPrintSettings:
      return std::make_unique<CPrintSettingsDialog>(nullptr, t);
    case kVariable:
      return std::make_unique<CVariableDialog>(nullptr, t);
    case kSnapshot:
      return std::make_unique<CSnapshotListDialog>(nullptr, t);
    case kMultiClipboard:
      return std::make_unique<CMultiClipboardDialog>(nullptr, t);
    case kQuickList:
      return std::make_unique<CQuickListDialog>(nullptr, t);
    case kHatchSettings:
      return std::make_unique<CHatchSettingsDialog>(nullptr, t);
    default:
      return nullptr;
  }
}

int CommandListDialogs::ShowListDialog(int kind, int value) {
  if (GetMacroProcessor().IsExpertMode())
    return 0;
  m_lastKind = kind;
  if (kind < 0 || kind >= kKindCount || m_slots[SlotOf(kind)])
    return 1;
  std::unique_ptr<CNameListDialog> dialog = Create(kind, value);
  if (!dialog)
    return 1;
  dialog->SetDocument(m_owner.GetDocument());
  // The command gets the pick as if it had been typed.
  dialog->SetPickReceiver([this](const QString& name) { m_owner.OnTextInput(name); });
  dialog->Refresh();
  m_owner.ResetPromptCaret(false);
  if (!(kind == kColor && CColorListDialog::IsHideFlagSet()))
    dialog->show();
  m_slots[SlotOf(kind)] = std::move(dialog);
  return 1;
}

CNameListDialog* CommandListDialogs::GetListDialog(int kind) const {
  if (kind < 0 || kind >= kKindCount)
    return nullptr;
  return m_slots[SlotOf(kind)].get();
}

void CommandListDialogs::CloseListDialog(int kind) {
  if (kind < 0 || kind >= kKindCount)
    return;
  m_slots[SlotOf(kind)].reset();
}

void CommandListDialogs::CloseListDialogs() {
  m_owner.ResetPromptCaret(true);
  for (auto& slot : m_slots)
    slot.reset();
}

int CommandListDialogs::ToggleLayerListMode() {
  CNameListDialog* layers = m_slots[kLayer].get();
  if (!layers)
    return 0;
  layers->OnListDialogToggle();
  return 1;
}

int CommandListDialogs::ToggleColorListMode(bool commandLineEmpty) {
  CNameListDialog* colors = m_slots[kColor].get();
  if (!commandLineEmpty || !colors)
    return 0;
  colors->OnListDialogToggle();
  return 1;
}

CommandListDialogs& CCommand::ListDialogs() {
  if (!m_listDialogs)
    m_listDialogs = std::make_unique<CommandListDialogs>(*this);
  return *m_listDialogs;
}

int CCommand::ShowListDialog(int kind, int value) {
  return ListDialogs().ShowListDialog(kind, value);
}
