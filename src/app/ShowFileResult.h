// Where a file job's result meets the user: the commands and the shell's
// open and save entries call it once per job; readers and writers never do.
#pragma once

#include "util/FileResult.h"

// Shows each warning as it arose, then the error (the first; the rest are
// detail), or, when the job went well, its notes. Messages without text are
// left out: the user was told already.
void ShowFileResult(const FileResult& result);
