// The frame's status panes: every indicator pane of the prompt bars (all but
// pane 0 of each bar, which the prompt lines own) filled from the view's
// update handlers, grown to fit its text, and saying on hover what it is.
#pragma once

#include "controls/XStatusBar.h"
#include "platform/ColorRef.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>
#include <vector>

class CPromptBars;
class CVantroView;

// What the view's update handlers say one indicator shows.
struct StatusPaneUpdate {
  quint32 id = 0;
  bool handled = false;  // a handler served the indicator; else the pane stays as it is
  QString text;
  bool enabled = true;
  bool highlighted = false;  // the pane's setting is on: swapped colours
  std::optional<COLORREF> backColor;
  std::optional<COLORREF> textColor;

  void Set(const QString& value, bool highlight = false) {
    handled = true;
    text = value;
    highlighted = highlight;
  }
};

// The colour number of the text on a pane painted in the colour number.
int StatusPaneTextColorNumber(int colorNumber);
// The hover text of an indicator; empty for one the bars do not show.
QString StatusPaneTip(quint32 id);

// A prompt or status text as the bar draws it: every "<*<*" marker and one
// leading "|" and then one leading grave accent taken out; with markup on and a
// "[" or "<" in it, bracket groups drawn without their brackets in their
// colour (a colour code "^X^" inside picks it) and the separators "_x" and
// "a.b" hidden as gaps. The runs' characters are the shown text.
std::vector<XStatusBar::TextRun> StatusMarkupRuns(const QString& text, bool markupOn = true);
// The colour of a code letter; invalid for a letter without one.
QColor StatusColorCode(QChar letter);
// Such a text is shown on a flat grey pane.
bool IsStatusMarkupText(const QString& text);
inline constexpr COLORREF kStatusMarkupBack = RGB(200, 200, 200);
// The pane draws the text's runs, on the flat grey for a marked-up text.
void ShowPaneMarkup(XStatusBar& bar, int pane, const QString& text);

class CStatusBar : public QObject {
  Q_OBJECT
public:
  // Both outlive this object. Panes follow the view's cursor at once and the
  // settings within a quarter second.
  CStatusBar(CPromptBars& bars, CVantroView& view, QObject* parent = nullptr);

  // Asks the view what each indicator pane shows and shows it, only in the
  // normal frame mode, and what the print preview shows while its command runs; the bars
  // take the prompt highlight colour and the flat background from the settings.
  void UpdatePanes();

private:
  void UpdateBar(int bar);

  CPromptBars& m_bars;
  CVantroView& m_view;
  QTimer m_timer;
};
