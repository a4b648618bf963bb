#include "PubKit/CPubDocStructure.h"

#include "PubKit/CViewIterator.h"
#include "PubKit/PubParams.h"
#include "PubKit/ProjectLookup.h"
#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "ZTChart/elements/chart/CZTChartAttr.h"
#include "ZTChart/elements/chart/CZTPrintInfo.h"
#include "platform/ByteIO.h"
#include "vlx/IPidMgr.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"

using namespace pubkit;

namespace {

constexpr LONG kNoIndex = -1;
constexpr int32_t kDefaultPositions[4] = {0, 3, 1, 2};  // cover, contents, charts, index
constexpr size_t kFontRecordBytes = 1 + 4 + 4 + LOGFONT_BYTES + 4 + 4;

int WantedFlag(EItemType item) {
  switch (item) {
    case kItemCover: return pubparam::IncludeTitlePage;
    case kItemIndex: return pubparam::IncludeIndexPage;
    case kItemContents: return pubparam::IncludeContentsPage;
    default: return 0;
  }
}

int TitleParam(EItemType item) {
  switch (item) {
    case kItemCover: return pubparam::CoverPageText;
    case kItemIndex: return pubparam::IndexTitle;
    case kItemContents: return pubparam::ContentsTitle;
    default: return 0;
  }
}

std::vector<BYTE> ReadBinary(const IPidMgr& store, int pid) {
  const LONG size = store.GetParamBinary(pid, 0, nullptr, kNoIndex);
  std::vector<BYTE> bytes(size > 0 ? size : 0);
  if (!bytes.empty()) bytes.resize(store.GetParamBinary(pid, size, bytes.data(), kNoIndex));
  return bytes;
}

bool ReadId(CDataBuffer& buffer, LONGLONG& id) { return buffer.ReadData(&id, sizeof id); }

void AppendId(CDataBuffer& buffer, LONGLONG id) {
  CByteWriter out;
  out.I64(id);
  buffer.AppendData(out.Data().data(), static_cast<int>(out.Data().size()));
}

void AppendLong(CDataBuffer& buffer, int32_t value) {
  CByteWriter out;
  out.I32(value);
  buffer.AppendData(out.Data().data(), 4);
}

void AppendByte(CDataBuffer& buffer, BYTE value) { buffer.AppendData(&value, 1); }

}  // namespace

CPubDocStructure::CPubDocStructure(XProject* project) : m_project(project) {}

bool CPubDocStructure::ParamIsOne(int pid) const {
  return m_store && m_store->IsPidExists(pid, kNoIndex) && m_store->GetParamLong(pid, kNoIndex) == 1;
}

bool CPubDocStructure::Load() {
  if (!m_store) return false;
  const std::vector<BYTE> order = ReadBinary(*m_store, pubparam::PageOrder);
  CByteReader positions(order);
  bool read = order.size() == sizeof m_positions;
  unsigned seen = 0;  // the four positions must each be taken once
  for (int32_t& position : m_positions) {
    read = read && positions.I32(position) && position >= 0 && position < 4 && !(seen & (1u << position));
    if (read) seen |= 1u << position;
  }
  if (!read) std::copy(std::begin(kDefaultPositions), std::end(kDefaultPositions), m_positions);
  if (!ReadNamesAndExclusions()) {
    m_slides.clear();
    ExcludeByDefault();
  }
  return true;
}

// False when the exclusions are missing or cut short.
bool CPubDocStructure::ReadNamesAndExclusions() {
  CDataBuffer buffer;
  buffer.LoadData(m_store, pubparam::NamesAndExclusions, kNoIndex);
  buffer.BeginRead();
  m_names.clear();
  int32_t names = 0;
  if (!buffer.ReadLong(names)) names = 0;
  // A damaged count cannot make more entries than the block holds bytes.
  for (int32_t i = 0; i < names && i < buffer.GetSize(); ++i) {
    LONGLONG id = 0;
    BYTE none = 0;
    if (!ReadId(buffer, id) || !buffer.ReadByte(none)) break;
    CString name;
    if (none == 0 && buffer.ReadString(name))
      m_names[id] = name.str();
    else
      m_names[id] = std::nullopt;
  }
  m_slides.clear();
  int32_t excluded = 0;
  if (!buffer.ReadLong(excluded) || excluded < 0) return false;
  for (int32_t i = 0; i < excluded; ++i) {
    LONGLONG id = 0;
    BYTE flag = 0;
    if (!ReadId(buffer, id) || !buffer.ReadByte(flag)) return false;
    m_slides[id].excluded = flag != 0;
  }
  return true;
}

