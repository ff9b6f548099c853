// The macro assignment dialog's pages and what OK keeps.
#include "macro/CMacroAssignDialog.h"

#include "config/CConfiguration.h"
#include "settings/toolbars/CCommandBars.h"
#include "util/RegistryValues.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Pages count from 0: Keys, Buttons, then Win Keys. When that page is hidden, Custom Commands
// takes this index.
constexpr int kWinKeysPage = 2;

enum class KeyPage { kKeys, kButtons, kWinKeys, kCustom };

// The prefixes are tested before the button pattern, so a name such as "winb1" goes to the Win
// Keys page although it ends like a button.
KeyPage PageOf(const QString& name) {
  if (name.startsWith(QLatin1String("custom")))
    return KeyPage::kCustom;
  if (name.startsWith(QLatin1String("win")))
    return KeyPage::kWinKeys;
  // "b1", "shiftb3": a button; the function keys and letters stay keys.
  const qsizetype b = name.lastIndexOf(QLatin1Char('b'));
  // In "shiftb3" the last b is at 5 and a digit follows, so it is a button. A plain "b" has
  // nothing after it and stays a key; the size test also keeps the index in range.
  if (b >= 0 && b + 1 < name.size() && name[b + 1].isDigit())
    return KeyPage::kButtons;
  return KeyPage::kKeys;
}

}  // namespace

CMacroAssignDialog::CMacroAssignDialog(CConfiguration& configuration, QWidget* parent)
    : CDialogEx(0, parent), m_configuration(configuration) {
  setWindowTitle(QStringLiteral("Macro Assign"));
  setObjectName(QStringLiteral("MacroAssign"));
  auto* layout = new QVBoxLayout(this);
  m_pages = new QTabWidget(this);
  layout->addWidget(m_pages, 1);
  std::vector<std::pair<QString, QString>> keys;
  std::vector<std::pair<QString, QString>> buttons;
  std::vector<std::pair<QString, QString>> winKeys;
  std::vector<std::pair<QString, QString>> custom;
  for (auto& entry : configuration.ListMacroKeys()) {
    // PageOf reads the name before the chosen case moves the entry out.
    switch (PageOf(entry.first)) {
      case KeyPage::kKeys:
        keys.push_back(std::move(entry));
        break;
      case KeyPage::kButtons:
        buttons.push_back(std::move(entry));
        break;
      case KeyPage::kWinKeys:
        winKeys.push_back(std::move(entry));
        break;
      case KeyPage::kCustom:
        custom.push_back(std::move(entry));
        break;
    }
  }
  AddPage(QStringLiteral("Keys"), keys);
  AddPage(QStringLiteral("Buttons"), buttons);
  const bool showWinKeys = ReadRegIntDefault(kMacroAssignKey, QStringLiteral("ShowWinKeys"), 0) != 0;
  // Without this page its keys have no table, so ApplyChanges can't touch their macros.
  if (showWinKeys)
    AddPage(QStringLiteral("Win Keys"), winKeys);
  AddPage(QStringLiteral("Custom Commands"), custom);
  const int page = ReadRegIntDefault(kMacroAssignKey, QStringLiteral("TabIndex"), 0);
  // The stored index may come from a time when more pages were shown: 3 is valid with Win Keys,
  // but with three pages it falls back to 0.
  m_pages->setCurrentIndex(page >= 0 && page < m_pages->count() ? page : 0);
  auto* buttonsBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // accept is virtual, so OK reaches the override below, which stores the changes; Cancel goes to
  // reject and stores nothing.
  connect(buttonsBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttonsBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttonsBox);
  resize(620, 560);
}

// Builds one page's table. The key column is read-only because ApplyChanges takes its text as the
// name to assign to.
QTableWidget* CMacroAssignDialog::AddPage(const QString& title,
                                          const std::vector<std::pair<QString, QString>>& keys) {
  auto* table = new QTableWidget(int(keys.size()), 2, m_pages);
  table->setObjectName(title);
  table->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Macro")});
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  for (int row = 0; row < int(keys.size()); ++row) {
    auto* key = new QTableWidgetItem(keys[size_t(row)].first);
    key->setFlags(key->flags() & ~Qt::ItemIsEditable);
    table->setItem(row, 0, key);
    auto* macro = new QTableWidgetItem(keys[size_t(row)].second);
    // What the settings held, to tell a changed text.
    macro->setData(Qt::UserRole, keys[size_t(row)].second);
    table->setItem(row, 1, macro);
  }
  // Done after the rows are filled, as the width is measured from their contents.
  table->resizeColumnToContents(0);
  m_pages->addTab(table, title);
  return table;
}

QTableWidget* CMacroAssignDialog::PageTable(int page) const {
  return qobject_cast<QTableWidget*>(m_pages->widget(page));
}

// Writes only the rows whose text differs from the one kept under UserRole. A text that was
// emptied counts as changed and is assigned as an empty macro.
void CMacroAssignDialog::ApplyChanges() {
  bool customChanged = false;
  for (int page = 0; page < m_pages->count(); ++page) {
    QTableWidget* table = PageTable(page);
    for (int row = 0; table != nullptr && row < table->rowCount(); ++row) {
      const QTableWidgetItem* macro = table->item(row, 1);
      if (macro->text() == macro->data(Qt::UserRole).toString())
        continue;
      const QString key = table->item(row, 0)->text();
      m_configuration.AssignMacroKey(key, macro->text());
      customChanged = customChanged || PageOf(key) == KeyPage::kCustom;
    }
  }
  // Refreshed once, after every assignment is made, and only when a custom command changed;
  // without command bars there is nothing to refresh.
  if (customChanged)
    if (CCommandBars* bars = GetCommandBars())
      bars->RefreshCustomButtons();
}

void CMacroAssignDialog::accept() {
  ApplyChanges();
  CDialogEx::accept();
}

// Takes effect when the dialog is next constructed, which reads TabIndex. The index must match the
// order of the AddPage calls: 2 without the Win Keys page, 3 with it.
void SelectCustomCommandsTab() {
  const bool showWinKeys = ReadRegIntDefault(kMacroAssignKey, QStringLiteral("ShowWinKeys"), 0) != 0;
  WriteRegInt(kMacroAssignKey, QStringLiteral("TabIndex"), showWinKeys ? kWinKeysPage + 1 : kWinKeysPage);
}
