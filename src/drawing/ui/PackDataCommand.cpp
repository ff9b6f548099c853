// The pack data command.
#include "drawing/ui/PackDataCommand.h"

#include "app/DrawingDocument.h"
#include "platform/WaitCursor.h"

// Runs the pack once its Y/N question is answered. A typed character goes in upper case straight
// to OnTextInput, so no Enter is needed. Both methods return false for Escape and leave the
// command open here.
IMPLEMENT_SERIAL(CPackDataCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kPackEscapeKey = 27;

}  // namespace

bool CPackDataCommand::OnChar(unsigned character) {
  if (character == kPackEscapeKey)
    return false;
  OnTextInput(QString(QChar(char16_t(character)).toUpper()));
  return true;
}

bool CPackDataCommand::OnTextInput(const QString& text) {
  if (IsSingleCharText(text, QChar(char16_t(kPackEscapeKey))))
    return false;
  const QString answer = text.trimmed();
  DrawingDocument* document = GetDocument();
  if (document && answer.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0) {
    WaitCursor wait;
    const DrawingDocument::PackResult packed = document->PackCurrentLayout();
    // The pack takes objects out of the drawing for good, so the macro entity lists are emptied
    // before the refresh is requested.
    ClearMacroEntityLists();
    if (!packed.removedDefinitions.isEmpty())
      ShowPromptMessage(QStringLiteral("Component Definitions Removed:\n%1").arg(packed.removedDefinitions.join(QLatin1Char('\n'))));
    document->RequestDialogRefresh(true);
  }
  EndCommand();
  return true;
}
