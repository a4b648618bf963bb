// The table export's shared steps, and the view's export of its chart, sub-chart or selection.
#include "ZTViewCtrl/TableExport.h"

#include <algorithm>
#include <iterator>

#include "VLZtsm/TSysData.h"
#include "WordBridge/WordBridge.h"
#include "XlBridge/ExportExcel.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTViewCtrl/ChartsViewCtrl.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/CopyTableInfo.h"
#include "ZTViewCtrl/SaveEncodingMgr.h"
#include "ZTViewCtrl/StdioFileEx.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZTViewCtrl/XCopyHelper.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "ZTViewCtrl/ZTFileDialog.h"
#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/XChartTree.h"
#include "platform/ResModule.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"

namespace {

constexpr UINT IDS_EXPORT_DATA = 12313, IDS_NOTHING_TO_COPY = 12613, IDS_FILE_CREATING_ERROR = 12598,
               IDS_EXCEL_TYPES = 12191, IDS_WORD_TYPES = 12192, IDS_TEXT_TYPES = 12193, IDS_SAVE_TITLE = 0xF001;
constexpr LCTYPE LOCALE_SLIST = 0x0C;
constexpr int kOffice2007 = 12;

CString ExportText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

bool HasNamedFields(XProject* project) {
  XPtr<XIterator> fields;
  if (project) project->EnumFieldDefs(&fields);
  XPtr<vlx::XObj> first;
  return fields && fields->GetNext(&first);
}

// Both workbook (or document) entries with the 2007 generation, else only the first.
void AddOfficeTypes(CTableExport::CFileTypes& types, UINT id, int version, int target) {
  if (version <= 0) return;
  CString entries = ExportText(id);
  // An entry is "name|pattern|": the first one ends at the second bar.
  if (version < kOffice2007) entries = entries.Left(entries.Find(u'|', entries.Find(u'|') + 1) + 1);
  types.filter += entries;
  const int count = int(std::count(entries.str().begin(), entries.str().end(), u'|')) / 2;
  types.targets.insert(types.targets.end(), size_t(count), target);
}

void SayFileError(const CString& path) {
  CString message = ExportText(IDS_FILE_CREATING_ERROR);
  message.Replace(u"%s", path.GetString());
  AfxMessageBox(message.GetString(), MB_OK | MB_ICONWARNING);
}

bool WriteTextFile(const CString& path, const CString& text, bool unicode) {
  // The rows already end in CR LF: the file is written as it stands.
  CStdioFileEx file;
  const UINT flags = CStdioFileEx::GetOpenMode(unicode ? EP_UNICODE : EP_ANSI,
                                               CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeBinary);
  if (!file.Open(path.GetString(), flags)) return false;
  file.WriteString(text.GetString());
  return file.Close();
}

// A workbook of the table saved under the path, and shown when asked.
bool WriteWorkbook(const CString& path, std::list<CAdvExportExcelInfo>* cells, bool leaveOpen) {
  CExportExcel excel;
  try {
    CXCopyHelper::CorrectClipboardTextForExcel();
    if (!excel.Open() || !excel.Paste(cells, true)) return false;
    if (!excel.Save(path.GetString())) {
      excel.Close(0);
      SayFileError(path);
      return false;
    }
    return excel.Close(leaveOpen ? 1 : 0);
  } catch (const CXlError& error) {
    AfxMessageBox(error.ErrorMessage().GetString(), MB_OK | MB_ICONERROR);
    return false;
  }
}

CString CsvCell(const CString& cell, WCHAR separator) {
  if (cell.Find(separator) < 0 && cell.Find(u'"') < 0) return cell;
  CString quoted = cell;
  quoted.Replace(u"\"", u"\"\"");
  return u"\"" + quoted + u"\"";
}

XPtr<vlx::XObj> LinkedObject(XChPosition* position) {
  XPtr<XChSubChart> parent;
  XPtr<XChPosition> link;
  if (position->GetLink(&parent, &link) && link) return XPtr<vlx::XObj>(link.get());
  XPtr<XChPosition> original;
  if (position->GetOriginal(&original) && original) return XPtr<vlx::XObj>(original.get());
  return XPtr<vlx::XObj>(position);
}

bool ReportsLink(XChPosition* position) {
  XPtr<XChSubChart> parent;
  XPtr<XChPosition> link;
  return (position->GetLink(&parent, &link) && link) || (position->GetFlags(0) & 4);
}

struct CSubchartWalk {
  CXPositionList* positions;
  std::vector<XPtr<vlx::XObj>> linked;  // each added box's linked object
};

void CollectSubchartBox(XChPosition* position, void* context) {
  auto& walk = *static_cast<CSubchartWalk*>(context);
  if (!position || position->GetKind() == 1) return;
  XPtr<vlx::XObj> linked = LinkedObject(position);
  if (ReportsLink(position) &&
      std::any_of(walk.linked.begin(), walk.linked.end(), [&](const XPtr<vlx::XObj>& o) { return o.get() == linked.get(); }))
    return;
  walk.positions->AddItemRef(position);
  walk.linked.push_back(linked);
}

void CollectPlainBox(XChPosition* position, void* list) {
  if (position && position->GetKind() != 1) static_cast<CXPositionList*>(list)->AddItemRef(position);
}

int SelectedPositions(CZTSelection* selection, CXPositionList* positions) {
  int count = 0;
  if (!selection) return 0;
  for (CZTElement* element : selection->GetSelectionList()) {
    auto* position = element ? dynamic_cast<XChPosition*>(element->GetXObj()) : nullptr;
    if (!position) continue;
    ++count;
    if (positions) positions->AddItemRef(position);
  }
  return count;
}

int SubchartCount(XChart* chart) {
  XPtr<XIterator> subCharts;
  chart->EnumSubCharts(&subCharts);
  int count = 0;
  for (XPtr<vlx::XObj> item; subCharts && subCharts->GetNext(&item);) ++count;
  return count;
}

}  // namespace

