// The chart's filter: the marks the filter group's evaluation leaves on the boxes, their reset and
// re-marking at the commit, the profile the chart follows when profiles are hidden or shown, and
// the field notices the chart passes on to its children.
#include "VLZtxx/records/CExpGroupStyle.h"
#include "charts/chart/CChart.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/formulas/GroupFilter.h"
#include "vlx/XCast.h"
#include "vlx/XChReports.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr DWORD kHiddenBit = 0x10, kSingledOut = 0x20, kMarkShown = 0x40;
constexpr DWORD kShowMarking = 0x1;
constexpr DWORD kBoxesHidden = 0x80000, kSingledChanged = 0x100000, kMarksChanged = 0x100, kFilterLook = 0x20;
constexpr DWORD kBoxHidden = 2, kBoxShown = 1;

bool HiddenProfile(XDataUnknown* profile) {
  XPtr<XChProfile> typed(static_cast<XObj*>(profile));
  CProfileStyle style;
  return typed && typed->GetProfileStyle(style) && (style.flags & CProfileStyle::M_EXCLUDE_FROM_SELECTOR);
}

}  // namespace

DWORD CChart::filterWord() const {
  XPtr<XChExpGroup> group(m_filterGroup ? static_cast<XObj*>(static_cast<XDataUnknown*>(m_filterGroup.get())) : nullptr);
  CExpGroupStyle style(CExpGroupStyle::M_DISPLAY_OPTIONS);
  return group && group->GetExpGroupStyle(style) ? style.displayOptions : 0;
}

CPosition* CChart::BeginFilter() {
  m_filterState = 0;
  return m_first.root;
}

void CChart::EndFilter() {
  m_second.root = m_first.root;
  m_filterState = (filterWord() & 6) == 2 ? 2 : 1;
}

void CChart::SetFilterFlags(XChPosition* box, DWORD bits) {
  auto* position = XCast<CPosition>(box);
  if (!position) return;
  bits &= kFilterBits;
  const DWORD difference = (position->StoredFlags() & kFilterBits) ^ bits;
  if (!difference) return;
  if (difference & kHiddenBit) {
    announce(kBoxesHidden);
    announce(kFilterLook);
    if (m_pFactory) m_pFactory->NotifyChanged(static_cast<XDataUnknown*>(position), (bits & kHiddenBit) ? kBoxHidden : kBoxShown);
  } else if (difference & kSingledOut) {
    announce(kSingledChanged);
    announce(kFilterLook);
  } else {
    announce(kMarksChanged);
  }
  if (CPosition* twin = position->LinkBox()) twin->SetFilterBits(bits);
  position->SetFilterBits(bits);
}

bool CChart::evaluateFilter() {
  XPtr<XChExpGroup> group(static_cast<XObj*>(static_cast<XDataUnknown*>(m_filterGroup.get())));
  CPosition* root = BeginFilter();
  if (!group || !root) return false;
  auto mark = [](XChPosition* box, DWORD bits, void* chart) { static_cast<CChart*>(chart)->SetFilterFlags(box, bits); };
  const bool matched = vlxutils::ApplyGroupFilter(project(), static_cast<XChPosition*>(root), group.get(), mark, this);
  EndFilter();
  return matched;
}

bool CChart::ResetFilter() {
  CMultiScope scope(*this, false);
  if (m_filterGroup && evaluateFilter()) return true;
  struct Reset {
    CChart* chart;
    DWORD singled;
  } reset{this, m_filterGroup ? kSingledOut : 0};
  ForEachBox([](XChPosition* box, void* context) {
    auto& r = *static_cast<Reset*>(context);
    const LONG kind = box->GetKind();
    r.chart->SetFilterFlags(box, kind >= 2 && kind <= 4 ? r.singled : 0);
  }, &reset, 0, 0);
  m_filterState = 0;
  m_second.root = m_first.root;
  return !m_filterGroup;
}

bool CChart::ApplyFilterMarks() {
  CMultiScope scope(*this, false);
  if (!m_filterGroup) return true;
  struct Marks {
    CChart* chart;
    bool shown;
  } marks{this, (filterWord() & kShowMarking) != 0};
  ForEachBox([](XChPosition* box, void* context) {
    auto& m = *static_cast<Marks*>(context);
    auto* position = XCast<CPosition>(box);
    const DWORD bits = position ? position->StoredFlags() & kFilterBits : 0;
    if (bits & kSingledOut) m.chart->SetFilterFlags(box, m.shown ? (bits | kMarkShown) : (bits & ~kMarkShown));
  }, &marks, 0, 0);
  return true;
}

void CChart::FollowProfileVisibility(XDataUnknown* profile, bool beforeChange) {
  if (!profile) return;
  if (beforeChange) {
    if (static_cast<XDataUnknown*>(m_profile.get()) != profile) return;
    LONG next = -1;
    XPtr<XIterator> list;
    if (XProject* p = project()) p->EnumProfiles(&list);
    if (list) list->Restart();
    for (XPtr<XObj> item; list && list->GetNext(&item) && item;) {
      XPtr<XDataUnknown> other(item.get());
      if (other && other.get() != profile && !HiddenProfile(other.get())) {
        next = other->GetKey();
        break;
      }
    }
    SetValueById(kProfileValue, &next, 0);
  } else if (!m_profile && !HiddenProfile(profile)) {
    const LONG id = profile->GetKey();
    SetValueById(kProfileValue, &id, 0);
  }
}

template <class F>
void CChart::passFieldNotice(F&& notice) {
  tellChildren(true, false, false, FieldNoticeTo(notice));
}

void CChart::OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord) {
  passFieldNotice([&](XFieldNotices& to) { to.OnFieldKindChanging(fieldDef, newWord); });
}

void CChart::OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) {
  passFieldNotice([&](XFieldNotices& to) { to.OnFieldKindChanged(fieldDef, oldWord); });
  // The rules seed their designs with the kinds of each field's type.
  if (auto* rules = XCast<XFieldNotices>(m_clamping.get())) rules->OnFieldKindChanged(fieldDef, oldWord);
}

void CChart::OnFieldRoleChanging(XDataUnknown* fieldDef, LONG newRole) {
  passFieldNotice([&](XFieldNotices& to) { to.OnFieldRoleChanging(fieldDef, newRole); });
}

void CChart::OnFieldRoleChanged(XDataUnknown* fieldDef, LONG oldRole) {
  passFieldNotice([&](XFieldNotices& to) { to.OnFieldRoleChanged(fieldDef, oldRole); });
}

void CChart::OnFieldOptionChanging(XDataUnknown* fieldDef) {
  passFieldNotice([&](XFieldNotices& to) { to.OnFieldOptionChanging(fieldDef); });
}

void CChart::OnFieldOptionChanged(XDataUnknown* fieldDef) {
  passFieldNotice([&](XFieldNotices& to) { to.OnFieldOptionChanged(fieldDef); });
}

}  // namespace vlx
