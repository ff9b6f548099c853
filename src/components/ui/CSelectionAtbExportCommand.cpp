/*
 * Writes the attributes of the selected objects to a text file the user picks. Start takes the
 * highlighted selection into m_objects, then the command waits for a letter. OnChar handles Enter
 * and Escape itself and hands other characters to OnTextInput, where the first letter picks the
 * action; only A reaches ExportAttributes. OnFinish clears the highlights before the base class
 * finishes.
 */
#include "components/ui/CSelectionAtbExportCommand.h"

#include "app/DrawingDocument.h"
#include "commands/TransformedCopies.h"
#include "components/AttributeExport.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "controls/FileDialogService.h"
#include "entities/CLayerTable.h"
#include "platform/MessageBoxService.h"
#include "platform/TextFile.h"
#include "util/PathHelpers.h"

#include <QFileInfo>

IMPLEMENT_SERIAL(CSelectionAtbExportCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kExportEnterKey = 13;
constexpr unsigned kExportEscapeKey = 27;

}  // namespace

bool CSelectionAtbExportCommand::Start() {
  // The result is turned round: a selection that was taken gives false, which keeps the command
  // running for its letter.
  return !TakeHighlightedSelection(*this, m_objects);
}

bool CSelectionAtbExportCommand::OnChar(unsigned character) {
  if (character == kExportEscapeKey)
    return false;
  if (character == kExportEnterKey) {
    EndCommand();
    return true;
  }
  return OnTextInput(QString(QChar(char16_t(character)).toUpper()));
}

bool CSelectionAtbExportCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  // A zero result has to leave here, since text.at(0) below needs a character. Escape gives false;
  // otherwise the command ends.
  if (BeginTextInput(text) == 0) {
    if (IsEscapeTyped())
      return false;
    EndCommand();
    return true;
  }
  // Only the first letter counts, in either case, so "ascii" exports like "A". Other letters do
  // nothing but still reach the two closing calls.
  const QChar letter = text.at(0).toUpper();
  if (letter == u'A')
    ExportAttributes();
  else if (letter == u'R')
    ShowNotFoundWarning(QStringLiteral("Row layout - not implemented"));
  else if (letter == u'C')
    ShowNotFoundWarning(QStringLiteral("Col layout - not implemented"));
  EndAfterInput(text, 1);
  EndTextInput(text, 1);
  return true;
}

bool CSelectionAtbExportCommand::ExportAttributes() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return false;
  QString name = document->GetTitle();
  ChangeFileExtension(name, QStringLiteral("asc"));
  FileDialogRequest request;
  request.open = false;
  request.title = GetTitle();
  request.filter = QStringLiteral("ASCII (*.asc)|*.asc|Txt Files (*.txt)|*.txt||");
  request.defaultExtension = QStringLiteral("asc");
  request.initialFolder = GetDataFolder();
  request.initialFileName = name;
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return false;
  const QString path = answer.paths.front();
  // Asked before anything is written; any answer but Yes leaves the existing file alone.
  if (QFileInfo::exists(path) &&
      tv::MessageBox(QFileInfo(path).fileName() + QStringLiteral(" already exists.\nDo you want to replace it?"),
                     MB_YESNO | MB_ICONWARNING, GetTitle()) != IDYES)
    return false;
  const CLayerTable& layers = document->GetLayerTable();
  const QStringList lines = AttributeExportLines(
      m_objects.Objects(), [&layers](CDrawObject& object) { return layers.IsObjectDisplayed(object); });
  QString error;
  // A file that cannot be written is said so; an old file of the name stays whole.
  if (!WriteTextLines(path, lines, &error)) {
    tv::MessageBox(QStringLiteral("Unable to write ") + path + QStringLiteral("\n") + error, MB_OK | MB_ICONERROR,
                   GetTitle());
    return false;
  }
  return true;
}

void CSelectionAtbExportCommand::OnFinish() {
  // Every highlight goes, also of objects the command could not take.
  CDrawObjectPtrArray highlighted;
  // Without a document the list stays empty, and the base class still gets its OnFinish.
  if (DrawingDocument* document = GetDocument()) {
    for (const auto& object : document->GetCurrentObjectArray()) {
      if (object->IsHighlighted())
        highlighted.Add(object.get());
    }
  }
  UnhighlightObjects(highlighted);
  CCommand::OnFinish();
}
