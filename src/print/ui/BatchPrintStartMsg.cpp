// The start question of a batch print.
#include "print/ui/BatchPrintStartMsg.h"

#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/FileDialogService.h"
#include "platform/MessageBoxService.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace {

// A drawing's list text: its file name with its extension, then its folder,
// so that two drawings of one title (day1.dxf, day1.dwg, or one name in two
// folders) tell apart; layouts and views as they are named.
QString StartListText(const QString& name) {
  const QFileInfo info(name);
  if (!name.contains(QLatin1Char('/')))
    return name;
  return QStringLiteral("%1   (%2)").arg(info.fileName(), QDir::toNativeSeparators(info.path()));
}

}  // namespace

CBatchPrintStartMsg::CBatchPrintStartMsg(BatchStartRequest& request, QWidget* parent)
    : CDialogEx(0, parent), m_request(request) {
  setWindowTitle(QStringLiteral("Start Batch Print"));
  auto* grid = new QGridLayout(this);
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("BatchStartList"));
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  const QIcon drawingIcon = style()->standardIcon(QStyle::SP_FileIcon);
  const QIcon layoutIcon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
  for (int i = 0; i < request.names.size(); ++i) {
    const QString& name = request.names.at(i);
    auto* item = new QListWidgetItem(name.contains(QLatin1Char('/')) ? drawingIcon : layoutIcon,
                                     StartListText(name), m_list);
    item->setToolTip(name);
  }
  if (request.initial >= 0 && request.initial < m_list->count())
    m_list->item(request.initial)->setSelected(true);
  grid->addWidget(m_list, 0, 0, 1, 3);

  m_folderLabel = new QLabel(QStringLiteral("Plotfile Folder:"), this);
  m_folder = new QLineEdit(request.plotFolder, this);
  m_folder->setObjectName(QStringLiteral("PlotFolder"));
  m_browse = new QPushButton(QStringLiteral("..."), this);
  m_browse->setAutoDefault(false);
  grid->addWidget(m_folderLabel, 1, 0);
  grid->addWidget(m_folder, 1, 1);
  grid->addWidget(m_browse, 1, 2);
  m_always = new QCheckBox(QStringLiteral("Always Overwrite"), this);
  m_always->setChecked(request.alwaysOverwrite);
  grid->addWidget(m_always, 2, 0, 1, 3);
  m_collate = new QCheckBox(QStringLiteral("Collate"), this);
  grid->addWidget(m_collate, 3, 0, 1, 3);
  m_reverse = new QCheckBox(QStringLiteral("Reverse Tab Print Order"), this);
  grid->addWidget(m_reverse, 4, 0, 1, 3);
  m_selectLayouts = new QPushButton(QStringLiteral("Select Layout Tabs"), this);
  m_selectLayouts->setAutoDefault(false);
  grid->addWidget(m_selectLayouts, 5, 0, 1, 3);

  auto* buttons = new QHBoxLayout;
  auto* all = new QPushButton(QStringLiteral("Print &All"), this);
  all->setDefault(true);
  auto* selected = new QPushButton(QStringLiteral("Print &Selected"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addWidget(all);
  buttons->addWidget(selected);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 6, 0, 1, 3);

  const bool folder = request.folderControls;
  m_folderLabel->setEnabled(folder);
  m_folder->setEnabled(folder);
  m_always->setEnabled(folder);
  m_browse->setEnabled(folder);
  if (request.layouts) {
    m_collate->setChecked(request.collate);
    m_reverse->setChecked(request.reverseOrder);
    m_collate->setEnabled(request.copies > 1);
  } else {
    // The value handed back stays the one given until the box is clicked.
    m_collate->setChecked(false);
    m_collate->setEnabled(request.copies > 1);
  }
  m_reverse->setVisible(request.layouts);
  m_selectLayouts->setVisible(request.layouts);

  connect(m_list, &QListWidget::itemSelectionChanged, this, &CBatchPrintStartMsg::DeselectDisabled);
  connect(m_always, &QCheckBox::clicked, this, [this](bool on) { m_request.alwaysOverwrite = on; });
  connect(m_collate, &QCheckBox::clicked, this, [this](bool on) { m_request.collate = on; });
  connect(m_reverse, &QCheckBox::clicked, this, [this](bool on) { m_request.reverseOrder = on; });
  connect(m_selectLayouts, &QPushButton::clicked, this, &CBatchPrintStartMsg::SelectLayoutTabs);
  connect(m_browse, &QPushButton::clicked, this, &CBatchPrintStartMsg::BrowseFolder);
  connect(all, &QPushButton::clicked, this, &CBatchPrintStartMsg::PrintAll);
  connect(selected, &QPushButton::clicked, this, &CBatchPrintStartMsg::PrintSelected);
  connect(cancel, &QPushButton::clicked, this, [this] {
    m_request.chosen.clear();
    reject();
  });
}

void CBatchPrintStartMsg::DeselectDisabled() {
  const QSignalBlocker block(m_list);
  for (int i = 0; i < m_list->count(); ++i) {
    if (i < int(m_request.disabled.size()) && m_request.disabled[size_t(i)])
      m_list->item(i)->setSelected(false);
  }
}

void CBatchPrintStartMsg::SelectLayoutTabs() {
  const QSignalBlocker block(m_list);
  for (int i = 0; i < m_list->count(); ++i) {
    const bool disabled = i < int(m_request.disabled.size()) && m_request.disabled[size_t(i)];
    m_list->item(i)->setSelected(i > 0 && !disabled);
  }
}

void CBatchPrintStartMsg::BrowseFolder() {
  FileDialogRequest request;
  request.folder = true;
  request.title = QStringLiteral("Plot File Folder");
  request.initialFolder = m_folder->text();
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (answer.accepted && !answer.paths.isEmpty())
    m_folder->setText(answer.paths.first());
}

void CBatchPrintStartMsg::PrintAll() {
  // Every entry, disabled layouts too: they are skipped when printed.
  m_request.chosen.clear();
  for (int i = 0; i < m_list->count(); ++i)
    m_request.chosen.push_back(i);
  Finish();
}

void CBatchPrintStartMsg::PrintSelected() {
  DeselectDisabled();
  m_request.chosen.clear();
  for (int i = 0; i < m_list->count(); ++i) {
    if (m_list->item(i)->isSelected())
      m_request.chosen.push_back(i);
  }
  if (m_request.chosen.empty()) {
    ShowMessageBox(QStringLiteral("No tabs are selected."), MB_OK | MB_ICONWARNING);
    return;
  }
  Finish();
}

void CBatchPrintStartMsg::Finish() {
  if (m_folder->isEnabled()) {
    const QString folder = m_folder->text().trimmed();
    // A folder that cannot be made would lose every file of the run.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
      ShowMessageBox(QStringLiteral("The plot file folder cannot be used:\n%1").arg(folder), MB_OK | MB_ICONWARNING);
      m_request.chosen.clear();
      return;
    }
    m_request.plotFolder = folder;
  }
  accept();
}
