// The command list dialog and the lists it shows.
#include "settings/commands/CommandListDialog.h"

#include "commands/CommandTable.h"
#include "config/Settings.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

CCommandList::CCommandList(QWidget* parent) : CDialogEx(0, parent) {
  setWindowTitle(QStringLiteral("Command List"));
  setObjectName(QStringLiteral("CommandList"));
  auto* layout = new QVBoxLayout(this);
  m_table = new QTableWidget(0, 3, this);
  m_table->setObjectName(QStringLiteral("Commands"));
  m_table->setHorizontalHeaderLabels(
      {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Category")});
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(m_table, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(560, 600);
}

void CCommandList::SetLists(const QStringList& codes, const QStringList& descriptions,
                            const QStringList& categories, const QList<quint32>& ids) {
  m_table->setSortingEnabled(false);
  m_table->setRowCount(int(codes.size()));
  for (int row = 0; row < codes.size(); ++row) {
    auto* code = new QTableWidgetItem(codes[row]);
    code->setData(Qt::UserRole, ids.value(row));
    m_table->setItem(row, 0, code);
    m_table->setItem(row, 1, new QTableWidgetItem(descriptions.value(row)));
    m_table->setItem(row, 2, new QTableWidgetItem(categories.value(row)));
  }
  m_table->setSortingEnabled(true);
  m_table->sortByColumn(0, Qt::AscendingOrder);
  m_table->resizeColumnToContents(0);
  m_table->resizeColumnToContents(1);
}

void GetCommandLists(const CCommandAlias& table, QStringList& codes, QStringList& descriptions,
                     QStringList& categories, QList<quint32>& ids) {
  QList<unsigned> versions;
  table.ListCommands(codes, descriptions, categories, versions);
  ids.clear();
  for (const QString& code : codes)
    ids.append(table.GetCommandId(code));
}

void FillCommandList(CCommandList& dialog) {
  CCommandAlias table;
  if (GetShowSurveyCommands() != 0)
    table.RegisterSurveyCommands();
  QStringList codes;
  QStringList descriptions;
  QStringList categories;
  QList<quint32> ids;
  GetCommandLists(table, codes, descriptions, categories, ids);
  dialog.SetLists(codes, descriptions, categories, ids);
}
