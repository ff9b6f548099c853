// Opening, keeping and closing a command's pick lists.
#include "commands/PickListDialogs.h"

#include "commands/CCommand.h"
#include "commands/NameListDialogs.h"
#include "app/CVantroDoc.h"
#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "config/Settings.h"
#include "controls/FileDialogService.h"
#include "commands/CMacroProcessor.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"

#include <QFileInfo>

#include <utility>

namespace {

// Keeps the pick lists a command opens beside its prompt and runs the file choices for hatches and
// fonts. A command gets its CommandListDialogs on first demand; ShowListDialog builds the dialog
// of a kind, ties it back to the command and stores it in a slot, where the toggle and close
// methods find it. A pick goes to the command's OnTextInput. The browse methods react to the text
// of this row and replace it with the base name of the chosen file.
const QString kBrowseRow = QStringLiteral("<Browse...>");

// Shared by all commands; while it is null, Create answers null for kLayer.
LayerListMaker g_layerListMaker = nullptr;

// One file through the program's file dialog; empty when cancelled.
QString ChooseOneFile(const QString& title, const QString& filter, const QString& extension,
                      const QString& folder) {
  FileDialogRequest request;
  request.open = true;
  request.title = title;
  request.filter = filter;
  request.defaultExtension = extension;
  request.initialFolder = folder;
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  // An accepted answer without a path counts as cancelled, so front() is not called on an empty
  // list.
  if (!answer.accepted || answer.paths.isEmpty())
    return {};
  return answer.paths.front();
}

}  // namespace

LayerListMaker SetLayerListMaker(LayerListMaker maker) {
  return std::exchange(g_layerListMaker, maker);
}

CommandListDialogs::CommandListDialogs(CCommand& owner) : m_owner(owner) {}

// The dialogs hold callbacks into this object, so they go while its members are still intact, in
// slot order rather than the reverse order of array destruction. The body stands here because the
// header only forward declares CNameListDialog.
CommandListDialogs::~CommandListDialogs() {
  for (auto& slot : m_slots)
    slot.reset();
}

// The caller owns the result. Null means that no list opens: an unknown kind, or the layer list
// without a maker. Only the colour list uses value.
std::unique_ptr<CNameListDialog> CommandListDialogs::Create(int kind, int value) const {
  constexpr int kListTemplate = CNameListDialog::kTemplateId;
  switch (kind) {
    case kColor:
      return std::make_unique<CColorListDialog>(nullptr, kListTemplate, value);
    case kLayer:
      return g_layerListMaker ? g_layerListMaker(kListTemplate) : nullptr;
    case kLinetype:
      return std::make_unique<CLTypeListDialog>(nullptr, kListTemplate);
    case kWidth:
      return std::make_unique<CWidthListDialog>(nullptr, kListTemplate);
    case kFont:
      return std::make_unique<CFontListDialog>(nullptr, kListTemplate);
    case kSystemFont:
      return std::make_unique<CSystemFontListDialog>(nullptr, kListTemplate);
    case kHatch:
      return std::make_unique<CHatchListDialog>(nullptr, kListTemplate);
    case kView:
      return std::make_unique<CViewListDialog>(nullptr, kListTemplate);
    case kComponent:
      return std::make_unique<CCompListDialog>(nullptr, kListTemplate);
    case kAttribute:
      return std::make_unique<CAtbListDialog>(nullptr, kListTemplate);
    // Both kinds build the same dialog and SlotOf gives them one slot, so a request for one finds
    // the list opened for the other.
    case kConfig:
    case kConfigAlt:
      return std::make_unique<CCFGListDialog>(nullptr, kListTemplate);
    case kJumpPoint:
      return std::make_unique<CJumpPointDialog>(nullptr, kListTemplate);
    case kPrintSettings:
      return std::make_unique<CPrintSettingsDialog>(nullptr, kListTemplate);
    case kVariable:
      return std::make_unique<CVariableDialog>(nullptr, kListTemplate);
    case kSnapshot:
      return std::make_unique<CSnapshotListDialog>(nullptr, kListTemplate);
    case kMultiClipboard:
      return std::make_unique<CMultiClipboardDialog>(nullptr, kListTemplate);
    case kQuickList:
      return std::make_unique<CQuickListDialog>(nullptr, kListTemplate);
    case kHatchSettings:
      return std::make_unique<CHatchSettingsDialog>(nullptr, kListTemplate);
    default:
      return nullptr;
  }
}

int CommandListDialogs::ShowListDialog(int kind, int value) {
  if (GetMacroProcessor().IsExpertMode())
    return 0;
  // Stored before the tests below, so GetLastListKind tells which kind was asked for even when
  // nothing new opens, and can tell kConfig from kConfigAlt although they share a slot.
  m_lastKind = kind;
  // The range test must come first, because it guards the index into m_slots.
  if (kind < 0 || kind >= kKindCount || m_slots[SlotOf(kind)])
    return 1;
  std::unique_ptr<CNameListDialog> dialog = Create(kind, value);
  if (!dialog)
    return 1;
  dialog->SetDocument(m_owner.GetDocument());
  // The callbacks capture this and reach the command through m_owner when they are called. They
  // hold because the slot owns the dialog and this object can be neither copied nor moved.
  dialog->SetHostSource([this] { return &m_owner.Host(); });
  dialog->SetOwnerSource([this] { return &m_owner; });
  dialog->SetCommandId(m_owner.GetCommandId());
  // The command gets the pick as if it had been typed.
  dialog->SetPickReceiver([this](const QString& name) { m_owner.OnTextInput(name); });
  // Document, sources, command id and receiver are all set by now, so Open runs on a fully
  // connected dialog.
  dialog->Open();
  m_owner.ResetPromptCaret(false);
  // With the hide flag set the colour list stays hidden but still takes its slot, so GetListDialog
  // finds it and a second request opens no other.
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
  // Closing kConfigAlt also closes a list opened as kConfig. An empty slot stays empty.
  m_slots[SlotOf(kind)].reset();
}

