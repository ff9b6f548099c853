// The command table: every typed code and every command id leads to one row
// that names the command class to create. Menus carry ids, typed input codes.
#pragma once

#include "commands/CommandRows.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <vector>

struct CRuntimeClass;

// One row of the table.
class CAlias {
public:
  CAlias() = default;
  CAlias(QString code, quint32 commandId, const CRuntimeClass* runtimeClass, QString description = {},
         QString category = {}, unsigned version = 0);
  virtual ~CAlias() = default;

  QString m_code;
  quint32 m_commandId = 0;
  const CRuntimeClass* m_runtimeClass = nullptr;
  QString m_description;  // empty for rows registered by AddName
  QString m_category;     // empty for rows registered by AddName
  unsigned m_version = 0;   // major version that brought the command; 0 for the earliest
};

// The copy of a row that the command processor runs: the table fills only the
// code, the command id and the class.
class CCmdCreateContext : public CAlias {};

class CCommandAlias {
public:
  // A code longer than this is never found.
  static constexpr qsizetype kMaxLookupLength = 32;

  // Registers the main command set.
  CCommandAlias();
  // A table without rows, filled by its user alone.
  struct EmptyTable {};
  explicit CCommandAlias(EmptyTable);
  virtual ~CCommandAlias();

  CCommandAlias(const CCommandAlias&) = delete;
  CCommandAlias& operator=(const CCommandAlias&) = delete;

  // Registration: the new row takes the code and the id over from any earlier
  // row; earlier rows stay owned by the table (and reachable through an id no
  // later row took). There is no duplicate check.
  void AddName(const QString& code, quint32 commandId, const CRuntimeClass* runtimeClass);
  void AddCommand(const QString& code, quint32 commandId, const QString& description, const QString& category,
                  const CRuntimeClass* runtimeClass, unsigned version);

  // Rows of one family or of a test, selection-driven rows left out: the
  // rows that take over a code or an id go in after the others.
  void AddRows(std::span<const CommandRow> rows);
  // Every family's rows of the set (see CommandRows.h): their result does not
  // depend on the order of the families.
  void RegisterSet(CommandSet set) { RegisterSet(set, CommandFamilies()); }
  void RegisterSet(CommandSet set, std::span<const CommandFamily* const> families);
  void RegisterCommands() { RegisterSet(CommandSet::kMain); }
  void RegisterSurveyCommands() { RegisterSet(CommandSet::kSurvey); }
  // The surveying set unless its rows are in already: at a start where it is
  // shown, and at once when the switch shows it.
  void JoinSurveyCommands();

  // By code: up to 32 characters, first character an ASCII letter or digit,
  // '@' or '/', compared after conversion to upper case. Codes that begin with
  // '.' are therefore reached by id only. Outputs stay untouched when not found.
  bool Find(const QString& code, const CAlias*& row) const;
  bool Lookup(const QString& code, CCmdCreateContext& context) const;
  // A hidden code (".DREXIT": a full stop and a letter) as a macro names it;
  // typed by the user such a text is a number or nothing.
  bool LookupHidden(const QString& code, CCmdCreateContext& context) const;
  // 0 when the code is not registered.
  quint32 GetCommandId(const QString& code) const;

  // By id: a plain lookup, no range check.
  bool FindId(quint32 commandId, const CAlias*& row) const;
  bool LookupId(quint32 commandId, CCmdCreateContext& context) const;
  bool GetCommandName(quint32 commandId, QString& code) const;
  // The code a user knows the id by: its described row's code while that
  // code still leads to the id (so "IH", not the second code "H2" that took
  // the id over), else the id's own row's code; empty for an unknown id.
  [[nodiscard]] QString GetShownCode(quint32 commandId) const;
  bool HasCommandId(quint32 commandId) const;

  // Appends code, description, category and version of every described row
  // whose code does not begin with '.', in no particular order.
  void ListCommands(QStringList& codes, QStringList& descriptions, QStringList& categories,
                    QList<unsigned>& versions) const;
  // Every free two-character code: for 'A' to 'Z' the letter-letter codes, then
  // the letter-digit codes; after all letters the digit-letter codes.
  void GetFreeNames(QStringList& names) const;
  // Every row ever registered, in registration order, replaced ones included.
  [[nodiscard]] const std::vector<std::unique_ptr<CAlias>>& GetRows() const { return m_rows; }

  // One row as it is, whatever its claim.
  void AddRow(const CommandRow& row);

private:
  void AddRow(std::unique_ptr<CAlias> row);
  static void FillContext(const CAlias& row, CCmdCreateContext& context);

  static constexpr qsizetype kBuckets = 1097;

  std::vector<std::unique_ptr<CAlias>> m_rows;  // every row ever registered
  QHash<QString, const CAlias*> m_byName;
  QHash<quint32, const CAlias*> m_byId;
};
