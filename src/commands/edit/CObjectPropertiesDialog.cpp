// The object property sheet: its tree, Apply, Undo and closing.
#include "commands/edit/CObjectPropertiesDialog.h"

#include "commands/edit/CObjectPropertiesCommand.h"
#include "config/CConfiguration.h"
#include "platform/WaitCursor.h"
#include "settings/commands/HelpLauncher.h"
#include "settings/tree/COptionTree.h"
#include "settings/tree/ConfigTreeText.h"
#include "util/CommandIds.h"
#include "util/ui/UserMessages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kPlacementKey = QStringLiteral("Dialog\\ObjectProperties");

}  // namespace

CObjectPropertiesDialog::CObjectPropertiesDialog(QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Properties"));
  setSizeGripEnabled(true);
  setModal(false);
  // The view keeps the focus, so that the next pick of another object takes one click.
  setAttribute(Qt::WA_ShowWithoutActivating);
  if (CConfiguration* configuration = GetConfiguration())
    m_configPath = configuration->GetCfgPath() + QStringLiteral("Trelvar.cfg");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 2, 0, 4);
  m_tree = new COptionTree(this, COptionTreeModel::kShowInfo | COptionTreeModel::kShadeExpandColumn |
                                     COptionTreeModel::kShadeCategories);
  SetItemId(m_tree, COptionTree::kControlId);
  m_tree->SetNotify(true);
  layout->addWidget(m_tree, 1);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  SetItemId(line, kSeparator);
  layout->addWidget(line);

  auto* apply = new QPushButton(QStringLiteral("Apply"), this);
  SetItemId(apply, kApply);
  apply->setDefault(true);
  m_undoButton = new QPushButton(QStringLiteral("Undo"), this);
  SetItemId(m_undoButton, kUndo);
  m_undoButton->setAutoDefault(false);
  // The component change of the original has no use here: kept hidden.
  auto* change = new QPushButton(QStringLiteral("Change..."), this);
  SetItemId(change, kChange);
  change->hide();
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(6, 0, 6, 0);
  buttons->addStretch(1);
  buttons->addWidget(apply);
  buttons->addWidget(m_undoButton);
  layout->addLayout(buttons);
  connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
  connect(m_undoButton, &QPushButton::clicked, this, [this] { Undo(); });
  resize(300, 560);
  UpdateUndoButton();
  // The keys reach the sheet before the tree's editors take them.
  qApp->installEventFilter(this);
}

CObjectPropertiesDialog::~CObjectPropertiesDialog() {
  qApp->removeEventFilter(this);
}

void CObjectPropertiesDialog::OnInitDialog() {
  CDialogEx::OnInitDialog();
  RestorePlacement(kPlacementKey, 1);
  setWindowTitle(QStringLiteral("Properties"));
  m_initialised = true;
  BuildTree();
  UpdateUndoButton();
}

void CObjectPropertiesDialog::SetLines(const QStringList& lines) {
  m_shownLines = lines;
  m_editedLines = lines;
  if (m_initialised)
    BuildTree();
}

void CObjectPropertiesDialog::BuildTree() {
  if (m_editedLines.isEmpty())
    return;
  const WaitCursor wait;
  m_tree->CloseEditor(false);
  ConfigTreeContext context;
  context.configuration = GetConfiguration();
  LoadConfigLines(m_tree->Model(), m_editedLines, QFileInfo(m_configPath).completeBaseName(), context);
  m_tree->Model().ExpandAll();
  // Labels and values share the width.
  m_tree->SetColumn(m_tree->width() / 2);
  m_shownLines = m_editedLines;
  m_tree->UpdateTree();
}

QStringList CObjectPropertiesDialog::ChangedLines() const {
  QStringList changed;
  CConfiguration* configuration = GetConfiguration();
  if (configuration == nullptr)
    return changed;
  m_tree->Model().EnumItems(nullptr, [&](COptionTreeItem& item) {
    if (item.GetKind() != COptionTreeItem::Kind::Plain && item.GetKind() != COptionTreeItem::Kind::Static &&
        item.IsChanged()) {
      const QString line = WriteConfigItem(item, *configuration);
      if (!line.isEmpty())
        changed.push_back(line);
    }
    return true;
  });
  return changed;
}

bool CObjectPropertiesDialog::Apply() {
  m_tree->CloseEditor(true);
  if (m_owner == nullptr)
    return false;
  const QStringList changed = ChangedLines();
  const QString refusal = m_owner->RefuseChanges(changed);
  if (!refusal.isEmpty()) {
    ShowMessage(refusal);
    return false;
  }
  const bool applied = m_owner->ApplyAndRefresh(changed);
  m_undoCount = m_owner->GetUndoCount();
  UpdateUndoButton();
  SavePlacement(kPlacementKey);
  return applied;
}

void CObjectPropertiesDialog::Undo() {
  m_tree->CloseEditor(false);
  if (m_owner == nullptr)
    return;
  m_owner->UndoAndRefresh();
  m_undoCount = m_owner->GetUndoCount();
  UpdateUndoButton();
}

void CObjectPropertiesDialog::UpdateUndoButton() {
  if (m_undoButton)
    m_undoButton->setEnabled(m_undoCount > 0);
}

bool CObjectPropertiesDialog::eventFilter(QObject* watched, QEvent* event) {
  // The keys of the sheet, also while a tree item's editor has the focus:
  // Enter and Escape end an edit in progress, keeping the typed value, and
  // then apply or close; F1 asks for the help of the command.
  if (event->type() != QEvent::KeyPress)
    return CDialogEx::eventFilter(watched, event);
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this)
    return CDialogEx::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key == Qt::Key_F1) {
    ShowHelpTopic(static_cast<int>(CommandIds::kOP));
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    m_tree->CloseEditor(true);
    Apply();
    return true;
  }
  if (key == Qt::Key_Escape) {
    m_tree->CloseEditor(true);
    reject();
    return true;
  }
  return CDialogEx::eventFilter(watched, event);
}

void CObjectPropertiesDialog::closeEvent(QCloseEvent* event) {
  if (!m_closing) {
    m_closing = true;
    SavePlacement(kPlacementKey);
    if (m_owner)
      m_owner->CloseDialog();
  }
  CDialogEx::closeEvent(event);
}

void CObjectPropertiesDialog::reject() {
  if (!m_closing) {
    m_closing = true;
    if (m_owner)
      m_owner->CloseDialog();
  }
  CDialogEx::reject();
}
