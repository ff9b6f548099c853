/*
 * Builds the data conversion window and carries out the conversions its buttons start. A handler
 * picks files and usually a folder, then either converts at once (symbols, hatches) or hands a
 * CConvertBatch to StartBatch, after which Tick takes one step per timer shot so that the window
 * stays responsive between steps. A set m_batch means a batch is running: the file conversions
 * refuse to start and Close only asks it to stop. PickFiles must come before PickDestination,
 * which may answer the source folder it noted. Drawing batches also need an empty drawing and put
 * the settings back at their end.
 */
#include "formats/ui/CConvertDialog.h"

#include "app/CVantroDoc.h"
#include "components/CComponentDefinition.h"
#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "controls/CXFileDialog.h"
#include "controls/FileDialogService.h"
#include "entities/ui/CTTConvertDialog.h"
#include "formats/ui/DWGorDXFChoiceDialog.h"
#include "platform/MessageBoxService.h"
#include "util/PathHelpers.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// %1 takes the file kind and %2 the plural of its short word, for example "*.KSD files" and
// "KSDs".
const QString kNotEmptyFormat = QStringLiteral(
    "The Drawing must be Empty to convert %1\n\nWe recommend:\n 1. Close out of CT\n 2. Save current drawing\n "
    "3. DX,Y\n 4. Type CT and convert %2");

// Ends a folder with one slash: "C:/a" becomes "C:/a/" and "C:/a/" stays as it is. An empty folder
// stays empty, since callers read that as a cancelled choice and a lone slash would name the root.
QString WithSlash(QString folder) {
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
    folder += QLatin1Char('/');
  return folder;
}

// The settings as they were before a batch come back when it ends, in memory.
class SettingsRestore {
public:
  // Copies only the Settings part of the configuration; the destructor writes that part back and
  // leaves the configuration's other members alone.
  SettingsRestore() : m_saved(*GetConfiguration()) {}
  ~SettingsRestore() { static_cast<Settings&>(*GetConfiguration()) = m_saved; }
  // Copying is barred because each copy would write the old settings back once more, possibly over
  // values set after the first restore.
  SettingsRestore(const SettingsRestore&) = delete;
  SettingsRestore& operator=(const SettingsRestore&) = delete;

private:
  Settings m_saved;
};

}  // namespace

