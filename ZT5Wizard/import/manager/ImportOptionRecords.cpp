// The grouping, multi-record and advanced-options records of an import set-up (parameters 1242,
// 1230 and 1237). Each begins with a version byte, so that a reader skips what a later version
// added; a stored criterion is its size and its expression in layout 600.
#include <vector>

#include "VLZtsm/CExpression.h"
#include "ZT5Wizard/CImportManager.h"
#include "import/manager/CImportTmpPids.h"
#include "import/manager/SettingsBlocks.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr LONG kGroupsPid = 1242, kMultiRecordsPid = 1230, kAdvancedPid = 1237;
constexpr BYTE kGroupsVersion = 2, kMultiRecordsVersion = 4, kAdvancedVersion = 1;

// Field and constant identifiers of a stored criterion, resolved in the run's project.
class CProjectIdentifiers : public expression::IFieldDefHolder {
public:
  explicit CProjectIdentifiers(XProject* project) : m_project(project) {}
  bool ResolveFieldDef(LONG id, vlx::XObj** field) override {
    XPtr<XChFieldDef> found;
    if (!m_project || !m_project->GetFieldDef(id, &found) || !found) return false;
    *field = found.get();
    (*field)->AddRef();
    return true;
  }
  bool ResolveConstant(LONG id, vlx::XObj** constant) override {
    XPtr<XChConstant> found;
    if (!m_project || !m_project->GetConstant(id, &found) || !found) return false;
    *constant = found.get();
    (*constant)->AddRef();
    return true;
  }

private:
  XProject* m_project;
};

CString FieldName(XProject* project, LONG id) {
  XPtr<XChFieldDef> field;
  if (!project || !project->GetFieldDef(id, &field) || !field) return CString();
  auto* object = dynamic_cast<XObject*>(field.get());
  return object ? object->GetName() : CString();
}

bool HasField(XProject* project, LONG id) {
  XPtr<XChFieldDef> field;
  return project && project->GetFieldDef(id, &field) && field;
}

// The first field named so, letter case aside; the stored id when none is.
LONG FieldByName(XProject* project, const CString& name, LONG stored) {
  XPtr<XIterator> fields;
  if (project) project->EnumFieldDefs(&fields);
  XPtr<vlx::XObj> item;
  while (fields && fields->GetNext(&item)) {
    XChFieldDef* field = item->QueryFieldDef();
    auto* object = dynamic_cast<XObject*>(item.get());
    if (field && object && object->GetName().CompareNoCase(name) == 0) return field->GetId();
  }
  return stored;
}

void AppendCriterion(CDataBuffer& block, CExpression* criterion) {
  long size = 0;
  try {
    size = criterion ? criterion->Size600() : 0;
  } catch (...) {
    size = 0;  // a criterion that cannot be stored is stored as none
  }
  std::vector<BYTE> bytes(size > 0 ? size : 0);
  if (size <= 0 || !criterion->SaveEx(bytes.data(), size)) {
    AppendLong(block, -1);
    return;
  }
  AppendLong(block, static_cast<int32_t>(size));
  block.AppendData(bytes.data(), static_cast<int>(size));
}

// False when the block ends before the criterion it announces; a stored false reads as true.
bool ReadCriterion(CBlockReader& reader, XProject* project, XPtr<CExpression>& criterion) {
  int32_t size = 0;
  if (!reader.Long(size)) return false;
  criterion = nullptr;
  if (size <= 0) return true;
  std::vector<BYTE> bytes;
  if (!reader.Bytes(size, bytes)) return false;
  CProjectIdentifiers identifiers(project);
  const BYTE* pos = bytes.data();
  bool ok = false;
  criterion = CExpression::Load(pos, pos + bytes.size(), &identifiers, &ok);
  if (criterion && criterion->IsFalse()) criterion = CExpression::New(true);
  return true;
}

}  // namespace

bool CAdvancedOptionsInfo::operator==(const CAdvancedOptionsInfo& other) const {
  return m_reserved[0] == other.m_reserved[0] && m_reserved[1] == other.m_reserved[1] && m_first == other.m_first &&
         m_second == other.m_second && m_criterion.get() == other.m_criterion.get() && m_kind == other.m_kind;
}

void CImportManager::SaveGroupsInfo() {
  if (!m_groups && m_groupsFieldId == -1) return;
  if (m_groupsFieldId != -1 && !HasField(m_project, m_groupsFieldId)) return;
  CDataBuffer block;
  AppendByte(block, kGroupsVersion);
  AppendLong(block, m_groupsFieldId);
  block.AppendString(FieldName(m_project, m_groupsFieldId));
  AppendByte(block, m_groups);
  AppendCriterion(block, m_groupExpression.get());
  AppendByte(block, m_groupLeafs);
  AppendByte(block, m_groupWithoutPeers);
  block.SaveData(this, kGroupsPid, -1);
}

