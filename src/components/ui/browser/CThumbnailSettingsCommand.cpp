// The thumbnail settings: each letter toggles at once, without Enter.
#include "components/ui/browser/CThumbnailSettingsCommand.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "util/CommandIds.h"

// Flips the three settings that ThumbnailFileDialogService::ThumbnailKind reads on each request,
// so a toggle counts from the next file dialog; typed characters pass through OnChar to
// OnTextInput, and GetPrompt reads the settings afresh on each call.
IMPLEMENT_SERIAL(CThumbnailSettingsCommand, CCommand, 1, ClassCategory::plain);

QString CThumbnailSettingsCommand::GetTitle() const {
  return QStringLiteral("Thumbnail Settings");
}

QString CThumbnailSettingsCommand::GetPrompt() const {
  const Settings& settings = *GetSettingValues();
  return QStringLiteral("_[D]rawing(%1)  [C]omponent(%2)  [H]atch(%3)")
      .arg(OnOffText(settings.ShowDrawingThumbnail), OnOffText(settings.ShowComponentThumbnail),
           OnOffText(settings.ShowHatchThumbnail));
}

bool CThumbnailSettingsCommand::OnChar(unsigned character) {
  return OnTextInput(QString(QChar(char16_t(character))));
}

bool CThumbnailSettingsCommand::OnTextInput(const QString& input) {
  QString text = input;
  const int hasText = BeginTextInput(text);
  // No text ends the same way as Enter, since the second argument is true for everything but
  // Escape. Returning here also keeps such input from the switch below, which reads the first
  // character.
  if (IsEscapeTyped() || IsEnterTyped() || hasText == 0) {
    EscapeOrEnterEnds(IsEscapeTyped(), !IsEscapeTyped());
    return true;
  }
  Settings& settings = *GetSettingValues();
  // Only the first character counts, in either case: "dc" flips ShowDrawingThumbnail and leaves
  // ShowComponentThumbnail alone.
  switch (text.at(0).toUpper().unicode()) {
    case u'D': ToggleFlagValue(settings.ShowDrawingThumbnail); break;
    case u'C': ToggleFlagValue(settings.ShowComponentThumbnail); break;
    case u'H': ToggleFlagValue(settings.ShowHatchThumbnail); break;
    // Other letters change no setting but are still cleared and reported as handled.
    default: break;
  }
  text.clear();
  EndTextInput(text, 1);
  return true;
}

namespace {

constexpr CommandRow kThumbnailCommandRows[] = {
    {"TN", CommandIds::kTN, RUNTIME_CLASS(CThumbnailSettingsCommand), "Thumnail Settings", "File"},
};

}  // namespace

COMMAND_FAMILY(ThumbnailCommands, CommandSet::kMain, kThumbnailCommandRows)
