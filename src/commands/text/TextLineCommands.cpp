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

// Ties each command's typed name to its id and to the runtime class that carries it out, as
// constants fixed at compile time. Several names share a class: CMTextCommand has two rows and
// CTextEditorCommand six, so for these the id is what tells the rows apart. Rows wrapped in
// WithMenu also carry a title and an entry for the text menu, while the names that begin with "."
// or "/" have neither. The rows do not follow the numbers of their menu entries: "TJ" stands after
// "TZ" here but has 30 against 50.
constexpr CommandRow kTextLineCommandsRows[] = {
    WithMenu({"TL", CommandIds::kTL, RUNTIME_CLASS(CTextLineCommand), "Text Line", "Text"},
             {FrameMenu::kText, 1, 10, "Text &Line"}),
    WithMenu({"TA", CommandIds::kTA, RUNTIME_CLASS(CTextAppendCommand), "Text Append", "Text"},
             {FrameMenu::kText, 1, 20, "Text &Append"}),
    WithMenu({"TP", CommandIds::kTP, RUNTIME_CLASS(CTextPlaceCommand), "Text Place", "Text"},
             {FrameMenu::kText, 1, 30, "Text &Place"}),
    WithMenu({"TM", CommandIds::kMText, RUNTIME_CLASS(CMTextCommand), "MText", "Text", 7},
             {FrameMenu::kText, 1, 40, "&MText"}),
    {".MTE", CommandIds::kDotMTE, RUNTIME_CLASS(CMTextCommand)},
    WithMenu({"TS", CommandIds::kTS, RUNTIME_CLASS(CTextSettingsCommand), "Text Settings", "Text"},
             {FrameMenu::kText, 2, 10, "Text &Settings"}),
    WithMenu({"TR", CommandIds::kTR, RUNTIME_CLASS(CTextRotateCommand), "Text Rotate", "Text"},
             {FrameMenu::kText, 2, 40, "Text &Rotate"}),
    WithMenu({"TZ", CommandIds::kTZ, RUNTIME_CLASS(CTextScaleCommand), "Text Scale", "Text"},
             {FrameMenu::kText, 2, 50, "Text Si&ze"}),
    WithMenu({"TJ", CommandIds::kTJ, RUNTIME_CLASS(CTextJustifyCommand), "Text Justify", "Text", 3},
             {FrameMenu::kText, 2, 30, "Text &Justify"}),
    {"/TEXTWINDOWSTRETCH", CommandIds::kSlashTEXTWINDOWSTRETCH, RUNTIME_CLASS(CTextWindowStretchCommand)},
    WithMenu({"TE", CommandIds::kTE, RUNTIME_CLASS(CTextEditorCommand), "Text Editor", "Text"},
             {FrameMenu::kText, 1, 50, "Text &Editor"}),
    WithMenu({"TQ", CommandIds::kTQ, RUNTIME_CLASS(CTextEditorCommand), "Text Settings Dialog", "Text"},
             {FrameMenu::kText, 2, 20, "Text Settings &Dialog"}),
    {".TEOL", CommandIds::kDotTEOL, RUNTIME_CLASS(CTextEditorCommand)},
    {".CONTEX", CommandIds::kDotCONTEX, RUNTIME_CLASS(CTextEditorCommand)},
    {".LOADASCII", CommandIds::kDotLOADASCII, RUNTIME_CLASS(CTextEditorCommand)},
    {"/PLACECLIPBOARDTEXT", CommandIds::kSlashPLACECLIPBOARDTEXT, RUNTIME_CLASS(CTextEditorCommand)},
};
// The family name is the part after "Register" in the function that the header declares, so the
// two names belong together. The rows go in under the main command set.
COMMAND_FAMILY(TextLineCommands, CommandSet::kMain, kTextLineCommandsRows)
