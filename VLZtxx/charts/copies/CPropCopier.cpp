#include "charts/copies/CPropCopier.h"

#include "VLZtsm/CExpression.h"
#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CDrawingTableStyle.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CFormulaStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CReportStyle.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "charts/copies/CopyHelpers.h"
#include "VLZtxx/records/CDrawingLegendItemStyle.h"
#include "orgdata/fields/CCopyTranslator.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChDesign.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

constexpr LONG kPosLayoutDropped = CPosLayout::M_BOX_DISPLACEMENT | CPosLayout::M_POS_CODE2 | CPosLayout::M_FREE_FORM |
                                   CPosLayout::M_MULTI_RECORD;
constexpr DWORD kSecondLayoutFlag = 0x400000;
constexpr const WCHAR* kInvalidName = u"--invalid name--";

// Functions that need no field.
bool NeedsNoField(int32_t function) {
  for (int32_t code : {int32_t(ef6Alc), int32_t(ef6Cnt), FormulaCode('l', 'v', 'l'), int32_t(ef6Ocr), int32_t(ef6Slv)})
    if (function == code) return true;
  return false;
}

template <class Style>
Style* StyleOf(XProperty* property) {
  return dynamic_cast<Style*>(property);
}

// GetProps hands each filled property to the selector's preAnalyze; nothing else is wanted.
class CIgnoreAll final : public IXPropAnalyzer {
public:
  void prepareAnalyzer() override {}
  bool analyze(XProperty*) override { return true; }
};

bool IsHierarchy(vlx::XObj* object) {
  XDataUnknown* const data = object ? object->QueryData() : nullptr;
  return data && data->GetClassId() == vlx::kHierarchyClass;
}

CString NameOf(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named && named->HasName() ? named->GetName() : CString(kInvalidName);
}

}  // namespace

CPropCopier::CPropCopier(IXPropSelector* selector, IXFieldAssigner* assigner)
    : m_assigner(assigner), m_selector(selector) {}

CPropCopier::CPropCopier(const CPropCopier& other)
    : vlx::XObj(), IXPropSelector(), vlx::CObj(),
      m_assigner(other.m_assigner), m_selector(other.m_selector), m_made(other.m_made), m_target(other.m_target),
      m_sourceProject(other.m_sourceProject) {}

CPropCopier& CPropCopier::operator=(const CPropCopier& other) {
  m_assigner = other.m_assigner;
  m_selector = other.m_selector;
  m_made = other.m_made;
  m_target = other.m_target;
  m_sourceProject = other.m_sourceProject;
  return *this;
}

CPropCopier::~CPropCopier() = default;

LONG CPropCopier::getPropIds(const EXProperty*& ids) {
  if (m_selector) return m_selector->getPropIds(ids);
  ids = nullptr;
  auto* target = dynamic_cast<XProped*>(m_target);
  return target ? target->GetPropIds(&ids) : 0;
}

bool CPropCopier::hasPropId(EXProperty kind) { return m_selector ? m_selector->hasPropId(kind) : true; }

void CPropCopier::propcpy(vlx::XObj* target, vlx::XObj* source) {
  if (!source) return;
  if (!m_sourceProject) m_sourceProject = vlx::ProjectOf(source);
  m_target = target;
  CIgnoreAll receiver;
  XIterator* const list = source->QueryIterator();
  if (list) list->Restart();
  if (!list || list->GetSize() < 1) {
    if (auto* object = dynamic_cast<XProped*>(source)) object->GetProps(0, &receiver, this);
    return;
  }
  for (XPtr<vlx::XObj> element; list->GetNext(&element) && element;)
    if (auto* object = dynamic_cast<XProped*>(element.get())) object->GetProps(0, &receiver, this);
}

void CPropCopier::fullcpy(vlx::XObj* target, vlx::XObj* source) {
  propcpy(target, source);
  XVariant value;
  if (auto* object = dynamic_cast<XObject*>(source); object && object->GetValue(&value)) execute(kAssignCode, value, target);
}

void CPropCopier::execute(LONG code, const XVariant& argument, vlx::XObj* target) {
  XProject* const project = vlx::ProjectOf(target);
  if (!project) return;
  XCommand command(code, nullptr, target);
  command.value = argument;
  project->ExecuteCommand(command);
}

