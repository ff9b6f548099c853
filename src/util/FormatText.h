// The one-line format helpers that build messages from a printf-style format and a few values.
// Values carry their type: a placeholder that does not match its value converts it, never reads garbage.
#pragma once

#include <QChar>
#include <QString>

#include <initializer_list>
#include <variant>

class CFormatArg {
public:
  CFormatArg(int value) : m_value(static_cast<long long>(value)) {}
  CFormatArg(unsigned value) : m_value(static_cast<long long>(value)) {}
  CFormatArg(long value) : m_value(static_cast<long long>(value)) {}
  CFormatArg(unsigned long value) : m_value(static_cast<long long>(value)) {}
  CFormatArg(long long value) : m_value(value) {}
  CFormatArg(unsigned long long value) : m_value(static_cast<long long>(value)) {}
  CFormatArg(double value) : m_value(value) {}
  CFormatArg(QChar value) : m_value(static_cast<long long>(value.unicode())) {}
  CFormatArg(const QString& value) : m_value(value) {}
  CFormatArg(const char* value) : m_value(QString::fromUtf8(value)) {}

  [[nodiscard]] long long ToInteger() const;
  [[nodiscard]] double ToReal() const;
  [[nodiscard]] QString ToText() const;
  [[nodiscard]] bool IsText() const { return std::holds_alternative<QString>(m_value); }

private:
  std::variant<long long, double, QString> m_value;
};

// printf conversions (flags, width, precision, length modifiers of C and of the
// Windows runtime, d i u o x X c s f F e E g G, %%) in the C locale. A placeholder
// without a value, "%n", "%p" and "*" widths are copied as they stand.
QString FormatWithArgs(const QString& format, std::initializer_list<CFormatArg> args);

inline QString FormatStr(const QString& format, const QString& text) {
  return FormatWithArgs(format, {text});
}
inline QString FormatInt(const QString& format, int value) {
  return FormatWithArgs(format, {value});
}
inline QString FormatDouble(const QString& format, double value) {
  return FormatWithArgs(format, {value});
}
inline QString FormatDouble2(const QString& format, double a, double b) {
  return FormatWithArgs(format, {a, b});
}
inline QString FormatInt2(const QString& format, int a, int b) {
  return FormatWithArgs(format, {a, b});
}
inline QString FormatStr2(const QString& format, const QString& a, const QString& b) {
  return FormatWithArgs(format, {a, b});
}
inline QString FormatStr3(const QString& format, const QString& a, const QString& b, const QString& c) {
  return FormatWithArgs(format, {a, b, c});
}
inline QString FormatStr4(const QString& format, const QString& a, const QString& b, const QString& c,
                          const QString& d) {
  return FormatWithArgs(format, {a, b, c, d});
}
inline QString FormatValues2(const QString& format, const CFormatArg& a, const CFormatArg& b) {
  return FormatWithArgs(format, {a, b});
}
inline QString FormatValues3(const QString& format, const CFormatArg& a, const CFormatArg& b,
                             const CFormatArg& c) {
  return FormatWithArgs(format, {a, b, c});
}
inline QString FormatValues4(const QString& format, const CFormatArg& a, const CFormatArg& b,
                             const CFormatArg& c, const CFormatArg& d) {
  return FormatWithArgs(format, {a, b, c, d});
}
inline QString FormatValues5(const QString& format, const CFormatArg& a, const CFormatArg& b,
                             const CFormatArg& c, const CFormatArg& d, const CFormatArg& e) {
  return FormatWithArgs(format, {a, b, c, d, e});
}
