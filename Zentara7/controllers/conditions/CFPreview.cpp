#include "controllers/conditions/CFPreview.h"

#include "VLZtxx/records/CDesignItemStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/utils/CAutoTempObj.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "controllers/conditions/CondCatchers.h"
#include "controllers/conditions/CondItem.h"
#include "controllers/conditions/CondStrings.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "vlx/XChDesign.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr int kPreviewMargin = 10;
constexpr DWORD kPosLayoutCleared = 0x200;

// The analyser that takes nothing more: the selector has written each property already.
class CPreparedProps : public IXPropAnalyzer {
public:
  void prepareAnalyzer() override {}
  bool analyze(XProperty*) override { return true; }
};

bool SetsAnything(const CCondFormatSet::DesignMap& map) {
  for (const auto& [key, list] : map) {
    bool sets = false;
    if (list) list->ForEach([&sets](XProperty* property) { sets = sets || property->GetMembers() != 0; });
    if (sets) return true;
  }
  return false;
}

// Every command goes to the project of the temporary design; the guard keeps them out of undo.
CondCommandRunner ProjectRunner(XProject* project) {
  return [project](const XCommand& command) {
    if (!project) return false;
    project->ExecuteCommand(command);
    return project->GetResult() <= 9;
  };
}

void Prepare(XChBoxDesign* design, LONG key, vlx::XObj* source) {
  XPtr<XChDesignList> list;
  XPtr<XProped> proped(source);
  if (!proped || !design->GetDesignList(key, &list) || !list) return;
  CCFPrepare prepare(list.get(), true);
  CPreparedProps taken;
  proped->GetProps(0, &taken, &prepare);
}

}  // namespace

CCFPrepare::CCFPrepare(XChDesignList* list, bool) : m_project(list ? XGetProject(list) : nullptr), m_list(list) {}

LONG CCFPrepare::getPropIds(const EXProperty*& ids) {
  ids = nullptr;
  return 0;
}

bool CCFPrepare::hasPropId(EXProperty kind) {
  XPtr<XChDesignItem> item;
  return m_list && m_list->GetItem(kind, &item) && item;
}

bool CCFPrepare::preAnalyze(XProperty* property) {
  XPtr<XChDesignItem> item;
  if (!property || !m_project || !m_list || !m_list->GetItem(property->GetPropId(), &item) || !item) return true;
  if (auto* layout = dynamic_cast<CPosLayout*>(property)) layout->flags &= ~kPosLayoutCleared;
  CDesignItemStyle own(CDesignItemStyle::kAllMembers);
  const LONG overridden =
      item->GetStyle(own) && (own.members & CDesignItemStyle::M_DESIGN_PARAM) ? own.designParam : 0;
  XPtr<XProperty> mask;
  XCreateProp(&mask, XP_DESIGN_ITEM);
  dynamic_cast<CDesignItemStyle&>(*mask).designParam = property->GetMembers();
  mask->SetMembers(CDesignItemStyle::M_DESIGN_PARAM);
  m_project->ExecuteCommand(XCommand(kSetPropertyCode, mask.get(), item.get()));
  property->SetMembers(property->GetMembers() & ~overridden);
  m_project->ExecuteCommand(XCommand(kSetPropertyCode, property, item.get()));
  return true;
}

void CCFPreview::DrawItem(CDC* dc, const RECT& rect) {
  dc->FillSolidRect(&rect, GetSysColor(COLOR_WINDOW));
  if (m_record) DrawRecord(dc, rect);
}

void CCFPreview::DrawRecord(CDC* dc, const RECT& rect) {
  ICondCatcher* catcher = m_record->catcher;
  if (!m_position || !catcher || !m_record->formats) return;
  if (!SetsAnything(m_record->formats->valueMap)) {
    const CString text = CondString(IDS_COND_FORMAT_NOT_SET);
    const CSize size = dc->GetTextExtent(text.GetString(), text.GetLength());
    dc->SetBkMode(TRANSPARENT);
    dc->TextOut((rect.left + rect.right - size.cx) / 2, (rect.top + rect.bottom - size.cy) / 2, text.GetString(),
                text.GetLength());
    return;
  }
  CAutoTempObj guard(catcher->GetOwner());
  XPtr<XChBoxDesign> design;
  catcher->CreateDefaultDesign(&guard, &design);
  if (!design) return;
  CCondFormatSet::WriteDesign(m_record->formats->valueMap, design.get(), ProjectRunner(catcher->GetProject()));
  Prepare(design.get(), -1, m_position.get());
  XPtr<XIterator> fields;
  m_position->EnumFields(&fields);
  for (XPtr<vlx::XObj> object; fields && fields->GetNext(&object);)
    if (XPtr<XChField> field(object.get()); field) Prepare(design.get(), field->GetId(), field.get());
  if (catcher->GetKind() == 1) return;
  CRect shrunk(rect);
  shrunk.DeflateRect(kPreviewMargin, kPreviewMargin);
  CZTChart::DrawBoxDesign(dc, shrunk, design.get());
}
