// The macro processor's state: results, histories, lists and variables.
#include "commands/CMacroProcessor.h"

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "platform/MessageBoxService.h"

#include <QRegularExpression>

namespace {

// Reads one element, or answers none when n is negative or past the end, so the getters built on
// it accept whatever index a macro computes. The size is compared as int to keep a negative n from
// turning into a huge unsigned index.
template <typename List, typename Value>
Value ItemOr(const List& list, int n, Value none) {
  return n >= 0 && n < int(list.size()) ? list[size_t(n)] : none;
}

}  // namespace

// Without this the ten universal points would start as default points instead of carrying the mark
// that tells nobody set them.
CMacroProcessor::CMacroProcessor() {
  ResetUniversalPoints();
}

CMacroProcessor::~CMacroProcessor() = default;

// With take 0 nothing but the output changes: the current token, line and statement end still
// belong to the parameter taken last. A take pops all three queues together, since entry i of each
// describes the same parameter.
bool CMacroProcessor::GetParam(QString& parameter, int take) {
  if (m_parameters.empty())
    return false;
  parameter = m_parameters.front();
  if (take) {
    m_currentToken = parameter;
    m_currentEndsStatement = m_statementEnds.front();
    m_currentLine = m_lines.front();
    m_parameters.pop_front();
    m_statementEnds.pop_front();
    m_lines.pop_front();
  }
  return true;
}

// The flag is true at the start and after ClearParameters, so a statement's first parameter has to
// come through GetParam.
bool CMacroProcessor::GetStatementParam(QString& parameter, int take) {
  if (m_currentEndsStatement)
    return false;
  return GetParam(parameter, take);
}

void CMacroProcessor::PushParameters(const QStringList& parameters) {
  PushStatements({parameters});
}

// Example: pushing {A, B} and {C} while D is pending gives A, B, C, D with the ends false, true,
// true for the new ones; A and B both carry the line "A,B". An empty statement adds nothing, so it
// leaves no end mark either.
void CMacroProcessor::PushStatements(const QList<QStringList>& statements) {
  std::deque<QString> parameters;
  std::deque<bool> ends;
  std::deque<QString> lines;
  for (const QStringList& statement : statements) {
    const QString line = statement.join(QLatin1Char(','));
    for (qsizetype i = 0; i < statement.size(); ++i) {
      parameters.push_back(statement[i]);
      ends.push_back(i + 1 == statement.size());
      lines.push_back(line);
    }
  }
  // The block is built first and inserted whole, which keeps its own order; pushing single entries
  // to the front would reverse it.
  m_parameters.insert(m_parameters.begin(), parameters.begin(), parameters.end());
  m_statementEnds.insert(m_statementEnds.begin(), ends.begin(), ends.end());
  m_lines.insert(m_lines.begin(), lines.begin(), lines.end());
}

void CMacroProcessor::ClearParameters() {
  m_parameters.clear();
  m_statementEnds.clear();
  m_lines.clear();
  // Keeps GetStatementParam from reading on into parameters pushed later as if they belonged to
  // the old statement. The current token is left as it was.
  m_currentEndsStatement = true;
  m_currentLine.clear();
}

// A skip at or beyond the number of pending parameters gives an empty text. With A, B, C pending
// and B ending its statement, the result is "A,B; C"; no separator follows the last one.
QString CMacroProcessor::PendingMacroText(size_t skip) const {
  QString text;
  for (size_t i = skip; i < m_parameters.size(); ++i) {
    text += m_parameters[i];
    if (i + 1 < m_parameters.size())
      text += m_statementEnds[i] ? QStringLiteral("; ") : QStringLiteral(",");
  }
  return text;
}

void CMacroProcessor::SetLastPoint(const CFPoint& point, bool record) {
  m_lastPoint = point;
  if (!record)
    return;
  // The newest point is index 0. Once the history is full, each new point drops the oldest.
  m_pointHistory.push_front(point);
  if (m_pointHistory.size() > size_t(kPointHistorySize))
    m_pointHistory.pop_back();
}

CFPoint CMacroProcessor::PointHistory(int n) const {
  return ItemOr(m_pointHistory, n, CFPoint());
}

// A value outside the range leaves the earlier setting in place.
void CMacroProcessor::SetMacroDecimalPlaces(int places) {
  if (places >= 0 && places <= 16)
    m_macroDecimalPlaces = places;
}

