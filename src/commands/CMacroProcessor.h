// The macro processor's state that the shell, the commands and the formula
// parser read and write: whether a macro runs, its results ($VAL, $STR,
// $PNTX/$PNTY, $DERR), the entered-point history, universal points, user and
// entity lists, global variables, the debugger texts and the parameters of
// the running macro text (macro/MacroText types them).
#pragma once

#include "geometry/CFPoint.h"
#include "util/FormulaContext.h"

#include <QString>
#include <QStringList>

#include <array>
#include <deque>
#include <vector>

class CDrawObject;
class CDrawObjectPtrArray;

class CMacroProcessor : public CFormulaContext {
public:
  static constexpr int kPointHistorySize = 50;
  static constexpr int kUserListCount = 11;
  static constexpr int kUniversalPointCount = 10;
  // Universal points nobody set hold this value in both coordinates.
  static constexpr double kUnsetUniversal = 987654321.0;

  CMacroProcessor();
  ~CMacroProcessor() override;
  CMacroProcessor(const CMacroProcessor&) = delete;
  CMacroProcessor& operator=(const CMacroProcessor&) = delete;

  // True while a macro file or macro text runs.
  [[nodiscard]] bool IsActive() const { return m_active; }
  // Starting or ending a run clears the stop request.
  void SetActive(bool on) {
    m_active = on;
    m_stopRequested = false;
  }
  // The user's Escape asks the running macro to stop; the runner ends it
  // before it types its next parameter. Without a running macro nothing is asked.
  void RequestStop() { m_stopRequested = m_active; }
  [[nodiscard]] bool IsStopRequested() const { return m_stopRequested; }
  // While set, message boxes answer by themselves and beeps are skipped.
  [[nodiscard]] bool IsExpertMode() const { return m_expertMode; }
  void SetExpertMode(bool on) { m_expertMode = on; }
  // While the macro debugger is open the macro runner types one parameter per step.
  [[nodiscard]] bool IsDebugging() const { return m_debugging; }
  void SetDebugging(bool on) { m_debugging = on; }
  // While set, commands open no pick-list dialogs.
  [[nodiscard]] bool IsListSuppressed() const { return m_listSuppressed; }
  void SetListSuppressed(bool on) { m_listSuppressed = on; }
  // Pending macro list entries; while a macro runs with none, "#" counts as Escape.
  [[nodiscard]] int GetListCount() const { return 0; }
  // The running macro's parameters not typed yet. With take 0 the next one
  // is only looked at, with 1 it is taken (and becomes the current token);
  // false when none is left.
  bool GetParam(QString& parameter, int take);
  // The parameter typed last.
  [[nodiscard]] QString GetCurrentToken() const { return m_currentToken; }
  // The statement of the parameter typed last, its parameters joined by ",";
  // empty when none was typed since the parameters were cleared.
  [[nodiscard]] QString GetCurrentLine() const { return m_currentLine; }
  // Like GetParam, within the statement of the parameter taken last: false
  // once that one ended its statement (a ";" or a line end stood behind it),
  // so a command reading its own arguments never takes the next statement's.
  bool GetStatementParam(QString& parameter, int take);
  // Puts the parameters before the ones left; each statement ends with its
  // last parameter.
  void PushParameters(const QStringList& parameters);
  void PushStatements(const QList<QStringList>& statements);
  void ClearParameters();
  // The parameters not typed yet, less the first skip, as macro text: ","
  // between them, "; " where a statement ends.
  [[nodiscard]] QString PendingMacroText(size_t skip = 0) const;

  // 1: the engine feeds its next token at once; 0: it waits for the user.
  [[nodiscard]] int GetContinue() const { return m_continue; }
  void SetContinue(int flag) { m_continue = flag; }

  // $VAL.
  [[nodiscard]] double LastValue() const override { return m_value; }
  void SetValue(double value) { m_value = value; }
  void SetValueInt(int value) { m_value = value; }
  // $STR.
  [[nodiscard]] QString LastString() const override { return m_stringResult; }
  void SetStringResult(const QString& text) { m_stringResult = text; }
  // "$STR" in the text becomes the string result.
  void SubstituteVariables(QString& text) override;
  // $PNTX/$PNTY; with record the point also goes to the front of the history.
  [[nodiscard]] CFPoint LastPickedPoint() const override { return m_lastPoint; }
  void SetLastPoint(const CFPoint& point, bool record = false);
  [[nodiscard]] CFPoint PointHistory(int n) const override;
  // $DERR: 0 ok, 1 invalid value, -1 Enter or Tab on an empty line, -2 Escape.
  [[nodiscard]] int EntryStatus() const override { return m_entryStatus; }
  void SetEntryStatus(int status) { m_entryStatus = status; }
  [[nodiscard]] int DataFileError() const override { return m_dataFileError; }
  [[nodiscard]] int MacroDecimalPlaces() const override { return m_macroDecimalPlaces; }
  // 0 unsets; the range is 0 to 16.
  void SetMacroDecimalPlaces(int places);

