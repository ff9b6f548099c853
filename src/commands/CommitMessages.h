// Where a drawing commit's messages meet the user: the commands' transactions
// and the few windows that add to the drawing hand their commits here.
#pragma once

struct CommitResult;

// Each message of the commit in its own box, in the order they arose.
void ShowCommitMessages(const CommitResult& result);
