/*
 * Shows a modeless list of the drawing's components, starts a command for the name chosen and
 * steps the view through that component's placements. SelectName stores the name and resets the
 * search; FindNext then collects the displayed placements afresh on each call and moves from the
 * last position found. Choosing, finding and closing first cancel whatever command is running in
 * the shared processor. At most one list is held at a time, in OpenList, and CComponentListCommand
 * opens or closes it through Toggle.
 */
#include "components/ui/CComponentListDialog.h"

#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandView.h"
#include "components/CComponentPlace.h"
#include "components/ui/ComponentNames.h"
#include "config/Settings.h"
#include "entities/CLayerTable.h"
#include "util/CommandIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_SERIAL(CComponentListCommand, CCommand, 1, ClassCategory::plain);

namespace {

// A QPointer turns null by itself when the dialog is deleted on closing, so Toggle and Current do
// not meet a dangling pointer.
QPointer<CComponentListDialog>& OpenList() {
  static QPointer<CComponentListDialog> dialog;
  return dialog;
}

}  // namespace

CComponentListDialog::CComponentListDialog(DrawingDocument& document, CCommandProcessor& processor,
                                           QWidget* parent)
    : CDialogEx(kTemplate, parent), m_document(document), m_processor(processor) {
  setWindowTitle(QStringLiteral("Component List"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  m_image = new QCheckBox(QStringLiteral("Component Image [ CI ]"), this);
  m_image->setChecked(GetSettingValues()->ComponentImage != 0);
  layout->addWidget(m_image);
  m_list = new QListWidget(this);
  layout->addWidget(m_list);
  m_find = new QPushButton(QStringLiteral("Find"), this);
  layout->addWidget(m_find);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  layout->addWidget(close);
  connect(m_image, &QCheckBox::toggled, this,
          [](bool on) { SetComponentImage(*GetSettingValues(), on ? 1 : 0); });
  connect(m_list, &QListWidget::itemSelectionChanged, this, &CComponentListDialog::OnSelectionChanged);
  // Shift is read at the moment of the click and makes the button search backwards.
  connect(m_find, &QPushButton::clicked, this,
          [this] { FindNext(QApplication::keyboardModifiers() & Qt::ShiftModifier); });
  connect(close, &QPushButton::clicked, this, &CComponentListDialog::reject);
  RefreshNames();
  UpdateFindButton();
}

void CComponentListDialog::RefreshNames() {
  QStringList names;
  m_document.GetComponentDefinitionNames(names);
  names.removeAll(QString());
  if (names.size() == m_names.size() && m_list->count() == names.size())
    return;
  m_names = names;
  // Refilling the list can change its selection; without the block that would call SelectName
  // again and start another command. The selected row is lost, but m_selected stays and Find goes
  // on working.
  const QSignalBlocker block(m_list);
  m_list->clear();
  m_list->addItems(m_names);
}

void CComponentListDialog::OnSelectionChanged() {
  const QList<QListWidgetItem*> selected = m_list->selectedItems();
  if (selected.isEmpty())
    return;
  SelectName(selected.front()->text());
}

void CComponentListDialog::SelectName(const QString& name) {
  // A position of -1 means nothing has been found yet for this name, so the next search begins at
  // the first placement and the button reads "Find".
  m_findPosition = -1;
  m_findCounter = 0;
  m_findTotal = 0;
  m_escapes = 0;
  m_selected = name;
  // The running command is cancelled before the new one starts, and it may consist of several
  // nested ones, hence the loop.
  while (!m_processor.IsIdle())
    m_processor.CancelCommand();
  // Stored before the command starts, because RunCommandId is given only the id and not the name.
  LastComponentName() = name;
  m_processor.RunCommandId(CommandIds::kSlashCPCQ);
  RefreshNames();
  UpdateFindButton();
}

// Moves to the next or previous placement without wrapping round. With matches at indexes 3, 7 and
// 12, the calls go to 3, 7 and 12, and a further one returns false and stays at 12; from 7, a
// backward call goes to 3.
bool CComponentListDialog::FindNext(bool previous) {
  while (!m_processor.IsIdle())
    m_processor.CancelCommand();
  if (m_selected.isEmpty())
    return false;
  const CDrawObjectArray& objects = m_document.GetCurrentObjectArray();
  const CLayerTable& layers = m_document.GetLayerTable();
  std::vector<qsizetype> found;
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    CDrawObject* object = objects.GetAt(i);
    // Erased placements and those not displayed are left out, so they are missing from the total
    // as well.
    if (!object->IsErased() && IsPlacementNamed(*object, m_selected) && layers.IsObjectDisplayed(*object))
      found.push_back(i);
  }
  m_findTotal = int(found.size());
  qsizetype next = -1;
  // The first search starts at the front in either direction, so Shift has no effect yet.
  if (m_findPosition < 0) {
    if (!found.empty()) {
      next = found.front();
      m_findCounter = 1;
    }
  } else if (previous) {
    for (auto it = found.rbegin(); it != found.rend(); ++it)
      if (*it < m_findPosition) {
        next = *it;
        break;
      }
    // The counter moves by one with each step instead of being worked out from the index; the
    // limits keep it from falling below 1 or being raised above the total.
    if (next >= 0 && m_findCounter > 1)
      --m_findCounter;
  } else {
    for (const qsizetype index : found)
      if (index > m_findPosition) {
        next = index;
        break;
      }
    if (next >= 0 && m_findCounter < m_findTotal)
      ++m_findCounter;
  }
  if (next < 0) {
    // The button is refreshed even without a hit, since the total may have changed since the last
    // call.
    UpdateFindButton();
    return false;
  }
  // The index in the object array is kept, not the object, so the next search compares positions
  // and never touches an object that may be gone.
  m_findPosition = next;
  CFRect extents;
  objects.GetAt(next)->GetExtents(extents);
  if (CommandView* view = m_processor.GetHost().GetView()) {
    view->ZoomToWorldRect(extents);
    m_processor.GetHost().PostCommand(int(CommandIds::kZO));
  }
  UpdateFindButton();
  return true;
}

QString CComponentListDialog::FindButtonText() const {
  if (m_findPosition < 0)
    return QStringLiteral("Find");
  // At the second of three placements this reads "Next (2 of 3)".
  return QStringLiteral("Next (%1 of %2)").arg(m_findCounter).arg(m_findTotal);
}

void CComponentListDialog::UpdateFindButton() {
  m_find->setEnabled(!m_selected.isEmpty());
  m_find->setText(FindButtonText());
}

void CComponentListDialog::keyPressEvent(QKeyEvent* event) {
  // The first Escape after opening or choosing a name does nothing.
  if (event->key() == Qt::Key_Escape) {
    // SelectName sets the count back to 0, while other keys leave it alone: Escape, a key that
    // selects nothing, and Escape again close the list.
    if (++m_escapes >= 2)
      reject();
    return;
  }
  CDialogEx::keyPressEvent(event);
}

void CComponentListDialog::reject() {
  // The command started for the chosen name must not outlive the list.
  while (!m_processor.IsIdle())
    m_processor.CancelCommand();
  // Done deletes the list (it is deleted on close).
  CDialogEx::reject();
}

void CComponentListDialog::Toggle(DrawingDocument& document, CCommandProcessor& processor) {
  QPointer<CComponentListDialog>& open = OpenList();
  if (open) {
    // Closing a widget with WA_DeleteOnClose deletes it later, from the event loop. The pointer is
    // therefore cleared at once, or a Toggle before that would find the closing dialog and open no
    // new one.
    open->close();
    open = nullptr;
    return;
  }
  open = new CComponentListDialog(document, processor);
  open->show();
}

CComponentListDialog* CComponentListDialog::Current() { return OpenList().data(); }

bool CComponentListCommand::Start() {
  DrawingDocument* document = GetDocument();
  CCommandProcessor* processor = GetProcessor();
  if (document && processor)
    CComponentListDialog::Toggle(*document, *processor);
  // True in both cases, as the command has no steps; the list stays open independently of it.
  return true;
}