  // Universal points 0 to 9; another index is ignored.
  void SetUniversalPoint(int index, const CFPoint& point);
  [[nodiscard]] CFPoint GetUniversalPoint(int index) const;
  void ResetUniversalPoints();

  // User lists 0 to 10.
  [[nodiscard]] int UserListCount(int n) const override;
  QStringList& UserList(int n);
  void ClearUserLists();

  // The entity list of the last selection; $VAL becomes its count.
  void SetEntityListFromArray(const CDrawObjectPtrArray& objects);
  void SetEntityListToObject(CDrawObject* object);
  [[nodiscard]] const std::vector<CDrawObject*>& GetEntityList() const { return m_entityList; }
  void ClearEntityLists();

  // The real variables $R(n) of the macros; an index below 0 is ignored.
  [[nodiscard]] double RealVariable(int n) const override;
  void SetRealVar(int n, double value);

  // Global integer, real, point and string variables.
  [[nodiscard]] int GlobalInteger(int n) const override;
  [[nodiscard]] double GlobalReal(int n) const override;
  [[nodiscard]] CFPoint GlobalPoint(int n) const override;
  [[nodiscard]] QString GlobalString(int n) const override;
  std::vector<int>& GlobalIntegers() { return m_globalIntegers; }
  std::vector<double>& GlobalReals() { return m_globalReals; }
  std::vector<CFPoint>& GlobalPoints() { return m_globalPoints; }
  QStringList& GlobalStrings() { return m_globalStrings; }
  void ClearGlobalVars();

  // The debugger's texts 1 to 3.
  [[nodiscard]] QString GetDebugText(int n) const;
  void SetDebugText(int n, const QString& text);

  // The cursor-hide toggle of the macro cursor command.
  [[nodiscard]] bool IsMacroCursorHidden() const { return m_cursorHidden; }
  void SetMacroCursorHidden(bool hidden) { m_cursorHidden = hidden; }

  // Asks the program to end (the main frame's timer turns it into a close).
  void RequestExit() { m_exitRequested = true; }
  [[nodiscard]] bool IsExitRequested() const { return m_exitRequested; }
  void ClearExitRequest() { m_exitRequested = false; }

  // Removes the parts of a text enclosed in '^' characters.
  static QString RemoveHiddenText(const QString& text);

  void ShowMessage(const QString& text) override;

private:
  bool m_active = false;
  bool m_stopRequested = false;
  std::deque<QString> m_parameters;
  std::deque<bool> m_statementEnds;  // beside m_parameters: the last of its statement
  std::deque<QString> m_lines;       // beside m_parameters: its statement
  QString m_currentToken;
  QString m_currentLine;
  bool m_currentEndsStatement = true;
  bool m_expertMode = false;
  bool m_debugging = false;
  bool m_listSuppressed = false;
  bool m_cursorHidden = false;
  bool m_exitRequested = false;
  int m_continue = 1;
  double m_value = 0.0;
  QString m_stringResult;
  CFPoint m_lastPoint;
  std::deque<CFPoint> m_pointHistory;
  int m_entryStatus = 0;
  int m_dataFileError = 0;
  int m_macroDecimalPlaces = 0;
  std::array<CFPoint, kUniversalPointCount> m_universalPoints;
  std::array<QStringList, kUserListCount> m_userLists;
  std::vector<CDrawObject*> m_entityList;
  std::vector<int> m_globalIntegers;
  std::vector<double> m_globalReals;
  std::vector<double> m_realVars;
  std::vector<CFPoint> m_globalPoints;
  QStringList m_globalStrings;
  std::array<QString, 3> m_debugTexts;
};

// The one macro processor of the run, created on first use. The start-up
// makes it the formula parser's context and the expert-mode query.
CMacroProcessor& GetMacroProcessor();
