// Where a file job's result meets the user: the commands and the frame's
// document (for the shell's open and save entries) call it once per job;
// readers and writers never do.
#pragma once

#include "util/FileResult.h"

// Shows the result's texts to tell (FileResult::TextsToTell), one box each.
void ShowFileResult(const FileResult& result);
