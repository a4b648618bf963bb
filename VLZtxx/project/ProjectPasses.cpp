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
    XPtr<XProperty> values;
    if (!XCreateProp(&values, format.kind)) return record;
    values->SetMembers(format.members);
    XVariant into;
    into.SetObject(values.get());
    if (auto* object = XCast<XObject>(record)) object->GetValue(&into);
    values->SetMembers(format.members);
    if (m_older) ReduceForOlderFiles(values.get());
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

void CProject::CacheAllFmt(DWORD version) {
  CCacheFmtAction action(*this, version);
  ForAllOwnData(this, &action);
}

}  // namespace vlx
