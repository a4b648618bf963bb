#include "ZTChart/elements/chart/CZTChart.h"

#include <optional>
#include <utility>
#include <vector>

#include "VLZtxx/LayoutChildren.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "ImgKit/IZtImage.h"
#include "ImgKit/IZtImgMgr.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"
#include "elements/chart/DrawingChanges.h"
#include "elements/chart/SubChartTop.h"
#include "layout/ChartGrid.h"
#include "vlx/IPUImageProvider.h"
#include "vlx/IPUPicture.h"
#include "vlx/XCast.h"
#include "vlx/XData.h"
#include "vlx/XDataFactory.h"
#include "vlx/XIterator.h"

namespace {

XPtr<XChPosition> parentOf(XChPosition* position) {
  XPtr<XChPosition> parent;
  if (position) position->GetParent(&parent);
  return parent;
}

void countImage(IZtImage*, void* count) { ++*static_cast<int*>(count); }

// Pictures that are still downloading would leave their boxes sized for the placeholder: once
// they are in, the boxes are measured again.
void WaitForLinkedImages(CZTChart& chart) {
  if (!chart.IsWaitLinkImages()) return;
  auto* factory = dynamic_cast<XDataFactory*>(chart.GetXProject());
  vlxpu::IPUImageProvider* provider = factory ? factory->GetImageProvider() : nullptr;
  IZtImgMgr* images = provider ? provider->GetImgMgr() : nullptr;
  if (!images) return;
  if (images->getRequestCount() < 1) {
    int count = 0;
    images->enumImages(countImage, &count);
    if (count > 0) images->waitForAllDownloads(nullptr);
    return;
  }
  images->waitForAllDownloads(nullptr);
  CLayoutInfo again;
  again.SetClearBoxElements(true);
  again.SetForceFieldsLayout(true);
  chart.Layout(&again);
}

}  // namespace

CZTChart::CZTChart(XChSubChart* subChart, const CZTChartAttr* attributes)
    : m_pSubChart(subChart),
      m_title(this),
      m_margins(this),
      m_pChartGrid(std::make_unique<CChartGrid>()),
      m_pDrawingChanges(std::make_unique<CDrawingChanges>(*this)) {
  setStamps(m_layoutCache.GetStamps());
  for (int i = 0; i < 6; ++i) {
    m_headers[i].SetZTChart(this);
    m_headers[i].SetHFType(i + 1);
  }
  if (attributes) m_attributes = *attributes;
}

CZTChart::~CZTChart() { Clear(); }

void CZTChart::Clear() {
  m_layoutCache.BoxTreeChanged();
  delete m_pRootGroupBox;
  m_pRootGroupBox = nullptr;
  m_freeObjects.Clear();
  m_mpFreeObjects.Clear();
  m_auxLines.Clear();
}

void CZTChart::Init(XChPosition* root, CInitInfo* /*info*/) {
  m_pDrawingChanges->Hold();
  ++m_iChartInstance;
  m_iLevelCount = 0;
  m_highlightRect = CDRect();
  Clear();
  m_pBranchRoot = nullptr;
  m_bBranchMode = root != nullptr;
  m_layoutCache.ForgetLayoutInput();
  if (m_pSubChart) {
    // The sub-chart keeps no current element yet, so no box is marked current.
    XPtr<XChPosition> start = root ? XPtr<XChPosition>(root) : TopPositionOf(m_pSubChart);
    AddGroupBox(start, nullptr, 0, true);
  }
  InitFreeObjects();
  InitAuxLines();
  m_margins.SetZTChart(this);
  CLayoutInfo layout;
  Layout(&layout);
  WaitForLinkedImages(*this);
  SetChartFactors();
  endBusy();
}

void CZTChart::endBusy() {
  if (!m_pDrawingChanges->Release()) return;
  while (!m_pDrawingChanges->IsHeld() && !m_deferred.empty()) {
    CViewUpdateInfo next = std::move(m_deferred.front());
    m_deferred.erase(m_deferred.begin());
    Reconstruct(next);
  }
}

