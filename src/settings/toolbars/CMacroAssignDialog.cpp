// The macro assignment dialog's pages and what OK keeps.
#include "settings/toolbars/CMacroAssignDialog.h"

#include "config/CConfiguration.h"
#include "settings/toolbars/CCommandBars.h"
#include "settings/toolbars/TabbedToolbarDialogs.h"
#include "util/RegistryValues.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Index of the page that follows "Keys" and "Buttons"; it has to match the order of the AddPage
// calls in the constructor, or SelectCustomCommandsTab stores the wrong page.
constexpr int kWinKeysPage = 2;
// Custom command slots are "custom0" to "custom199".
constexpr QLatin1String kCustomKeyPrefix("custom");

enum class KeyPage { kKeys, kButtons, kWinKeys, kCustom };

// Sorts a key name by its spelling, and the order of the tests matters: a "win" name that also has
// a 'b' before a digit must be caught before the button test.
KeyPage PageOf(const QString& name) {
  if (name.startsWith(kCustomKeyPrefix))
    return KeyPage::kCustom;
  if (name.startsWith(QLatin1String("win")))
    return KeyPage::kWinKeys;
  // "b1", "shiftb3": a button; the function keys and letters stay keys.
  const qsizetype b = name.lastIndexOf(QLatin1Char('b'));
  // The size test comes first so that a name ending in 'b' is not read past its end. "shiftb3" has
  // its last 'b' at 5 and a digit at 6, so it is a button; plain "b" stays a key.
  if (b >= 0 && b + 1 < name.size() && name[b + 1].isDigit())
    return KeyPage::kButtons;
  return KeyPage::kKeys;
}

}  // namespace

// Sorts the configured macro keys into pages, then wires the toolbar button to the selection. The
// pages have to exist before the stored index is checked and before the tables are connected.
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
  // With the page hidden, its keys are sorted out but get no table, so ApplyChanges never touches
  // them.
  const bool showWinKeys = ReadRegIntDefault(kMacroAssignKey, QStringLiteral("ShowWinKeys"), 0) != 0;
  if (showWinKeys)
    AddPage(QStringLiteral("Win Keys"), winKeys);
  AddPage(QStringLiteral("Custom Commands"), custom);
  const int page = ReadRegIntDefault(kMacroAssignKey, QStringLiteral("TabIndex"), 0);
  // The stored index can be too high when the Win-key page was shown at the time and is hidden
  // now: 3 with only three pages falls back to page 0.
  m_pages->setCurrentIndex(page >= 0 && page < m_pages->count() ? page : 0);
  auto* buttonsBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_toolbarButton = buttonsBox->addButton(QStringLiteral("Tabbed Toolbar..."), QDialogButtonBox::ActionRole);
  m_toolbarButton->setObjectName(QStringLiteral("TabbedToolbar"));
  connect(m_toolbarButton, &QPushButton::clicked, this, [this] {
    const QString text = SelectedCustomCommandText();
    if (!text.isEmpty())
      ShowTabbedToolbarMgr(text);
  });
  // Listens to edits as well as to moves, because a changed macro text can start or stop parsing
  // as a custom command.
  const auto followSelection = [this] { m_toolbarButton->setEnabled(!SelectedCustomCommandText().isEmpty()); };
  connect(m_pages, &QTabWidget::currentChanged, this, followSelection);
  for (int i = 0; i < m_pages->count(); ++i) {
    connect(PageTable(i), &QTableWidget::currentCellChanged, this, followSelection);
    connect(PageTable(i), &QTableWidget::itemChanged, this, followSelection);
  }
  // The current page was set before the signals were connected, so the button's first state is
  // worked out here.
  followSelection();
  connect(buttonsBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttonsBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttonsBox);
  resize(620, 560);
}

QTableWidget* CMacroAssignDialog::AddPage(const QString& title,
                                          const std::vector<std::pair<QString, QString>>& keys) {
  auto* table = new QTableWidget(int(keys.size()), 2, m_pages);
  table->setObjectName(title);
  table->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Macro")});
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  for (int row = 0; row < int(keys.size()); ++row) {
    auto* key = new QTableWidgetItem(keys[size_t(row)].first);
    // The key cell is read-only because ApplyChanges and SelectedCustomCommandText read the key
    // back from its text.
    key->setFlags(key->flags() & ~Qt::ItemIsEditable);
    table->setItem(row, 0, key);
    auto* macro = new QTableWidgetItem(keys[size_t(row)].second);
    // What the settings held, to tell a changed text.
    macro->setData(Qt::UserRole, keys[size_t(row)].second);
    table->setItem(row, 1, macro);
  }
  table->resizeColumnToContents(0);
  m_pages->addTab(table, title);
  return table;
}

QTableWidget* CMacroAssignDialog::PageTable(int page) const {
  return qobject_cast<QTableWidget*>(m_pages->widget(page));
}

// Works from the text now in the table, not from the stored settings, so an edit not yet confirmed
// counts. No current row, another kind of key or an entry that does not parse gives an empty
// string.
QString CMacroAssignDialog::SelectedCustomCommandText() const {
  const QTableWidget* table = PageTable(m_pages->currentIndex());
  const int row = table ? table->currentRow() : -1;
  if (row < 0)
    return QString();
  const QString key = table->item(row, 0)->text();
  if (PageOf(key) != KeyPage::kCustom)
    return QString();
  QString macro;
  QString name;
  QString description;
  // The slot number is what follows the prefix: "custom12" gives 12, and a nameless command there
  // is called by kFirstCustomCommandId + 12.
  const int index = key.mid(kCustomKeyPrefix.size()).toInt();
  if (!m_configuration.ParseCustomCommandEntry(index, table->item(row, 1)->text(), macro, name, description))
    return QString();
  // As the tab file names the command: a nameless one by its id.
  return name.isEmpty() ? QString::number(CConfiguration::kFirstCustomCommandId + index) : name;
}

// Passes on just the rows whose text differs from the one kept under Qt::UserRole when the page
// was filled.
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
  // Refreshed once after all rows are assigned, so the buttons are rebuilt from the final texts;
  // without command bars there is nothing to refresh.
  if (customChanged)
    if (CCommandBars* bars = GetCommandBars())
      bars->RefreshCustomButtons();
}

// The texts must reach the configuration before the file is written. The dialog closes whether or
// not the write succeeds.
void CMacroAssignDialog::accept() {
  ApplyChanges();
  // Kept in Macros.fil, so a later Cancel or the next run finds them; a failed
  // write has told its reason and the texts stay in memory.
  m_configuration.WriteMacrosFile();
  CDialogEx::accept();
}

// The constructor reads "TabIndex", so call this before the dialog is made. Both places use the
// same default of 0 for "ShowWinKeys"; the index is 2 with the Win-key page hidden and 3 with it
// shown.
void SelectCustomCommandsTab() {
  const bool showWinKeys = ReadRegIntDefault(kMacroAssignKey, QStringLiteral("ShowWinKeys"), 0) != 0;
  WriteRegInt(kMacroAssignKey, QStringLiteral("TabIndex"), showWinKeys ? kWinKeysPage + 1 : kWinKeysPage);
}
