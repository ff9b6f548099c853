// "/DEF" hands definition and layer names to macros: a kind ([C]omponent,
// [N]amed layers, [U]n-named layers), then a number n from 1: the n-th name
// becomes the string result (and a layer's number $VAL); Escape at the
// number gives the count in $VAL.
#pragma once

#include "commands/CCommand.h"

#include <QChar>

class CDefCommand : public CCommand {
  DECLARE_SERIAL(CDefCommand)

public:
  QString GetTitle() const override { return QStringLiteral("(Definition Name Examine)"); }
  QString GetPrompt() const override;
  bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;

private:
  QChar m_kind;
  int m_index = -1;
  bool m_count = false;
};