void CommandListDialogs::CloseListDialogs() {
  // Counterpart of the call with false made when a list opens.
  m_owner.ResetPromptCaret(true);
  for (auto& slot : m_slots)
    slot.reset();
}

int CommandListDialogs::ToggleLayerListMode() {
  // Direct indexing is enough here, since SlotOf moves only kConfigAlt to another slot.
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

int CommandListDialogs::ToggleLinetypeListMode() {
  CNameListDialog* linetypes = m_slots[kLinetype].get();
  if (!linetypes)
    return 0;
  linetypes->OnListDialogToggle();
  return 1;
}

bool CCommand::OnTabInListDialog() {
  if (!m_listDialogs)
    return false;
  // The linetype list is asked first and the test stops there, so with both lists open one call
  // flips only the linetype list. The colour list flips only while nothing is typed. False means
  // that no list took the key.
  return m_listDialogs->ToggleLinetypeListMode() != 0 ||
         m_listDialogs->ToggleColorListMode(GetInputText().isEmpty()) != 0;
}

// Creates the holder on first demand. OnTabInListDialog tests the pointer instead, so a TAB alone
// does not create one.
CommandListDialogs& CCommand::ListDialogs() {
  if (!m_listDialogs)
    m_listDialogs = std::make_unique<CommandListDialogs>(*this);
  return *m_listDialogs;
}

int CCommand::ShowListDialog(int kind, int value) {
  return ListDialogs().ShowListDialog(kind, value);
}

// Answers 0 with name unchanged when the text is not the browse row, unless forced, or when the
// dialog is cancelled. A pattern the library does not hold brings a message, but the answer is
// still 1 and name holds the choice.
int CCommand::BrowseHatchPattern(QString& name, bool forced) {
  if (!forced && name.trimmed() != kBrowseRow)
    return 0;
  CConfiguration& settings = *GetConfiguration();
  // With "ShowHatchThumbnail" on, the file dialog service shows the patterns
  // as thumbnails and answers the chosen name as a path in the folder.
  const QString path = ChooseOneFile(QStringLiteral("Hatch Name"), QStringLiteral("Hatches (*.zqh)|*.zqh||"),
                                     QStringLiteral("zqh"), settings.GetHatchPath());
  if (path.isEmpty())
    return 0;
  const QFileInfo file(path);
  // LockPath keeps the configured folder, wherever the user browsed to.
  if (!settings.LockPath)
    settings.SetHatchPath(file.absolutePath());
  // Only the last suffix goes: "brick.old.zqh" gives "brick.old".
  name = file.completeBaseName();
  const CHatchPatternArray* library = GetHatchPatterns();
  if (!library || !library->Contains(name))
    tv::MessageBox(QStringLiteral("Hatch pattern < %1 > not found").arg(name));
  return 1;
}

// Answers 1 only after the font is loaded; on each way out with 0, name keeps its text.
int CCommand::BrowseFontFile(QString& name) {
  if (name.trimmed() != kBrowseRow)
    return 0;
  CConfiguration& settings = *GetConfiguration();
  const QString path = ChooseOneFile(QStringLiteral("Select Font"), QStringLiteral("Fonts (*.zqf)|*.zqf||"),
                                     QStringLiteral("zqf"), settings.GetFontPath());
  if (path.isEmpty())
    return 0;
  const QFileInfo file(path);
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return 0;
  // A font that does not load is not taken: the text would draw with the substitute.
  // A file that is no native font loads "successfully" as nothing: refused too.
  FileResult loaded;
  // A failure may come back as a result or be thrown; both end up in loaded, so the one test and
  // message below serve for either.
  try {
    loaded = document->LoadFontFile(path);
  } catch (const CException& error) {
    loaded.Fail(error.GetErrorMessage());
  }
  if (!loaded || !document->IsFontLoaded(file.completeBaseName())) {
    QString message = QStringLiteral("Unable to load font %1").arg(path);
    if (!loaded.ErrorText().isEmpty())
      message += QLatin1Char('\n') + loaded.ErrorText();
    tv::MessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  // Comes after the load, so a refused font does not change the remembered folder.
  if (!settings.LockPath)
    SetFontPath(settings, file.absolutePath());
  name = file.completeBaseName();
  document->AddLoadedFont(name);
  return 1;
}

// Feeds the chosen font to the command as typed text; a cancelled or refused choice types nothing.
int CCommand::BrowseFont(QString& name) {
  if (BrowseFontFile(name) == 0)
    return 0;
  OnTextInput(name);
  return 1;
}
