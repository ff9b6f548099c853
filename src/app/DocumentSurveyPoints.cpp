// The document's survey points: the index by number and the batch check of
// new points whose numbers the drawing already holds.
#include "app/CVantroDoc.h"

#include "config/CConfiguration.h"
#include "platform/MessageBoxService.h"
#include "survey/DuplicatePoints.h"

void CVantroDoc::RenumberDuplicatePoints(CDrawObjectArray& objects) {
  if (objects.IsEmpty() || GetShowSurveyCommands() == 0)
    return;
  ::RenumberDuplicatePoints(
      GetCurrentObjectArray(), objects, [this](DuplicateBatchAnswer& answer) { return AskDuplicatePointNumbers(answer); },
      [this](const QString& text) { ShowTimedMessage(text, 2000); });
}

bool CVantroDoc::AskDuplicatePointNumbers(DuplicateBatchAnswer& answer) {
  const tv::CustomMessageBox box{
      QStringLiteral("Duplicate point numbers detected. How would you like to handle them?"),
      QStringLiteral("Duplicate Points Detected"),
      MB_OK,
      {QStringLiteral("OK"), QStringLiteral("Cancel")},
      IDOK};
  return TakeDuplicateBatchAnswer(tv::CurrentMessageBoxService().ShowCustom(box, [] { return IDOK; }), answer);
}
