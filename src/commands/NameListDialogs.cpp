// The name-list dialog and what each kind lists.
#include "commands/NameListDialogs.h"

#include "app/DrawingDocument.h"
#include "commands/CommandHost.h"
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
#include "commands/CMacroProcessor.h"
#include "platform/Exceptions.h"
#include "controls/CColourPicker.h"
#include "controls/CColourPopup.h"
#include "controls/CListBoxEx.h"
#include "util/RegistryValues.h"

#include <QDir>
#include <algorithm>
#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>

#include <utility>

namespace {

// Leads the font, hatch and component lists. Pick strips only square brackets, so the receiver
// gets this row whole, angle brackets included.
const QString kBrowse = QStringLiteral("<Browse...>");

// The base names of the files of a folder that match the filter, sorted.
QStringList FolderNames(const QString& folder, const QString& filter) {
  QStringList names;
  // A folder that is missing or has no match gives an empty list. completeBaseName drops just the
  // last suffix: "a.b.txt" is listed as "a.b".
  const QFileInfoList files =
      QDir(folder).entryInfoList({filter}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& file : files)
    names.append(file.completeBaseName());
  return names;
}

// Ascending, ignoring case, as the lists are shown.
void SortNoCase(QStringList& names) {
  // Stable, so names that differ only in case keep the order they came in.
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

}  // namespace

// ---- The kinds

namespace {

const QString kColourPaletteKey = QStringLiteral("ShowColorPalette");
const QString kSymbolicOnlyKey = QStringLiteral("ShowSymbolicOnly");

}  // namespace

// The base constructor's LayoutPanel runs before this class's overrides apply, so the mode set
// here first shows at the layout in Open.
CColorListDialog::CColorListDialog(QWidget* parent, int templateId, int preset)
    : CNameListDialog(parent, templateId), m_preset(preset) {
  SetMode(IsHideFlagSet());
}

bool CColorListDialog::IsHideFlagSet() {
  return ReadRegKeyIntDefault(kColourPaletteKey, 0) != 0;
}

// OnListDialogToggle has already flipped the mode and refilled the list. The new mode is stored,
// then LayoutPanel reaches AfterLayout, which swaps list and palette.
void CColorListDialog::OnModeToggled() {
  WriteRegKeyInt(kColourPaletteKey, GetMode() ? 1 : 0);
  LayoutPanel();
}

// Runs at the end of each LayoutPanel. resizeEvent does not call it, so the show here cannot loop
// back through a resize.
void CColorListDialog::AfterLayout() {
  if (!GetMode()) {
    if (m_picker && m_picker->Popup())
      m_picker->Popup()->close();
    show();
    return;
  }
  ShowPalette();
}

void CColorListDialog::ShowPalette() {
  if (!m_picker) {
    // Made at the first palette and kept for later ones. The picker itself stays hidden and only
    // its popup is seen.
    m_picker = new CColourPicker(this);
    m_picker->hide();
    connect(m_picker, &CColourPicker::SelectionConfirmed, this, [this](int number) { TakePaletteColour(number); });
    // Cancelling also carries a number and takes the same path, so either way of leaving the
    // palette answers the prompt.
    connect(m_picker, &CColourPicker::SelectionCancelled, this, [this](int number) { TakePaletteColour(number); });
  }
  m_picker->SetupIndexPicker(m_preset);
  m_picker->resize(List()->width(), m_picker->height());
  hide();
  // A layout repeated while the popup is open leaves it where it is.
  if (m_picker->IsActive())
    return;
  m_picker->OpenPopupBelow();
  // Centred on the view, with the arrow cursor to pick with.
  if (CColourPopup* popup = m_picker->Popup()) {
    // A 200 x 100 popup over a 1000 x 800 view at 0,0 has the centre 499,399 and moves to 399,349.
    // Without a valid view it stays where it opened.
    const QRect view = Host().GetViewScreenRect();
    if (view.isValid())
      popup->move(view.center() - QPoint(popup->width() / 2, popup->height() / 2));
    popup->setCursor(Qt::ArrowCursor);
  }
}

// Both picker signals end here. A second one before the timer fires replaces the number, so one
// pick is made.
void CColorListDialog::TakePaletteColour(int number) {
  // The colour goes to the command once the palette's click has ended.
  m_pickedColour = QString::number(number);
  StartTimer(kColourPickTimer, 10);
}

void CColorListDialog::OnTimer(int id) {
  if (id != kColourPickTimer) {
    CNameListDialog::OnTimer(id);
    return;
  }
  // Timers repeat until stopped, as the cursor band's does, so this one is stopped before the
  // pick.
  StopTimer(kColourPickTimer);
  // The field is emptied before the call because the receiver may end the command and close the
  // panel. Pick is called directly, so OnPick's waits for readiness and for a preview do not
  // apply.
  if (!m_pickedColour.isEmpty())
    Pick(std::exchange(m_pickedColour, QString()));
}

void CColorListDialog::FillList(QStringList& names) const {
  for (int color = 0; color < 256; ++color)
    names.append(QString::number(color));
}

void CLTypeListDialog::FillList(QStringList& names) const {
  const CLinetypeMgr* linetypes = GetLinetypeMgr();
  if (!linetypes)
    return;
  // The number is the index in the table, not the row: with flags 0, 2, 0, 1 the symbolic-only
  // list shows numbers 1 and 3.
  for (int i = 0; i < linetypes->GetCount(); ++i) {
    if (GetMode() && linetypes->GetLinetypeFlags(i) == 0)
      continue;  // symbolic-only: a plain dash pattern is left out
    // Numbered from 0 as objects and typed answers number them.
    names.append(QString::asprintf("%-3d  %-12s  %-24s", i, qPrintable(linetypes->GetLinetypeName(i)),
                                   qPrintable(linetypes->GetTable()[size_t(i)].Description))
                     .trimmed());
  }
}

void CWidthListDialog::FillList(QStringList& names) const {
  for (int width = 0; width <= 15; ++width)
    names.append(QString::number(width));
}

// Three groups in a fixed order: the browse row, the drawing's fonts, the folder's fonts. Each
// font group is sorted by itself, and a font in both is listed twice. The brackets mark the
// drawing's own; Pick removes them, so "[abc]" reaches the command as "abc".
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
  // The same text as a menu font setting makes ApplyMenuFont leave the list's font alone.
  names.append(QStringLiteral("System Default"));
  names.append(QFontDatabase::families());
}