bool CPropCopier::preAnalyze(XProperty* property) {
  if (m_selector && !m_selector->preAnalyze(property)) return false;
  m_targetProject = vlx::ProjectOf(m_target);
  if (!m_targetProject || !property) return false;
  adjust(property);
  if (property->GetMembers() != 0) {
    XVariant argument;
    argument.SetObject(property);
    execute(kSetPropertyCode, argument, m_target);
  }
  return true;
}

bool CPropCopier::crossProject(vlx::XObj* referenced) const {
  return referenced && vlx::ProjectOf(referenced) != m_targetProject;
}

XPtr<CExpression> CPropCopier::expressionFor(CExpression* expression) const {
  if (!expression) return {};
  if (m_assigner) return expression->CopyTo(m_targetProject, m_assigner);
  if (m_sourceProject != m_targetProject) return {};
  return XPtr<CExpression>(expression);
}

XPtr<vlx::XObj> CPropCopier::fieldDefFor(vlx::XObj* fieldDef) const {
  if (!crossProject(fieldDef)) return XPtr<vlx::XObj>(fieldDef);
  XChFieldDef* const source = fieldDef ? fieldDef->QueryFieldDef() : nullptr;
  if (!m_assigner || !source) return {};
  XPtr<XChFieldDef> found;
  const LONG id = m_assigner->AssignField(source->GetId());
  if (id < 0 || !m_targetProject->GetFieldDef(id, &found) || !found) return {};
  return XPtr<vlx::XObj>(static_cast<vlx::XObj*>(found.get()));
}

// False when the expression cannot go to the target; with an assigner it is always a copy.
bool CPropCopier::keepExpression(CExpressionPtr& expression) const {
  if (!expression) return true;
  const XPtr<CExpression> kept = expressionFor(expression.get());
  if (!kept) return false;
  if (kept.get() != expression.get()) expression = kept;
  return true;
}

bool CPropCopier::keepSplitValue(XVariant& value) const {
  vlx::XObj* const object = value.GetObject();
  if (auto* expression = dynamic_cast<CExpression*>(object)) {
    const XPtr<CExpression> kept = expressionFor(expression);
    if (!kept) return false;
    value.SetObject(kept.get());
  } else if (object && object->QueryFieldDef() && crossProject(object)) {
    if (!m_assigner) return false;
    value.SetObject(fieldDefFor(object).get());
  }
  return true;
}

// A box-content layout of another project cannot be shared: with an assigner it is copied into a
// new layout of the target, whose own records and fields it then uses; without one it is dropped.
bool CPropCopier::keepLayout(XPtr<vlx::XObj>& layout) const {
  if (!crossProject(layout.get())) return true;
  auto* source = m_assigner && layout ? dynamic_cast<vlxl6::ILSBoxLayout*>(layout->QueryLayoutItem()) : nullptr;
  XPtr<vlxl6::ILSBoxLayout> made;
  const bool copied = source && m_targetProject->CreateL6Layout(&made) && made && source->CopyTo(made, m_assigner);
  layout = copied ? XPtr<vlx::XObj>(static_cast<vlx::XObj*>(made.get())) : XPtr<vlx::XObj>();
  return copied;
}