CZTGroupBox* CZTChart::addNode(XChPosition* position, CZTGroupBox* parent, int level, int& childLevel) {
  CZTGroupBox* made = nullptr;
  const LONG kind = position->GetKind();
  if (kind == CZTGroupBox::kGroupingRoot || kind == CZTGroupBox::kGroupingNode) {
    made = new CZTGroupBox(this, parent, position);
    if (!parent) {
      m_pRootGroupBox = made;
      if (m_bBranchMode) m_pBranchRoot = position;
    }
    childLevel = level;
  } else {
    if (m_bBranchMode && !parent) {
      // A drawn branch root hangs under a group box of the sub-chart's top position.
      XPtr<XChPosition> top = TopPositionOf(m_pSubChart);
      m_pRootGroupBox = new CZTGroupBox(this, nullptr, top);
      parent = m_pRootGroupBox;
      m_pBranchRoot = position;
    }
    auto* box = new CZTBox(this, parent, position, level + 1);
    if (m_iLevelCount < level + 1) m_iLevelCount = level + 1;
    // Only a multi-record box lists further records; asking any other walks its siblings.
    if (box->IsMultiRecord()) {
      XPtr<XIterator> records;
      position->EnumRecords(&records);
      for (XPtr<vlx::XObj> record; records && records->GetNext(&record) && record;)
        if (auto* recordPosition = vlx::XCast<XChPosition>(record.get())) box->AddMRBBox(this, parent, recordPosition, level + 1);
    }
    made = box;
    childLevel = level + 1;
  }
  return made;
}

void CZTChart::AddGroupBox(XChPosition* position, CZTGroupBox* parent, int level, bool recursive) {
  if (!position) return;
  // Built from an explicit stack, so that a chain of boxes as deep as the chart never descends
  // on the call stack; children are made in their data order.
  // Each child's branch style and whether its branch is displaced are read with its parent's
  // children, which the parent counts by the styles; all is kept for the layout that follows.
  struct CPending {
    XPtr<XChPosition> position;
    CZTGroupBox* parent;
    int level;
    std::optional<CZTGroupBox::CBranchInput> branch;
  };
  std::vector<CPending> pending;
  pending.push_back({position, parent, level, std::nullopt});
  // The boxes the layout places below: a run of multi-record boxes stands as its first.
  std::vector<std::pair<XPtr<XChPosition>, CZTGroupBox::CBranchInput>> children;
  std::vector<XPtr<XChPosition>> below;
  while (!pending.empty()) {
    CPending next = std::move(pending.back());
    pending.pop_back();
    int childLevel = next.level;
    CZTGroupBox* made = addNode(next.position, next.parent, next.level, childLevel);
    if (next.branch) made->KeepEmployeeStyle(*next.branch);
    if (!recursive) continue;
    children.clear();
    CZTGroupBox::CEmployeeTally tally;
    vlx::GetLayoutChildren(next.position.get(), below);
    for (XPtr<XChPosition>& child : below) {
      const CZTGroupBox::CBranchInput branch = CZTGroupBox::BranchInputOf(child.get());
      tally.Add(*child, branch.style);
      children.emplace_back(std::move(child), branch);
    }
    made->KeepEmployeeCount(tally);
    made->GetChildList().Reserve(static_cast<int>(children.size()));
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back({it->first, made, childLevel, it->second});
  }
}

