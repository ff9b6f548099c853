// The font box of the command bars (control 1393): made when a bar asks for
// it (the text bar and the text tab each have one), kept equal to the font
// list and the current text settings' font, and every choice or typed name
// made the current font.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class CTextSettings;
class QWidget;
class XComboBox;

// A QObject so that the box's signals stop reaching it once it is gone.
class FrameFontCombo : public QObject {
public:
  // Null sources are the program's font list and current text settings.
  using NamesSource = std::function<QStringList()>;
  using SettingsSource = std::function<CTextSettings&()>;
  explicit FrameFontCombo(NamesSource names = {}, SettingsSource settings = {});

  // A bar asks for its control: a new box for 1393, null for any other id.
  QWidget* CreateControl(int controlId, QWidget* parent);
  // The first box made that still exists; null when none does.
  [[nodiscard]] XComboBox* Combo() const;
  // Every box that still exists, in the order they were made.
  [[nodiscard]] QList<XComboBox*> Combos() const;

  // Refills each box's entries, sorted, when their count differs from the
  // font list's, and selects the current font (the first entry when none matches).
  void Update();
  // The handlers of the first box (see Combo); each box's own signals reach
  // the same handlers for that box. A picked entry becomes the current font.
  void OnSelectionChange(int index);
  // A non-empty edit text becomes the current font; an empty one selects the first entry.
  void OnKillFocus();
  // The selected entry becomes the current font; the box is remembered until it drops down again.
  void OnCloseUp();
  void OnDropDown();
  // The box whose list was closed up last; null after a drop-down.
  [[nodiscard]] XComboBox* ClosedUpCombo() const;

private:
  void Update(XComboBox& combo);
  void OnSelectionChange(XComboBox& combo, int index);
  void OnKillFocus(XComboBox& combo);
  void OnCloseUp(XComboBox& combo);
  // The other boxes show the new font at once.
  void SetCurrentFont(const QString& name, const XComboBox& from);
  [[nodiscard]] CTextSettings& Settings() const;

  NamesSource m_names;
  SettingsSource m_settings;
  QList<QPointer<XComboBox>> m_combos;
  QPointer<XComboBox> m_closedUp;
};
