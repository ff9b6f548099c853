// Registration, lookups and listings of the command table.
#include "commands/CommandTable.h"

#include "platform/RuntimeClass.h"

CAlias::CAlias(QString code, quint32 commandId, const CRuntimeClass* runtimeClass, QString description,
               QString category, unsigned version)
    : m_code(std::move(code)),
      m_commandId(commandId),
      m_runtimeClass(runtimeClass),
      m_description(std::move(description)),
      m_category(std::move(category)),
      m_version(version) {}

CCommandAlias::CCommandAlias() {
  RegisterCommands();
}

CCommandAlias::CCommandAlias(EmptyTable) {
  m_byName.reserve(kBuckets);
  m_byId.reserve(kBuckets);
}

CCommandAlias::~CCommandAlias() {
  m_byName.clear();
  m_byId.clear();
}

void CCommandAlias::AddRow(std::unique_ptr<CAlias> row) {
  Q_ASSERT(row->m_runtimeClass != nullptr);
  m_byName.insert(row->m_code, row.get());
  m_byId.insert(row->m_commandId, row.get());
  m_rows.push_back(std::move(row));
}

void CCommandAlias::AddName(const QString& code, quint32 commandId, const CRuntimeClass* runtimeClass) {
  AddRow(std::make_unique<CAlias>(code, commandId, runtimeClass));
}

void CCommandAlias::AddCommand(const QString& code, quint32 commandId, const QString& description,
                               const QString& category, const CRuntimeClass* runtimeClass, unsigned version) {
  AddRow(std::make_unique<CAlias>(code, commandId, runtimeClass, description, category, version));
}

void CCommandAlias::AddRow(const CommandRow& row) {
  if (!row.runsHere)
    return;
  const QString code = QString::fromLatin1(row.code);
  if (row.description)
    AddCommand(code, row.id, QString::fromUtf8(row.description), QString::fromUtf8(row.category),
               row.runtimeClass, row.version);
  else
    AddName(code, row.id, row.runtimeClass);
}

void CCommandAlias::AddRows(std::span<const CommandRow> rows) {
  for (const RowClaim claim : {RowClaim::kOwn, RowClaim::kTakesOver}) {
    for (const CommandRow& row : rows) {
      if (!row.selection && row.claim == claim)
        AddRow(row);
    }
  }
}

bool CCommandAlias::Find(const QString& code, const CAlias*& row) const {
  if (code.isEmpty() || code.size() > kMaxLookupLength)
    return false;
  const char16_t first = code.front().unicode();
  const bool asciiAlnum = (first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z') ||
                          (first >= u'0' && first <= u'9');
  if (!asciiAlnum && first != u'@' && first != u'/')
    return false;
  // Upper case for ASCII letters only, as the stored codes are ASCII.
  QString upper = code;
  for (QChar& c : upper) {
    if (c.unicode() >= u'a' && c.unicode() <= u'z')
      c = QChar(c.unicode() - (u'a' - u'A'));
  }
  const auto it = m_byName.constFind(upper);
  if (it == m_byName.cend())
    return false;
  row = it.value();
  return true;
}

void CCommandAlias::FillContext(const CAlias& row, CCmdCreateContext& context) {
  context.m_code = row.m_code;
  context.m_commandId = row.m_commandId;
  context.m_runtimeClass = row.m_runtimeClass;
}

bool CCommandAlias::Lookup(const QString& code, CCmdCreateContext& context) const {
  const CAlias* row = nullptr;
  if (!Find(code, row))
    return false;
  FillContext(*row, context);
  return true;
}

bool CCommandAlias::LookupHidden(const QString& code, CCmdCreateContext& context) const {
  if (code.size() < 2 || code.size() > kMaxLookupLength || code[0] != u'.' || !code[1].isLetter() ||
      code[1].unicode() > 0x7F)
    return false;
  const auto it = m_byName.constFind(code.toUpper());
  if (it == m_byName.cend())
    return false;
  FillContext(*it.value(), context);
  return true;
}

quint32 CCommandAlias::GetCommandId(const QString& code) const {
  const CAlias* row = nullptr;
  return Find(code, row) ? row->m_commandId : 0;
}

void CCommandAlias::JoinSurveyCommands() {
  if (GetCommandId(QStringLiteral("PT")) == 0)
    RegisterSurveyCommands();
}

bool CCommandAlias::FindId(quint32 commandId, const CAlias*& row) const {
  const auto it = m_byId.constFind(commandId);
  if (it == m_byId.cend())
    return false;
  row = it.value();
  return true;
}

bool CCommandAlias::LookupId(quint32 commandId, CCmdCreateContext& context) const {
  const CAlias* row = nullptr;
  if (!FindId(commandId, row))
    return false;
  FillContext(*row, context);
  return true;
}

bool CCommandAlias::GetCommandName(quint32 commandId, QString& code) const {
  const CAlias* row = nullptr;
  if (!FindId(commandId, row))
    return false;
  code = row->m_code;
  return true;
}

QString CCommandAlias::GetShownCode(quint32 commandId) const {
  for (const auto& row : m_rows) {
    if (row->m_commandId != commandId || row->m_description.isEmpty() || row->m_code.startsWith(u'.'))
      continue;
    const CAlias* owner = m_byName.value(row->m_code);
    if (owner && owner->m_commandId == commandId)
      return row->m_code;
  }
  QString code;
  GetCommandName(commandId, code);
  return code;
}

bool CCommandAlias::HasCommandId(quint32 commandId) const {
  return m_byId.contains(commandId);
}

void CCommandAlias::ListCommands(QStringList& codes, QStringList& descriptions, QStringList& categories,
                                 QList<unsigned>& versions) const {
  for (const CAlias* row : m_byName) {
    if (row->m_code.startsWith(u'.') || row->m_description.isEmpty())
      continue;
    codes.append(row->m_code);
    descriptions.append(row->m_description);
    categories.append(row->m_category);
    versions.append(row->m_version);
  }
}

void CCommandAlias::GetFreeNames(QStringList& names) const {
  names.clear();
  const auto offer = [&](char16_t a, char16_t b) {
    const QString code = QString(QChar(a)) + QChar(b);
    if (GetCommandId(code) == 0)
      names.append(code);
  };
  for (char16_t first = u'A'; first <= u'Z'; ++first) {
    for (char16_t second = u'A'; second <= u'Z'; ++second)
      offer(first, second);
    for (char16_t second = u'0'; second <= u'9'; ++second)
      offer(first, second);
  }
  for (char16_t first = u'0'; first <= u'9'; ++first) {
    for (char16_t second = u'A'; second <= u'Z'; ++second)
      offer(first, second);
  }
}
