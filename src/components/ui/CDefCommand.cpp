/*
 * Answers a macro's question about component definitions or layers, either for one number or as a
 * count. The first input sets m_kind, the second sets m_index or m_count, and OnFinish looks up
 * the answer and hands it to the macro processor. A null m_kind marks the first stage, so no step
 * number is kept.
 */
#include "components/ui/CDefCommand.h"

#include "app/DrawingDocument.h"
#include "entities/CLayerTable.h"
#include "commands/CMacroProcessor.h"

IMPLEMENT_SERIAL(CDefCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kDefEscapeKey = 27;

}  // namespace

QString CDefCommand::GetPrompt() const {
  if (m_kind.isNull())
    return QStringLiteral("_[C]omponent  [N]amed_layers  [U]n-Named.layers");
  return QStringLiteral("Enter Definition Number> %1").arg(GetInputText());
}

bool CDefCommand::OnTextInput(const QString& text) {
  const bool escape = IsSingleCharText(text, QChar(char16_t(kDefEscapeKey)));
  if (m_kind.isNull()) {
    if (escape)
      return false;
    const QString typed = text.trimmed().toUpper();
    // Any other text leaves m_kind null, so the question for the kind stays open.
    if (typed == QLatin1String("C") || typed == QLatin1String("N") || typed == QLatin1String("U"))
      m_kind = typed.at(0);
    SetMacroContinue(1);
    return true;
  }
  // Escape is a real answer at this stage and asks for the count, whereas at the kind it is passed
  // back to the caller.
  if (escape) {
    m_count = true;
    EndCommand();
    return true;
  }
  QString typed = text;
  if (BeginTextInput(typed) != 0) {
    int number = 0;
    if (GetIntInput(typed, number) == 0)
      return true;
    // Users count from 1, so 1 becomes index 0. An entry of 0 gives -1, which OnFinish ignores
    // just like a number never entered.
    m_index = number - 1;
  }
  SetMacroContinue(1);
  EndCommand();
  return true;
}

void CDefCommand::OnFinish() {
  DrawingDocument* document = GetDocument();
  CMacroProcessor& macro = GetMacroProcessor();
  if (document && !m_kind.isNull() && (m_count || m_index >= 0)) {
    const CLayerTable& layers = document->GetLayerTable();
    const auto& named = layers.GetNames();
    if (m_kind == QLatin1Char('C')) {
      const ComponentDefList& definitions = document->GetDefinitions();
      if (m_count)
        macro.SetValue(double(definitions.GetSize()));
      else if (m_index < definitions.GetSize())
        macro.SetStringResult(definitions.GetAt(m_index)->GetName());
    } else if (m_kind == QLatin1Char('N')) {
      if (m_count) {
        macro.SetValue(double(named.size()));
      } else if (size_t(m_index) < named.size()) {
        macro.SetStringResult(named[size_t(m_index)].Name);
        macro.SetValue(double(named[size_t(m_index)].Layer));
      }
    } else if (m_count) {
      macro.SetValue(double(GetLayerLimit() - int(named.size())));
    } else {
      // This value stands if the number lies beyond the last unnamed layer.
      macro.SetValue(0.0);
      int unnamed = 0;
      for (int layer = 0; layer < GetLayerLimit(); ++layer) {
        if (layers.HasName(layer))
          continue;
        // Compares before counting up. With layers 0 and 2 named and m_index 1, layer 1 is
        // compared as 0 and layer 3 as 1, so the answer is 3.
        if (unnamed++ == m_index) {
          macro.SetValue(double(layer));
          break;
        }
      }
    }
  }
  CCommand::OnFinish();
}
