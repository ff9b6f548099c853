// The side menus' previews: the area above the list, the cached bitmaps, the
// sample objects of each kind and the preview menu.
#include "commands/SideMenuPreviews.h"

#include "app/DrawingDocument.h"
#include "commands/CommandHost.h"
#include "components/CComponentPlace.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "controls/CListBoxEx.h"
#include "controls/CPreview.h"
#include "controls/PreviewBitmapCache.h"
#include "drawing/NativeDrawingFile.h"
#include "images/ClipboardDrawings.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "util/CommandIds.h"
#include "util/FileHelpers.h"
#include "util/ShellPrograms.h"

#include <QAction>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>

namespace {

// Offsets the area from the panel's left edge: with the 1 added in PlacePreviewArea it starts at x
// = 5.
constexpr int kPreviewFrameWidth = 4;
// UpdatePreview knows this row by its exact text, so the list must spell it the same way.
const QString kBrowseRow = QStringLiteral("<Browse...>");

}  // namespace

// The area is a Qt child of this dialog, which deletes it. It stays hidden until PlacePreviewArea
// shows it.
CPreviewListDialog::CPreviewListDialog(QWidget* parent, int templateId, const Kind& kind)
    : CNameListDialog(parent, templateId), m_kind(kind) {
  m_area = new CPreviewWindow(this);
  SetItemId(m_area, kPreviewArea);
  m_area->hide();
}

// Defined here because the header only forward-declares CDrawObject and CPreview, and the
// unique_ptr members need the complete types to delete them.
CPreviewListDialog::~CPreviewListDialog() = default;

// A kind without a switch counts as on, and the null test comes first so that the null member
// pointer is never applied.
bool CPreviewListDialog::SettingOn() const {
  return !m_kind.setting || GetSettingValues()->*m_kind.setting != 0;
}

// Kinds are told apart by the switch they point to, so components and clipboard drawings, which
// share one, get the same height. A width below 2 gives 0 rather than a negative height.
int CPreviewListDialog::GetPreviewHeight() const {
  if (!SettingOn())
    return 0;
  // Fonts and linetypes a strip; components and snapshots a square.
  if (m_kind.setting == &Settings::ShowFontPreview || m_kind.setting == &Settings::ShowLTypePreview)
    return 64;
  return std::max(width() - 2, 0);
}

void CPreviewListDialog::ShowPreviewArea() {
  PlacePreviewArea(SettingOn());
}

void CPreviewListDialog::PlacePreviewArea(bool show) {
  if (!m_area)
    return;
  if (!show) {
    m_area->hide();
    return;
  }
  const int height = GetPreviewHeight();
  // Both sizes are held to at least 1 pixel. A font strip of 64 becomes 63 high, and a list 200
  // wide gives an area 199 wide.
  m_area->setGeometry(kPreviewFrameWidth + 1, 0, std::max(List()->width() - 1, 1), std::max(height - 1, 1));
  m_area->show();
  // The area is drawn again for the selected row a moment after it is placed.
  m_previewRow = -1;
  StartTimer(kPreviewTimer, 250);
}

QString CPreviewListDialog::CachedBitmapPath(const QString& name) const {
  return GetPreviewBitmapFile(name, QString::fromLatin1(m_kind.extension), QString::fromLatin1(m_kind.subFolder));
}

// The pane needs a document, so it is made on first use. With neither pane nor document the call
// does nothing.
void CPreviewListDialog::ClearArea() {
  if (!m_pane && Document())
    m_pane = std::make_unique<CPreview>(*Document());
  if (m_pane)
    m_pane->Clear(*m_area);
}

