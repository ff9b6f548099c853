#include "commands/text/TextLineCommands.h"

#include "commands/CommandTable.h"
#include "commands/text/CMTextCommand.h"
#include "commands/text/CTextEditorCommand.h"
#include "commands/text/CTextLineCommand.h"
#include "commands/text/CTextWindowStretchCommand.h"
#include "commands/text/TextSettingsCommands.h"
#include "util/CommandIds.h"

void RegisterTextLineCommands(CCommandAlias& table) {
  using namespace CommandIds;
  const QString text = QStringLiteral("Text");
  table.AddCommand(QStringLiteral("TL"), kTL, QStringLiteral("Text Line"), text,
                   RUNTIME_CLASS(CTextLineCommand), 0);
  table.AddCommand(QStringLiteral("TA"), kTA, QStringLiteral("Text Append"), text,
                   RUNTIME_CLASS(CTextAppendCommand), 0);
  table.AddCommand(QStringLiteral("TP"), kTP, QStringLiteral("Text Place"), text,
                   RUNTIME_CLASS(CTextPlaceCommand), 0);
  table.AddCommand(QStringLiteral("TM"), kMText, QStringLiteral("MText"), text, RUNTIME_CLASS(CMTextCommand),
                   7);
  table.AddCommand(QStringLiteral(".MTE"), kDotMTE, QString(), QString(), RUNTIME_CLASS(CMTextCommand), 0);
  table.AddCommand(QStringLiteral("TS"), kTS, QStringLiteral("Text Settings"), text,
                   RUNTIME_CLASS(CTextSettingsCommand), 0);
  table.AddCommand(QStringLiteral("TR"), kTR, QStringLiteral("Text Rotate"), text,
                   RUNTIME_CLASS(CTextRotateCommand), 0);
  table.AddCommand(QStringLiteral("TZ"), kTZ, QStringLiteral("Text Scale"), text,
                   RUNTIME_CLASS(CTextScaleCommand), 0);
  table.AddCommand(QStringLiteral("TJ"), kTJ, QStringLiteral("Text Justify"), text,
                   RUNTIME_CLASS(CTextJustifyCommand), 3);
  table.AddCommand(QStringLiteral("/TEXTWINDOWSTRETCH"), kSlashTEXTWINDOWSTRETCH, QString(), QString(),
                   RUNTIME_CLASS(CTextWindowStretchCommand), 0);
  table.AddCommand(QStringLiteral("TE"), kTE, QStringLiteral("Text Editor"), text,
                   RUNTIME_CLASS(CTextEditorCommand), 0);
  table.AddCommand(QStringLiteral("TQ"), kTQ, QStringLiteral("Text Settings Dialog"), text,
                   RUNTIME_CLASS(CTextEditorCommand), 0);
  for (const auto& [code, id] :
       {std::pair{".TEOL", kDotTEOL}, std::pair{".CONTEX", kDotCONTEX},
        std::pair{".LOADASCII", kDotLOADASCII}, std::pair{"/PLACECLIPBOARDTEXT", kSlashPLACECLIPBOARDTEXT}})
    table.AddCommand(QString::fromLatin1(code), id, QString(), QString(), RUNTIME_CLASS(CTextEditorCommand),
                     0);
}