// The widgets made here have a parent and are deleted by it, so none is freed by hand.
CConvertDialog::CConvertDialog(DrawingDocument& document, QWidget* parent)
    : CDialogEx(kTemplateId, parent), m_document(CVantroDoc::Whole(document)) {
  setWindowTitle(QStringLiteral("Data Conversion"));
  auto* layout = new QGridLayout(this);
  // Makes a button with its item id and ties its click to the handler. With the dialog as the
  // connection's context, the handler is dropped when the dialog goes.
  const auto button = [this](QWidget* parent, int id, const QString& text, auto handler) {
    auto* b = new QPushButton(text, parent);
    SetItemId(b, id);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
  };
  auto* drawings = new QGroupBox(QStringLiteral("Drawings - Batch Convert"), this);
  SetItemId(drawings, 1347);
  auto* drawingColumn = new QVBoxLayout(drawings);
  drawingColumn->addWidget(button(drawings, kDwgToNative, QStringLiteral("DWG/DXF ==> Trelvar (ZQD)"),
                                  [this] { ConvertDrawings(ConvertDrawingKind::kDwg); }));
  drawingColumn->addWidget(button(drawings, kNativeToDwg, QStringLiteral("Trelvar (ZQD) ==> DWG/DXF"),
                                  [this] { ConvertToDWG(); }));
  drawingColumn->addWidget(button(drawings, kKsd, QStringLiteral("&Kestrin (*.KSD) ==> ZQD"),
                                  [this] { ConvertDrawings(ConvertDrawingKind::kKsd); }));
  drawingColumn->addWidget(button(drawings, kMvd, QStringLiteral("Morvane (*.MVD) ==> ZQD"),
                                  [this] { ConvertDrawings(ConvertDrawingKind::kMvd); }));
  drawingColumn->addWidget(new QLabel(QStringLiteral("*Note:  Batch convert by selecting multiple files"), drawings));
  layout->addWidget(drawings, 0, 0);

  auto* components = new QGroupBox(QStringLiteral("Components / Attributes / Hatches"), this);
  SetItemId(components, 1348);
  auto* componentColumn = new QVBoxLayout(components);
  componentColumn->addWidget(button(components, kComponents,
                                    QStringLiteral("&Components/Blocks/Symbols (*.CMP,*.DWG,*.DXF,*.MVS)"),
                                    [this] { ConvertSymbolFiles(); }));
  componentColumn->addWidget(
      button(components, kAttributes, QStringLiteral("&Attributes (*.ATB)"), [this] { ConvertAttributeFiles(); }));
  componentColumn->addWidget(button(components, kHatches, QStringLiteral("&Hatches (*.HCH,*.PAT,*.HAT)"),
                                    [this] { ConvertHatchFiles(); }));
  auto* keep = new QCheckBox(QStringLiteral("Keep converted KSD, CMP, MVS, and Hatch files in original folders."),
                             components);
  SetItemId(keep, kKeepInPlace);
  // PickDestination reads this flag when a conversion asks for its folder. The font conversion
  // calls PickFolder itself, so the box has no effect on it.
  connect(keep, &QCheckBox::toggled, this, [this](bool on) { m_keepInPlace = on; });
  componentColumn->addWidget(keep);
  layout->addWidget(components, 0, 1);

  auto* fonts = new QGroupBox(QStringLiteral("Fonts"), this);
  SetItemId(fonts, 1349);
  auto* fontColumn = new QVBoxLayout(fonts);
  fontColumn->addWidget(
      button(fonts, kFonts, QStringLiteral("&Fonts  (*.FNT,*.SHX,*.MVF)"), [this] { ConvertFontFiles(); }));
  fontColumn->addWidget(
      button(fonts, kTrueType, QStringLiteral("&True Type Fonts"), [this] { OnTrueTypeFonts(); }));
  layout->addWidget(fonts, 1, 0);

  m_status = new QLabel(this);
  SetItemId(m_status, kStatus);
  // The status may list many file names or warnings, so it has to wrap.
  m_status->setWordWrap(true);
  layout->addWidget(m_status, 1, 1, Qt::AlignTop);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  SetItemId(close, 1);
  close->setDefault(true);
  // Close goes through the override of reject, as the Escape key does in a Qt dialog, so neither
  // can shut the window under a running batch.
  connect(close, &QPushButton::clicked, this, &CConvertDialog::reject);
  layout->addWidget(close, 2, 1, Qt::AlignRight);

  // A single shot with no delay fires once pending events are handled. Tick starts it again while
  // files remain, so painting and clicks get their turn between steps.
  m_timer.setSingleShot(true);
  m_timer.setInterval(0);
  connect(&m_timer, &QTimer::timeout, this, &CConvertDialog::Tick);
}

CConvertDialog::~CConvertDialog() = default;

QString CConvertDialog::StatusText() const { return m_status->text(); }

void CConvertDialog::SetStatus(const QString& text) { m_status->setText(text); }

void CConvertDialog::reject() {
  // Close stops a running batch before its next file; the dialog stays until it has finished.
  if (m_batch) {
    // Tick does not close the dialog when the batch ends, so the user has to press Close again.
    // Closing right here could destroy the dialog while the batch's callbacks still hold a pointer
    // to it.
    m_batch->Stop();
    return;
  }
  CDialogEx::reject();
}

// Answers an empty list when the user cancels, on which the callers stop without a message.
// Otherwise it notes the source folder for PickDestination and for the settings.
QStringList CConvertDialog::PickFiles(const QString& title, const QString& filter, const QString& extension,
                                      const QString& folder) {
  CXFileDialog dialog(true, extension, QString(), filter);
  dialog.m_title = title;
  dialog.m_multiSelect = true;
  dialog.m_initialDir = folder;
  if (dialog.DoModal() != IDOK)
    return {};
  QStringList paths = dialog.GetPathNames();
  // The folder of the first file stands for the whole selection. A cancelled dialog leaves the
  // earlier folder in place.
  if (!paths.isEmpty())
    m_sourceFolder = WithSlash(GetFileFolder(paths.front()));
  return paths;
}

// With the keep box ticked the user is not asked and the files' own folder is the answer. An empty
// string means the choice was cancelled.
QString CConvertDialog::PickDestination(const QString& prompt, const QString& proposed) {
  if (m_keepInPlace)
    return m_sourceFolder;
  const QString folder = PickFolder(prompt, proposed);
  return folder.isEmpty() ? QString() : WithSlash(folder);
}

