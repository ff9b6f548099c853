// The status prompt fields dialog and its command.
#include "settings/StatusPromptDialog.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Lets the user tick which fields the status prompt shows, in one modeless dialog that stores each
// change at once. The constructor builds the list from StatusPromptListTexts, reads each box
// through ReadStatusPromptItem under the key that FieldKey cuts from the item's text, and connects
// the change signals last. From then on a changed box goes straight to WriteStatusPromptItem, so
// Close has nothing to save. ShowStatusPromptDlg hands out the shared dialog, and the command
// switches the prompt on before calling it.
IMPLEMENT_SERIAL(CEditStatusPromptCommand, CCommand, 1, ClassCategory::plain);

namespace {

const QString kStatusPromptKey = QStringLiteral("StatusPrompt");

// The part before the first colon doubles as the registry value name: "Env:  (Current Config
// File)" is stored as "Env". Rewording that part abandons the stored choice; the bracketed text
// can change freely.
constexpr const char* kFieldTexts[] = {
    "Env:  (Current Config File)",
    "Grave:  (Grave Key Macro)",
    "ZZ:  (Grave key macro)",
    "AA:  (Grave key macro)",
    "QQ:  (Grave key macro)",
    "Zoom:  (Current Zoom Scale)",
    "AU:  (Auto Save - Minutes/Minutes since last save)",
    "VC:  (Incremental Save - previously named Version Control)",
    "LZ:  (LineType Scale)",
    "LT:  (LineType)",
    "LW:  (LineWidth)",
    "BR:  (Backwards Redraw)",
    "SG:  (Snap Grid)",
    "GC:  (Component Snap)",
    "OA:  (Ortho Angle)",
    "AF:  (Auto Fillet)",
    "SF:  (Snap Offset Distance)",
    "BY:  (By-Layer Property States)",
    "Log:  (Log File)",
    "Mem:  (Memory Usage)",
};

// A field's key: its list text before the colon.
QString FieldKey(const QString& text) {
  return text.section(QLatin1Char(':'), 0, 0).trimmed();
}

QPointer<CStatusPromptDlg>& OpenDialog() {
  // The QPointer turns null when the dialog is destroyed, so after WA_DeleteOnClose has done its
  // work the next call finds an empty pointer, not a dangling one.
  static QPointer<CStatusPromptDlg> dialog;
  return dialog;
}

}  // namespace

int ReadStatusPromptItem(const QString& key, int defaultValue) {
  const int value = ReadRegIntDefault(kStatusPromptKey, key, defaultValue);
  WriteRegInt(kStatusPromptKey, key, value);
  return value;
}

void WriteStatusPromptItem(const QString& key, int value) {
  WriteRegInt(kStatusPromptKey, key, value);
}

QStringList StatusPromptListTexts() {
  QStringList texts;
  for (const char* text : kFieldTexts)
    texts.append(QString::fromLatin1(text));
  if (IsSurveyAddonVisible())
    texts.append(QStringLiteral("PM:  (Point Mode / Direct Distance toggle)"));
  return texts;
}

CStatusPromptDlg::CStatusPromptDlg(QWidget* parent) : CDialogEx(535, parent) {
  setWindowTitle(QStringLiteral("Status Prompt Edit"));
  auto* outer = new QVBoxLayout(this);
  m_list = new QListWidget(this);
  CDialogEx::SetItemId(m_list, kList);
  // The boxes get their first states before itemChanged is connected, so filling the list does not
  // set off the handler for each item. A field with no stored value starts ticked.
  for (const QString& text : StatusPromptListTexts()) {
    auto* item = new QListWidgetItem(text, m_list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ReadStatusPromptItem(FieldKey(text), 1) != 0 ? Qt::Checked : Qt::Unchecked);
  }
  outer->addWidget(m_list);
  auto* extra = new QCheckBox(QStringLiteral("Extra space between fields"), this);
  CDialogEx::SetItemId(extra, kExtraSpace);
  extra->setChecked(ReadStatusPromptItem(QStringLiteral("ExtraSpace"), 1) != 0);
  outer->addWidget(extra);
  outer->addWidget(
      new QLabel(QStringLiteral("*Note: please use the FB command to request additional fields."), this));
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  CDialogEx::SetItemId(close, 1);
  outer->addWidget(close);
  // A field's box is stored as soon as it changes.
  connect(m_list, &QListWidget::itemChanged, this, [](QListWidgetItem* item) {
    WriteStatusPromptItem(FieldKey(item->text()), item->checkState() == Qt::Checked ? 1 : 0);
  });
  connect(extra, &QCheckBox::toggled, this,
          [](bool on) { WriteStatusPromptItem(QStringLiteral("ExtraSpace"), on ? 1 : 0); });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
}

CStatusPromptDlg* ShowStatusPromptDlg(QWidget* parent) {
  QPointer<CStatusPromptDlg>& dialog = OpenDialog();
  if (!dialog) {
    // The parent counts only here; a call that finds the dialog open ignores it and just brings
    // the window forward.
    dialog = new CStatusPromptDlg(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
  }
  dialog->show();
  dialog->raise();
  return dialog;
}

bool CEditStatusPromptCommand::Start() {
  GetSettingValues()->ShowStatusPrompt = 1;
  ShowStatusPromptDlg();
  // The command ends at once while the modeless dialog stays open.
  return true;
}

constexpr CommandRow kStatusPromptCommandsRows[] = {
    {"/EDITSTATUSPROMPT", CommandIds::kSlashEDITSTATUSPROMPT, RUNTIME_CLASS(CEditStatusPromptCommand)},
};
COMMAND_FAMILY(StatusPromptCommands, CommandSet::kMain, kStatusPromptCommandsRows)