void CPubDocStructure::ExcludeByDefault() {
  if (!m_project) return;
  const LONG target = GetPublishTargetType();
  const bool exclude = target != kTargetViewer;
  auto mark = [&](vlx::XObj* object) { ExcludeProjElem(ObjectId(object), exclude); };
  XPtr<XIterator> list;
  m_project->EnumRefGroups(&list);
  ForEach<vlx::XObj>(list.get(), mark);
  m_project->EnumProfiles(&list);
  ForEach<vlx::XObj>(list.get(), mark);
  m_project->EnumIndexes(&list);
  ForEach<vlx::XObj>(list.get(), mark);
  m_project->EnumReports(&list);
  ForEach<vlx::XObj>(list.get(), mark);
  XPtr<XChIndex> builtIn;
  if (m_project->GetFirstBuiltInIndex(&builtIn, false)) mark(builtIn.get());
  if (target != kTargetHtml) return;
  auto includeFirst = [&](auto enumerate) {
    XPtr<XIterator> items;
    (m_project.get()->*enumerate)(&items);
    XPtr<vlx::XObj> first;
    if (items && items->GetNext(&first)) ExcludeProjElem(ObjectId(first.get()), false);
  };
  includeFirst(&XProject::EnumProfiles);
  includeFirst(&XProject::EnumIndexes);
}

bool CPubDocStructure::Save() {
  if (!m_store) return false;
  CByteWriter order;
  for (int32_t position : m_positions) order.I32(position);
  m_store->PutParamBinary(pubparam::PageOrder, static_cast<LONG>(order.Data().size()), order.Data().data(), kNoIndex);
  CDataBuffer buffer;
  AppendLong(buffer, static_cast<int32_t>(m_names.size()));
  for (const auto& [id, name] : m_names) {
    AppendId(buffer, id);
    AppendByte(buffer, name ? 0 : 1);
    if (name) buffer.AppendString(name->c_str());
  }
  int32_t excluded = 0;
  for (const auto& entry : m_slides) excluded += entry.second.excluded;
  AppendLong(buffer, excluded);
  for (const auto& [id, slide] : m_slides) {
    if (!slide.excluded) continue;
    AppendId(buffer, id);
    AppendByte(buffer, 1);
  }
  buffer.SaveData(m_store, pubparam::NamesAndExclusions, kNoIndex);
  return true;
}

void CPubDocStructure::GetPageOrder(EItemType order[4]) const {
  for (int item = 0; item < 4; ++item) order[m_positions[item]] = static_cast<EItemType>(item);
}

void CPubDocStructure::SetPageOrder(const EItemType order[4]) {
  for (int position = 0; position < 4; ++position)
    if (order[position] >= 0 && order[position] < 4) m_positions[order[position]] = position;
}

bool CPubDocStructure::IsItemExcluded(EItemType item) const {
  if (!m_store || item == kItemCharts) return false;
  if (m_store->GetParamLong(pubparam::BookOrWall, kNoIndex) != 1) return true;
  const int wanted = WantedFlag(item);
  return wanted && !m_store->GetParamBool(wanted, kNoIndex);
}

void CPubDocStructure::ExcludeItem(EItemType item, bool exclude) {
  if (m_store && WantedFlag(item)) m_store->PutParamBool(WantedFlag(item), !exclude, kNoIndex);
}

bool CPubDocStructure::IsWallPublishMode() const {
  return m_store && m_store->GetParamLong(pubparam::BookOrWall, kNoIndex) == 0;
}

bool CPubDocStructure::GetPageTitle(EItemType item, CString& title) const {
  if (item == kItemCharts) {
    title = u"Project";
    return true;
  }
  const int pid = TitleParam(item);
  if (!m_store || !pid || !m_store->IsPidExists(pid, kNoIndex)) return false;
  title = m_store->GetParamStringW(pid, kNoIndex);
  return true;
}

void CPubDocStructure::SetPageTitle(EItemType item, const WCHAR* title) {
  if (m_store && TitleParam(item)) m_store->PutParamStringW(TitleParam(item), title, kNoIndex);
}