bool CZTChart::AddDeleteBoxes(CViewUpdateInfo& info) {
  CInitInfo& init = info.GetInitInfo();
  if (XIterator* added = init.GetAddedPositions()) {
    added->Restart();
    for (XPtr<vlx::XObj> item; added->GetNext(&item) && item;) {
      auto* position = dynamic_cast<XChPosition*>(item.get());
      if (!position) continue;
      XPtr<XChPosition> parentPosition = parentOf(position);
      auto* parent = dynamic_cast<CZTGroupBox*>(parentPosition ? Find(parentPosition, true) : nullptr);
      // Without its parent's element the box would hang nowhere, or take the root's place and
      // lose the tree: the chart is built again instead.
      if (!parent) return false;
      AddGroupBox(position, parent, parent->GetLevel(), false);
      parent->ReSortChilds();
    }
  }
  if (XIterator* deleted = init.GetDeletedPositions()) {
    deleted->Restart();
    for (XPtr<vlx::XObj> item; deleted->GetNext(&item) && item;) {
      auto* node = dynamic_cast<CZTGroupBox*>(Find(item.get(), true));
      if (!node) continue;
      auto* box = dynamic_cast<CZTBox*>(node);
      if (node->HasChilds() || (box && !box->GetMRBChildList().IsEmpty())) return false;
      if (auto* inner = dynamic_cast<CZTMRBInnerBox*>(node)) {
        if (inner->GetMRBHeadBox()) inner->GetMRBHeadBox()->DeleteMRBBox(inner);
        continue;
      }
      XPtr<XChPosition> parentPosition = parentOf(node->GetXPosition());
      if (!parentPosition) {
        if (node == m_pRootGroupBox) {
          delete m_pRootGroupBox;
          m_pRootGroupBox = nullptr;
        }
        continue;
      }
      auto* parent = dynamic_cast<CZTGroupBox*>(Find(parentPosition, true));
      if (!parent) return false;
      parent->DeleteChild(node);
    }
  }
  m_iLevelCount = m_pSubChart ? m_pSubChart->GetMaxLevel() : 0;
  return true;
}

void CZTChart::Reconstruct(CViewUpdateInfo& info) {
  // A change that arrives while the chart is built or laid out is followed once that ends.
  if (m_pDrawingChanges->IsHeld()) return m_deferred.push_back(info);
  CInitInfo& init = info.GetInitInfo();
  CLayoutInfo& layout = info.GetLayoutInfo();
  m_layoutCache.ForgetChangedSizes(init);
  if (!init.IsContentOnly()) m_layoutCache.ForgetLayoutInput();
  switch (init.GetInitKind()) {
    case CInitInfo::kSubChartReplaced: {
      XPtr<XChSubChart> current;
      if (XProject* project = GetXProject()) project->GetFirstSubChart(&current);
      XPtr<XChart> chart = GetXChart();
      XPtr<XChart> currentChart;
      if (current) current->GetChart(&currentChart);
      if (current && !(currentChart == static_cast<vlx::XObj*>(chart.get()))) current.Release();
      if (!current && chart) chart->GetMainSubChart(&current);
      SetXSubChart(current);
      return;
    }
    case CInitInfo::kPositionsAddedOrRemoved:
      if (AddDeleteBoxes(info)) {
        init.SetInitKind(CInitInfo::kNone);
        layout.SetLayoutKind(CLayoutInfo::kBoxWidths);
      }
      break;
    case CInitInfo::kFreeObjectsChanged:
      init.SetInitKind(CInitInfo::kNone);
      // A drawing made or removed needs its object made or removed; a new order keeps them all.
      if (HasFreeObjectOfEachDrawing()) OrderFreeObjects();
      else InitFreeObjects();
      layout.SetLayoutKind(layout.GetLayoutKind() | CLayoutInfo::kFreeObjects);
      break;
    default:
      break;
  }
  if (init.IsNeedInit()) {
    Init(m_bBranchMode ? m_pBranchRoot : nullptr, &init);
  } else if (layout.IsNeedLayout()) {
    if (layout.IsExternalOnly()) layout.SetClearBoxElements(false);
    Layout(&layout);
  }
}

void CZTChart::SetXSubChart(XChSubChart* subChart) {
  m_pSubChart = subChart;
  Init(nullptr, nullptr);
}

bool CZTChart::IsValid() const {
  if (m_bInvalid || !m_pSubChart) return false;
  auto* subChart = dynamic_cast<XObject*>(m_pSubChart);
  XProject* project = GetXProject();
  auto* projectObject = dynamic_cast<XObject*>(project);
  if (!subChart || subChart->IsDeleted() || !project || (projectObject && projectObject->IsDeleted())) return false;
  return project->IsRecording();
}

// Searches and walks

