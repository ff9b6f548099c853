// The document's survey points: the index by number and the batch check of
// new points whose numbers the drawing already holds.
#include "app/CVantroDoc.h"

#include "app/DocumentQuestions.h"
#include "config/Settings.h"
#include "survey/DuplicatePoints.h"

void CVantroDoc::RenumberDuplicatePoints(CDrawObjectArray& objects) {
  if (objects.IsEmpty() || GetShowSurveyCommands() == 0)
    return;
  ::RenumberDuplicatePoints(
      GetCurrentObjectArray(), objects,
      [this](DuplicateBatchAnswer& answer) { return Questions().AskDuplicatePointNumbers(answer); },
      [this](const QString& text) { ShowTimedMessage(text, 2000); });
}
