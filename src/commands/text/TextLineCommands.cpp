// The rows of the text line, text settings and text window stretch commands.
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/text/CMTextCommand.h"
#include "commands/text/CTextEditorCommand.h"
#include "commands/text/CTextLineCommand.h"
#include "commands/text/CTextWindowStretchCommand.h"
#include "commands/text/TextSettingsCommands.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

constexpr CommandRow kTextLineCommandsRows[] = {
    {"TL", CommandIds::kTL, RUNTIME_CLASS(CTextLineCommand), "Text Line", "Text"},
    {"TA", CommandIds::kTA, RUNTIME_CLASS(CTextAppendCommand), "Text Append", "Text"},
    {"TP", CommandIds::kTP, RUNTIME_CLASS(CTextPlaceCommand), "Text Place", "Text"},
    {"TM", CommandIds::kMText, RUNTIME_CLASS(CMTextCommand), "MText", "Text", 7},
    {".MTE", CommandIds::kDotMTE, RUNTIME_CLASS(CMTextCommand)},
    {"TS", CommandIds::kTS, RUNTIME_CLASS(CTextSettingsCommand), "Text Settings", "Text"},
    {"TR", CommandIds::kTR, RUNTIME_CLASS(CTextRotateCommand), "Text Rotate", "Text"},
    {"TZ", CommandIds::kTZ, RUNTIME_CLASS(CTextScaleCommand), "Text Scale", "Text"},
    {"TJ", CommandIds::kTJ, RUNTIME_CLASS(CTextJustifyCommand), "Text Justify", "Text", 3},
    {"/TEXTWINDOWSTRETCH", CommandIds::kSlashTEXTWINDOWSTRETCH, RUNTIME_CLASS(CTextWindowStretchCommand)},
    {"TE", CommandIds::kTE, RUNTIME_CLASS(CTextEditorCommand), "Text Editor", "Text"},
    {"TQ", CommandIds::kTQ, RUNTIME_CLASS(CTextEditorCommand), "Text Settings Dialog", "Text"},
    {".TEOL", CommandIds::kDotTEOL, RUNTIME_CLASS(CTextEditorCommand)},
    {".CONTEX", CommandIds::kDotCONTEX, RUNTIME_CLASS(CTextEditorCommand)},
    {".LOADASCII", CommandIds::kDotLOADASCII, RUNTIME_CLASS(CTextEditorCommand)},
    {"/PLACECLIPBOARDTEXT", CommandIds::kSlashPLACECLIPBOARDTEXT, RUNTIME_CLASS(CTextEditorCommand)},
};
COMMAND_FAMILY(TextLineCommands, CommandSet::kMain, kTextLineCommandsRows)
