// The command bars' font box and the frame's handling of it.
#include "app/ui/FrameFontCombo.h"

#include "config/CTextSettings.h"
#include "config/Settings.h"
#include "controls/XComboBox.h"
#include "entities/CFontsList.h"
#include "entities/FontServices.h"
#include "settings/toolbars/ToolbarResources.h"

#include <QSignalBlocker>

#include <algorithm>

FrameFontCombo::FrameFontCombo(NamesSource names, SettingsSource settings)
    : m_names(std::move(names)), m_settings(std::move(settings)) {
  if (!m_names)
    // The list is the start-up's (or the first text's) to load: it is read
    // once, from the font folder the configuration names by then.
    m_names = [] { return GetFontsList().IsLoaded() ? GetFontsList().GetNames() : QStringList(); };
  if (!m_settings)
    m_settings = []() -> CTextSettings& { return GetSettingValues()->TextSettingsRecord; };
}

QWidget* FrameFontCombo::CreateControl(int controlId, QWidget* parent) {
  if (controlId != kFontControlId)
    return nullptr;
  auto* combo = new XComboBox(parent);
  combo->setObjectName(QStringLiteral("FontCombo"));
  combo->setToolTip(QStringLiteral("Font of new texts"));
  // The box sends its signals only while it exists, so it is still there in each handler.
  connect(combo, &XComboBox::UpdateRequested, this, [this, combo] { Update(*combo); });
  connect(combo, &QComboBox::activated, this, [this, combo](int index) { OnSelectionChange(*combo, index); });
  connect(combo, &XComboBox::FocusLeft, this, [this, combo] { OnKillFocus(*combo); });
  connect(combo, &XComboBox::ClosedUp, this, [this, combo] { OnCloseUp(*combo); });
  connect(combo, &XComboBox::DroppedDown, this, [this] { OnDropDown(); });
  m_combos.removeAll(nullptr);
  m_combos.append(combo);
  Update(*combo);
  return combo;
}

XComboBox* FrameFontCombo::Combo() const {
  for (const QPointer<XComboBox>& combo : m_combos) {
    if (combo)
      return combo;
  }
  return nullptr;
}

QList<XComboBox*> FrameFontCombo::Combos() const {
  QList<XComboBox*> combos;
  for (const QPointer<XComboBox>& combo : m_combos) {
    if (combo)
      combos.append(combo);
  }
  return combos;
}

XComboBox* FrameFontCombo::ClosedUpCombo() const {
  return m_closedUp;
}

CTextSettings& FrameFontCombo::Settings() const {
  return m_settings();
}

void FrameFontCombo::Update() {
  for (XComboBox* combo : Combos())
    Update(*combo);
}

void FrameFontCombo::Update(XComboBox& combo) {
  combo.setEnabled(true);
  // Filling and selecting are the frame's, not the user's choices.
  const QSignalBlocker blocker(combo);
  QStringList names = m_names();
  if (combo.count() != names.size()) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
      return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    combo.clear();
    combo.addItems(names);
  }
  // While the user types, the edit text is left alone.
  if (combo.hasFocus())
    return;
  const int found = combo.findText(Settings().GetFontName(), Qt::MatchFixedString);
  combo.setCurrentIndex(found >= 0 ? found : (combo.count() > 0 ? 0 : -1));
}

void FrameFontCombo::SetCurrentFont(const QString& name, const XComboBox& from) {
  Settings().SetFontName(name);
  for (XComboBox* combo : Combos()) {
    if (combo != &from)
      Update(*combo);
  }
}

void FrameFontCombo::OnSelectionChange(int index) {
  if (XComboBox* combo = Combo())
    OnSelectionChange(*combo, index);
}

void FrameFontCombo::OnSelectionChange(XComboBox& combo, int index) {
  if (index >= 0 && index < combo.count())
    SetCurrentFont(combo.itemText(index), combo);
}

void FrameFontCombo::OnKillFocus() {
  if (XComboBox* combo = Combo())
    OnKillFocus(*combo);
}

void FrameFontCombo::OnKillFocus(XComboBox& combo) {
  const QString text = combo.currentText().trimmed();
  if (text.isEmpty()) {
    const QSignalBlocker blocker(combo);
    combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
    return;
  }
  // A listed name keeps the list's spelling; any other typed name is taken as it stands.
  const int found = combo.findText(text, Qt::MatchFixedString);
  SetCurrentFont(found >= 0 ? combo.itemText(found) : text, combo);
}

void FrameFontCombo::OnCloseUp() {
  if (XComboBox* combo = Combo())
    OnCloseUp(*combo);
}

void FrameFontCombo::OnCloseUp(XComboBox& combo) {
  if (const int index = combo.currentIndex(); index >= 0)
    SetCurrentFont(combo.itemText(index), combo);
  m_closedUp = &combo;
}

void FrameFontCombo::OnDropDown() {
  m_closedUp = nullptr;
}