// The shared steps ------------------------------------------------------------------------------

CTableExport::CFileTypes CTableExport::FileTypes(int excelVersion, int wordVersion) {
  CFileTypes types;
  AddOfficeTypes(types, IDS_EXCEL_TYPES, excelVersion, CCopyTableInfo::ettExcel);
  AddOfficeTypes(types, IDS_WORD_TYPES, wordVersion, CCopyTableInfo::ettWord);
  types.encoded = {int(types.targets.size()), int(types.targets.size()) + 1};
  types.filter += ExportText(IDS_TEXT_TYPES);
  types.targets.push_back(CCopyTableInfo::ettCommaSeparated);
  types.targets.push_back(CCopyTableInfo::ettTabSeparated);
  types.defaultExtension = excelVersion > 0 ? u"xls" : wordVersion > 0 ? u"doc" : u"txt";
  return types;
}

bool CTableExport::AskFile(CWnd* owner, bool overwritePrompt, int& target, CString& path, bool& unicode) {
  const TSysData& system = TSysData::GetSigletonSysData();
  const CFileTypes types = FileTypes(system.GetExcelVersion(), system.GetWordVersion());
  TSaveEncodingMgr encoding;
  encoding.fileTypes = types.encoded;
  CString title = ExportText(IDS_SAVE_TITLE);
  if (title.IsEmpty()) title = u"Save As";
  WCHAR file[260] = {};
  tagXOFN request{};
  request.hwndOwner = owner;
  request.Flags = OFN_HIDEREADONLY | (overwritePrompt ? OFN_OVERWRITEPROMPT : 0);
  request.nKind = ZTFD_EXPORT | ZTFD_SAVE_TYPES;
  request.lpstrTitle = title.GetString();
  request.lpstrFilter = types.filter.GetString();
  request.lpstrDefExt = types.defaultExtension.GetString();
  request.lpstrFile = file;
  request.nMaxFile = DWORD(std::size(file));
  request.nHelpID = DWORD(-1);
  request.pSaveTypeMgr = &encoding;
  if (!CommonGetSaveFileName(&request)) return false;
  path = CString(file);
  target = request.nFileType < types.targets.size() ? types.targets[request.nFileType] : -1;
  unicode = request.nSaveType == TSaveEncodingMgr::Unicode;
  return true;
}

bool CTableExport::BuildTable(CCopyTableInfo& info, CXPositionList& positions, CString& text,
                              std::list<CAdvExportExcelInfo>& cells) {
  info.SortPositions(&positions);
  text.Empty();
  info.CopyTable(text, &positions, &cells);
  if (!text.IsEmpty()) return true;
  AfxMessageBox(ExportText(IDS_NOTHING_TO_COPY).GetString(), MB_OK | MB_ICONERROR);
  return false;
}

