// What a file reader or writer answers instead of talking to the user: whether
// the job succeeded, how many objects it read or wrote, and what it has to say,
// each message in the system's own words with where in the file it arose. The
// command or shell that started the job decides what the user sees, once.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

struct FileMessage {
  QString text;
  qint64 offset = -1;  // bytes from the start of the file (or of the list); -1 when not known
  qint64 record = -1;  // index of the object in its list; -1 for none
};

struct FileResult {
  bool ok = true;
  qint64 objects = 0;                 // objects (or definitions) read or written whole
  qint64 storedObjects = 0;           // what the file said it holds, when it says
  std::vector<FileMessage> warnings;  // the job went on
  std::vector<FileMessage> errors;    // the job failed; nothing of it was applied
  std::vector<FileMessage> notes;     // what the system says of a job that went well

  explicit operator bool() const { return ok; }
  void Fail(const QString& text, qint64 offset = -1, qint64 record = -1) {
    ok = false;
    errors.push_back({text, offset, record});
  }
  void Warn(const QString& text, qint64 offset = -1, qint64 record = -1) {
    warnings.push_back({text, offset, record});
  }
  // A step's warnings and then its errors become warnings of this job, which
  // went on after it.
  void WarnAll(const FileResult& step) {
    for (const FileMessage& message : step.warnings)
      warnings.push_back(message);
    for (const FileMessage& message : step.errors)
      warnings.push_back(message);
  }
  // What the user is told of the job, in order: each warning as it arose,
  // then the first error (the rest are detail) or, when the job went well,
  // its notes. Messages without text are left out: the user was told already.
  [[nodiscard]] QStringList TextsToTell() const {
    QStringList texts;
    const auto tell = [&texts](const FileMessage& message) {
      if (!message.text.isEmpty())
        texts.append(message.text);
    };
    for (const FileMessage& warning : warnings)
      tell(warning);
    if (!errors.empty())
      tell(errors.front());
    else if (ok)
      for (const FileMessage& note : notes)
        tell(note);
    return texts;
  }
  // The first error's text; empty when there is none.
  QString ErrorText() const { return errors.empty() ? QString() : errors.front().text; }
};
