// "/EDITATB" (the placement's "Edit Attribute..." entry) shows every field
// of every attribute attached to one placement in a grid of labels and
// values and writes the edited values back in one undo step.
#pragma once

#include "commands/CCommand.h"
#include "controls/CDialogEx.h"

#include <QStringList>

class CComponentPlace;
class QTableWidget;

class CEditAttachedAttribDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 583;

  CEditAttachedAttribDlg(const QString& name, const QStringList& labels, const QStringList& values,
                         QWidget* parent = nullptr);

  // Shows the dialog; false on Cancel.
  bool Ask();
  // The values as the grid holds them; the labels cannot be edited.
  [[nodiscard]] QStringList Values() const;
  QTableWidget& Grid() { return *m_grid; }

private:
  QTableWidget* m_grid = nullptr;
};

class CEditAttachedAttribCommand : public CCommand {
  DECLARE_SERIAL(CEditAttachedAttribCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Edit Attached Attribute"); }
  bool Start() override;

  // The labels and values of every attached field, record after record.
  static void CollectFields(CComponentPlace& placement, QString& name, QStringList& labels,
                            QStringList& values);
  // A copy of the placement with the values, field after field, replaces it
  // in one change step.
  void ApplyValues(CComponentPlace& placement, const QStringList& values);
};
