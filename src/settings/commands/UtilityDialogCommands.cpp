// The dialog reset, snap offset options and grave-key macros commands and their rows.
#include "settings/commands/UtilityDialogCommands.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "controls/SnapDialogSupport.h"
#include "commands/snaps/SnapOffsetDialog.h"
#include "config/CConfiguration.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

// Runs three commands built around a dialog or a question: resetting the stored dialog placements,
// the snap offset options, and editing four key macros. The macro dialog fills its edits from the
// configuration when built and copies them back only in accept, so Cancel leaves the configuration
// untouched. Both passes take their fields from GraveKeyMacroFields, whose order pairs each edit
// with its setting.
IMPLEMENT_SERIAL(CResetDialogsCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSnapOffsetOptionsCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CGraveDlgCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The grave-key macros in the dialog's order.
std::array<QString*, 4> GraveKeyMacroFields(CConfiguration& settings) {
  // These point into the live configuration, so writing through them changes the settings at once.
  // The order must match the labels and ids in the dialog's constructor, because one index walks
  // them all.
  return {&settings.GraveKeyMacro, &settings.GraveKeyMacroZZ, &settings.GraveKeyMacroAA,
          &settings.GraveKeyMacroQQ};
}

}  // namespace

bool CResetDialogsCommand::Start() {
  // Any answer but Yes leaves the stored placements alone, and the command ends the same way in
  // both cases.
  if (ShowMessageBox(
          QStringLiteral("Are you sure you want to Reset all Dialogs so they appear in their Default "
                         "positions?"),
          MB_YESNO) == IDYES)
    DeleteRegKey(kEnvironmentRoot + QStringLiteral("Dialog"));  // the placements only
  return true;
}

bool CSnapOffsetOptionsCommand::Start() {
  RunSnapOffsetDialog();
  return true;
}

CGraveKeyMacrosDlg::CGraveKeyMacrosDlg(QWidget* parent) : CDialogEx(0, parent) {
  setWindowTitle(QStringLiteral("GraveKey Macros"));
  auto* form = new QFormLayout(this);
  const char* const labels[] = {"Grave (`):", "ZZ:", "AA:", "QQ:"};
  const int ids[] = {kGrave, kZZ, kAA, kQQ};
  const auto fields = GraveKeyMacroFields(*GetConfiguration());
  // Index 1, for example, shows GraveKeyMacroZZ beside the label "ZZ:" under the id kZZ. A new
  // macro needs an entry in the same place in every list.
  for (size_t i = 0; i < m_edits.size(); ++i) {
    // The dialog owns each edit as its Qt parent, so nothing here deletes them.
    m_edits[i] = new QLineEdit(*fields[i], this);
    m_edits[i]->setMinimumWidth(320);
    CDialogEx::SetItemId(m_edits[i], ids[i]);
    form->addRow(QString::fromLatin1(labels[i]), m_edits[i]);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // QDialog::accept is virtual, so OK lands in this class's override, which stores the texts.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

void CGraveKeyMacrosDlg::accept() {
  const auto fields = GraveKeyMacroFields(*GetConfiguration());
  // All the texts are stored before the file is written, so the file gets the new macros together.
  for (size_t i = 0; i < m_edits.size(); ++i)
    *fields[i] = m_edits[i]->text();
  // Kept with the other key macros; a failed write has told its reason.
  GetConfiguration()->WriteMacrosFile();
  // The base call closes the dialog and comes last; the outcome of the write is not tested, so the
  // dialog closes either way.
  CDialogEx::accept();
}

bool CGraveDlgCommand::Start() {
  // exec returns only once the dialog is closed, so a local object lives long enough.
  CGraveKeyMacrosDlg dialog(SnapDialogs::DialogParent());
  dialog.exec();
  return true;
}

constexpr CommandRow kUtilityDialogCommandsRows[] = {
    // The Settings menu's colour section, after "Change Prompt Font".
    WithMenu({".RESETDLG", CommandIds::kDotRESETDLG, RUNTIME_CLASS(CResetDialogsCommand)},
             {FrameMenu::kSettings, 9, 30, "Reset Dialogs"}),
    {"/SFO", CommandIds::kSlashSFO, RUNTIME_CLASS(CSnapOffsetOptionsCommand), "Snap Offset Options", "Snaps",
     8},
    {"/GRAVEDLG", CommandIds::kSlashGRAVEDLG, RUNTIME_CLASS(CGraveDlgCommand), "GraveKey Macros", "Macros", 8},
};
COMMAND_FAMILY(UtilityDialogCommands, CommandSet::kMain, kUtilityDialogCommandsRows)