bool CPubDocStructure::GetCoverPageTitleRTF(CString& title) const {
  if (!m_store || !m_store->IsPidExists(pubparam::CoverTitleRtf, kNoIndex)) return false;
  title = m_store->GetParamStringW(pubparam::CoverTitleRtf, kNoIndex);
  return true;
}

void CPubDocStructure::SetCoverPageTitleRTF(const CString& title) {
  if (m_store) m_store->PutParamStringW(pubparam::CoverTitleRtf, title, kNoIndex);
}

namespace {

bool GetBool(const IPidMgr* store, int pid) { return store && store->GetParamBool(pid, kNoIndex); }
void PutBool(IPidMgr* store, int pid, bool value) {
  if (store) store->PutParamBool(pid, value, kNoIndex);
}
bool GetLong(const IPidMgr* store, int pid, LONG& value) {
  if (!store || !store->IsPidExists(pid, kNoIndex)) return false;
  value = store->GetParamLong(pid, kNoIndex);
  return true;
}
void PutLong(IPidMgr* store, int pid, LONG value) {
  if (store) store->PutParamLong(pid, value, kNoIndex);
}

}  // namespace

bool CPubDocStructure::GetLinkToIndex() const { return GetBool(m_store, pubparam::LinkToIndex); }
void CPubDocStructure::SetLinkToIndex(bool link) { PutBool(m_store, pubparam::LinkToIndex, link); }
bool CPubDocStructure::GetLinkToContents() const { return GetBool(m_store, pubparam::LinkToContent); }
void CPubDocStructure::SetLinkToContent(bool link) { PutBool(m_store, pubparam::LinkToContent, link); }
void CPubDocStructure::SetOrderDownOver(bool downOver) { PutBool(m_store, pubparam::DownOverOrder, downOver); }
bool CPubDocStructure::GetCountField(LONG& field) const { return GetLong(m_store, pubparam::CountField, field); }
void CPubDocStructure::SetCountField(LONG field) { PutLong(m_store, pubparam::CountField, field); }
bool CPubDocStructure::GetContentField(LONG& field) const { return GetLong(m_store, pubparam::ContentField, field); }
void CPubDocStructure::SetContentField(LONG field) { PutLong(m_store, pubparam::ContentField, field); }
bool CPubDocStructure::GetIndexColumnsCount(LONG& count) const { return GetLong(m_store, pubparam::IndexColumns, count); }
void CPubDocStructure::SetIndexColumnsCount(LONG count) { PutLong(m_store, pubparam::IndexColumns, count); }

bool CPubDocStructure::IsLandscape() const { return !m_store || m_store->GetParamLong(pubparam::Orientation, kNoIndex) == 1; }
void CPubDocStructure::SetLandscape(bool landscape) { PutLong(m_store, pubparam::Orientation, landscape ? 1 : 0); }
bool CPubDocStructure::IsActualSize() const { return !m_store || m_store->GetParamLong(pubparam::ActualSizeLayout, kNoIndex) == 1; }
void CPubDocStructure::SetActualSize(bool actual) { PutLong(m_store, pubparam::ActualSizeLayout, actual ? 1 : 0); }
bool CPubDocStructure::GetUseSameBackground() const { return GetBool(m_store, pubparam::SameBackground); }
void CPubDocStructure::SetUseSameBackground(bool same) { PutBool(m_store, pubparam::SameBackground, same); }
bool CPubDocStructure::GetUseSameHFForAll() const { return GetBool(m_store, pubparam::SameHeaderFooter); }
void CPubDocStructure::SetUseSameHFForAll(bool same) { PutBool(m_store, pubparam::SameHeaderFooter, same); }

bool CPubDocStructure::GetPDFPaperSize(CDSize& size) const {
  if (!m_store) return false;
  const std::vector<BYTE> bytes = ReadBinary(*m_store, pubparam::PdfPaperSize);
  CByteReader in(bytes);
  double cx = 0, cy = 0;
  if (!in.F64(cx) || !in.F64(cy)) return false;
  size = CDSize(cx, cy);
  return true;
}

void CPubDocStructure::SetPDFPaperSize(const CDSize& size) {
  if (!m_store) return;
  CByteWriter out;
  out.F64(size.cx);
  out.F64(size.cy);
  m_store->PutParamBinary(pubparam::PdfPaperSize, 16, out.Data().data(), kNoIndex);
}

