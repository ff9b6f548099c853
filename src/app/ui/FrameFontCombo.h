// The font box of the command bars (control 1393): made when a bar asks for
// it, kept equal to the font list and the current text settings' font, and
// every choice or typed name made the current font.
#pragma once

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

  // A bar asks for its control: the box for 1393, null for any other id.
  QWidget* CreateControl(int controlId, QWidget* parent);
  [[nodiscard]] XComboBox* Combo() const;

  // Refills the entries, sorted, when their count differs from the font
  // list's, and selects the current font (the first entry when none matches).
  void Update();
  // A picked entry becomes the current font.
  void OnSelectionChange(int index);
  // A non-empty edit text becomes the current font; an empty one selects the first entry.
  void OnKillFocus();
  // The selected entry becomes the current font; the box is remembered until it drops down again.
  void OnCloseUp();
  void OnDropDown();
  // The box whose list was closed up last; null after a drop-down.
  [[nodiscard]] XComboBox* ClosedUpCombo() const;

private:
  void SetCurrentFont(const QString& name);
  [[nodiscard]] CTextSettings& Settings() const;

  NamesSource m_names;
  SettingsSource m_settings;
  QPointer<XComboBox> m_combo;
  QPointer<XComboBox> m_closedUp;
};