bool CTableExport::PutOnClipboard(const CString& text) {
  EmptyClipboard();
  CXCopyHelper(text.GetString(), false);
  return IsClipboardFormatAvailable(CF_UNICODETEXT);
}

bool CTableExport::Deliver(CWnd* owner, int target, const CString& text, std::list<CAdvExportExcelInfo>& cells,
                           bool overwritePrompt) {
  if ((target == CCopyTableInfo::ettClipboard || target == CCopyTableInfo::ettWord) && !PutOnClipboard(text)) return false;
  switch (target) {
    case CCopyTableInfo::ettClipboard: return true;
    case CCopyTableInfo::ettExcel: return g_fnDoXlPaste(true, nullptr, &cells, true, CXCopyHelper::IsNT(), text.GetString(), false);
    case CCopyTableInfo::ettWord: return g_fnDoWordPaste(nullptr, true);
    case CCopyTableInfo::ettFile: {
      int chosen = -1;
      CString path;
      bool unicode = false;
      if (!AskFile(owner, overwritePrompt, chosen, path, unicode)) return false;
      return ToFile(chosen, path, &cells, text, unicode, true);
    }
    default: return false;
  }
}

bool CTableExport::ToFile(int target, const CString& path, std::list<CAdvExportExcelInfo>* cells, const CString& text,
                          bool unicode, bool leaveOpen) {
  switch (target) {
    case CCopyTableInfo::ettExcel:
    case CCopyTableInfo::ettWord: {
      if (!PutOnClipboard(text)) return false;
      CWaitCursor wait;
      return target == CCopyTableInfo::ettExcel ? WriteWorkbook(path, cells, leaveOpen)
                                                : g_fnDoWordPaste(path.GetString(), leaveOpen);
    }
    case CCopyTableInfo::ettCommaSeparated:
    case CCopyTableInfo::ettTabSeparated: {
      const CString written = target == CCopyTableInfo::ettCommaSeparated ? CommaSeparated(text, ListSeparator()) : text;
      if (WriteTextFile(path, written, unicode)) return true;
      SayFileError(path);
      return false;
    }
    default: return false;
  }
}

CString CTableExport::CommaSeparated(const CString& text, WCHAR separator) {
  const WCHAR between[] = {separator, u' ', 0};
  CString out, cell;
  const auto endCell = [&] {
    out += CsvCell(cell, separator);
    cell.Empty();
  };
  for (int i = 0; i < text.GetLength(); ++i) {
    const WCHAR c = text[i];
    if (c == u'\t') {
      endCell();
      out += between;
    } else if (c == u'\r' && i + 1 < text.GetLength() && text[i + 1] == u'\n') {
      endCell();
      out += u"\r\n";
      ++i;
    } else {
      cell += c;
    }
  }
  if (!cell.IsEmpty()) endCell();
  return out;
}

WCHAR CTableExport::ListSeparator() {
  static CFixedLocaleInfo fixed;
  XChartApp* app = AfxGetChartApp();
  XLocaleInfo* locale = app ? app->getLocaleInfo() : nullptr;
  std::u16string separator;
  (locale ? *locale : fixed).LocaleInfo(separator, LOCALE_SLIST);
  return separator.empty() ? u',' : separator[0];
}

XPtr<XChPosition> CTableExport::RootPosition(XChart* chart) {
  if (!chart) return nullptr;
  XPtr<XChSubChart> main;
  XPtr<XChPosition> root;
  if (chart->GetMainSubChart(&main) && main && main->GetRootBox(&root) && root) return root;
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart);
  return XPtr<XChPosition>(tree ? tree->GetRootPosition() : nullptr);
}

void CTableExport::CollectSubchartPositions(const std::vector<XChSubChart*>& subCharts, CXPositionList& positions) {
  CSubchartWalk walk{&positions, {}};
  for (XChSubChart* subChart : subCharts)
    if (subChart) subChart->ForEachBox(&CollectSubchartBox, &walk, false, false);
}

