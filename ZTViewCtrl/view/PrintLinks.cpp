#include "view/PrintLinks.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>

#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "ZTChart/elements/boxes/CZTGroupBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "dialogs/PrintLinksDialogs.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

extern char** environ;

namespace {

constexpr const char16_t* kAddressPrefixes[] = {u"http:", u"https:", u"ftp:", u"mailto:"};
// Files that run rather than print, whatever their permission bits say.
constexpr const char* kProgramExtensions[] = {".exe", ".com", ".bat", ".cmd", ".msi", ".scr", ".sh", ".desktop"};

std::string Utf8(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength()))); }

template <class T, class Visit>
void ForEach(XIterator* items, Visit visit) {
  for (XPtr<vlx::XObj> item; items && items->GetNext(&item) && item;)
    if (auto* typed = dynamic_cast<T*>(item.get())) visit(typed);
}

bool IsHyperlinkField(XChFieldDef* definition) {
  CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
  return definition && definition->GetFieldDefStyle(style) && (style.flags & CFieldDefStyle::F_HYPERLINKED);
}

CString LinkOf(XChDrawing* drawing) {
  CDrawingStyle style(CDrawingStyle::M_LINK_ADDRESS);
  return drawing && drawing->GetDrawingStyle(style) ? CString(style.linkAddress.GetText()) : CString();
}

// Visits the drawings of both of the chart's lists.
template <class Visit>
void ForEachDrawing(XChart* chart, Visit visit) {
  XPtr<XIterator> free, bound;
  chart->EnumDrawings(&free);
  chart->EnumBoundDrawings(&bound);
  ForEach<XChDrawing>(free.get(), visit);
  ForEach<XChDrawing>(bound.get(), visit);
}

bool EndsWithNoCase(const std::string& text, const char* ending) {
  const size_t length = std::char_traits<char>::length(ending);
  if (text.size() < length) return false;
  return std::equal(text.end() - long(length), text.end(), ending,
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

struct CCollector {
  std::set<CString> documents;
  std::vector<LONG> fieldIds;

  void add(const CString& target) {
    if (IsPrintableDocument(target)) documents.insert(target);
  }
  static void visitBox(CZTGroupBox* node, void* context) {
    auto* self = static_cast<CCollector*>(context);
    XChPosition* position = node->GetXPosition();
    if (!position) return;
    for (const LONG id : self->fieldIds) {
      XPtr<XChField> field;
      XPtr<XChFieldVal> value;
      CFieldValStyle style(CFieldValStyle::M_VALUE);
      if (position->GetField(id, &field) && field && field->GetFieldVal(&value) && value &&
          value->GetFieldValStyle(style))
        self->add(CString(style.value.GetText()));
    }
  }
};

}  // namespace

bool IsPrintableLinkTarget(const CString& target) {
  if (target.IsEmpty()) return false;
  for (const char16_t* prefix : kAddressPrefixes) {
    const CString start(prefix);
    if (target.Left(start.GetLength()) == start) return false;
  }
  const int at = target.Find(u'@');
  const bool oneAt = at >= 0 && target.Find(u'@', at + 1) < 0;
  return !(oneAt && at > 0 && at < target.GetLength() - 1);
}

bool IsPrintableDocument(const CString& target) {
  if (!IsPrintableLinkTarget(target)) return false;
  // A local path: not a network path, and no scheme of any kind.
  if (target.Left(2) == CString(u"//") || target.Left(2) == CString(u"\\\\") || target.Find(u':') >= 0) return false;
  const std::string path = Utf8(target);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 0111)) return false;
  for (const char* extension : kProgramExtensions)
    if (EndsWithNoCase(path, extension)) return false;
  return true;
}

bool HasLinkedDocuments(XProject* project) {
  if (!project) return false;
  XPtr<XIterator> definitions;
  project->EnumFieldDefs(&definitions);
  bool found = false;
  ForEach<XChFieldDef>(definitions.get(), [&](XChFieldDef* definition) { found = found || IsHyperlinkField(definition); });
  if (found) return true;
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  ForEach<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    ForEach<XChart>(charts.get(), [&](XChart* chart) {
      ForEachDrawing(chart, [&](XChDrawing* drawing) { found = found || IsPrintableLinkTarget(LinkOf(drawing)); });
    });
  });
  return found;
}

std::vector<CString> CollectLinkedDocuments(const std::vector<CZTChart*>& charts) {
  CCollector collector;
  if (charts.empty() || !charts.front()) return {};
  if (XProject* project = charts.front()->GetXProject()) {
    XPtr<XIterator> definitions;
    project->EnumFieldDefs(&definitions);
    ForEach<XChFieldDef>(definitions.get(), [&](XChFieldDef* definition) {
      if (IsHyperlinkField(definition)) collector.fieldIds.push_back(definition->GetId());
    });
  }
  std::vector<XChart*> seen;
  std::vector<XPtr<XChart>> held;
  for (CZTChart* model : charts) {
    if (!model) continue;
    if (!collector.fieldIds.empty()) model->ForEachBox(&CCollector::visitBox, kWalkHidden | kWalkCollapsed, &collector);
    XPtr<XChart> chart = model->GetXChart();
    if (!chart || std::find(seen.begin(), seen.end(), chart.get()) != seen.end()) continue;
    seen.push_back(chart.get());
    held.push_back(chart);
    ForEachDrawing(chart.get(), [&](XChDrawing* drawing) { collector.add(LinkOf(drawing)); });
  }
  return std::vector<CString>(collector.documents.begin(), collector.documents.end());
}

void PrintLinkedDocuments(const std::vector<CZTChart*>& charts, CWnd* parent) {
  std::vector<CString> documents = CollectLinkedDocuments(charts);
  if (documents.empty()) return;
  CPrintLinksDlg choose(documents, parent);
  if (choose.DoModal() != IDOK || choose.Chosen().empty()) return;
  CPrintLinksProgressDlg progress(choose.Chosen(), parent);
  progress.DoModal();
}

bool PrintDocument(const CString& path) {
  if (!IsPrintableDocument(path)) return false;
  const std::string file = Utf8(path);
  char command[] = "lp";
  char ends[] = "--";
  char* arguments[] = {command, ends, const_cast<char*>(file.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "lp", nullptr, nullptr, arguments, environ) != 0) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