// Draws the current row through the virtual SourcePath, DrawFlags and DrawPreview. m_previewRow
// lets repeated calls for the same row return early; setting it to -1 forces a redraw. A blank row
// returns before anything is recorded, so the earlier picture stays.
void CPreviewListDialog::UpdatePreview() {
  if (!SettingOn() || m_previewBusy || !m_area || !Document())
    return;
  const int row = List()->currentRow();
  if (row < 0 || row == m_previewRow)
    return;
  const QString name = List()->item(row)->text();
  if (name.trimmed().isEmpty())
    return;
  if (!m_pane)
    m_pane = std::make_unique<CPreview>(*Document());
  // No file stands behind this row. It is still recorded as previewed, so hovering over it again
  // does not clear the area each time.
  if (name == kBrowseRow) {
    m_previewRow = row;
    m_previewName = name;
    ClearArea();
    return;
  }
  // The brackets of a drawing's own font are not part of its file name.
  QString shown = name;
  // "[ROMAN]" has 7 characters, so mid(1, 5) leaves "ROMAN", and both the bitmap and the source
  // path are built from that.
  if (shown.startsWith(QLatin1Char('[')) && shown.endsWith(QLatin1Char(']')))
    shown = shown.mid(1, shown.size() - 2);
  // While this is set, a nested call returns at once, and so cannot replace m_samples during
  // drawing. There must be no return between here and the reset below.
  m_previewBusy = true;
  m_previewRow = row;
  m_previewName = shown;
  const bool drawn = DrawPreview(CachedBitmapPath(shown), SourcePath(shown), shown, DrawFlags());
  if (!drawn) {
    // The next hover tries again.
    m_previewRow = -1;
    m_previewName.clear();
  }
  m_previewBusy = false;
}

// The cache is consulted only with flags 0, but a drawn picture is stored whatever the flags. A
// failure at either step returns before the store, so no bitmap is written for it.
bool CPreviewListDialog::DrawPreview(const QString& bitmapPath, const QString& sourcePath, const QString& name,
                                     int flags) {
  // A reference to the area's own image: assigning to it changes what the area paints.
  QImage& picture = m_area->Picture();
  if (flags == 0) {
    const QImage cached = PreviewBitmapCache::LoadFresh(bitmapPath, sourcePath, picture.size());
    if (!cached.isNull()) {
      // The cached image is stretched to the area's present size without keeping its proportions,
      // so the area's picture never changes size here.
      picture = cached.convertToFormat(QImage::Format_RGB32).scaled(picture.size());
      m_area->update();
      return true;
    }
  }
  // The previous row's samples go first. The array below is filled with plain pointers into
  // m_samples, which must stay unchanged until drawing is done.
  m_samples.clear();
  if (!PrepareSample(name))
    return false;
  CDrawObjectPtrArray objects;
  for (const auto& sample : m_samples)
    objects.Add(sample.get());
  if (!m_pane->DrawObjectsPreview(*m_area, objects, kPreviewReferencePoints))
    return false;
  PreviewBitmapCache::Store(m_area->Picture(), bitmapPath);
  return true;
}

// ---- The preview menu

std::unique_ptr<QMenu> CPreviewListDialog::BuildPreviewMenu(const QString& bitmapPath) const {
  // Each action carries its MenuCommand number as data, which OnItemMenu reads back and passes to
  // RunPreviewCommand.
  auto menu = std::make_unique<QMenu>();
  QAction* toggle = menu->addAction(QString::fromLatin1(m_kind.menuText));
  toggle->setData(int(kToggleSetting));
  toggle->setCheckable(true);
  toggle->setChecked(SettingOn());
  // The choice rests on the path, not on m_kind: a path ending in "7Clipboard.bmp" gets "Delete <
  // 7Clipboard >" in place of the reset entry.
  const bool clipboardDrawing = bitmapPath.contains(QLatin1String("Clipboard.bmp"), Qt::CaseInsensitive);
  if (!clipboardDrawing)
    menu->addAction(QStringLiteral("Reset Preview Images"))->setData(int(kResetImages));
  menu->addSeparator();
  if (clipboardDrawing)
    menu->addAction(QStringLiteral("Delete < %1 >").arg(QFileInfo(bitmapPath).completeBaseName()))
        ->setData(int(kDeleteClipboard));
  if (m_kind.linetypeMenu) {
    menu->addAction(QStringLiteral("Edit Linetype File..."))->setData(int(kEditLinetypes));
    menu->addAction(QStringLiteral("Reload Linetype File"))->setData(int(kReloadLinetypes));
    menu->addSeparator();
    // Qt shows the text after the tab in the shortcut column; it binds no key.
    menu->addAction(QStringLiteral("Load New Linetype File...\tLO,L"))->setData(int(kLoadLinetypes));
  }
  return menu;
}

