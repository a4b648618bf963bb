// Passes over every data object of the project that change a little in each.
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/formats/CDataCached.h"
#include "charts/formats/CDataCacher.h"
#include "objects/core/DataWalk.h"
#include "project/CProject.h"
#include "vlx/XCast.h"
#include "vlx/XProperty.h"

namespace vlx {

namespace {

// The formats compared, the kind they are read into and the members that take part.
struct FormatClass {
  LONG classId;
  EXProperty kind;
  LONG members;
};

constexpr FormatClass kFormatClasses[] = {
    {kTextFmtClass, XP_TEXT, 0x3BE},
    {kFontFmtClass, XP_TEXT, 0x41},
    {kMoneyFmtClass, XP_MONEY, 0x1FF},
    {kAmountFmtClass, XP_AMOUNT, 0x7F},
};

// Older files hold these fields as two-valued flags; the records are compared as those files
// read them.
void ReduceForOlderFiles(XProperty* property) {
  if (auto* text = XCast<CTextStyle>(property)) text->wordWrap = text->wordWrap ? 1 : 0;
  if (auto* money = XCast<CMoneyStyle>(property)) money->noLeadingZero = money->noLeadingZero ? -1 : 0;
  if (auto* amount = XCast<CAmountStyle>(property)) amount->noLeadingZero = amount->noLeadingZero ? -1 : 0;
}

// The members of a record that the pass compares, read as the version holds them; null when they
// cannot be read.
XPtr<XProperty> ValuesOf(const FormatClass& format, XDataUnknown* record, bool older) {
  XPtr<XProperty> values;
  if (!XCreateProp(&values, format.kind)) return values;
  values->SetMembers(format.members);
  XVariant into;
  into.SetObject(values.get());
  if (auto* object = XCast<XObject>(record)) object->GetValue(&into);
  values->SetMembers(format.members);
  if (older) ReduceForOlderFiles(values.get());
  return values;
}

// Whether two of the records, compared as the pass compares them in either order, are equal; also
// when one cannot be compared, or when there are too many to compare each pair.
bool MayHoldEqual(const FormatClass& format, const CDataCacher::Records& records) {
  constexpr size_t kMostCompared = 64;
  if (records.size() > kMostCompared) return true;
  std::vector<std::pair<CDataCached*, XPtr<XProperty>>> seen;
  for (const auto& [key, record] : records) {
    auto* cached = XCast<CDataCached>(static_cast<XDataUnknown*>(record));
    if (cached && cached->UseCount() < 2) continue;  // only the project holds it: no walk meets it
    XPtr<XProperty> values = cached ? ValuesOf(format, cached, false) : XPtr<XProperty>();
    if (!values) return true;
    for (const auto& [other, otherValues] : seen)
      if (other->MatchesProp(values.get()) || cached->MatchesProp(otherValues.get())) return true;
    seen.emplace_back(cached, std::move(values));
  }
  return false;
}

class CUnmarkData : public XOwnDataAction {
public:
  void Apply(CDataUnknown* data) override { data->Unmark(); }
};

class CCacheFmtAction : public XOwnDataAction, public XRecache {
public:
  CCacheFmtAction(XDataFactory& factory, DWORD version) : m_factory(factory), m_older(version < kCurrentFileVersion) {}

  void Apply(CDataUnknown* data) override { data->Recache(this); }

  XDataUnknown* Recache(XDataUnknown* record) override {
    // Before the class is asked: a record met last for its class is surely of that class.
    for (const PerClass& seen : m_classes)
      if (record && record == seen.last.first) return seen.last.second;
    const FormatClass* format = classOf(record);
    if (!format) return record;
    PerClass& seen = m_classes[format - kFormatClasses];
    XDataUnknown* replacement = nullptr;
    if (const auto found = seen.replaced.find(record); found != seen.replaced.end()) {
      replacement = found->second.second.get();
    } else {
      replacement = replacementOf(*format, seen.kept, record);
      seen.replaced.emplace(record, std::pair(XPtr<XDataUnknown>(record), XPtr<XDataUnknown>(replacement)));
    }
    seen.last = {record, replacement};
    return replacement;
  }

private:
  struct PerClass {
    std::vector<XPtr<CDataCached>> kept;
    std::map<XDataUnknown*, std::pair<XPtr<XDataUnknown>, XPtr<XDataUnknown>>> replaced;
    // The record asked last and its answer: neighbouring objects mostly share their records.
    std::pair<XDataUnknown*, XDataUnknown*> last{nullptr, nullptr};
  };

  static const FormatClass* classOf(XDataUnknown* record) {
    const LONG classId = record ? record->GetClassId() : 0;
    for (const FormatClass& format : kFormatClasses)
      if (format.classId == classId) return &format;
    return nullptr;
  }

  // The first kept record equal to this one; else one made with the reduced values (older files),
  // else the record itself, which is kept from now on.
  XDataUnknown* replacementOf(const FormatClass& format, std::vector<XPtr<CDataCached>>& kept, XDataUnknown* record) {
    const XPtr<XProperty> values = ValuesOf(format, record, m_older);
    if (!values) return record;
    for (const XPtr<CDataCached>& candidate : kept)
      if (candidate->MatchesProp(values.get())) return candidate.get();
    XDataUnknown* made = m_older && format.classId != kFontFmtClass ? m_factory.GetCached(values.get(), format.classId) : nullptr;
    XDataUnknown* const replacement = made ? made : record;
    if (auto* cached = XCast<CDataCached>(replacement)) kept.emplace_back(cached);
    return replacement;
  }

  XDataFactory& m_factory;
  const bool m_older;
  PerClass m_classes[std::size(kFormatClasses)];  // in the order of kFormatClasses
};

}  // namespace

void CProject::UnmarkAll() {
  CUnmarkData action;
  ForAllOwnData(this, &action);
}

bool CProject::HoldsEqualFormats() {
  for (const FormatClass& format : kFormatClasses)
    if (const CDataCacher::Records* records = m_registry.RecordsOf(format.classId))
      if (MayHoldEqual(format, *records)) return true;
  return false;
}

void CProject::CacheAllFmt(DWORD version) {
  CCacheFmtAction action(*this, version);
  ForAllOwnData(this, &action);
}

}  // namespace vlx
