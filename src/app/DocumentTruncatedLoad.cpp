// A drawing whose file ends inside its objects: the reader kept what it read
// whole, and the user chooses between keeping those objects and no load.
#include "app/CVantroDoc.h"

#include "app/DocumentQuestions.h"
#include "platform/Exceptions.h"

FileResult CVantroDoc::AskKeepTruncatedContent(const QString& path, const NativeFileContent& content,
                                               const FileResult& failed) {
  const QString question =
      failed.ErrorText() +
      QStringLiteral(
          "\n\nContinuing with the load may create an unstable environment.\n\nWould you like to "
          "continue?\n\nYes = Keep entities and continue load\nNo = Abort load");
  FileResult answer;
  // The object lists' notes belong to either answer.
  answer.warnings = failed.warnings;
  if (!Questions().AskKeepTruncatedObjects(question)) {
    answer.Fail(CDrawObjectException(CDrawObjectException::loadError).GetErrorMessage() +
                QStringLiteral("\n\n") + path);
    return answer;
  }
  answer.objects = content.objects.GetSize();
  answer.storedObjects = content.objects.GetStoredCount();
  return answer;
}
