/*
 * Lets the user edit the attribute values of one placement in a dialog. Start takes the
 * processor's current object, has CollectFields flatten its fields into two parallel lists and
 * passes the edited values to ApplyValues. A value is tied to its field by position alone, so
 * CollectFields and ApplyValues must walk attributes and fields in the same order and skip null
 * attributes alike. The whole edit takes place within Start, which returns true whatever the
 * outcome.
 */
#include "components/ui/CEditAttachedAttribCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "components/CComponentPlace.h"
#include "platform/MessageBoxService.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

IMPLEMENT_SERIAL(CEditAttachedAttribCommand, CCommand, 1, ClassCategory::plain);

CEditAttachedAttribDlg::CEditAttachedAttribDlg(const QString& name, const QStringList& labels,
                                               const QStringList& values, QWidget* parent)
    : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Edit Attached Attribute Values"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Edit Attribute Values"), this);
  auto* groupLayout = new QVBoxLayout(group);
  // The values decide the number of rows; a row for which there is no label gets an empty one.
  m_grid = new QTableWidget(int(values.size()), 2, group);
  m_grid->setHorizontalHeaderLabels({QStringLiteral("Label"), QStringLiteral("Value")});
  m_grid->verticalHeader()->hide();
  m_grid->horizontalHeader()->setStretchLastSection(true);
  m_grid->setStyleSheet(QStringLiteral("QTableWidget { background: rgb(255, 255, 224); }"));
  for (int row = 0; row < values.size(); ++row) {
    auto* label = new QTableWidgetItem(labels.value(row));
    // Only the label column loses the editable flag; value items keep the default flags and can be
    // edited.
    label->setFlags(label->flags() & ~Qt::ItemIsEditable);
    m_grid->setItem(row, 0, label);
    m_grid->setItem(row, 1, new QTableWidgetItem(values.at(row)));
  }
  groupLayout->addWidget(m_grid);
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  setToolTip(name);
}

// The dialog is handed to the message box service as a callback instead of being run directly.
// Anything but an accepted dialog is reported as IDCANCEL and makes this false.
bool CEditAttachedAttribDlg::Ask() {
  const tv::CustomMessageBox box{windowTitle(), windowTitle(), MB_OK, {QStringLiteral("OK"), QStringLiteral("Cancel")},
                                 IDOK};
  return tv::CurrentMessageBoxService().ShowCustom(
             box, [this] { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }) == IDOK;
}

QStringList CEditAttachedAttribDlg::Values() const {
  QStringList values;
  // A cell without an item yields an empty string instead of being skipped, because a missing
  // entry would shift all later values to the wrong fields.
  for (int row = 0; row < m_grid->rowCount(); ++row)
    values.append(m_grid->item(row, 1) ? m_grid->item(row, 1)->text() : QString());
  return values;
}

bool CEditAttachedAttribCommand::Start() {
  CCommandProcessor* processor = GetProcessor();
  CDrawObject* object = processor ? processor->GetCurrentObject() : nullptr;
  // Cleared before the checks, so that the early return does not leave the object behind as
  // current either.
  if (processor)
    processor->SetCurrentObject(nullptr);
  if (!object || object->GetTypeCode() != EntityType::kComponentPlacement)
    return true;
  auto& placement = static_cast<CComponentPlace&>(*object);
  QString name;
  QStringList labels;
  QStringList values;
  CollectFields(placement, name, labels, values);
  CEditAttachedAttribDlg dialog(name, labels, values);
  // OK applies the values even if none was edited, which still makes a change step; Cancel leaves
  // the placement alone.
  if (dialog.Ask())
    ApplyValues(placement, dialog.Values());
  return true;
}

// The name is the first non-empty one among the attributes. The lists are appended to, not
// cleared, so the caller passes them in empty.
void CEditAttachedAttribCommand::CollectFields(CComponentPlace& placement, QString& name, QStringList& labels,
                                               QStringList& values) {
  for (int i = 0; i < placement.GetAttributeCount(); ++i) {
    const CAttribute* attribute = placement.GetAttributeAt(i);
    if (!attribute)
      continue;
    if (name.isEmpty())
      name = attribute->GetName();
    // Fields are numbered straight through: attributes with 2 and 3 fields fill rows 0 to 1 and 2
    // to 4.
    for (int k = 0; k < attribute->GetFieldCount(); ++k) {
      labels.append(attribute->GetLabel(k));
      values.append(attribute->GetValue(k));
    }
  }
}

void CEditAttachedAttribCommand::ApplyValues(CComponentPlace& placement, const QStringList& values) {
  std::unique_ptr<CDrawObject> copy = placement.Duplicate();
  auto& edited = static_cast<CComponentPlace&>(*copy);
  // Runs on across attributes and is not reset for each one, matching the rows built by
  // CollectFields. If the list is too short, the remaining fields keep their values.
  qsizetype index = 0;
  for (int i = 0; i < edited.GetAttributeCount(); ++i) {
    CAttribute* attribute = edited.GetAttributeAt(i);
    for (int k = 0; attribute && k < attribute->GetFieldCount() && index < values.size(); ++k)
      attribute->SetValue(k, values.at(index++));
  }
  // The new texts may take up a different space, so the extents must not be kept from the old
  // ones. This is done before the copy is given away to the transaction.
  edited.InvalidateExtents();
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(&placement, std::move(copy));
  change.Commit();
}
