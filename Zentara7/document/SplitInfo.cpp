#include "document/SplitInfo.h"

#include <memory>

#include "platform/ui/WinApp.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"

namespace {

constexpr const WCHAR* kSection = u"SplitInfo";

int32_t ValidBranchCount(int32_t count) { return count >= 1 && count <= 99 ? count : CSplitInfo::kDefaultBranchCount; }

CString FieldName(vlx::XObj* field) {
  auto* object = dynamic_cast<XObject*>(field);
  return object && object->HasName() ? object->GetName() : CString(u"--invalid name--");
}

// Field references of a stored condition resolve among the project's.
class CProjectFields : public expression::IFieldDefHolder {
public:
  explicit CProjectFields(XProject* project) : m_project(project) {}

  bool ResolveFieldDef(LONG id, vlx::XObj** field) override {
    XPtr<XChFieldDef> found;
    return m_project->GetFieldDef(id, &found) && found && XObjCopyRef(static_cast<vlx::XObj*>(found.get()), field);
  }
  bool ResolveConstant(LONG id, vlx::XObj** constant) override {
    XPtr<XChConstant> found;
    return m_project->GetConstant(id, &found) && found && XObjCopyRef(static_cast<vlx::XObj*>(found.get()), constant);
  }

private:
  XProject* m_project;
};

}  // namespace

CSplitInfo::CSplitInfo(XChSubChart* subChart) : m_pSubChart(subChart) { LoadCoreSettings(); }

bool CSplitInfo::GetSplitInfo(const CSplitStyle& style, CSplitInfo& info) {
  info.m_nSplitType = style.splitMode;
  switch (style.splitMode) {
    case kEveryLevels: info.m_nEveryLevelType = style.splitValue.GetLong(); break;
    case kByField:
      if (vlx::XObj* field = style.splitValue.GetObject()) info.m_strFieldToSplit = FieldName(field);
      break;
    case kAtLevels: info.m_strLevelNumbers = style.splitValue.GetText(); break;
    case kByCondition:
      if (auto* condition = dynamic_cast<CExpression*>(style.splitValue.GetObject())) info.m_pLevelCondition = condition->Copy();
      break;
    default: break;
  }
  info.m_nNameType = style.splitRef ? 1 : 0;
  info.m_strNameTypeField = style.splitRef ? FieldName(style.splitRef.get()) : CString();
  info.m_bBranchCountEnable = style.splitParam >= 1;
  if (info.m_bBranchCountEnable) info.m_nBranchCount = style.splitParam;
  return true;
}

void CSplitInfo::LoadCoreSettings() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  m_nApplyTo = int32_t(app->GetProfileInt(kSection, u"ApplyTo", kEntireChart));
  m_nNameType = int32_t(app->GetProfileInt(kSection, u"NameType", 0));
  m_nSplitType = int32_t(app->GetProfileInt(kSection, u"SplitType", kEveryLevels));
  m_strLevelNumbers = app->GetProfileString(kSection, u"LevelNumbers", u"2");
  m_strNameTypeField = app->GetProfileString(kSection, u"NameTypeField", u"");
  m_nEveryLevelType = int32_t(app->GetProfileInt(kSection, u"EveryLevelType", 2));
  m_strFieldToSplit = app->GetProfileString(kSection, u"FieldToSplit", u"");
  m_nBranchCount = ValidBranchCount(int32_t(app->GetProfileInt(kSection, u"BranchCount", kDefaultBranchCount)));
  m_bBranchCountEnable = app->GetProfileInt(kSection, u"BranchCountEnable", 0) == 1;
  auto* owner = dynamic_cast<XObject*>(m_pSubChart.get());
  XProject* project = owner ? owner->GetProject() : nullptr;
  BYTE* data = nullptr;
  UINT bytes = 0;
  if (!project || !app->GetProfileBinary(kSection, u"LevelCondition", &data, &bytes)) return;
  const std::unique_ptr<BYTE[]> owned(data);
  const BYTE* pos = data;
  CProjectFields fields(project);
  bool ok = false;
  if (XPtr<CExpression> condition = CExpression::Load(pos, data + bytes, &fields, &ok); condition && ok)
    m_pLevelCondition = condition;
}
