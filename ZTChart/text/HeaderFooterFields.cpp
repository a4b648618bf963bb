#include "ZTChart/text/HeaderFooterFields.h"

#include <algorithm>
#include <string>

#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/text/DateFormatDlg.h"
#include "ZTChart/text/DateTimeFormats.h"
#include "platform/ResModule.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

constexpr LCTYPE LOCALE_STIME = 0x1E;

// The string table's text, or the built-in one when no library has it.
CString ChartString(UINT id, const WCHAR* builtIn) {
  CString text;
  if (!AfxLoadString(id, text)) text = builtIn;
  return text;
}

CString Decimal(long long number) {
  const std::string digits = std::to_string(number);
  return CString(std::u16string(digits.begin(), digits.end()).c_str());
}

XProject* ProjectOf(XChSubChart* subChart) { return subChart ? XGetProject(subChart) : nullptr; }

XLocaleInfo* LocaleOf(XChSubChart* subChart) {
  XProject* project = ProjectOf(subChart);
  XIFHolder* holder = project ? project->GetIFHolder() : nullptr;
  return holder ? holder->getLocaleInfo() : nullptr;
}

CString NameOf(vlx::XObj* object) {
  XPtr<XObject> named(object);
  return named ? named->GetName() : CString(u"--invalid name--");
}

// The 1-based place of an object among an iterator's entries; 0 when it is not there.
int PlaceIn(XIterator* items, vlx::XObj* object) {
  if (!items || !items->Restart()) return 0;
  int place = 0;
  for (XPtr<vlx::XObj> item; items->GetNext(&item) && item;) {
    ++place;
    if (item.get() == object) return place;
  }
  return 0;
}

int CountOf(XIterator* items) { return items && items->Restart() ? items->GetSize() : 0; }

XPtr<XChart> ChartOf(XChSubChart* subChart) {
  XPtr<XChart> chart;
  if (subChart) subChart->GetChart(&chart);
  return chart;
}

XPtr<XChSubChart> ParentOf(XChSubChart* subChart) {
  XPtr<XChSubChart> parent;
  XPtr<XChPosition> link;
  if (!subChart->GetParent(&parent, &link)) parent.Release();
  return parent;
}

CString FilePath(XChSubChart* subChart) {
  XProject* project = ProjectOf(subChart);
  XVersion* version = project ? project->GetVersion() : nullptr;
  CString path;
  if (!version || !version->GetFilePath(path)) path.Empty();
  return path;
}

int NameStart(const CString& path) {
  const int slash = std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\'));
  return slash + 1;
}

XPtr<XAuthor> LastAuthor(XChSubChart* subChart) {
  XProject* project = ProjectOf(subChart);
  XVersion* version = project ? project->GetVersion() : nullptr;
  XPtr<XIterator> authors;
  if (version) version->EnumAuthors(&authors);
  XPtr<XAuthor> last;
  if (!authors || !authors->Restart()) return last;
  for (XPtr<vlx::XObj> item; authors->GetNext(&item) && item;) last = XPtr<XAuthor>(item.get());
  return last;
}

// The locale's short time, hours and minutes: "%I", "%#I", "%#H" or "%H" by the hour letters of
// its time picture, its separator of one character, and " %p" when the picture shows AM or PM.
CString ShortTimePattern(XLocaleInfo& locale) {
  std::u16string picture, separator;
  locale.LocaleInfo(picture, LOCALE_STIMEFORMAT);
  if (!locale.LocaleInfo(separator, LOCALE_STIME) || separator.size() > 1) separator = u":";
  auto has = [&](const char16_t* part) { return picture.find(part) != std::u16string::npos; };
  CString pattern = has(u"hh") ? u"%I" : has(u"h") ? u"%#I" : has(u"H") ? u"%#H" : u"%H";
  pattern += separator.c_str();
  pattern += has(u"mm") ? u"%M" : u"%#M";
  if (has(u"tt")) pattern += u" %p";
  return pattern;
}

// ---- the field kinds

template <EAutoTextTag Kind>
class CHFKindTarget : public CHFTarget {
public:
  EAutoTextTag GetType() const override { return Kind; }
};

class CHFPageNumberTarget : public CHFKindTarget<aatPageNumber> {
  const WCHAR* TagName() const override { return u"PageNumber"; }
  void GetTagValue(CString& value, unsigned short, XChSubChart* subChart) const override {
    value.Empty();
    if (CheckDefaultValue(value)) return;
    XPtr<XChart> chart = ChartOf(subChart);
    XPtr<XIterator> subCharts;
    if (chart) chart->EnumSubCharts(&subCharts);
    if (const int place = PlaceIn(subCharts.get(), subChart)) value = Decimal(place);
  }
};

