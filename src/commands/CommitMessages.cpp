// The commit's messages shown through the message-box service.
#include "commands/CommitMessages.h"

#include "app/DrawingTransaction.h"
#include "platform/MessageBoxService.h"

void ShowCommitMessages(const CommitResult& result) {
  for (const QString& message : result.messages)
    tv::MessageBox(message);
}
