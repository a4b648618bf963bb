// A design map answering as a box: the look of list -1, the other lists as fields, and nothing
// of a real box (no relatives, connectors, records or sub-charts).
#include "charts/designs/CDesignMap.h"

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "orgdata/boxes/FirstGenLayouts.h"
#include "vlx/XChFieldDef.h"

namespace vlx {

namespace {

template <class Style>
bool lookUp(const CKeyedChildren& lists, EXProperty kind, Style& style) {
  auto* list = dynamic_cast<CDesignList*>(lists.Find(-1));
  if (!list) return style.members = 0, false;
  return list->FillStyle(kind, style);
}

}  // namespace

bool CDesignMap::GetBranchLayout(CBranchLayout& style) { return lookUp(m_lists, XP_BRANCH_LAYOUT, style); }
bool CDesignMap::GetSpacingStyle(CSpacingStyle& style, int) { return lookUp(m_lists, XP_SPACING, style); }
bool CDesignMap::GetPosLayout(CPosLayout& style, int) { return lookUp(m_lists, XP_POS_LAYOUT, style); }
bool CDesignMap::GetBoxStyle(CBoxStyle& style, int) { return lookUp(m_lists, XP_BOX, style); }
bool CDesignMap::GetShadowStyle(CShadowStyle& style, int) { return lookUp(m_lists, XP_BOX_SHADOW, style); }
bool CDesignMap::GetL6PosStyle(CL6PosStyle& style, int) { return lookUp(m_lists, XP_L6_POS, style); }

void CDesignMap::EnumFields(XIterator** fields) {
  XPtr<CStdListIterator> lists(new CStdListIterator);
  for (const auto& [key, list] : m_lists.Items())
    if (key != -1) lists->push_back(XPtr<XObj>(static_cast<XDataUnknown*>(list)));
  XObjCopyRef(static_cast<XIterator*>(lists.get()), fields);
}

bool CDesignMap::GetField(LONG id, XChField** field) {
  XPtr<XChField> found(static_cast<XObj*>(static_cast<XDataUnknown*>(m_lists.Find(id))));
  if (!found) return XNoInterface(field);
  return XObjCopyRef(found.get(), field);
}

bool CDesignMap::GetClampingLine(CLineStyle&) { return false; }
bool CDesignMap::GetL6BoxLayout(vlxl6::ILSBoxLayout** layout, int) { return XNoInterface(layout); }
bool CDesignMap::GetBoxLayout(vlxls::ILSBoxLayout** layout, int mode) { return BoxLayoutOf(*this, *this, layout, mode); }
DWORD CDesignMap::GetFlags(BYTE) { return 0; }
bool CDesignMap::HasSubChart() { return false; }
bool CDesignMap::GetHierarchy(XChHierarchy** hierarchy) { return XNoInterface(hierarchy); }
bool CDesignMap::GetSubChart(XChSubChart** subChart) { return XNoInterface(subChart); }
bool CDesignMap::GetScenario(XChScenario** scenario) { return XNoInterface(scenario); }
bool CDesignMap::GetChart(XChart** chart) { return XNoInterface(chart); }
bool CDesignMap::GetOriginal(XChPosition** original) { return XNoInterface(original); }
bool CDesignMap::GetOpenedSubChart(XChSubChart** subChart, XChPosition** top) { XNoInterface(subChart); XNoInterface(top); return false; }
bool CDesignMap::CanCreateSubChart(bool) { return false; }
bool CDesignMap::GetRecord(XChRecord** record) { return XNoInterface(record); }
bool CDesignMap::GetOffice(XChOffice** office) { return XNoInterface(office); }
bool CDesignMap::GetNextDotted(XChPosition** next, XChPosition** nextLink) { XNoInterface(next); XNoInterface(nextLink); return false; }
void CDesignMap::EnumConnectors(XIterator** connectors) { XNoInterface(connectors); }
bool CDesignMap::GetConnector(LONG, XChConnector** connector) { return XNoInterface(connector); }
void CDesignMap::EnumDrawings(XIterator** drawings) { XNoInterface(drawings); }
LONG CDesignMap::GetColumnRow() { return -1; }
LONG CDesignMap::GetGroupIndex() { return -1; }
bool CDesignMap::CanDelete() { return false; }
bool CDesignMap::CanInsert(LONG) { return false; }
bool CDesignMap::Insert(LONG, XChPosition** box) { return XNoInterface(box); }
bool CDesignMap::CreateSubChart(XChSubChart** subChart, bool) { return XNoInterface(subChart); }
bool CDesignMap::CreateGroup(XChPosition** group, bool) { return XNoInterface(group); }
bool CDesignMap::InsertSubordinate(XChPosition** box, LONG, bool) { return XNoInterface(box); }
void CDesignMap::ApplyLevelFormats(bool) {}
void CDesignMap::EnumLayoutChildren(XIterator** children) { XNoInterface(children); }
bool CDesignMap::GetBranchSubChart(XChSubChart** subChart, XChPosition** top) { XNoInterface(subChart); XNoInterface(top); return false; }
LONG CDesignMap::EnumCoBoxes(XIterator** coBoxes) { XNoInterface(coBoxes); return 0; }
LONG CDesignMap::GetChildCount(LONG* assistants) { if (assistants) *assistants = 0; return 0; }
LONG CDesignMap::GetChild(LONG, XChPosition** child) { XNoInterface(child); return -1; }
bool CDesignMap::GetAssistantsGroup(XChPosition** group) { return XNoInterface(group); }
LONG CDesignMap::GetAssistant(LONG, XChPosition** assistant) { XNoInterface(assistant); return -1; }
LONG CDesignMap::GetParent(XChPosition** parent) { XNoInterface(parent); return -1; }
void CDesignMap::EnumChildren(XIterator** children) { XNoInterface(children); }
LONG CDesignMap::GetSuperior(XChPosition** superior) { XNoInterface(superior); return -1; }
bool CDesignMap::GetCoManagerGroup(XChPosition** group) { return XNoInterface(group); }
LONG CDesignMap::GetChildCountAll(LONG* assistants) { if (assistants) *assistants = 0; return 0; }
LONG CDesignMap::GetChildAll(LONG, XChPosition** child) { XNoInterface(child); return -1; }
bool CDesignMap::GetAssistantsGroupAll(XChPosition** group) { return XNoInterface(group); }
LONG CDesignMap::GetAssistantAll(LONG, XChPosition** assistant) { XNoInterface(assistant); return -1; }
LONG CDesignMap::GetParentAll(XChPosition** parent) { XNoInterface(parent); return -1; }
void CDesignMap::EnumChildrenAll(XIterator** children) { XNoInterface(children); }
LONG CDesignMap::GetSuperiorAll(XChPosition** superior) { XNoInterface(superior); return -1; }
bool CDesignMap::FindOpenedSubChart(XChSubChart** subChart, XChPosition** top) { XNoInterface(subChart); XNoInterface(top); return false; }
bool CDesignMap::GetCoManagerGroupAll(XChPosition** group) { return XNoInterface(group); }
void CDesignMap::EnumRecords(XIterator** records) { XNoInterface(records); }
LONG CDesignMap::GetGroup(XChPosition** group) { XNoInterface(group); return -1; }
bool CDesignMap::GetLink(XChSubChart** parent, XChPosition** link) { XNoInterface(parent); XNoInterface(link); return false; }

}  // namespace vlx