// Blocks until answered, and anything other than Yes counts as no. The drawing batches get it as a
// callback for targets that exist.
bool CConvertDialog::MayOverwrite(const QString& path) {
  return tv::MessageBox(QStringLiteral("%1 exists.\n\nReplace it?").arg(path), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Callers check m_batch first, since a batch still running would be replaced here. `finish` may be
// null; it runs once, after the last step.
void CConvertDialog::StartBatch(std::unique_ptr<CConvertBatch> batch, std::function<void()> finish) {
  m_batch = std::move(batch);
  m_finish = std::move(finish);
  m_timer.start();
}

void CConvertDialog::Tick() {
  if (!m_batch)
    return;
  // The timer is started again only after Step returns. A question box opened during a step runs
  // its own event loop, but no second Tick can enter from it.
  if (m_batch->Step()) {
    SetStatus(m_batch->StatusText());
    m_timer.start();
    return;
  }
  // The text is taken before the batch is destroyed by the reset below.
  const QString finished = m_batch->FinishedText();
  // Moving the callback into a local lets what it captured go when Tick returns, not when the next
  // batch starts.
  const std::function<void()> finish = std::move(m_finish);
  // The batch goes before `finish` runs, so the settings are put back only once no step can change
  // them any more.
  m_batch.reset();
  if (finish)
    finish();
  SetStatus(finished);
}

// One routine serves the three foreign formats; the row chosen from the tables below supplies the
// texts, the file filter and the folder setting.
void CConvertDialog::ConvertDrawings(ConvertDrawingKind kind) {
  if (m_batch)
    return;
  struct KindTexts {
    const char* files;
    const char* word;
    const char* title;
    const char* filter;
    const char* extension;
    // A pointer to member, so the same code can read the format's folder setting before the batch
    // and write it afterwards.
    QString Settings::*folder;
  };
  // These local tables hide the item ids of the same names that the constructor gives its buttons.
  static const KindTexts kKsd{"Kestrin *.KSD files", "KSD", "Convert Kestrin Drawings",
                              "Kestrin Drawings (*.KSD)|*.ksd||", "KSD", &Settings::KSDPath};
  static const KindTexts kMvd{"Morvane *.MVD files", "MVD", "Convert Morvane Drawings",
                              "Morvane Drawings (*.MVD)|*.mvd||", "MVD", &Settings::MVDPath};
  static const KindTexts kDwg{"*.DWG files", "DWG", "Convert DWG Files",
                              "AutoCAD DWG (*.dwg)|*.dwg|AutoCAD DXF (*.dxf)|*.dxf||", "DWG", &Settings::DWGPath};
  // Any kind other than the first two falls to the DWG row, which covers DXF as well.
  const KindTexts& t = kind == ConvertDrawingKind::kKsd ? kKsd : kind == ConvertDrawingKind::kMvd ? kMvd : kDwg;
  // Checked before any dialog opens, so the user does not choose files and folders in vain.
  if (!m_document.IsEmpty()) {
    tv::MessageBox(kNotEmptyFormat.arg(QLatin1String(t.files), QLatin1String(t.word) + QStringLiteral("s")));
    return;
  }
  CConfiguration& configuration = *GetConfiguration();
  const QStringList paths = PickFiles(QLatin1String(t.title), QLatin1String(t.filter), QLatin1String(t.extension),
                                      configuration.*(t.folder));
  if (paths.isEmpty())
    return;
  const QString destination =
      PickDestination(QStringLiteral("Save converted %1 files to which ZQD folder:%2")
                          .arg(QLatin1String(t.word), configuration.DrawingPath),
                      configuration.DrawingPath);
  if (destination.isEmpty())
    return;
  const bool locked = configuration.LockPath != 0;
  const QString source = m_sourceFolder;
  // Whatever the batch changes in the settings goes back when it ends; the
  // loads' report dialogs stay shut meanwhile.
  auto restore = std::make_shared<SettingsRestore>();
  // Must follow the snapshot above; set earlier, the zero would be saved and come back as the
  // user's own setting.
  configuration.WarningShowDWGReport = 0;
  // The destination and the kind are captured by value, because the steps run from the timer after
  // this method has returned.
  auto batch = std::make_unique<CConvertBatch>(
      paths, QLatin1String(t.word), [this, kind, destination](const QString& path) {
        return ConvertDrawingToNative(m_document, kind, path, destination,
                                      [this](const QString& target) { return MayOverwrite(target); });
      });
  // The snapshot is held by a shared pointer because std::function needs a callable that can be
  // copied and SettingsRestore cannot be. If the callback is destroyed without being called, the
  // snapshot's destructor still puts the settings back.
  StartBatch(std::move(batch), [restore, locked, destination, source, folder = t.folder]() mutable {
    // The restore comes first; done after the folder assignments, it would overwrite them with the
    // old paths.
    restore.reset();
    CConfiguration& c = *GetConfiguration();
    // Locked paths keep the folders they had before the batch; otherwise the next conversion
    // starts where this one read and wrote.
    if (!locked) {
      c.*folder = source;
      c.DrawingPath = destination;
    }
  });
}

// The opposite direction, built like ConvertDrawings: here the drawing folder is the source and
// the DWG folder the destination, for DXF output too.
void CConvertDialog::ConvertToDWG() {
  if (m_batch)
    return;
  if (!m_document.IsEmpty()) {
    tv::MessageBox(QStringLiteral("The Drawing must be Empty before converting ZQD to DWG\n\nWe recommend:\n 1. "
                                  "Close out of CT\n 2. Save current drawing\n 3. DX,Y\n 4. Type CT and convert KSDs"));
    return;
  }
  CConfiguration& configuration = *GetConfiguration();
  const QStringList paths = PickFiles(QStringLiteral("Convert Trelvar Drawings"),
                                      QStringLiteral("Trelvar Pro Drawings (*.zqd)|*.zqd||"), QStringLiteral("ZQD"),
                                      configuration.DrawingPath);
  if (paths.isEmpty())
    return;
  // The format is asked for before the destination because the folder prompt names it.
  CDWGorDXFChoiceDlg choice(this);
  if (choice.exec() != QDialog::Accepted)
    return;
  const bool dwg = choice.m_dwg != 0;
  const QString word = dwg ? QStringLiteral("DWG") : QStringLiteral("DXF");
  const QString destination = PickDestination(
      QStringLiteral("Save converted ZQD files to which %1 folder: %2").arg(word, configuration.DWGPath),
      configuration.DWGPath);
  if (destination.isEmpty())
    return;
  m_destinationFolder = destination;
  // Read once, so that each file of the batch is converted with the same choice.
  const bool whiteToBlack = configuration.ConvertZQDtoDWG_WhiteToBlack != 0;
  const bool locked = configuration.LockPath != 0;
  const QString source = m_sourceFolder;
  auto restore = std::make_shared<SettingsRestore>();
  auto batch = std::make_unique<CConvertBatch>(
      paths, QStringLiteral("ZQD"), [this, destination, dwg, whiteToBlack](const QString& path) {
        return ConvertNativeToForeign(m_document, path, destination, dwg, whiteToBlack,
                                      [this](const QString& target) { return MayOverwrite(target); });
      });
  StartBatch(std::move(batch), [restore, locked, destination, source]() mutable {
    // As in ConvertDrawings, the old settings return before the new folders are written over them.
    restore.reset();
    CConfiguration& c = *GetConfiguration();
    c.DWGPath = destination;
    if (!locked)
      c.DrawingPath = source;
  });
}

// Works in two passes within the click: first each file is imported into the open drawing, then
// the imported components are saved to the chosen folder. The drawing need not be empty, and
// cancelling the folder choice removes nothing that was imported.
void CConvertDialog::ConvertSymbolFiles() {
  if (m_batch)
    return;
  CConfiguration& configuration = *GetConfiguration();
  const QStringList paths = PickFiles(
      QStringLiteral("Convert Component Files"),
      QStringLiteral(
          "Kestrin Components (*.CMP)|*.cmp|AutoCAD Blocks (*.DWG,*.DXF)|*.dwg;*.dxf|Morvane Symbols (*.MVS)|*.mvs||"),
      QStringLiteral("CMP"), configuration.CMPPath);
  if (paths.isEmpty())
    return;
  // The source folder is remembered before the first import, so it is kept even if the imports
  // fail.
  if (!configuration.LockPath)
    configuration.CMPPath = m_sourceFolder;
  QStringList converted;
  for (const QString& path : paths) {
    const QString name = QFileInfo(path).completeBaseName();
    SetStatus(QStringLiteral("Converting: ") + name);
    // A file whose base name the drawing already defines is passed over, so the existing
    // definition is not replaced.
    if (m_document.HasComponentDefinition(name))
      continue;
    QStringList names;
    const FileResult result = ImportComponentFile(m_document, path, names);
    // A failed import is reported and the loop goes on, so one bad file does not cost the rest.
    if (!result) {
      tv::MessageBox(QStringLiteral("Unable to place component %1 for the following reason:\n%2")
                         .arg(name, result.ErrorText()),
                     MB_OK | MB_ICONWARNING);
      continue;
    }
    // One file may yield several components, so the second pass goes by these names and not by the
    // files.
    converted << names;
  }
  if (converted.isEmpty())
    return;
  // Asked only when at least one component was imported.
  const QString destination =
      PickDestination(QStringLiteral("Save converted symbol files to which folder:"), configuration.ComponentPath);
  if (destination.isEmpty())
    return;
  SetStatus(QStringLiteral("Saving Components..."));
  QStringList failed;
  for (const QString& name : converted) {
    const QString target = ConvertedDrawingPath(destination, name, QStringLiteral(".zqc"));
    // A name that gives no usable path, or a file the user will not replace, is skipped and not
    // listed among the failures.
    if (target.isEmpty() || (QFileInfo::exists(target) && !MayOverwrite(target)))
      continue;
    const FileResult saved = m_document.SaveComponentFile(target);
    if (!saved)
      failed << name;
  }
  if (!configuration.LockPath)
    configuration.ComponentPath = destination;
  SetStatus(failed.isEmpty() ? QStringLiteral("Component Files Converted!")
                             : QStringLiteral("Component Files Converted!\nNot saved: ") +
                                   failed.join(QStringLiteral(", ")));
}

void CConvertDialog::ConvertHatchFiles() {
  if (m_batch)
    return;
  const QStringList paths =
      PickFiles(QStringLiteral("Convert Hatch Files"),
                QStringLiteral("Kestrin Hatches (*.HCH)|*.hch|AutoCAD Pattern File (*.PAT)|*.pat|Morvane Hatches "
                               "(*.HAT)|*.hat||"),
                QStringLiteral("HCH"), QString());
  if (paths.isEmpty())
    return;
  CConfiguration& configuration = *GetConfiguration();
  const QString destination =
      PickDestination(QStringLiteral("Save converted hatch files to which folder:"), configuration.HatchPath);
  if (destination.isEmpty())
    return;
  // The chosen folder goes nowhere else: ConvertFiles receives just the library and the paths, so
  // the setting has to be in place before the call.
  configuration.SetHatchPath(destination);
  CHatchPatternArray* library = GetHatchPatterns();
  if (!library)
    return;
  const FileResult result = library->ConvertFiles(*library, paths);
  QString text = QStringLiteral("Hatch Files Converted!");
  // Each warning gets its own line under the heading.
  for (const FileMessage& warning : result.warnings)
    text += QLatin1Char('\n') + warning.text;
  SetStatus(text);
}

// Asks for the folder itself instead of through PickDestination, so a folder is always requested.
// Unlike the drawing batches it needs no empty drawing.
void CConvertDialog::ConvertFontFiles() {
  if (m_batch)
    return;
  const QStringList paths = PickFiles(
      QStringLiteral("Convert Fonts"),
      QStringLiteral("Kestrin Fonts (*.FNT)|*.fnt|AutoCAD Fonts (*.SHX)|*.shx|Morvane Fonts (*.MVF)|*.MVF||"),
      QStringLiteral("FNT"), QString());
  if (paths.isEmpty())
    return;
  CConfiguration& configuration = *GetConfiguration();
  const QString folder =
      PickFolder(QStringLiteral("Save converted font files to which folder:\r%1").arg(configuration.FontPath),
                 configuration.FontPath);
  if (folder.isEmpty())
    return;
  // ConvertFontFile is given no destination, so the folder is set before the batch starts. It
  // stays set, because this batch takes no snapshot of the settings.
  SetFontPath(configuration, WithSlash(folder));
  auto batch = std::make_unique<CConvertBatch>(paths, QStringLiteral("font"), [this](const QString& path) {
    SetStatus(QStringLiteral("Converting Font: %1").arg(QFileInfo(path).completeBaseName().toUpper()));
    return ConvertFontFile(m_document, path);
  });
  // There is nothing to put back or remember at the end, hence no callback; Tick tests for that.
  StartBatch(std::move(batch), nullptr);
}

void CConvertDialog::ConvertAttributeFiles() {
  if (m_batch)
    return;
  const QStringList paths =
      PickFiles(QStringLiteral("Convert Attribute Files"), QStringLiteral("Kestrin Attributes (*.ATB)|*.atb||"),
                QStringLiteral("ATB"), GetConfiguration()->CMPPath);
  if (paths.isEmpty())
    return;
  // The older product's attribute file layout is not known to this program.
  QStringList names;
  for (const QString& path : paths)
    names << QFileInfo(path).fileName();
  SetStatus(QStringLiteral("Attribute files of the older product cannot be read yet: ") +
            names.join(QStringLiteral(", ")));
}

void CConvertDialog::OnTrueTypeFonts() {
  // The dialog can live on the stack because exec returns only after it has been closed.
  CTTConvertDialog dialog(this);
  dialog.exec();
}
