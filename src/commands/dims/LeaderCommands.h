// The leader commands. "LE" asks for the text first and then for the arrow
// point, the shoulder start and the flip point of a straight leader. "LD"
// (and ".LDOL", which places the measured object length) asks for the points
// first, as a line, polyline or curve, and then takes the text key by key
// into a live preview whose justification and height are picked from words
// of the option line.
#pragma once

#include "commands/CCommand.h"

#include <memory>
#include <vector>

class CLeader;

class CLeaderCommand : public CCommand {
  DECLARE_SERIAL(CLeaderCommand)

public:
  CLeaderCommand();
  ~CLeaderCommand() override;

  QString GetTitle() const override { return QStringLiteral("Leader"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return m_step > 0; }
  [[nodiscard]] bool IsWaitingForValue() const override { return GetInputStep() == 0; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool OnTextInput(const QString& text) override;
  void OnCancel() override;
  void EraseRubberBand() override;
  bool OnWheelModifier(const WheelInput& wheel) override;

  // With no commit the flip point ends the command without adding the leader:
  // the caller takes the three points.
  void SetNoCommit(bool on) { m_noCommit = on; }
  void SetLeaderText(const QString& text) { m_text = text; }
  const QString& GetLeaderText() const { return m_text; }
  const CFPoint& GetArrowPoint() const { return m_arrow; }
  const CFPoint& GetShoulderStart() const { return m_shoulder; }
  const CFPoint& GetFlipPoint() const { return m_flip; }
  const CLeader* GetPreview() const { return m_preview.get(); }

private:
  void BuildPreview();
  void DrawPreview();
  void TrackAfterPoint(const CFPoint& point);

  QString m_text;
  CFPoint m_arrow;
  CFPoint m_shoulder;
  CFPoint m_flip;
  std::unique_ptr<CLeader> m_preview;
  bool m_shown = false;
  bool m_noCommit = false;
};

class CLeader2Command : public CCommand {
  DECLARE_SERIAL(CLeader2Command)

public:
  CLeader2Command();
  ~CLeader2Command() override;

  [[nodiscard]] bool Start() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return m_step < 3; }
  [[nodiscard]] bool IsWaitingForValue() const override { return GetInputStep() == 3; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool OnTextInput(const QString& text) override;
  bool OnChar(unsigned character) override;
  bool OnCmdMsg(quint32 commandId) override;
  bool OnDoubleClick(const CFPoint& point) override;
  void OnCommandTimer(unsigned id) override;
  void OnFinish() override;
  void OnCancel() override;
  void EraseRubberBand() override;
  bool OnWheelModifier(const WheelInput& wheel) override;

  // A word of the option line at the text step: "Mid.Top" to "Low.Bottom",
  // "Left", "Center", "Right", or "ESCAPE"; false for any other word.
  bool ApplyChoiceWord(const QString& word);
  // The word under the mouse on prompt line `area` (3: the option line)
  // previews it; leaving the line puts the saved choice back.
  void OnFrameMouseMove(const QString& word, int area) override;
  // A clicked word is applied and kept.
  void OnFrameClick(const QString& word) override;

  const QString& GetLeaderText() const { return m_text; }

private:
  bool IsObjectLength() const;
  void BuildPreview();
  void DrawPreview();
  void PenUp();
  void Complete();

  std::vector<CFPoint> m_points;  // fixed points, then the rubber end
  QString m_text;                 // lines separated by "\r"
  QString m_line;                 // the line being typed
  std::unique_ptr<CLeader> m_preview;
  bool m_shown = false;
  bool m_shoulder = false;
  bool m_completed = false;
  QString m_lastWord;
  int m_savedPosition = 0;
  char m_savedJust = 'L';
  int m_area = -1;
};