// Kinds without a switch get no menu. The bitmap path is settled before the menu opens, so the
// command applies to the clicked row.
void CPreviewListDialog::OnItemMenu(int row) {
  if (!m_kind.setting)
    return;
  QListWidgetItem* item = List()->item(row);
  const QString bitmap = CachedBitmapPath(item ? item->text() : QString());
  std::unique_ptr<QMenu> menu = BuildPreviewMenu(bitmap);
  // The chosen action belongs to the menu, which therefore has to live until the data has been
  // read. The result is null when the menu is dismissed.
  const QAction* chosen = menu->exec(QCursor::pos());
  if (chosen && chosen->data().isValid())
    RunPreviewCommand(chosen->data().toInt(), bitmap);
}

void CPreviewListDialog::RunPreviewCommand(int command, const QString& bitmapPath) {
  Settings& settings = *GetSettingValues();
  switch (command) {
    case kToggleSetting:
      if (m_kind.setting) {
        // Any non-zero value turns to 0, and 0 to 1. The layout is redone because GetPreviewHeight
        // now changes to or from 0. Component and clipboard lists share a switch, so this affects
        // both.
        settings.*m_kind.setting = settings.*m_kind.setting ? 0 : 1;
        LayoutPanel();
      }
      break;
    case kResetImages:
      QFile::remove(bitmapPath);
      PreviewBitmapCache::ResetFolder(bitmapPath);
      // Without this, UpdatePreview would take the row as already shown and not draw it anew.
      m_previewRow = -1;
      break;
    case kReloadLinetypes:
      if (CLinetypeMgr* linetypes = GetLinetypeMgr())
        linetypes->LoadFile(settings.LinetypeFile);
      Host().ReplayKeyToView(Qt::Key_Escape, 0, QString(QChar(27)));
      break;
    case kLoadLinetypes:
      Host().PostCommand(int(CommandIds::kSlashLLT));
      Host().ReplayKeyToView(Qt::Key_Escape, 0, QString(QChar(27)));
      break;
    case kEditLinetypes: {
      // Copied before the key is replayed, so nothing the key sets off can change which file is
      // opened.
      const QString file = settings.LinetypeFile;
      Host().ReplayKeyToView(Qt::Key_Escape, 0, QString(QChar(27)));
      ShellOpenDocument(file);
      break;
    }
    default:
      break;
  }
}

// ---- The kinds

CMultiClipboardDialog::CMultiClipboardDialog(QWidget* parent, int templateId)
    : CPreviewListDialog(parent, templateId, {"Clipboard", "zqd", &Settings::ShowComponentPreview,
                                              "Show Clipboard Preview", false}) {}

void CMultiClipboardDialog::FillList(QStringList& names) const {
  names.append(ListClipboardFiles(GetClipboardFolder()));
}

// No separator is added, so the folder text has to end with one.
QString CMultiClipboardDialog::SourcePath(const QString& name) const {
  return GetClipboardFolder() + name + QStringLiteral(".zqd");
}

bool CMultiClipboardDialog::PrepareSample(const QString& name) {
  // Read apart from the drawing: a hover changes nothing in it.
  NativeFileContent content;
  if (!ReadNativeFile(SourcePath(name), content).ok)
    return false;
  const DrawingDocument& document = *Document();
  // Detaching from the front keeps the file's order and shortens the list on every pass, so the
  // loop also ends when an object is skipped. A skipped object is deleted at the end of its pass.
  while (!content.objects.IsEmpty()) {
    std::unique_ptr<CDrawObject> object = content.objects.Detach(0);
    // A placement the drawing has no definition for would only warn.
    if (const auto* place = dynamic_cast<const CComponentPlace*>(object.get());
        place && !document.HasComponentDefinition(place->GetName()))
      continue;
    m_samples.push_back(std::move(object));
  }
  // When every object was skipped this is false, and no empty bitmap is cached.
  return !m_samples.empty();
}

// Deletes the bitmap and the drawing it was made from, whose name is recovered from the bitmap's:
// "7Clipboard.bmp" leads to "7Clipboard.zqd". Other commands go to the base.
void CMultiClipboardDialog::RunPreviewCommand(int command, const QString& bitmapPath) {
  if (command != kDeleteClipboard) {
    CPreviewListDialog::RunPreviewCommand(command, bitmapPath);
    return;
  }
  QFile::remove(bitmapPath);
  QFile::remove(SourcePath(QFileInfo(bitmapPath).completeBaseName()));
  ClearArea();
  // Must come before the next preview: with row 0 deleted, the next drawing can move up to row 0,
  // and a remembered 0 would keep it from being drawn.
  ForgetPreview();
  Refresh();
}