void CPropCopier::adjust(XProperty* property) {
  LONG members = property->GetMembers();
  const auto drop = [&](LONG bits) { members &= ~bits; };
  // A reference into the source that cannot go to the target: left out and counted.
  const auto lose = [&](LONG bits) {
    if (members & bits) ++m_dropped;
    drop(bits);
  };
  switch (property->GetPropId()) {
    case XP_BRANCH_LAYOUT: drop(CBranchLayout::M_DISPLACEMENT); break;
    case XP_POS_LAYOUT: drop(kPosLayoutDropped); break;
    case XP_L6_POS:
      if (auto* style = StyleOf<CL6PosStyle>(property)) {
        if ((members & CL6PosStyle::M_LAYOUT) && !keepLayout(style->layout)) lose(CL6PosStyle::M_LAYOUT);
        auto* box = dynamic_cast<XChPosition*>(m_target);
        const bool second = box && (box->GetFlags(0) & kSecondLayoutFlag);
        if ((members & CL6PosStyle::M_LAYOUT2) && (!second || !keepLayout(style->layout2))) {
          if (second) lose(CL6PosStyle::M_LAYOUT2);
          drop(CL6PosStyle::M_LAYOUT2);
          style->layout2.Release();
        }
      }
      break;
    case XP_FORMULA:
      if (auto* style = StyleOf<CFormulaStyle>(property);
          style && (members & CFormulaStyle::M_FUNCTION) && style->function != ef6None && !NeedsNoField(style->function) &&
          (!style->fieldRef || crossProject(style->fieldRef.get())))
        lose(CFormulaStyle::M_FUNCTION);
      break;
    case XP_FORMULA6:
      // Its arguments, condition and value map hold objects of the source's project.
      if (auto* formula = StyleOf<CFormula6>(property); formula && m_sourceProject != m_targetProject) {
        vlx::CCopyTranslator translator(m_targetProject, m_assigner);
        drop(translator.TranslateFormula(*formula) & members);
        m_dropped += translator.Dropped();
      }
      break;
    case XP_AUX_LINE:
      if (auto* style = StyleOf<CAuxLineStyle>(property)) {
        // An open end is answered as the hierarchy, and stays open.
        const auto keepEnd = [&](LONG bit, XPtr<vlx::XObj>& end) {
          if (!(members & bit) || !crossProject(end.get())) return;
          if (IsHierarchy(end.get())) end.Release();
          else if (!keepMade(end)) lose(bit);
        };
        keepEnd(CAuxLineStyle::M_POSITION_ONE, style->positionOne);
        keepEnd(CAuxLineStyle::M_POSITION_TWO, style->positionTwo);
      }
      break;
    case XP_PROFILE_ITEM:
      if (auto* style = StyleOf<CProfileItemStyle>(property)) {
        if ((members & CProfileItemStyle::M_ICON_BEFORE) && !keepIconField(style->iconBefore)) lose(CProfileItemStyle::M_ICON_BEFORE);
        if ((members & CProfileItemStyle::M_ICON_AFTER) && !keepIconField(style->iconAfter)) lose(CProfileItemStyle::M_ICON_AFTER);
      }
      break;
    case XP_DRAWING:
      if (auto* style = StyleOf<CDrawingStyle>(property); style && (members & CDrawingStyle::M_BINDING)) {
        if (style->binding == BIND_NOTHING) style->anchor.Release();
        else if (!style->anchor || !keepMade(style->anchor)) lose(CDrawingStyle::M_BINDING);
      }
      break;
    case XP_DRAWING_LEGEND_ITEM:
      if (auto* style = StyleOf<CDrawingLegendItemStyle>(property); style && crossProject(style->entrySource.get())) {
        style->entryParts = 0;
        style->entrySource.Release();
        ++m_dropped;
      }
      break;
    case XP_EXP_GROUP:
      if (auto* style = StyleOf<CExpGroupStyle>(property); style && (members & CExpGroupStyle::M_EXPRESSION))
        if (!keepExpression(style->expression)) lose(CExpGroupStyle::M_EXPRESSION);
      break;
    case XP_REPORT:
      if (auto* style = StyleOf<CReportStyle>(property); style && (members & CReportStyle::M_SELECTION))
        if (!keepExpression(style->selection)) lose(CReportStyle::M_SELECTION);
      break;
    case XP_SPLIT:
      if (auto* style = StyleOf<CSplitStyle>(property)) {
        if ((members & CSplitStyle::M_SPLIT_VALUE) && !keepSplitValue(style->splitValue)) lose(CSplitStyle::M_SPLIT_VALUE);
        if ((members & CSplitStyle::M_SPLIT_REF) && crossProject(style->splitRef.get())) {
          if (!m_assigner) lose(CSplitStyle::M_SPLIT_REF);
          else if (!(style->splitRef = fieldDefFor(style->splitRef.get()))) ++m_dropped;
        }
      }
      break;
    default: break;
  }
  property->SetMembers(members);
}

