// The font save command and its row.
#include "settings/commands/SaveFontCommand.h"

#include "app/CVantroDoc.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "components/CComponentDefinition.h"
#include "config/Settings.h"
#include "util/ui/ShowFileResult.h"
#include "commands/CMacroProcessor.h"
#include "platform/Exceptions.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/FileResult.h"

#include <vector>

// Takes a font name typed at the prompt, duplicates the current font's character definitions under
// that name and has the document write a font file. OnTextInput settles the name and calls
// SaveFontAs, which extends the definition list first and saves afterwards, so the copies are in
// the drawing by the time the file is written. The outcome comes back as a FileResult to be shown,
// and the name becomes the macro processor's string result whether or not the save worked.
IMPLEMENT_SERIAL(CSaveFontCommand, CCommand, 1, ClassCategory::plain);

namespace {

QString CurrentFontName() {
  return QString::fromLatin1(GetSettingValues()->TextSettingsRecord.FontName);
}

}  // namespace

FileResult SaveFontAs(CVantroDoc& document, const QString& currentFont, const QString& name) {
  const QString font = name.toUpper();
  // An empty current name is a prefix of every string, so without the second test every definition
  // in the drawing would be copied.
  if (font.compare(currentFont, Qt::CaseInsensitive) != 0 && !currentFont.isEmpty()) {
    ComponentDefList& definitions = document.GetDefinitions();
    std::vector<std::unique_ptr<CComponentDefinition>> copies;
    for (const auto& definition : definitions) {
      const QString& own = definition->GetName();
      if (!own.startsWith(currentFont, Qt::CaseInsensitive))
        continue;
      std::unique_ptr<CComponentDefinition> copy = definition->Clone();
      // The part after the font name is kept: with current font "ROMAN" and new name "BLOCK",
      // "ROMAN65" is copied as "BLOCK65".
      copy->SetName(font + own.mid(currentFont.size()));
      copies.push_back(std::move(copy));
    }
    // Added after the walk: the list does not change under it.
    for (auto& copy : copies)
      definitions.Add(std::move(copy));
  }
  FileResult result;
  try {
    result = document.SaveFontFile(GetSettingValues()->FontPath + font + QStringLiteral(".zqf"));
  } catch (const CException& error) {
    result.Fail(error.GetErrorMessage());
  }
  return result;
}

QString CSaveFontCommand::GetPrompt() const {
  return QStringLiteral("Enter Font name to save (%1) > %2").arg(CurrentFontName(), GetInputText());
}

bool CSaveFontCommand::OnTextInput(const QString& input) {
  QString text = input;
  const int hasText = BeginTextInput(text);
  if (IsEscapeTyped())
    return false;  // the processor cancels the command
  const QString current = CurrentFontName();
  // Blank input keeps this default; SaveFontAs then copies nothing and goes straight to the save.
  QString name = current;
  if (hasText != 0) {
    QString typed;
    if (GetStringInput(text.trimmed(), typed) != 0 && !typed.trimmed().isEmpty())
      name = typed.trimmed().toUpper();
  }
  if (CVantroDoc* document = CVantroDoc::Whole(GetDocument()))
    ShowFileResult(SaveFontAs(*document, current, name));
  GetMacroProcessor().SetStringResult(name);
  EndAfterInput(text, 1);
  return true;
}

constexpr CommandRow kSaveFontCommandsRows[] = {
    {".SAVEFONT", CommandIds::kDotSAVEFONT, RUNTIME_CLASS(CSaveFontCommand)},
};
COMMAND_FAMILY(SaveFontCommands, CommandSet::kMain, kSaveFontCommandsRows)