CFontListDialog::CFontListDialog(QWidget* parent, int templateId)
    : CPreviewListDialog(parent, templateId,
                         {"ZQF", "zqf", &Settings::ShowFontPreview, "Show Font Preview", false}) {}

QString CFontListDialog::SourcePath(const QString& name) const {
  return GetSettingValues()->FontPath + name + QStringLiteral(".zqf");
}

bool CFontListDialog::PrepareSample(const QString& name) {
  DrawingDocument* document = Document();
  // The font's own name in that font.
  m_samples.push_back(std::make_unique<CTextLine>(name, name, document->GetFirstDisplayedLayer(), 7,
                                                  CFSize(1.0, 1.0), 0.0, CFPoint()));
  return true;
}

CCompListDialog::CCompListDialog(QWidget* parent, int templateId)
    : CPreviewListDialog(parent, templateId, {"ZQC", "zqc", &Settings::ShowComponentPreview,
                                              "Show Component Preview", false}) {}

QString CCompListDialog::SourcePath(const QString& name) const {
  return GetSettingValues()->ComponentPath + name + QStringLiteral(".zqc");
}

bool CCompListDialog::PrepareSample(const QString& name) {
  DrawingDocument* document = Document();
  // Without a definition there is nothing to draw, so the row fails before a placement is made.
  if (!document->HasComponentDefinition(name))
    return false;
  auto place = std::make_unique<CComponentPlace>(QStringLiteral("PlaceHolder"), document->GetFirstDisplayedLayer(),
                                                 CFSize(1.0, 1.0), 0.0, CFPoint());
  place->SetName(name);
  m_samples.push_back(std::move(place));
  return true;
}


// When no pick is ready, or a preview is being drawn, the base class decides.
void CLTypeListDialog::OnPick() {
  if (!IsPickReady() || m_previewBusy) {
    CNameListDialog::OnPick();
    return;
  }
  const QListWidgetItem* item = List()->currentItem();
  if (!item)
    return;
  bool ok = false;
  // Empty fields are skipped, so "  12  DASHED" gives "12". A row whose first field is no number
  // is picked by its whole text.
  const QString field = item->text().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
  field.toInt(&ok);
  Pick(ok ? field : item->text());
}

// The row's leading number is the linetype itself; a row without one, or with a negative one, is
// not drawn.
bool CLTypeListDialog::PrepareSample(const QString& name) {
  bool ok = false;
  const int number = name.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toInt(&ok);
  if (!ok || number < 0)
    return false;
  // Longer patterns get a longer line, so a few repeats show.
  const double length = std::max(2.0, 4.0 * number);
  m_samples.push_back(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(length, 0),
                                              Document()->GetFirstDisplayedLayer(), RGB(0, 0, 255), 0, number));
  return true;
}

// The null switch means always on, a square area and no preview menu.
CSnapshotListDialog::CSnapshotListDialog(QWidget* parent, int templateId)
    : CPreviewListDialog(parent, templateId, {"", "", nullptr, "", false}) {}

QString CSnapshotListDialog::SourcePath(const QString& name) const {
  return GetSnapshotsFolder() + u'/' + name + QStringLiteral(".jpg");
}

bool CSnapshotListDialog::DrawPreview(const QString& /*bitmapPath*/, const QString& /*sourcePath*/,
                                      const QString& name, int /*flags*/) {
  // The snapshot is its own picture: nothing is cached.
  QString path = SourcePath(name);
  // A folder that already ends in a slash would give "shots//a.jpg"; this makes it "shots/a.jpg".
  path.replace(QStringLiteral("//"), QStringLiteral("/"));
  // Cleared before the file is tested, so an unreadable snapshot leaves an empty area instead of
  // the previous row's picture. The pane exists by now, because UpdatePreview makes it before
  // calling here.
  m_pane->Clear(*PreviewArea());
  if (!QImageReader(path).canRead())
    return false;
  // Drawn stretched over the area whatever its size.
  m_pane->DrawImageFile(*PreviewArea(), path);
  return true;
}
