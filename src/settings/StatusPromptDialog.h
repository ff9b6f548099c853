// "Status Prompt Edit": which fields the status prompt shows and whether
// extra space separates them, kept in the registry store under
// "StatusPrompt"; "/EDITSTATUSPROMPT" opens it.
#pragma once

#include "commands/CCommand.h"
#include "controls/CDialogEx.h"

class QListWidget;

// The value of a status prompt field, written back so that every field read
// once stands in the store; and the write.
int ReadStatusPromptItem(const QString& key, int defaultValue);
void WriteStatusPromptItem(const QString& key, int value);

// The fields in list order ("Env:  (Current Config File)" ...); "PM" only
// while the survey command set is shown.
QStringList StatusPromptListTexts();

class CStatusPromptDlg : public CDialogEx {
  Q_OBJECT
public:
  enum : int { kList = 1282, kExtraSpace = 1272 };
  explicit CStatusPromptDlg(QWidget* parent = nullptr);
  [[nodiscard]] QListWidget* List() const { return m_list; }

private:
  QListWidget* m_list = nullptr;
};

// Shows the one modeless dialog, making it when there is none; it is deleted
// when closed.
CStatusPromptDlg* ShowStatusPromptDlg(QWidget* parent = nullptr);

class CEditStatusPromptCommand : public CCommand {
  DECLARE_SERIAL(CEditStatusPromptCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Edit Status Prompt"); }
  bool Start() override;
};
