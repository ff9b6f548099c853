// Handing files, web addresses and help files to other programs, and finding one of the
// program's windows by its title. Documents and web addresses open with the desktop's
// program for them; programs start with an argument list. Nothing goes through a shell
// command line, and a document is never executed.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QUrl;
class QWindow;

// The results keep the values of the Windows shell, which callers compare: above 32
// is success.
inline constexpr int kShellOk = 33;
inline constexpr int SE_ERR_FNF = 2;           // file not found
inline constexpr int SE_ERR_PNF = 3;           // folder not found
inline constexpr int SE_ERR_ACCESSDENIED = 5;  // the program could not be started
inline constexpr int SE_ERR_ASSOCINCOMPLETE = 27;
inline constexpr int SE_ERR_NOASSOC = 31;  // no program takes the document

// What actually starts other programs; tests install one that records the calls.
class CShellLauncher {
public:
  virtual ~CShellLauncher() = default;
  // Hands a document, folder or web address to the desktop; false when nothing took it.
  virtual bool OpenUrl(const QUrl& url) = 0;
  // As OpenUrl, but tells opened whether the desktop's opener managed it, once
  // it knows (later, on this thread's event loop). The base asks OpenUrl at once.
  virtual void OpenUrlWithResult(const QUrl& url, std::function<void(bool)> opened);
  // Starts the program detached with these arguments; false when it could not start.
  virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
  // Starts the program with these arguments and calls finished with its exit code
  // (-1 when it crashed) once it has ended, on this thread's event loop; false when
  // it could not start, and finished is then never called.
  virtual bool StartProgramWithResult(const QString& program, const QStringList& arguments,
                                      std::function<void(int)> finished);
};

// The launcher in use: the one installed last, else the desktop's (QDesktopServices
// and QProcess).
CShellLauncher& CurrentShellLauncher();
// Installs a launcher (nullptr goes back to the desktop's) and returns the one it
// replaces. The caller keeps ownership and keeps it alive while installed.
CShellLauncher* InstallShellLauncher(CShellLauncher* launcher);

class ShellLauncherScope {
public:
  explicit ShellLauncherScope(CShellLauncher& launcher) : m_previous(InstallShellLauncher(&launcher)) {}
  ~ShellLauncherScope() { InstallShellLauncher(m_previous); }
  ShellLauncherScope(const ShellLauncherScope&) = delete;
  ShellLauncherScope& operator=(const ShellLauncherScope&) = delete;

private:
  CShellLauncher* m_previous;
};

// Opens a web address ("https:", "mailto:", ...), a document or a folder with the
// desktop's program, or starts a program (an executable binary or script, also found by
// a bare name on the PATH) with the parameters split into arguments at blanks, double
// quotes grouping (QProcess::splitCommand); no shell sees them. Parameters go to
// programs only. Shows nothing: returns kShellOk or the failure's code, which the
// caller tells the user as ShellOpenFailureText.
int ShellOpenWithParams(const QString& file, const QString& parameters);
// What an OK box says of a failed ShellOpenWithParams: "Not able to find %s" with
// the file, "Not able to find file path %s" with its folder, else "There is no
// association for the specified file type"; empty for kShellOk.
QString ShellOpenFailureText(const QString& file, int code);
// Opens a document with the desktop's program, never executing it. A missing document
// is created empty, with its folders, and then opened. Nothing is reported; returns
// kShellOk or the failure's code.
int ShellOpenDocument(const QString& file);
// The system's open-with dialog: there is none on this desktop; SE_ERR_NOASSOC.
int ShowOpenWithDialog(const QString& file);
// Opens the help file through ShellOpenWithParams and answers its code. The help
// viewer that jumped to a topic by its context number is not available, so the
// topic is not used.
int OpenHelpFile(const QString& helpFile, int topic);
// The first of the program's top-level windows whose title (its first 512 characters)
// contains the text ignoring case; nullptr when none does.
QWindow* FindWindowByTitle(const QString& text);