class CHFPagesTarget : public CHFKindTarget<aatPages> {
  const WCHAR* TagName() const override { return u"Pages"; }
  void GetTagValue(CString& value, unsigned short, XChSubChart* subChart) const override {
    value.Empty();
    if (CheckDefaultValue(value)) return;
    XPtr<XChart> chart = ChartOf(subChart);
    if (!chart) return;
    XPtr<XIterator> subCharts;
    chart->EnumSubCharts(&subCharts);
    value = Decimal(CountOf(subCharts.get()));
  }
};

// A date field: the date formatted by the host with the code's format, after its prefix when the
// code asks for it.
class CHFDateTarget : public CHFTarget {
public:
  bool IsFormattingSupported() const override { return true; }
  unsigned short GetDefaultFormat() const override { return CZTDateTimeFormats::ShowPrefix; }
  void GetTagValue(CString& value, unsigned short format, XChSubChart* subChart) const override {
    value.Empty();
    if (CheckDefaultValue(value)) return;
    XLocaleInfo* locale = LocaleOf(subChart);
    double date = 0;
    if (!locale || !GetDate(subChart, *locale, date)) return;
    CString shown;
    if (date == 0 && ShowsZeroDate()) {
      shown = u"00/00/00";
    } else {
      CString pattern;
      CZTDateTimeFormats::GetDateTimeFormats().GetTagDateTimeFormat(pattern, format);
      std::u16string text;
      locale->FormatDate(text, date, pattern, nullptr);
      shown = text.c_str();
    }
    value = (format & CZTDateTimeFormats::ShowPrefix) ? Prefix() + shown : shown;
  }

protected:
  // False when the field has no date to show.
  virtual bool GetDate(XChSubChart* subChart, XLocaleInfo& locale, double& date) const = 0;
  virtual CString Prefix() const = 0;
  virtual bool ShowsZeroDate() const { return false; }
};

class CHFTodayTarget : public CHFDateTarget {
  EAutoTextTag GetType() const override { return aatToday; }
  const WCHAR* TagName() const override { return u"Today"; }
  CString Prefix() const override { return ChartString(3006, u"Current Date "); }
  bool GetDate(XChSubChart*, XLocaleInfo& locale, double& date) const override {
    date = locale.CurrentDate();
    return true;
  }
};

// A date the project keeps (0 created, 1 last printed, 2 last modified).
template <EAutoTextTag Kind, int Selector>
class CHFProjectDateTarget : public CHFDateTarget {
  EAutoTextTag GetType() const override { return Kind; }
  bool GetDate(XChSubChart* subChart, XLocaleInfo&, double& date) const override {
    XProject* project = ProjectOf(subChart);
    if (!project) return false;
    if (project->GetProjectDate(Selector, &date)) return true;
    date = 0;
    return ShowsZeroDate();
  }
};

class CHFCreatedTarget : public CHFProjectDateTarget<aatCreated, 0> {
  const WCHAR* TagName() const override { return u"Created"; }
  CString Prefix() const override { return ChartString(3004, u"Creation Date "); }
};

class CHFModifiedTarget : public CHFProjectDateTarget<aatModified, 2> {
  const WCHAR* TagName() const override { return u"Modified"; }
  CString Prefix() const override { return ChartString(3005, u"Last Modified  "); }
};

class CHFLastPrintedTarget : public CHFProjectDateTarget<aatLastPrinted, 1> {
  const WCHAR* TagName() const override { return u"Printed"; }
  CString Prefix() const override { return ChartString(3003, u"Last Printed "); }
  bool ShowsZeroDate() const override { return true; }
};

// The engine keeps no data-refresh record, so there is no refresh date to show.
class CHFRefreshedTarget : public CHFDateTarget {
  EAutoTextTag GetType() const override { return aatRefreshed; }
  const WCHAR* TagName() const override { return u"Refreshed"; }
  CString Prefix() const override { return ChartString(3038, u"Refreshed "); }
  bool GetDate(XChSubChart*, XLocaleInfo&, double&) const override { return false; }
};