void CImportManager::LoadGroupsInfo() {
  CDataBuffer block;
  if (!block.LoadData(this, kGroupsPid, -1)) return;
  CBlockReader reader(block);
  BYTE version = 0, on = 0;
  int32_t id = -1;
  CString name;
  XPtr<CExpression> criterion;
  if (!reader.Byte(version) || !reader.Long(id) || !reader.Text(name) || !reader.Byte(on) || id == -1 ||
      !ReadCriterion(reader, m_project, criterion)) {
    m_groupsFieldId = -1;
    m_groups = false;
    return;
  }
  m_groupExpression = criterion;
  m_groupsFieldId = FieldByName(m_project, name, id);
  m_groups = on != 0;
  BYTE leafs = 0, withoutPeers = 0;
  if (version >= 2 && reader.Byte(leafs) && reader.Byte(withoutPeers)) {
    m_groupLeafs = leafs != 0;
    m_groupWithoutPeers = withoutPeers != 0;
  }
}

void CImportManager::SaveMultiRecordsInfo() {
  if (!m_mrb && m_multiRecordsFieldId == -1) return;
  if (m_multiRecordsFieldId != -1 && !HasField(m_project, m_multiRecordsFieldId)) return;
  CDataBuffer block;
  AppendByte(block, kMultiRecordsVersion);
  AppendLong(block, m_multiRecordsFieldId);
  block.AppendString(FieldName(m_project, m_multiRecordsFieldId));
  AppendByte(block, m_mrb);
  AppendByte(block, m_mrbLeafsOnly);
  AppendCriterion(block, m_expression.get());
  AppendByte(block, m_mrbWithoutPeers);
  AppendByte(block, m_flatten);
  AppendLong(block, m_multiRecordStyle);
  block.SaveData(this, kMultiRecordsPid, -1);
}

void CImportManager::LoadMultiRecordsInfo() {
  CDataBuffer block;
  if (!block.LoadData(this, kMultiRecordsPid, -1)) return;
  CBlockReader reader(block);
  BYTE version = 0, on = 0, leafs = 0, withoutPeers = 0, flatten = 0;
  int32_t id = -1, style = 0;
  CString name;
  XPtr<CExpression> criterion;
  if (!reader.Byte(version) || !reader.Long(id) || !reader.Text(name) || !reader.Byte(on) ||
      (version >= 2 && (!reader.Byte(leafs) || !ReadCriterion(reader, m_project, criterion))) ||
      (version >= 3 && !reader.Byte(withoutPeers)) || (version >= 4 && (!reader.Byte(flatten) || !reader.Long(style)))) {
    m_multiRecordsFieldId = -1;
    m_mrb = false;
    return;
  }
  m_multiRecordsFieldId = id == -1 ? -1 : FieldByName(m_project, name, id);
  m_mrb = on != 0;
  if (version >= 2) {
    m_mrbLeafsOnly = leafs != 0;
    m_expression = criterion;
  }
  if (version >= 3) m_mrbWithoutPeers = withoutPeers != 0;
  if (version >= 4) {
    m_flatten = flatten != 0;
    m_multiRecordStyle = style;
  }
}

void CImportManager::SaveAdvancedOptionsInfo() {
  if (m_advanced.m_kind == 0) {
    // A chart that keeps its own set-up forgets the options it no longer has.
    if (m_settingsProject) m_tmpPids->Remove(kAdvancedPid, -1);
    return;
  }
  CDataBuffer block;
  AppendByte(block, kAdvancedVersion);
  AppendLong(block, m_advanced.m_kind);
  if (m_advanced.m_kind == 1) {
    AppendLong(block, m_advanced.m_first);
    AppendLong(block, m_advanced.m_second);
  } else if (m_advanced.m_kind == 2) {
    AppendCriterion(block, m_advanced.m_criterion.get());
  }
  block.SaveData(this, kAdvancedPid, -1);
}

void CImportManager::LoadAdvancedOptionsInfo() {
  CDataBuffer block;
  if (!block.LoadData(this, kAdvancedPid, -1)) return;
  CBlockReader reader(block);
  BYTE version = 0;
  CAdvancedOptionsInfo read;
  int32_t first = -1, second = -1;
  bool whole = reader.Byte(version) && reader.Long(read.m_kind);
  if (whole && read.m_kind == 1) {
    whole = reader.Long(first) && reader.Long(second);
    read.m_first = first;
    read.m_second = second;
  } else if (whole && read.m_kind == 2) {
    whole = ReadCriterion(reader, m_project, read.m_criterion);
  }
  if (!whole) {
    m_advanced = CAdvancedOptionsInfo();
    PutMessage(kMessageWarning, u"The stored advanced hierarchy options are damaged and were not used.", kAdvancedPid);
    return;
  }
  m_advanced = read;
}