// An icon that shows a field of the source's project shows the assigned field of the target; a
// picture icon is copied into the target by the item itself.
bool CPropCopier::keepIconField(XPtr<vlx::XObj>& icon) const {
  if (!icon || !icon->QueryFieldDef() || !crossProject(icon.get())) return true;
  icon = fieldDefFor(icon.get());
  return icon != nullptr;
}

bool CPropCopier::keepMade(XPtr<vlx::XObj>& object) const {
  if (!crossProject(object.get())) return true;
  object = m_made ? m_made->Translate(object.get()) : XPtr<vlx::XObj>();
  return object != nullptr;
}

void CPropCopier::drawingcpy(XChDrawing* target, XChDrawing* source, bool matchById) {
  if (!target || !source) return;
  if (target->GetChart() == source->GetChart()) matchById = true;
  const LONG content = target->GetContentKind();
  XChDrawingTable* const table = content == XChDrawing::kTableContent ? target->GetTable() : nullptr;
  fullcpy(target, source);
  if (content == XChDrawing::kLegendContent) return copyLegend(target, source, matchById);
  XChDrawingTable* const from = source->GetTable();
  if (!table || !from) return;
  fullcpy(table, from);
  CDrawingTableStyle style;
  table->GetTableStyle(style);
  const int outer = (style.members & CDrawingTableStyle::M_ROW_COUNT) ? style.rowCount : 0;
  const int inner = (style.members & CDrawingTableStyle::M_COLUMN_COUNT) ? style.columnCount : 0;
  for (int i = outer - 1; i >= 0; --i)
    for (int j = inner - 1; j >= 0; --j) {
      XPtr<XChDrawingTableItem> to, cell;
      if (table->GetItem(i, j, &to) && from->GetItem(i, j, &cell) && to && cell) fullcpy(to, cell);
    }
}

void CPropCopier::copyLegend(XChDrawing* target, XChDrawing* source, bool matchById) {
  XChDrawingLegend* const legend = target->GetLegend();
  XChDrawingLegend* const from = source->GetLegend();
  for (XPtr<XChDrawingLegendItem> item; legend->GetItem(0, &item) && item && legend->RemoveItem(item);) item.Release();
  if (!from) return;
  fullcpy(legend, from);
  XPtr<XChClamping> clamping;
  if (XChart* chart = target->GetChart()) chart->GetClamping(&clamping);
  XPtr<XIterator> items;
  from->EnumItems(&items);
  for (XPtr<vlx::XObj> element; items && items->GetNext(&element) && element;) {
    XPtr<XChDrawingLegendItem> made;
    if (!legend->AddItem(&made) || !made) break;
    fullcpy(made, element);
    CDrawingLegendItemStyle style;
    auto* sourceItem = dynamic_cast<XChDrawingLegendItem*>(element.get());
    if (!sourceItem || !sourceItem->GetLegendItemStyle(style) || !style.entrySource || !clamping) continue;
    XPtr<XChClampingItem> found;
    if (matchById) {
      auto* referenced = dynamic_cast<XChClampingItem*>(style.entrySource.get());
      if (referenced) clamping->GetItem(referenced->GetId(), &found);
    } else {
      XPtr<XIterator> candidates;
      clamping->EnumItems(&candidates);
      const CString name = NameOf(style.entrySource.get());
      for (XPtr<vlx::XObj> candidate; !found && candidates && candidates->GetNext(&candidate) && candidate;)
        if (NameOf(candidate.get()) == name) found = XPtr<XChClampingItem>(candidate.get());
    }
    if (!found) continue;
    XPtr<XProperty> property;
    if (!XCreateProp(&property, XP_DRAWING_LEGEND_ITEM)) continue;
    auto* applied = StyleOf<CDrawingLegendItemStyle>(property.get());
    applied->entryParts = style.entryParts;
    applied->entrySource = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(found.get()));
    property->SetMembers(CDrawingLegendItemStyle::M_ENTRY_SOURCE | CDrawingLegendItemStyle::M_ENTRY_PARTS);
    XVariant argument;
    argument.SetObject(property);
    execute(kSetPropertyCode, argument, made);
  }
}
