// The numbered requests other parts of the program make of the main frame
// (run a macro, show help, fill the input line, open or close the COGO
// window, close or refresh the layout viewers), each mapped onto the action that carries it out.
#pragma once

#include <QString>
#include <QtGlobal>

enum class FrameRequest : int {
  kRunMacroFile = 37001,     // text: the macro file
  kMacroContinue = 37002,    // value: the macro engine's continue flag (1: feed the next token)
  kStoreValue = 37004,       // value: kept for later reads through the frame
  kShowHelp = 37005,         // value: a help id, 0 for the running command's or dialog's
  kRunMacro = 37006,         // value 1, text: macro text; value 0: a key's macro
  kSetInputText = 37008,     // text: the command processor's input line
  kApplyPrinterSettingsToAllTabs = 37015,  // print mode: the current tab's to all, after asking
  kRetakePrintSettings = 37016,            // print mode: the pair "PrinterSettingsName" read again
  kCloseCogoWindow = 37021,  // placement and docking saved
  kOpenCogoWindow = 37022,   // value: the window's mode
  kCloseLayoutViewers = 37111,    // all close unless every one still has its layouts
  kRefreshLayoutViewers = 37112,  // each one draws its layout again
};

// What the requests act on; the program's own answer the real subsystems,
// tests replace them.
class FrameRequestTargets {
public:
  virtual ~FrameRequestTargets() = default;
  virtual void RunMacroFile(const QString& path);
  virtual void RunMacroText(const QString& text);
  // The macro of the virtual key with the Shift, Ctrl and Alt keys as they are
  // held now; empty when none is assigned.
  virtual QString KeyMacroText(int virtualKey);
  virtual void SetInputText(const QString& text);
  virtual void ShowHelpTopic(int topic);
  virtual void CloseCogoWindow();
  virtual void OpenCogoWindow(int value);
  virtual void SetMacroContinue(int flag);
  virtual void CloseLayoutViewers();
  virtual void RefreshLayoutViewers();
  // Handed to the running print command; false while none runs (print mode off).
  virtual bool ApplyPrinterSettingsToAllTabs();
  virtual bool RetakePrintSettings();
  // The running command's id; 0 while none runs.
  virtual int RunningCommandId();
  // The help id of the open tool dialog (layer manager, else component list,
  // else bearing settings); 0 while none is open.
  virtual int OpenToolDialogHelpId();
};

class FrameRequests {
public:
  explicit FrameRequests(FrameRequestTargets& targets) : m_targets(targets) {}

  // Carries out the request; answers 1, 0 for a macro run, for a print
  // request outside print mode and for a request the frame does not know
  // (which then does nothing).
  // For kRunMacro with value 0 the key is the virtual-key code (F1 to F12 are
  // 112 to 123).
  int Handle(int message, qintptr value, const QString& text = {}, int virtualKey = 0);
  // The value of the last kStoreValue request.
  [[nodiscard]] int StoredValue() const { return m_storedValue; }
  // The help topic of a kShowHelp request with this id.
  [[nodiscard]] int HelpTopicOf(int id) const;

private:
  FrameRequestTargets& m_targets;
  int m_storedValue = 0;
};

// The program's own targets.
FrameRequestTargets& ProgramFrameRequestTargets();