class CHFTimeTarget : public CHFKindTarget<aatTime> {
  const WCHAR* TagName() const override { return u"Current Time"; }
  void GetTagValue(CString& value, unsigned short, XChSubChart* subChart) const override {
    value.Empty();
    if (CheckDefaultValue(value)) return;
    XLocaleInfo* locale = LocaleOf(subChart);
    if (!locale) return;
    std::u16string text;
    locale->FormatDate(text, locale->CurrentDate(), CString(u"\n") + ShortTimePattern(*locale), nullptr);
    value = text.c_str();
  }
};

class CHFPathTarget : public CHFKindTarget<aatPath> {
  const WCHAR* TagName() const override { return u"Path"; }
  void GetTagValue(CString& value, unsigned short, XChSubChart* subChart) const override {
    const CString path = FilePath(subChart);
    value = path.Left(NameStart(path));
  }
};

class CHFFileTarget : public CHFKindTarget<aatFile> {
  const WCHAR* TagName() const override { return u"File"; }
  void GetTagValue(CString& value, unsigned short, XChSubChart* subChart) const override {
    const CString path = FilePath(subChart);
    value = path.Mid(NameStart(path));
  }
};

class CHFAuthorTarget : public CHFKindTarget<aatAuthor> {
  const WCHAR* TagName() const override { return u"Author"; }
  void GetTagValue(CString& value, unsigned short, XChSubChart* subChart) const override {
    XPtr<XAuthor> author = LastAuthor(subChart);
    value = author ? author->GetAuthorName() : CString();
  }
};

class CHFEMailTarget : public CHFKindTarget<aatEMail> {
  const WCHAR* TagName() const override { return u"E-Mail"; }
  void GetTagValue(CString& value, unsigned short, XChSubChart* subChart) const override {
    XPtr<XAuthor> author = LastAuthor(subChart);
    value = author ? author->GetAuthorEMail() : CString();
  }
};

class CHFSubchartTarget : public CHFKindTarget<aatSubchart> {
  const WCHAR* TagName() const override { return u"Subchart"; }
  void GetTagValue(CString& value, unsigned short, XChSubChart* subChart) const override {
    value = subChart ? NameOf(subChart) : CString();
  }
};

// The names from the top sub-chart down: "Company/Sales/East".
class CHFSubchartPathTarget : public CHFKindTarget<aatSubchartPath> {
  const WCHAR* TagName() const override { return u"SubchartPath"; }
  void GetTagValue(CString& value, unsigned short, XChSubChart* subChart) const override {
    value.Empty();
    for (XPtr<XChSubChart> at(subChart); at; at = ParentOf(at.get()))
      value = value.IsEmpty() ? NameOf(at.get()) : NameOf(at.get()) + u"/" + value;
  }
};

class CHFChartTarget : public CHFKindTarget<aatChart> {
  const WCHAR* TagName() const override { return u"ChartPath"; }
  void GetTagValue(CString& value, unsigned short, XChSubChart* subChart) const override {
    XPtr<XChart> chart = ChartOf(subChart);
    value = chart ? NameOf(chart.get()) : CString();
  }
};

// The engine keeps no group of charts, so a chart belongs to none.
class CHFGroupTarget : public CHFKindTarget<aatGroup> {
  const WCHAR* TagName() const override { return u"Group"; }
  void GetTagValue(CString& value, unsigned short, XChSubChart*) const override { value.Empty(); }
};

// The place of each sub-chart among its parent's children, from the top ("1.2.1").
class CHFSubchartNumTarget : public CHFKindTarget<aatSubchartNum> {
  const WCHAR* TagName() const override { return u"SubchartNum"; }
  void GetTagValue(CString& value, unsigned short, XChSubChart* subChart) const override {
    value.Empty();
    if (!subChart) return;
    for (XPtr<XChSubChart> at(subChart); at;) {
      XPtr<XChSubChart> parent = ParentOf(at.get());
      XPtr<XIterator> children;
      if (parent) parent->EnumChildSubCharts(&children);
      const CString number = parent ? Decimal(PlaceIn(children.get(), at.get())) : CString(u"1");
      value = value.IsEmpty() ? number : number + u"." + value;
      at = parent;
    }
  }
};

}  // namespace

// ---- CHFTarget

void CHFTarget::GetTag(CString& tag) const { tag = CString(u"&[") + TagName() + u"\u0001]"; }

bool CHFTarget::CheckDefaultValue(CString& value) const {
  if (m_defaultValue.IsEmpty()) return false;
  value = m_defaultValue;
  return true;
}

bool CHFTarget::FormatTag(unsigned short& format) const { return IsFormattingSupported() && FormatDateTime(format); }

