// The name-list dialog and what each kind lists.
#include "commands/NameListDialogs.h"

#include "app/CVantroDoc.h"
#include "components/CAttributeDefinitionList.h"
#include "config/CConfiguration.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "entities/CFontsList.h"
#include "entities/FontServices.h"
#include "images/ClipboardDrawings.h"
#include "drawing/DrawingTables.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "macro/CMacroProcessor.h"
#include "platform/Exceptions.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kBrowse = QStringLiteral("<Browse...>");

// The base names of the files of a folder that match the filter, sorted.
QStringList FolderNames(const QString& folder, const QString& filter) {
  QStringList names;
  const QFileInfoList files =
      QDir(folder).entryInfoList({filter}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& file : files)
    names.append(file.completeBaseName());
  return names;
}

// Ascending, ignoring case, as the lists are shown.
void SortNoCase(QStringList& names) {
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

}  // namespace

CNameListDialog::CNameListDialog(QWidget* parent, int templateId) : CDialogEx(templateId, parent) {
  setWindowFlag(Qt::Tool);
  // Opened beside a prompt: what the user types goes on to the prompt line.
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* layout = new QVBoxLayout(this);
  m_search = new QLineEdit(this);
  m_list = new QListWidget(this);
  layout->addWidget(m_search);
  layout->addWidget(m_list);
  connect(m_search, &QLineEdit::textChanged, this, [this] { ApplySearch(); });
  connect(m_list, &QListWidget::itemActivated, this, &CNameListDialog::OnItemActivated);
}

CNameListDialog::~CNameListDialog() = default;

void CNameListDialog::Refresh() {
  m_names.clear();
  FillList(m_names);
  ApplySearch();
}

void CNameListDialog::OnListDialogToggle() {
  m_mode = !m_mode;
  Refresh();
}

void CNameListDialog::SetSearchText(const QString& text) {
  m_search->setText(text);
}

QStringList CNameListDialog::GetShownNames() const {
  QStringList shown;
  for (int i = 0; i < m_list->count(); ++i)
    shown.append(m_list->item(i)->text());
  return shown;
}

void CNameListDialog::ApplySearch() {
  m_list->clear();
  const QString search = m_search->text().trimmed();
  for (const QString& name : m_names) {
    if (search.isEmpty() || name.contains(search, Qt::CaseInsensitive))
      m_list->addItem(name);
  }
}

void CNameListDialog::OnItemActivated(QListWidgetItem* item) {
  if (item)
    Pick(item->text());
}

