// "FS" chooses the font of the current text settings and "/DIMFONT" the font
// of the current dimension settings: a typed name, a pick from the font list
// beside the command, or TAB to browse for a font file. A name without a font
// file is asked about; anything but Yes puts the previous font back.
#pragma once

#include "commands/CCommand.h"

class CFontSelectCommand : public CCommand {
  DECLARE_SERIAL(CFontSelectCommand)

public:
  [[nodiscard]] bool Start() override;
  void OnFinish() override;
  bool OnChar(unsigned character) override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Font Select"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  bool OnTextInput(const QString& text) override;

  // The setting the command chooses for.
  [[nodiscard]] virtual QString GetFontName() const;
  // Stores the name, cut to the field's length.
  virtual void SetFontName(const QString& name);

  // Another installation's font folder when the configured one is nearly empty.
  static void FindOlderFontFolder();

protected:
  [[nodiscard]] virtual bool UsesListCandidate() const { return true; }
  [[nodiscard]] QString TypedText() const;
  // Run as the prompt is built: the font list stays open and, for "FS",
  // moves onto the entry that matches the typed text, the list candidate.
  void FollowTypedText(const QString& typed);
  // The TAB file dialog; true when a font file was chosen and taken.
  bool BrowseForFont();

  QString m_candidate;
  QString m_chosen;
  QString m_previous;
  bool m_answered = false;
};

class CDimFontCommand : public CFontSelectCommand {
  DECLARE_SERIAL(CDimFontCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Dimension Font Select"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetFontName() const override;
  void SetFontName(const QString& name) override;

protected:
  [[nodiscard]] bool UsesListCandidate() const override { return false; }
};