namespace {

// The print information as the 32-bit program laid it out: members in order, each on its own
// alignment, 144 bytes.
constexpr size_t kPrintInfoBytes = 144;

void WriteRect(CByteWriter& out, const CDRect& r) {
  for (double v : {r.left, r.top, r.right, r.bottom}) out.F64(v);
}

bool ReadRect(CByteReader& in, CDRect& r) { return in.F64(r.left) && in.F64(r.top) && in.F64(r.right) && in.F64(r.bottom); }

bool ReadFlag(CByteReader& in, bool& flag) {
  uint8_t byte = 0;
  if (!in.U8(byte)) return false;
  flag = byte != 0;
  return true;
}

}  // namespace

bool CPubDocStructure::LoadPrintInfo(CZTPrintInfo& info) const {
  if (!m_store) return false;
  const std::vector<BYTE> bytes = ReadBinary(*m_store, pubparam::PrintInfo);
  if (bytes.size() != kPrintInfoBytes) return false;
  CZTPrintInfo read;
  int32_t mode = 0, rx = 0, ry = 0, across = 0, down = 0;
  CByteReader in(bytes);
  const bool ok = in.I32(mode) && ReadFlag(in, read.landscape) && in.Skip(3) && in.F64(read.paperWidth) &&
                  in.F64(read.paperHeight) && ReadRect(in, read.printerMargins) && in.I32(rx) && in.I32(ry) &&
                  ReadRect(in, read.margins) && in.I32(across) && in.I32(down) && in.F64(read.scale) &&
                  ReadFlag(in, read.acrossFirst) && ReadFlag(in, read.centerHorizontally) &&
                  ReadFlag(in, read.centerVertically) && in.Skip(5) && in.F64(read.chartWidth) &&
                  in.F64(read.chartHeight) && in.F64(read.pageGap);
  if (!ok) return false;
  read.printMode = mode;
  read.resolutionX = rx;
  read.resolutionY = ry;
  read.pagesAcross = across;
  read.pagesDown = down;
  info = read;
  return true;
}

void CPubDocStructure::SavePrintInfo(const CZTPrintInfo& info) {
  if (!m_store) return;
  CByteWriter out;
  out.I32(info.printMode);
  out.U8(info.landscape);
  out.Bytes("\0\0\0", 3);
  out.F64(info.paperWidth);
  out.F64(info.paperHeight);
  WriteRect(out, info.printerMargins);
  out.I32(info.resolutionX);
  out.I32(info.resolutionY);
  WriteRect(out, info.margins);
  out.I32(info.pagesAcross);
  out.I32(info.pagesDown);
  out.F64(info.scale);
  out.U8(info.acrossFirst);
  out.U8(info.centerHorizontally);
  out.U8(info.centerVertically);
  out.Bytes("\0\0\0\0\0", 5);
  out.F64(info.chartWidth);
  out.F64(info.chartHeight);
  out.F64(info.pageGap);
  m_store->PutParamBinary(pubparam::PrintInfo, static_cast<LONG>(out.Data().size()), out.Data().data(), kNoIndex);
}

void CPubDocStructure::SaveFont(LONG id, const XProperty* textStyle) {
  const auto* style = dynamic_cast<const CTextStyle*>(textStyle);
  if (!m_store || !style) return;
  CByteWriter out;
  out.U8(style->wordWrap);
  out.U32(style->color);
  out.I32(textStyle->GetMembers());
  WriteLogFont(out, style->font);
  out.U32(style->align);
  out.I32(style->members);
  m_store->PutParamBinary(id, static_cast<LONG>(out.Data().size()), out.Data().data(), kNoIndex);
}

bool CPubDocStructure::LoadFont(LONG id, const XPtr<XProperty>& textStyle) const {
  auto* style = dynamic_cast<CTextStyle*>(textStyle.get());
  if (!m_store || !style) return false;
  const std::vector<BYTE> bytes = ReadBinary(*m_store, id);
  CByteReader in(bytes);
  uint32_t color = 0, align = 0;
  int32_t propertyMask = 0, members = 0;
  bool read = in.U8(style->wordWrap) && in.U32(color);
  if (read) style->color = color;
  read = read && in.I32(propertyMask) && ReadLogFont(in, style->font);
  read = read && in.U32(align);
  style->align = static_cast<uint8_t>(align);
  read = read && in.I32(members);
  if (read) style->members = members;
  return read && bytes.size() >= kFontRecordBytes;
}

