// Font characters and their stored class record.
#include "entities/CFontChar.h"

#include "entities/CDrawObject.h"
#include "platform/Archive.h"

namespace {

// Font files hold the characters at the first record version.
constexpr int kFontRecordVersion = 1;

}  // namespace

// Font files tag their characters with the component definition's class name
// and schema. This record stays out of the class registry, which keeps that
// name for the components; a font reader asks its archive for it by name
// (CArchive::ReadClassAs).
const CRuntimeClass CFontChar::classCFontChar = {"CComponentDefinition", 1, &CFontChar::CreateObject,
                                                 RUNTIME_CLASS(CObject), ClassCategory::plain};

std::unique_ptr<CObject> CFontChar::CreateObject() {
  return std::make_unique<CFontChar>();
}

const CRuntimeClass* CFontChar::GetRuntimeClass() const {
  return &classCFontChar;
}

CFontChar::CFontChar(const QString& name) : CDefinition(name) {}

CFontChar::CFontChar(const CFontChar& other) = default;

CFontChar::~CFontChar() = default;

std::unique_ptr<CFontChar> CFontChar::Clone() const {
  auto copy = std::make_unique<CFontChar>(GetName());
  copy->SetFilled(GetFilled());
  copy->SetCodePage(GetCodePage());
  for (const std::unique_ptr<CDrawObject>& member : Members())
    copy->AddObject(member->Clone(), false);
  return copy;
}

void CFontChar::Serialize(CArchive& ar) {
  SerializeHead(ar, kFontRecordVersion);
  EndRecord(ar, kFontRecordVersion);
}