CZTElement* CZTChart::Find(vlx::XObj* object, bool deep) {
  if (!object) return nullptr;
  if (auto* position = dynamic_cast<XChPosition*>(object)) return FindShownBox(position, deep ? 7 : 3);
  if (auto* field = dynamic_cast<XChField*>(object)) return FindField(field, 1);
  if (auto* connector = dynamic_cast<XChConnector*>(object)) return FindConnectorSegment(connector, true);
  for (CZTAuxLine* line : m_auxLines)
    if (line->GetXObj() == object) return line;
  for (CZTFreeObjList* list : {&m_mpFreeObjects, &m_freeObjects})
    for (CZTFreeObj* free : *list) {
      if (free->GetXObj() == object) return free;
      if (CZTLegendItem* item = FindLegendItem(object, dynamic_cast<CZTLegend*>(free))) return item;
    }
  if (m_title.GetXObj() == object) return &m_title;
  for (CZTHeader& header : m_headers)
    if (header.GetXObj() == object) return &header;
  return nullptr;
}

CZTGroupBox* CZTChart::FindBox(XChPosition* position, int flags) {
  if (!position) return nullptr;
  return FindFirstOf([](CZTGroupBox* node, void* wanted) { return node->GetXPosition() == wanted ? 1 : 0; }, flags,
                     position);
}

// The box that opens this sub-chart shows here as its stand-in.
CZTGroupBox* CZTChart::FindShownBox(XChPosition* position, int flags) {
  if (CZTGroupBox* box = FindBox(position, flags)) return box;
  return FindFirstOf(
      [](CZTGroupBox* node, void* wanted) {
        XChPosition* shown = node->GetXPosition();
        XPtr<XChPosition> original;
        return shown && shown->GetOriginal(&original) && original.get() == wanted ? 1 : 0;
      },
      flags, position);
}

CZTGroupBox* CZTChart::FindBox(LONG id, int flags) {
  return FindFirstOf(
      [](CZTGroupBox* node, void* wanted) {
        XChPosition* position = node->GetXPosition();
        return position && position->GetId() == *static_cast<LONG*>(wanted) ? 1 : 0;
      },
      flags, &id);
}

namespace {

CZTConnectorSegment* segmentOf(CZTGroupBox* node, XChConnector* connector) {
  const CZTConnector& pieces = node->GetConnector();
  for (int i = 0; i < pieces.SegmentCount(); ++i)
    if (CZTConnectorSegment* segment = pieces.GetAt(i); segment && segment->IsPieceOf(connector)) return segment;
  return nullptr;
}

}  // namespace

namespace {

bool showsField(XChPosition* position, const vlx::XObj* field) {
  XPtr<XIterator> fields;
  if (position) position->EnumFields(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item) && item;)
    if (item.get() == field) return true;
  return false;
}

// The picture field of the position whose value shows the image.
XChField* pictureFieldOf(XChPosition* position, const IZtImage* image) {
  XPtr<XIterator> fields;
  if (position) position->EnumFields(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item) && item;) {
    auto* field = dynamic_cast<XChField*>(item.get());
    if (!field || field->GetType() != eftPicture) continue;
    XVariant value;
    GetFieldValue(field, value);
    auto* picture = dynamic_cast<vlxpu::IPUPicture*>(GetVariantObject(value));
    if (picture && picture->GetImage() == image) return field;
  }
  return nullptr;
}

}  // namespace

CZTField* CZTChart::FindField(XChField* field, int flags) {
  if (!field) return nullptr;
  auto* box = dynamic_cast<CZTBox*>(FindFirstOf(
      [](CZTGroupBox* node, void* wanted) { return showsField(node->GetXPosition(), static_cast<vlx::XObj*>(wanted)) ? 1 : 0; },
      flags | 4, static_cast<vlx::XObj*>(field)));
  return box ? box->GetField(field) : nullptr;
}

CZTField* CZTChart::FindPicture(IZtImage* image) {
  if (!image) return nullptr;
  auto* box = dynamic_cast<CZTBox*>(FindFirstOf(
      [](CZTGroupBox* node, void* wanted) {
        return pictureFieldOf(node->GetXPosition(), static_cast<IZtImage*>(wanted)) ? 1 : 0;
      },
      0, image));
  return box ? box->GetField(pictureFieldOf(box->GetXPosition(), image)) : nullptr;
}