void CNameListDialog::Pick(const QString& name) {
  // A row in brackets (a font of the drawing) is picked without them.
  QString text = name;
  if (text.size() >= 2 && text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
    text = text.mid(1, text.size() - 2);
  if (m_receiver)
    m_receiver(text);
}

// ---- The kinds

bool CColorListDialog::IsHideFlagSet() {
  return false;
}

void CColorListDialog::FillList(QStringList& names) const {
  for (int color = 0; color < 256; ++color)
    names.append(QString::number(color));
}

CLayerQuickListDialog::CLayerQuickListDialog(QWidget* parent, int templateId) : CNameListDialog(parent, templateId) {
  auto* row = new QHBoxLayout;
  m_filters = new QButtonGroup(this);
  struct Filter {
    const char* text;
    const char* tip;
  };
  constexpr Filter kFilters[] = {{"Full", "Show full list"},
                                 {"Short", "Show short list (Named or Data)"},
                                 {"Data", "Show only layers with data"},
                                 {"Display", "Show only layers displayed"}};
  for (int mode = 0; mode < 4; ++mode) {
    auto* button = new QToolButton(this);
    button->setText(QString::fromLatin1(kFilters[mode].text));
    button->setToolTip(QString::fromLatin1(kFilters[mode].tip));
    button->setCheckable(true);
    m_filters->addButton(button, mode);
    row->addWidget(button);
  }
  row->addStretch();
  if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
    box->insertLayout(0, row);
  const int mode = GetConfiguration()->ShortLayerList;
  if (QAbstractButton* button = m_filters->button(mode >= 0 && mode < 4 ? mode : 0))
    button->setChecked(true);
  connect(m_filters, &QButtonGroup::idClicked, this, [this](int id) { ChooseFilter(id); });
}

void CLayerQuickListDialog::ChooseFilter(int mode) {
  if (mode < 0 || mode > 3)
    return;
  GetConfiguration()->ShortLayerList = mode;
  if (QAbstractButton* button = m_filters->button(mode))
    button->setChecked(true);
  Refresh();
}

int CLayerQuickListDialog::CheckedFilter() const { return m_filters->checkedId(); }

void CLayerQuickListDialog::FillList(QStringList& names) const {
  if (!Document())
    return;
  // The document decides which layers the filter lists.
  const CLayerTable& table = Document()->GetLayerTable();
  QString label;
  for (int layer = 0; layer < GetLayerLimit(); ++layer) {
    QString name;
    table.GetLayerName(layer, name);
    if (Document()->IsLayerListed(layer, name, false)) {
      table.GetLayerLabel(layer, label);
      names.append(label);
    }
  }
  if (names.isEmpty())
    names.append(QStringLiteral(" "));
}

void CLTypeListDialog::FillList(QStringList& names) const {
  const CLinetypeMgr* linetypes = GetLinetypeMgr();
  if (!linetypes)
    return;
  for (int i = 0; i < linetypes->GetCount(); ++i)
    names.append(QString::asprintf("%-3d  %-12s", i, qPrintable(linetypes->GetName(i))).trimmed());
}

void CWidthListDialog::FillList(QStringList& names) const {
  for (int width = 0; width <= 15; ++width)
    names.append(QString::number(width));
}

void CFontListDialog::FillList(QStringList& names) const {
  names.append(kBrowse);
  if (Document()) {
    QStringList own = Document()->GetLoadedFonts();
    SortNoCase(own);
    for (const QString& font : own)
      names.append(QLatin1Char('[') + font + QLatin1Char(']'));
  }
  // The folder is read again, so a font copied in meanwhile is listed.
  CFontsList& fonts = GetFontsList();
  fonts.ScanFolder(GetSettingValues()->FontPath);
  QStringList onDisk;
  fonts.GetFontNames(onDisk);
  SortNoCase(onDisk);
  names.append(onDisk);
}

void CSystemFontListDialog::FillList(QStringList& names) const {
  names.append(QStringLiteral("System Default"));
  names.append(QFontDatabase::families());
}

void CHatchListDialog::FillList(QStringList& names) const {
  names.append(kBrowse);
  names.append(FolderNames(GetConfiguration()->GetHatchPath(), QStringLiteral("*.zqh")));
}

void CViewListDialog::FillList(QStringList& names) const {
  if (!Document())
    return;
  for (const NamedView& view : Document()->GetNamedViews(false))
    names.append(view.name);
}

void CCompListDialog::FillList(QStringList& names) const {
  names.append(kBrowse);
}

void CAtbListDialog::FillList(QStringList& names) const {
  if (!Document())
    return;
  // A damaged stored list lists nothing; the command that reads it says so.
  QStringList found;
  try {
    CAttributeDefinitionList::FromStored(Document()->GetTables().attributeDefs).CollectNames(found);
  } catch (const CException&) {
    return;
  }
  SortNoCase(found);
  names.append(found);
}

void CCFGListDialog::FillList(QStringList& names) const {
  for (const QString& name :
       FolderNames(GetConfiguration()->GetDefaultCfgFolder(), QStringLiteral("*.cfg"))) {
    if (!name.startsWith(QLatin1String("TabCfg"), Qt::CaseInsensitive))
      names.append(name);
  }
  if (!m_hideReset)
    names.append(QStringLiteral("Reset-CFG"));
}

void CJumpPointDialog::FillList(QStringList& names) const {
  const CMacroProcessor& macro = GetMacroProcessor();
  for (int i = 0; i < CMacroProcessor::kUniversalPointCount; ++i) {
    const CFPoint point = macro.GetUniversalPoint(i);
    if (point.x == CMacroProcessor::kUnsetUniversal && point.y == CMacroProcessor::kUnsetUniversal)
      names.append(QStringLiteral("%1: undefined").arg(i));
    else
      names.append(QStringLiteral("%1: %2, %3")
                       .arg(i)
                       .arg(DistanceToText(point.x, false), DistanceToText(point.y, false)));
  }
}

void CPrintSettingsDialog::FillList(QStringList& names) const {
  names.append(FolderNames(GetConfiguration()->GetPrinterSettingsFolder(), QStringLiteral("*.prb")));
}

void CVariableDialog::FillList(QStringList& names) const {
  QStringList keys;
  for (const CVar& entry : GetConfiguration()->SettingVariables) {
    if (entry.Type != CVAR_NOT_FOUND && entry.Address)
      keys.append(entry.Key);
  }
  SortNoCase(keys);
  names.append(keys);
}

void CSnapshotListDialog::FillList(QStringList& names) const {
  names.append(FolderNames(GetConfiguration()->GetSnapshotsFolder(), QStringLiteral("*.jpg")));
}

void CMultiClipboardDialog::FillList(QStringList& names) const {
  names.append(ListClipboardFiles(GetConfiguration()->GetClipboardFolder()));
}

void CQuickListDialog::FillList(QStringList& names) const {
  names.append(QStringLiteral("<Create List>"));
  names.append(FolderNames(GetConfiguration()->GetQuickListsFolder(), QStringLiteral("*.txt")));
}

void CHatchSettingsDialog::FillList(QStringList& names) const {
  names.append(FolderNames(GetConfiguration()->GetDataHatchFolder(), QStringLiteral("*.cfg")));
}