bool CPubDocStructure::GetPptTemplatePath(CString& path) const {
  if (!m_store) return false;
  path = m_store->GetParamStringW(pubparam::PptTemplate, kNoIndex);
  return !path.IsEmpty();
}

void CPubDocStructure::SetPptTemplatePath(const CString& path) {
  if (m_store) m_store->PutParamStringW(pubparam::PptTemplate, path, kNoIndex);
}

LONG CPubDocStructure::GetPublishTargetType() const {
  return m_store ? m_store->GetParamLong(pubparam::PublishTarget, kNoIndex) : -1;
}

bool CPubDocStructure::GetChartAttr(CZTChartAttr* attributes) const {
  if (!attributes) return false;
  CZTChartAttr& a = *attributes;
  a.ignoreCollapsed = m_store && m_store->GetParamLong(pubparam::ExpandChart, kNoIndex) != 0;
  a.removeHeadersFooters = a.removeTitle = a.removeMPO = true;
  a.removeSpaces = ParamIsOne(pubparam::MaximizeChartArea) || ParamIsOne(pubparam::EmbeddedType);
  a.needShadow = false;
  a.includeDrillButtons = m_store && m_store->IsPidExists(pubparam::NavigationArrows, kNoIndex) &&
                          m_store->GetParamBool(pubparam::NavigationArrows, kNoIndex);
  a.excludeDrillSpaces = !a.includeDrillButtons;
  a.includeShowManagers = true;
  const LONG target = GetPublishTargetType();
  auto keepPageParts = [&a](bool keep) { a.removeHeadersFooters = a.removeTitle = a.removeMPO = keep; };
  if (target == kTargetPrint || target == kTargetPdf)
    keepPageParts(m_store->GetParamLong(pubparam::BookOrWall, kNoIndex) != 0);
  else if (target == kTargetViewer || target == kTargetHtml) {
    a.waitLinkImages = false;
    keepPageParts(false);
  }
  return true;
}

bool CPubDocStructure::GetTemplateSubchartId(LONGLONG& id) {
  if (m_store) {
    const std::vector<BYTE> bytes = ReadBinary(*m_store, pubparam::TemplateSubchart);
    CByteReader in(bytes);
    if (bytes.size() == 8 && in.I64(id)) return true;
  }
  if (!m_project) return false;
  XPtr<XIterator> scenarios, charts;
  XPtr<vlx::XObj> scenario, chart;
  m_project->EnumScenarios(&scenarios);
  if (!scenarios || !scenarios->GetNext(&scenario)) return false;
  auto* first = dynamic_cast<XChScenario*>(scenario.get());
  if (first) first->EnumCharts(&charts);
  if (!charts || !charts->GetNext(&chart)) return false;
  XPtr<XChSubChart> main;
  auto* typed = dynamic_cast<XChart*>(chart.get());
  if (!typed || !typed->GetMainSubChart(&main) || !main) return false;
  id = ObjectId(main.get());
  SetTemplateSubchartId(id);
  return false;
}

void CPubDocStructure::SetTemplateSubchartId(const LONGLONG& id) {
  if (!m_store) return;
  CByteWriter out;
  out.I64(id);
  m_store->PutParamBinary(pubparam::TemplateSubchart, 8, out.Data().data(), kNoIndex);
}

bool CPubDocStructure::IsElemExcluded(LONGLONG id) { return m_slides[id].excluded; }

void CPubDocStructure::ExcludeProjElem(LONGLONG id, bool exclude) {
  m_slides[id].excluded = exclude;
  if (exclude || !m_store || !m_project) return;
  if (auto* subChart = FindById<XChSubChart>(m_project.get(), id)) {
    XPtr<XChart> chart;
    subChart->GetChart(&chart);
    if (chart) m_slides[ObjectId(chart.get())].excluded = false;
  }
}

