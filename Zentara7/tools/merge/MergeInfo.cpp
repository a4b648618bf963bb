// The change codes' texts and the five MergeInfo fields of the result.
#include <unordered_map>

#include "VLZtxx/ObjectValues.h"
#include "tools/merge/MergeRun.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace MergeCharts {

namespace {

constexpr const char16_t* kContentUnchanged = u"00 \u2013 Content Unchanged";
constexpr const char16_t* kContentChanged = u"01 \u2013 Content Changed";
constexpr const char16_t* kManagerMatchText = u"00 - Manager Match";

CString Named(const char16_t* format, const CString& name) {
  CString text = format;
  text.Replace(u"%s", name.GetString());
  return text;
}

// The field of a box or the field value of a person for the definition; null when it has none.
XPtr<vlx::XObj> InfoTarget(vlx::XObj* target, LONG fieldId) {
  if (auto* position = dynamic_cast<XChPosition*>(target)) {
    XPtr<XChField> field;
    if (position->GetField(fieldId, &field) && field) return XPtr<vlx::XObj>(static_cast<vlx::XObj*>(field.get()));
  } else if (auto* person = dynamic_cast<XChPerson*>(target)) {
    XPtr<XChFieldVal> value;
    if (person->GetFieldVal(fieldId, &value) && value) return XPtr<vlx::XObj>(static_cast<vlx::XObj*>(value.get()));
  }
  return {};
}

}  // namespace

CString CMergeRun::GetChangeCodeText(LONG code) const {
  switch (code) {
    case mcManagerMatch: return kManagerMatchText;
    case mcOnlyInProject1: return Named(u"01 - Exists in %s only", m_projectName1);
    case mcOnlyInProject2: return Named(u"02 - Exists in %s only", m_projectName2);
    case mcOrphanedInProject1: return Named(u"03 - Orphaned in %s only", m_projectName1);
    case mcOrphanedInProject2: return Named(u"04 - Orphaned in %s only", m_projectName2);
    case mcManagerMismatch: return u"05 - Manager does not match";
    default: return CString();
  }
}

void CMergeRun::WriteMergeInfo() {
  const bool conflictsOnly = (m_settings->flags & TMergeSettings::ConflictsOnly) != 0;
  for (const std::vector<TMergeRecord>* list : {&m_positionRecords, &m_personRecords}) {
    for (const TMergeRecord& record : *list) {
      const CString& author = record.fromProject1 ? m_settings->author1 : m_settings->author2;
      std::array<CString, kMergeInfoSlots> values;
      if (conflictsOnly && !record.reported) {
        values = {kManagerMatchText, CString(), kContentUnchanged, CString(), author};
      } else {
        values = {GetChangeCodeText(record.code), record.positionInfo,
                  record.contentChanges.IsEmpty() ? kContentUnchanged : kContentChanged, record.contentChanges, author};
      }
      for (int slot = 0; slot < kMergeInfoSlots; ++slot) {
        XPtr<vlx::XObj> target = InfoTarget(record.target, m_mergeInfoIds[size_t(slot)]);
        if (!target) ThrowMergeError();
        Run(XCommand(values[size_t(slot)].GetString(), target.get()));
      }
    }
  }
}

void CMergeRun::CreateMergeInfoFields() {
  m_mergeInfoIds.fill(-1);
  m_haveMergeInfoIds = false;
  XProject* project = Result();
  std::unordered_map<std::u16string, XPtr<XChFieldDef>> byName;
  XPtr<XIterator> definitions;
  project->EnumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);) {
    XPtr<XChFieldDef> definition(dynamic_cast<XChFieldDef*>(item.get()));
    CString name;
    if (definition && XObjectGetName(definition.get(), name)) byName[name.str()] = definition;
  }
  // Every name is checked before any field is made, so that a wrong one changes nothing.
  for (int slot = 0; slot < kMergeInfoSlots; ++slot) {
    const auto found = byName.find(kMergeInfoNames[slot]);
    if (found == byName.end()) continue;
    if (found->second->GetType() != eftText) ThrowMergeError(new CBadMergeFieldsException);
    m_mergeInfoIds[size_t(slot)] = found->second->GetId();
  }
  for (int slot = 0; slot < kMergeInfoSlots; ++slot) {
    if (m_mergeInfoIds[size_t(slot)] != -1) continue;
    XPtr<XChFieldDef> made;
    if (project->CreateFieldDef(&made, -1) < 0 || !made) ThrowMergeError();
    Run(XCommand(kMergeInfoNames[slot], static_cast<vlx::XObj*>(made.get())));
    m_mergeInfoIds[size_t(slot)] = made->GetId();
  }
  m_haveMergeInfoIds = true;
}

void CMergeRun::Run(const XCommand& command) { Result()->ExecuteCommand(command); }

}  // namespace MergeCharts