// This kind's placement key is empty, so Open and Close neither restore nor save its placement.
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
  // Added before the document check, so browsing is offered even without a drawing.
  names.append(kBrowse);
  if (!Document())
    return;
  QStringList definitions;
  Document()->GetComponentDefinitionNames(definitions);
  // Names holding this marker, matched with case, are kept out of the list.
  definitions.removeIf([](const QString& name) { return name.contains(QLatin1String("__GROUP__CURVETABLE")); });
  SortNoCase(definitions);
  names.append(definitions);
}

void CAtbListDialog::FillList(QStringList& names) const {
  if (!Document())
    return;
  // A damaged stored list lists nothing; the command that reads it says so.
  QStringList found;
  // Names are collected apart from the result, so a failure halfway leaves no partial list.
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
    // "TabCfg1" and "tabcfg2" are left out, "MyTabCfg" stays.
    if (!name.startsWith(QLatin1String("TabCfg"), Qt::CaseInsensitive))
      names.append(name);
  }
  // Read at each fill, so the flag has to be set before Open or be followed by a Refresh. The row
  // comes last, outside the sorted names.
  if (!m_hideReset)
    names.append(QStringLiteral("Reset-CFG"));
}

void CJumpPointDialog::FillList(QStringList& names) const {
  const CMacroProcessor& macro = GetMacroProcessor();
  for (int i = 0; i < CMacroProcessor::kUniversalPointCount; ++i) {
    const CFPoint point = macro.GetUniversalPoint(i);
    // Both coordinates must hold the unset value; a point with just one of them there is listed
    // with its coordinates.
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
    // Entries without a type or without an address behind them are skipped.
    if (entry.Type != CVAR_NOT_FOUND && entry.Address)
      keys.append(entry.Key);
  }
  SortNoCase(keys);
  names.append(keys);
}

void CSnapshotListDialog::FillList(QStringList& names) const {
  // Newest day first: sorted by the file's date and name, then reversed. A
  // name whose date cannot be read sorts by its name alone and keeps it whole.
  const QString folder = GetConfiguration()->GetSnapshotsFolder();
  std::vector<std::pair<QString, QString>> dated;
  for (const QString& name : FolderNames(folder, QStringLiteral("*.jpg"))) {
    const QDateTime time = QFileInfo(QDir(folder).filePath(name + QStringLiteral(".jpg"))).lastModified();
    // The day comes first in the key, so the name decides only within a day. An undated name that
    // begins with a letter sorts after the digits and, once reversed, stands above the dated ones.
    dated.emplace_back(time.isValid() ? time.toString(QStringLiteral("yyyyMMdd")) + u'_' + name : name, name);
  }
  std::stable_sort(dated.begin(), dated.end(),
                   [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
  // The reversal turns the names too: of "a" and "b" from one day, "b" is listed first.
  for (auto it = dated.crbegin(); it != dated.crend(); ++it)
    names.append(it->second);
}


void CQuickListDialog::FillList(QStringList& names) const {
  names.append(QStringLiteral("<Create List>"));
  names.append(FolderNames(GetConfiguration()->GetQuickListsFolder(), QStringLiteral("*.txt")));
}

void CHatchSettingsDialog::FillList(QStringList& names) const {
  names.append(FolderNames(GetConfiguration()->GetDataHatchFolder(), QStringLiteral("*.cfg")));
}

CLTypeListDialog::CLTypeListDialog(QWidget* parent, int templateId)
    : CPreviewListDialog(parent, templateId,
                         {"LT", "", &CConfiguration::ShowLTypePreview, "Show Linetype Preview", true}) {
  // ListClientHeight takes the bar's height off under this policy, so the rows counted as fitting
  // are not hidden behind it.
  List()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Set before Open fills the list, since FillList reads the mode.
  SetMode(ReadRegKeyIntDefault(kSymbolicOnlyKey, 0) != 0);
}

// Only stores the mode: OnListDialogToggle has refilled the list by now, and the layout does not
// depend on it.
void CLTypeListDialog::OnModeToggled() {
  WriteRegKeyInt(kSymbolicOnlyKey, GetMode() ? 1 : 0);
}