LONG CPubDocStructure::GetPrimaryFieldID(XProject* project) {
  if (!project) return -1;
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  LONG candidate = -1;
  bool first = true, marked = false;
  ForEach<XChFieldDef>(fields.get(), [&](XChFieldDef* field) {
    if (marked) return;
    if (first || field->GetType() == 2) candidate = field->GetId();
    first = false;
    CFieldDefStyle style;
    if (field->GetFieldDefStyle(style) && (style.members & CFieldDefStyle::M_FLAG0) && (style.flags & 1)) {
      candidate = field->GetId();
      marked = true;
    }
  });
  return candidate;
}

XChSubChart* CPubDocStructure::GetFirstSubchart() {
  class CFirst : public CViewIterator::IViewIter {
  public:
    void OnScenario(XChScenario*, void*) override {}
    void OnChart(XChart*, void*) override {}
    void OnSubchart(XChSubChart* subChart, void*) override {
      if (!found) found = subChart;
    }
    XChSubChart* found = nullptr;
  } first;
  CViewIterator(m_project.get(), m_store).BeginIteration(&first, nullptr);
  return first.found;
}

const WCHAR* CPubDocStructure::GetSubchartName(LONGLONG id) {
  auto found = m_names.find(id);
  if (found == m_names.end()) found = m_names.emplace(id, ComputeSubchartName(id).str()).first;
  return found->second ? found->second->c_str() : nullptr;
}

CString CPubDocStructure::ComputeSubchartName(LONGLONG id) {
  auto* subChart = FindById<XChSubChart>(m_project.get(), id);
  if (!subChart) return {};
  CString name = ObjectName(subChart);
  name.Replace(u"\r", u" ");
  name.Replace(u"\n", u" ");
  return name;
}

void CPubDocStructure::SetSubchartName(LONGLONG id, const WCHAR* name) {
  if (name)
    m_names[id] = std::u16string(name);
  else
    m_names[id] = std::nullopt;
}

bool CPubDocStructure::SaveMetafilePath(EPageType type, const std::vector<CString>& paths, const LONGLONG* ids) {
  if (!m_store) return false;
  switch (type) {
    case kItemCover:
      if (paths.empty()) return false;
      m_store->PutParamStringW(pubparam::CoverMetafile, paths.front(), kNoIndex);
      return true;
    case kItemIndex:
    case kItemContents: {
      CString joined;
      for (const CString& path : paths) joined += path + u"\n";
      while (!joined.IsEmpty() && joined[0] == u'\n') joined = joined.Mid(1);
      while (!joined.IsEmpty() && joined[joined.GetLength() - 1] == u'\n') joined = joined.Left(joined.GetLength() - 1);
      m_store->PutParamStringW(type == kItemIndex ? pubparam::IndexMetafiles : pubparam::ContentsMetafiles, joined, kNoIndex);
      return true;
    }
    case kItemCharts: {
      CDataBuffer buffer;
      for (size_t i = 0; i < paths.size(); ++i) {
        AppendId(buffer, ids ? ids[i] : -1);
        buffer.AppendString(paths[i]);
      }
      buffer.SaveData(m_store, pubparam::SubchartMetafiles, kNoIndex);
      return true;
    }
  }
  return false;
}

bool CPubDocStructure::GetMetafilePath(EPageType type, std::vector<CString>& paths, std::vector<LONGLONG>* ids) const {
  paths.clear();
  if (!m_store) return false;
  if (type == kItemCover) {
    CString path = m_store->GetParamStringW(pubparam::CoverMetafile, kNoIndex);
    if (!path.IsEmpty()) paths.push_back(path);
  } else if (type == kItemIndex || type == kItemContents) {
    const CString joined =
        m_store->GetParamStringW(type == kItemIndex ? pubparam::IndexMetafiles : pubparam::ContentsMetafiles, kNoIndex);
    for (int start = 0; start < joined.GetLength();) {
      int end = joined.Find(u'\n', start);
      if (end < 0) end = joined.GetLength();
      if (end == start) break;
      paths.push_back(joined.Mid(start, end - start));
      start = end + 1;
    }
  } else if (type == kItemCharts) {
    CDataBuffer buffer;
    if (!buffer.LoadData(const_cast<IPidMgr*>(m_store), pubparam::SubchartMetafiles, kNoIndex)) return false;
    buffer.BeginRead();
    LONGLONG id = 0;
    CString path;
    while (ReadId(buffer, id) && buffer.ReadString(path)) {
      paths.push_back(path);
      if (ids) ids->push_back(id);
    }
    return true;
  }
  return false;
}
