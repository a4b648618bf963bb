#include "PubKit/CChartMail.h"

#include <algorithm>
#include <iterator>

#include "MailStrings.h"
#include "PubKit/ProjectLookup.h"
#include "vlx/XChart.h"

namespace MailAddress {

namespace {

// The value of a row's object for a field: a box's shown field or a person's own value.
bool ValueText(vlx::XObj* item, int fieldId, CString& text) {
  if (auto* person = dynamic_cast<XChPerson*>(item)) return CAddrPersonBit(person, fieldId).GetAddressString(text);
  if (auto* box = dynamic_cast<XChPosition*>(item)) return CAddrPositionBit(box, fieldId).GetAddressString(text);
  return false;
}

vlx::XObj* RowObject(unsigned long data) { return reinterpret_cast<vlx::XObj*>(data); }

IAddrBit* Referenced(IAddrBit* part) {
  part->AddRef();
  return part;
}

XChPerson* PersonOf(IAddrBit* part) {
  auto* personPart = dynamic_cast<CAddrPersonBit*>(part);
  return personPart ? personPart->GetPerson() : nullptr;
}

}  // namespace

CChartMail::CChartMail(XProject* project, vlx::XObj* source) : CSimpleMail(project), m_source(source) {}

bool CChartMail::SetSelector(IMailSelector* selector) {
  if (!selector) return false;
  m_selector = selector;
  return true;
}

bool CChartMail::RefillData(IDataReciver* receiver) {
  std::vector<XPtr<vlx::XObj>> items;
  if (!receiver || !m_selector || !m_selector->CollectItems(&items)) return false;
  const std::vector<int> columns = VisibleColumns();
  AnnounceColumns(receiver, columns);
  for (size_t row = 0; row < items.size(); ++row)
    for (size_t number = 0; number < columns.size(); ++number) {
      CString text;
      if (ValueText(items[row].get(), columns[number], text))
        receiver->SetCell(int(number), int(row), text, items[row].get());
    }
  return true;
}

bool CChartMail::RefillSelector(IDataReciver* receiver) {
  if (!GetProject() || !receiver) return false;
  auto offer = [&](IMailSelector* selector, const CString& title, bool current) {
    receiver->AddSelector(title, selector);
    if (current) m_selector = selector;
  };
  XPtr<IMailSelector> all(new CTypeSelector(GetProject()));
  offer(all.get(), MailString(IDS_MAIL_ALL_RECORDS), true);
  XPtr<XIterator> groups;
  GetProject()->EnumRefGroups(&groups);
  pubkit::ForEach<XChExpGroup>(groups.get(), [&](XChExpGroup* group) {
    if (group->GetId() == 0) return;
    XPtr<IMailSelector> selector(new CGroupSelector(group));
    offer(selector.get(), pubkit::ObjectName(group), static_cast<vlx::XObj*>(group) == Source());
  });
  XPtr<XIterator> scenarios, charts;
  GetProject()->EnumScenarios(&scenarios);
  XPtr<XChScenario> first;
  pubkit::ForEach<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
    if (!first) first = scenario;
  });
  if (first) first->EnumCharts(&charts);
  pubkit::ForEach<XChart>(charts.get(), [&](XChart* chart) {
    XPtr<IMailSelector> boxes(new CChartSelector(chart, false)), orphans(new CChartSelector(chart, true));
    offer(boxes.get(), pubkit::ObjectName(chart), static_cast<vlx::XObj*>(chart) == Source());
    offer(orphans.get(), MailString(IDS_MAIL_ORPHANS), false);
  });
  return true;
}

bool CChartMail::GetMailByData(IAddrBit** part, unsigned long data) {
  if (!part) return false;
  vlx::XObj* item = RowObject(data);
  IAddrBit* made = nullptr;
  if (auto* person = dynamic_cast<XChPerson*>(item)) made = new CAddrPersonBit(person, GetPrimaryEmailId());
  else if (auto* box = dynamic_cast<XChPosition*>(item)) made = new CAddrPositionBit(box, GetPrimaryEmailId());
  CString address;
  if (!made || !made->GetAddressString(address)) {
    delete made;
    return false;
  }
  *part = Referenced(made);
  return true;
}

bool CChartMail::GetMailByData(CString* address, unsigned long data) {
  auto* person = dynamic_cast<XChPerson*>(RowObject(data));
  return address && person && CAddrPersonBit(person, GetPrimaryEmailId()).GetAddressString(*address);
}

CGroupMail::CGroupMail(XProject* project, XChExpGroup* group, vlx::XObj* source)
    : CChartMail(project, source), m_group(group) {}

std::vector<XPtr<XChPerson>> CGroupMail::Members() const {
  std::vector<XPtr<XChPerson>> members;
  std::vector<XPtr<vlx::XObj>> items;
  XPtr<CGroupSelector> selector(new CGroupSelector(m_group.get()));
  selector->CollectItems(&items);
  for (const XPtr<vlx::XObj>& item : items)
    if (auto* person = dynamic_cast<XChPerson*>(item.get())) members.emplace_back(person);
  return members;
}

bool CGroupMail::getTitle(AddrBitList* parts, EAddAddr which) {
  if (!CChartMail::getAddrs(parts, which) || which != eaTo || !m_groupFlag || !m_group) return false;
  parts->push_back(Referenced(new CAddrGroupBit(m_group.get(), GetPrimaryEmailId())));
  return true;
}

bool CGroupMail::getAddrs(AddrBitList* parts, EAddAddr which) {
  if (!CChartMail::getAddrs(parts, which)) return false;
  if (which == eaTo && m_groupFlag)
    for (const XPtr<XChPerson>& person : Members())
      parts->push_back(Referenced(new CAddrPersonBit(person.get(), GetPrimaryEmailId())));
  return true;
}

int CGroupMail::getAddrsCount(EAddAddr which) {
  const int stored = CChartMail::getAddrsCount(which);
  return which == eaTo && m_groupFlag && m_group ? stored + int(Members().size()) : stored;
}

bool CGroupMail::setAddr(const AddrBitList* parts, EAddAddr which) {
  if (which != eaTo || !parts || !m_group) return CChartMail::setAddr(parts, which);
  AddrBitList rest;
  const auto isGroup = [](IAddrBit* part) { return part && part->GetAddrBitType() == abtGroup; };
  if (std::any_of(parts->begin(), parts->end(), isGroup)) {
    std::remove_copy_if(parts->begin(), parts->end(), std::back_inserter(rest), isGroup);
    m_groupFlag = true;
    return CChartMail::setAddr(&rest, which);
  }
  // The person parts of all the members stand for the group.
  const std::vector<XPtr<XChPerson>> members = Members();
  const auto isMember = [&members](IAddrBit* part) {
    XChPerson* person = PersonOf(part);
    return person && std::any_of(members.begin(), members.end(),
                                 [person](const XPtr<XChPerson>& member) { return member.get() == person; });
  };
  m_groupFlag = !members.empty() && std::all_of(members.begin(), members.end(), [parts](const XPtr<XChPerson>& member) {
    return std::any_of(parts->begin(), parts->end(), [&member](IAddrBit* part) { return PersonOf(part) == member.get(); });
  });
  if (!m_groupFlag) return CChartMail::setAddr(parts, which);
  std::remove_copy_if(parts->begin(), parts->end(), std::back_inserter(rest), isMember);
  return CChartMail::setAddr(&rest, which);
}

}  // namespace MailAddress
