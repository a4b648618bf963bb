// The field definitions of the unit files merged by name into the new project: a name the project
// has keeps its definition; a new one is made with the file's properties, its formula's field
// references bound by name to the project's definitions.
#include "VLZtxx/ObjectValues.h"
#include "VLZtxx/PropertyCopy.h"
#include "vlx/XAction.h"
#include "import/consolidation/CollaborationUtilImpl.h"
#include "import/consolidation/ConsolidationTexts.h"
#include "import/fields/ProjectFields.h"
#include "vlx/XCommand.h"

using namespace consolidation;

namespace {

CString NameOf(XChFieldDef* field) {
  CString name;
  return XObjectGetName(field, name) ? name : CString();
}

// A file's field ids to the new project's, by name; none for a field the project lacks.
class CFieldsByName : public IXFieldAssigner {
public:
  LONG AssignField(LONG sourceId) override {
    const auto found = m_ids.find(sourceId);
    return found == m_ids.end() ? -1 : found->second;
  }
  void Set(LONG fileId, LONG newId) { m_ids[fileId] = newId; }

private:
  std::map<LONG, LONG> m_ids;
};

}  // namespace

void _CollaborationUtil::MergeFields(XProject* file) {
  const std::vector<XPtr<XChFieldDef>> fields = ProjectFields(file);
  std::vector<std::pair<XPtr<XChFieldDef>, XPtr<XChFieldDef>>> made;
  // Every new name exists before any property is copied, so that a formula finds the fields it
  // refers to wherever they stand in the file.
  for (const XPtr<XChFieldDef>& field : fields) {
    const CString name = NameOf(field.get());
    if (m_newFields.count(name.str())) continue;
    XPtr<XChFieldDef> definition;
    if (m_newProject->CreateFieldDef(&definition, -1) < 0 || !definition) continue;
    m_newFields[name.str()] = definition->GetId();
    made.emplace_back(field, definition);
  }
  CFieldsByName byName;
  for (const XPtr<XChFieldDef>& field : fields)
    if (const auto found = m_newFields.find(NameOf(field.get()).str()); found != m_newFields.end())
      byName.Set(field->GetId(), found->second);
  for (const auto& [source, definition] : made) {
    XCopyProperties(definition.get(), source.get(), nullptr, &byName);
    Execute(XCommand(NameOf(source.get()).GetString(), definition.get()));
  }
}

void _CollaborationUtil::ReportMissingFields(XProject* file, const CString& path) {
  std::map<std::u16string, bool> present;
  for (const XPtr<XChFieldDef>& field : ProjectFields(file)) present[NameOf(field.get()).str()] = true;
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_newProject.get())) {
    const CString name = NameOf(field.get());
    if (!present.count(name.str())) m_callback->AddMessage(TextWith(IDS_FIELD_MISSING, {name, path}), 1);
  }
}