// A date tag takes the format tag after it; the search goes on after each value, so a value
// that holds a tag is not expanded again. Other fields have one value for all their tags.
void CHFTarget::Do(CString& text, XChSubChart* subChart) const {
  CString tag;
  GetTag(tag);
  if (!IsFormattingSupported()) {
    if (text.Find(tag) < 0) return;
    CString value;
    if (!CheckDefaultValue(value)) GetTagValue(value, 0, subChart);
    text.Replace(tag, value);
    return;
  }
  for (int at = text.Find(tag); at >= 0; ) {
    unsigned short format = 0;
    int replaced = tag.GetLength();
    if (GetTagFormatCode(text.Mid(at + replaced, GetTagFormatSize()), format)) replaced += GetTagFormatSize();
    CString value;
    if (!CheckDefaultValue(value)) GetTagValue(value, format, subChart);
    text = text.Left(at) + value + text.Mid(at + replaced);
    at = text.Find(tag, at + value.GetLength());
  }
}

// ---- CHFTargetList

CHFTargetList::CHFTargetList() {
  m_list.push_back(std::make_unique<CHFTodayTarget>());
  m_list.push_back(std::make_unique<CHFTimeTarget>());
  m_list.push_back(std::make_unique<CHFPathTarget>());
  m_list.push_back(std::make_unique<CHFFileTarget>());
  m_list.push_back(std::make_unique<CHFModifiedTarget>());
  m_list.push_back(std::make_unique<CHFCreatedTarget>());
  m_list.push_back(std::make_unique<CHFLastPrintedTarget>());
  m_list.push_back(std::make_unique<CHFAuthorTarget>());
  m_list.push_back(std::make_unique<CHFEMailTarget>());
  m_list.push_back(std::make_unique<CHFPageNumberTarget>());
  m_list.push_back(std::make_unique<CHFPagesTarget>());
  m_list.push_back(std::make_unique<CHFSubchartTarget>());
  m_list.push_back(std::make_unique<CHFSubchartPathTarget>());
  m_list.push_back(std::make_unique<CHFChartTarget>());
  m_list.push_back(std::make_unique<CHFGroupTarget>());
  m_list.push_back(std::make_unique<CHFRefreshedTarget>());
  m_list.push_back(std::make_unique<CHFSubchartNumTarget>());
  for (const auto& target : m_list) m_byKind[target->GetType()] = target.get();
}

bool CHFTargetList::Do(CString& text, XChSubChart* subChart) const {
  for (const auto& target : m_list) target->Do(text, subChart);
  return true;
}

bool CHFTargetList::DoRTF(CString& rtf, XChSubChart* subChart) const {
  CRichHelper::ExposeTags(rtf, subChart, *this);
  return true;
}

CHFTarget* CHFTargetList::GetTag(EAutoTextTag kind) const {
  return kind >= 0 && kind < kAutoTextTagCount ? m_byKind[kind] : nullptr;
}

void CHFTargetList::GetTagString(EAutoTextTag kind, CString& tag) const {
  if (CHFTarget* target = GetTag(kind)) target->GetTag(tag);
}

void CHFTargetList::GetTagValue(EAutoTextTag kind, CString& value, unsigned short format, XChSubChart* subChart) const {
  if (CHFTarget* target = GetTag(kind)) target->GetTagValue(value, format, subChart);
}

void CHFTargetList::SetDefaultValue(EAutoTextTag kind, const CString& value) {
  if (CHFTarget* target = GetTag(kind)) target->SetDefaultValue(value);
}

// ---- the process-wide list

const CHFTargetList& GetHFTargetList() {
  static const CHFTargetList list;
  return list;
}

bool ExposeAutoText(CString& text, XChSubChart* subChart) { return GetHFTargetList().Do(text, subChart); }
bool ExposeAutoTextRTF(CString& rtf, XChSubChart* subChart) { return GetHFTargetList().DoRTF(rtf, subChart); }
void GetTagString(EAutoTextTag kind, CString& tag) { GetHFTargetList().GetTagString(kind, tag); }
void GetTagValue(EAutoTextTag kind, CString& value, unsigned short format, XChSubChart* subChart) {
  GetHFTargetList().GetTagValue(kind, value, format, subChart);
}
CHFTarget* GetTag(EAutoTextTag kind) { return GetHFTargetList().GetTag(kind); }

void GetDefaultTagFormatString(EAutoTextTag kind, CString& tag) {
  const CHFTarget* target = GetTag(kind);
  if (target && target->IsFormattingSupported()) CHFTarget::GetTagFormat(tag, target->GetDefaultFormat());
}