bool CTableExport::ExportSubcharts(CChartsViewCtrl& palette, const std::vector<XChSubChart*>& subCharts, bool toExcel) {
  CWaitCursor wait;
  XProject* project = palette.GetProject();
  if ((toExcel && !TSysData::GetSigletonSysData().hasExcelApplication()) || subCharts.empty() || !project ||
      !palette.GetTabChart() || !HasNamedFields(project))
    return false;
  CCopyTableInfo info(project);
  if (toExcel) info.SetTarget(CCopyTableInfo::ettExcel);
  info.SetSortWhat(CCopyTableInfo::kDecidedByCaller);
  if (toExcel) info.SetDialogMode(CCopyTableInfo::edmExportAtOnce);
  if (info.doCopyTableDlgModal(&palette, IDS_EXPORT_DATA) != IDOK) return false;
  CXPositionList positions;
  CollectSubchartPositions(subCharts, positions);
  if (positions.IsEmpty()) return false;
  if (toExcel) palette.CorrectFieldArrayBySelectedBoxes(info.GetColumns());
  CString text;
  std::list<CAdvExportExcelInfo> cells;
  return BuildTable(info, positions, text, cells) && Deliver(&palette, info.GetTarget(), text, cells, false);
}

// The view's export --------------------------------------------------------------------------------

void CZTExtView::GetPositionTree(XChPosition* position, CXPositionList* positions, bool followSubcharts) {
  if (!position || !positions) return;
  const LONG kind = position->GetKind();
  if (kind != 1 && kind != 5 && kind != 6 && !(position->GetFlags(0) & 4)) positions->AddItemRef(position);
  XPtr<XChSubChart> below;
  XPtr<XChPosition> top;
  const bool continued = position->GetOpenedSubChart(&below, &top) && below;
  if (continued && !followSubcharts) return;
  // The continuation's top box stands for this box there: the walk goes on from it.
  if (continued && top && top.get() != position) return GetPositionTree(top.get(), positions, true);
  XPtr<XIterator> children;
  position->EnumChildren(&children);
  for (XPtr<vlx::XObj> item; children && children->GetNext(&item);)
    GetPositionTree(XPtr<XChPosition>(item.get()).get(), positions, followSubcharts);
}

bool CZTExtView::ExportTableByTarget(int target, const CString& path, std::list<CAdvExportExcelInfo>* cells,
                                     const CString& text, bool unicode, bool last) {
  return CTableExport::ToFile(target, path, cells, text, unicode, last);
}

bool CZTExtView::ExportTable(int target, EExportMode mode) {
  CWaitCursor wait;
  const TSysData& system = TSysData::GetSigletonSysData();
  if ((target == CCopyTableInfo::ettExcel && !system.hasExcelApplication()) ||
      (target == CCopyTableInfo::ettWord && !system.hasWordApplication()))
    return false;
  CZTSelection* selection = GetSelection();
  XProject* project = GetXProject();
  XChSubChart* subChart = GetXSubChart();
  XChart* chart = GetXChart();
  XPtr<XChHierarchy> hierarchy;
  if (chart) chart->GetHierarchy(&hierarchy);
  if (!selection || !project || !subChart || !chart || !hierarchy || !HasNamedFields(project)) return false;

  CCopyTableInfo info(project);
  info.SetTarget(target);
  const bool selected = SelectedPositions(selection, nullptr) > 0;
  info.SetNoSelection(!selected);
  if (selected) info.SetSortWhat(CSortInfoExt::kSelection);
  else if (SubchartCount(chart) > 1) info.SetSortWhat(CSortInfoExt::kActiveSubChart);
  if (mode == eemQuick && target != CCopyTableInfo::ettFile && target != CCopyTableInfo::ettNotChosen)
    info.SetDialogMode(CCopyTableInfo::edmExportAtOnce);
  if (info.doCopyTableDlgModal(this, IDS_EXPORT_DATA) != IDOK) return false;

  CXPositionList positions;
  switch (info.GetSortWhat()) {
    case CSortInfoExt::kEntireChart: GetPositionTree(CTableExport::RootPosition(chart).get(), &positions, true); break;
    case CSortInfoExt::kActiveSubChart: subChart->ForEachBox(&CollectPlainBox, &positions, false, false); break;
    case CSortInfoExt::kSelection: SelectedPositions(selection, &positions); break;
    default: break;
  }
  if (positions.IsEmpty()) return false;
  if (mode == eemQuick) CChartsViewCtrl::CorrectFieldArrayBySelectedBoxes(info.GetColumns(), subChart, selection);
  CString text;
  std::list<CAdvExportExcelInfo> cells;
  return CTableExport::BuildTable(info, positions, text, cells) &&
         CTableExport::Deliver(this, info.GetTarget(), text, cells, true);
}
