#include "orgdata/reports/ReportParts.h"

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "objects/core/XPlacePair.h"
#include "orgdata/reports/CFormatRefs.h"
#include "vlx/XProject.h"

namespace vlx::reportparts {

namespace {

constexpr LONG kAllTextMembers = 0x3FF;

}  // namespace

void Announce(CDataUnknown& part, DWORD code) {
  XDataFactory* factory = part.GetFactory();
  CDataUnknown* report = &part;
  while (report && report->GetClassId() != kReportClass) report = report->GetOwner();
  if (factory && report) factory->NotifyChanged(report, code);
}

LONG FieldDefOf(CDataUnknown& part, LONG key, XChFieldDef** fieldDef) {
  XProject* project = part.GetFactory() ? part.GetFactory()->GetProject() : nullptr;
  if (key < 0 || !project || !project->GetFieldDef(key, fieldDef)) XNoInterface(fieldDef);
  return key;
}

void ApplyDefaultText(CDataUnknown& part, EXProperty kind, LONG classId, LONG fontId, LONG formatId) {
  XPtr<XProperty> text;
  if (!XCreateProp(&text, kind) || !XGetReportDefaultStyle(text.get(), kind, classId)) return;
  text->SetMembers(kAllTextMembers);
  CFormatRefs::ApplyText(part, text.get(), fontId, formatId);
}

void MoveToEndOfOwner(CDataUnknown& part) {
  CDataUnknown* owner = part.GetOwner();
  if (!owner || !part.GetFactory() || part.GetFactory()->IsReplaying()) return;
  const XPlacePair toEnd{static_cast<XDataUnknown*>(&part), nullptr};
  owner->SetValueById(-20, &toEnd, part.GetClassId());
}

}  // namespace vlx::reportparts