CZTConnectorSegment* CZTChart::FindConnectorSegment(XChConnector* connector, bool flag) {
  if (!connector) return nullptr;
  CZTGroupBox* owner = FindFirstOf([](CZTGroupBox* node, void* object) { return segmentOf(node, static_cast<XChConnector*>(object)) ? 1 : 0; },
                                   flag ? 1 : 0, connector);
  return owner ? segmentOf(owner, connector) : nullptr;
}

CZTComment* CZTChart::FindComment(XChDrawing* drawing) {
  for (CZTFreeObj* free : m_freeObjects)
    if (auto* comment = dynamic_cast<CZTComment*>(free); comment && comment->GetXDrawing() == drawing) return comment;
  return nullptr;
}

CZTLegendItem* CZTChart::FindLegendItem(const vlx::XObj* object, const CZTLegend* legend) {
  if (!legend || !object) return nullptr;
  for (CZTLegendItem* item : legend->GetLegendItemList())
    if (item->GetXObj() == object) return item;
  return nullptr;
}

void CZTChart::ForEachBox(ZTBoxFunc callback, int flags, void* context) {
  if (m_pRootGroupBox) m_pRootGroupBox->ForEachBox(callback, flags, context);
}

CZTGroupBox* CZTChart::FindFirstOf(ZTBoxTest test, int flags, void* context, ZTBoxTest skip) {
  return m_pRootGroupBox ? m_pRootGroupBox->FindFirstOf(test, flags, context, skip) : nullptr;
}

CZTGroupBox* CZTChart::FindFirstOfRight(ZTBoxTest test, int flags, void* context, ZTBoxTest skip) {
  return m_pRootGroupBox ? m_pRootGroupBox->FindFirstOfRight(test, flags, context, skip) : nullptr;
}

namespace {

void addBox(CZTGroupBox* node, void* list) {
  if (auto* box = node->AsBox()) static_cast<CZTBoxList*>(list)->AddTail(box);
}

void addHiddenBox(CZTGroupBox* node, void* list) {
  if (node->IsHiddenBox()) addBox(node, list);
}

}  // namespace

void CZTChart::GetBoxList(CZTBoxList* list, int flags) {
  if (!list) return;
  list->RemoveAll();
  ForEachBox(addBox, flags, list);
}

bool CZTChart::GetVisiblePositions(CZTBoxList& list) {
  ForEachBox(addBox, 0, &list);
  return !list.IsEmpty();
}

bool CZTChart::GetVisibleAndHiddenPositions(CZTBoxList& list) {
  ForEachBox(addBox, kWalkHidden, &list);
  return !list.IsEmpty();
}

void CZTChart::GetHiddenBoxes(CZTBoxList& list) { ForEachBox(addHiddenBox, kWalkHidden, &list); }

bool CZTChart::IsHiddenBoxes() {
  CZTBoxList hidden(false);
  GetHiddenBoxes(hidden);
  return !hidden.IsEmpty();
}

// Accessors

CDPoint CZTChart::GetRootPosition() const { return m_pRootGroupBox ? m_pRootGroupBox->GetPosition() : CDPoint(); }

CZTTitle* CZTChart::GetTitle(int subTitle) {
  if (subTitle == 0) return &m_title;
  if (subTitle >= 1 && subTitle <= 6) return &m_headers[subTitle - 1];
  return nullptr;
}

const CZTHeader* CZTChart::GetHeader(int index) const { return index >= 0 && index < 6 ? &m_headers[index] : nullptr; }

XPtr<XChart> CZTChart::GetXChart() const {
  XPtr<XChart> chart;
  if (m_pSubChart) m_pSubChart->GetChart(&chart);
  return chart;
}

XProject* CZTChart::GetXProject() const { return m_pSubChart ? XGetProject(m_pSubChart) : nullptr; }

void CZTChart::GetSubchartId(LONGLONG* id) const {
  if (id && m_pSubChart) *id = m_pSubChart->GetKey64();
}