void CMacroProcessor::SetUniversalPoint(int index, const CFPoint& point) {
  if (index >= 0 && index < kUniversalPointCount)
    m_universalPoints[size_t(index)] = point;
}

CFPoint CMacroProcessor::GetUniversalPoint(int index) const {
  return ItemOr(m_universalPoints, index, CFPoint(kUnsetUniversal, kUnsetUniversal));
}

void CMacroProcessor::ResetUniversalPoints() {
  m_universalPoints.fill(CFPoint(kUnsetUniversal, kUnsetUniversal));
}

// Another number counts as empty here, while UserList answers list 0 for it.
int CMacroProcessor::UserListCount(int n) const {
  return n >= 0 && n < kUserListCount ? int(m_userLists[size_t(n)].size()) : 0;
}

QStringList& CMacroProcessor::UserList(int n) {
  // Another number reads list 0, as the formula parser's $LIST does.
  return m_userLists[size_t(n >= 0 && n < kUserListCount ? n : 0)];
}

void CMacroProcessor::ClearUserLists() {
  for (QStringList& list : m_userLists)
    list.clear();
}

// The list holds plain pointers and deletes none of them, so an object that is destroyed elsewhere
// must leave the list before it is read again.
void CMacroProcessor::SetEntityListFromArray(const CDrawObjectPtrArray& objects) {
  m_entityList.assign(objects.Objects().begin(), objects.Objects().end());
  SetValueInt(int(m_entityList.size()));
}

// A null object gives an empty list and a $VAL of 0.
void CMacroProcessor::SetEntityListToObject(CDrawObject* object) {
  m_entityList.clear();
  if (object)
    m_entityList.push_back(object);
  SetValueInt(int(m_entityList.size()));
}

// Unlike the two setters, this leaves $VAL alone.
void CMacroProcessor::ClearEntityLists() {
  m_entityList.clear();
}

int CMacroProcessor::GlobalInteger(int n) const {
  return ItemOr(m_globalIntegers, n, 0);
}
double CMacroProcessor::RealVariable(int n) const {
  return ItemOr(m_realVars, n, 0.0);
}

void CMacroProcessor::SetRealVar(int n, double value) {
  if (n < 0)
    return;
  // Grows on demand and fills the gap with zeros: writing index 5 into an empty list creates 0 to
  // 5. Reading never grows it.
  if (m_realVars.size() <= size_t(n))
    m_realVars.resize(size_t(n) + 1, 0.0);
  m_realVars[size_t(n)] = value;
}

double CMacroProcessor::GlobalReal(int n) const {
  return ItemOr(m_globalReals, n, 0.0);
}
CFPoint CMacroProcessor::GlobalPoint(int n) const {
  return ItemOr(m_globalPoints, n, CFPoint());
}
QString CMacroProcessor::GlobalString(int n) const {
  return ItemOr(m_globalStrings, n, QString());
}

// The $R(n) variables are kept apart and survive this.
void CMacroProcessor::ClearGlobalVars() {
  m_globalIntegers.clear();
  m_globalReals.clear();
  m_globalPoints.clear();
  m_globalStrings.clear();
}

QString CMacroProcessor::GetDebugText(int n) const {
  return n >= 1 && n <= 3 ? m_debugTexts[size_t(n - 1)] : QString();
}

void CMacroProcessor::SetDebugText(int n, const QString& text) {
  if (n >= 1 && n <= 3)
    m_debugTexts[size_t(n - 1)] = text;
}

QString CMacroProcessor::RemoveHiddenText(const QString& text) {
  // A lone '^' encloses nothing and stays.
  static const QRegularExpression kHidden(QStringLiteral("\\^[^^]*\\^"));
  // remove edits in place, hence the copy. "a^b^c" becomes "ac", and "a^b" is unchanged.
  return QString(text).remove(kHidden);
}

void CMacroProcessor::ShowMessage(const QString& text) {
  tv::MessageBox(text);
}

CMacroProcessor& GetMacroProcessor() {
  static CMacroProcessor processor;
  return processor;
}

void CMacroProcessor::SubstituteVariables(QString& text) {
  text.replace(QLatin1String("$STR"), m_stringResult, Qt::CaseInsensitive);
}
