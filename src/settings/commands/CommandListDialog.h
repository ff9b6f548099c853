// The command list: every described command of the table by code, with its
// description and category, sortable by any column.
#pragma once

#include "controls/CDialogEx.h"

#include <QList>
#include <QStringList>

class CCommandAlias;
class QTableWidget;

class CCommandList : public CDialogEx {
  Q_OBJECT
public:
  explicit CCommandList(QWidget* parent = nullptr);

  // Four parallel lists; the rows show sorted by code.
  void SetLists(const QStringList& codes, const QStringList& descriptions, const QStringList& categories,
                const QList<quint32>& ids);
  [[nodiscard]] QTableWidget& Table() const { return *m_table; }

private:
  QTableWidget* m_table = nullptr;
};

// The four lists of a table: every row whose code does not begin with "."
// and that has a description, in the table's own order.
void GetCommandLists(const CCommandAlias& table, QStringList& codes, QStringList& descriptions,
                     QStringList& categories, QList<quint32>& ids);
// A fresh table of every command the program registers at start-up, the
// surveying set only while its commands are shown, handed to the dialog.
void FillCommandList(CCommandList& dialog);
