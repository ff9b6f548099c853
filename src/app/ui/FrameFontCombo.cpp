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
  connect(combo, &XComboBox::updateRequested, this, [this] { Update(); });
  connect(combo, &QComboBox::activated, this, [this](int index) { OnSelectionChange(index); });
  connect(combo, &XComboBox::focusLeft, this, [this] { OnKillFocus(); });
  connect(combo, &XComboBox::closedUp, this, [this] { OnCloseUp(); });
  connect(combo, &XComboBox::droppedDown, this, [this] { OnDropDown(); });
  m_combo = combo;
  Update();
  return combo;
}

XComboBox* FrameFontCombo::Combo() const {
  return m_combo;
}

XComboBox* FrameFontCombo::ClosedUpCombo() const {
  return m_closedUp;
}

CTextSettings& FrameFontCombo::Settings() const {
  return m_settings();
}

void FrameFontCombo::Update() {
  if (!m_combo)
    return;
  m_combo->setEnabled(true);
  // Filling and selecting are the frame's, not the user's choices.
  const QSignalBlocker blocker(m_combo);
  QStringList names = m_names();
  if (m_combo->count() != names.size()) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
      return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    m_combo->clear();
    m_combo->addItems(names);
  }
  // While the user types, the edit text is left alone.
  if (m_combo->hasFocus())
    return;
  const int found = m_combo->findText(Settings().GetFontName(), Qt::MatchFixedString);
  m_combo->setCurrentIndex(found >= 0 ? found : (m_combo->count() > 0 ? 0 : -1));
}

void FrameFontCombo::SetCurrentFont(const QString& name) {
  Settings().SetFontName(name);
}

void FrameFontCombo::OnSelectionChange(int index) {
  if (m_combo && index >= 0 && index < m_combo->count())
    SetCurrentFont(m_combo->itemText(index));
}

void FrameFontCombo::OnKillFocus() {
  if (!m_combo)
    return;
  const QString text = m_combo->currentText().trimmed();
  if (text.isEmpty()) {
    const QSignalBlocker blocker(m_combo);
    m_combo->setCurrentIndex(m_combo->count() > 0 ? 0 : -1);
    return;
  }
  // A listed name keeps the list's spelling; any other typed name is taken as it stands.
  const int found = m_combo->findText(text, Qt::MatchFixedString);
  SetCurrentFont(found >= 0 ? m_combo->itemText(found) : text);
}

void FrameFontCombo::OnCloseUp() {
  if (!m_combo)
    return;
  if (const int index = m_combo->currentIndex(); index >= 0)
    SetCurrentFont(m_combo->itemText(index));
  m_closedUp = m_combo;
}

void FrameFontCombo::OnDropDown() {
  m_closedUp = nullptr;
}
