// The template's constants, expression groups, profiles, reports, directories and search
// definition carried over by name.
#include <functional>
#include <vector>

#include "VLZtxx/PropertyCopy.h"
#include "VLZtxx/records/CConstantStyle.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "ZT5Wizard/CApplyTemplateFile.h"
#include "publish/TemplateItems.h"
#include "publish/TemplateProps.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

namespace {

using templates::ForEach;

template <class T>
using Pass = std::function<bool(T*)>;

// The template's items of the match in its order, pass by pass, each onto its partner or onto a
// new item; the copied items go to one command at the end.
template <class T>
void CopyByName(XProject* target, const templates::NameMatch& match, const std::vector<Pass<T>>& passes,
                const std::function<XPtr<T>()>& make, const std::function<void(T*, T*)>& copy) {
  CAutoStdListIterator copied;
  for (const Pass<T>& pass : passes)
    for (const auto& [item, partner] : match.pairs) {
      auto* from = dynamic_cast<T*>(item.object.get());
      if (!from || !pass(from)) continue;
      XPtr<T> to(dynamic_cast<T*>(partner.get()));
      if (!to) to = make();
      if (!to) continue;
      copy(from, to.get());
      copied.push_back(XPtr<vlx::XObj>(static_cast<vlx::XObj*>(to.get())));
    }
  target->ExecuteCommand(XCommand(kMoveBeforeCode, nullptr, &copied));
}

template <class T>
const std::vector<Pass<T>>& OnePass() {
  static const std::vector<Pass<T>> every{[](T*) { return true; }};
  return every;
}

template <class T, class Owner>
std::function<XPtr<T>()> Maker(XProject* project, LONG (Owner::*create)(T**)) {
  return [project, create] {
    XPtr<T> made;
    (project->*create)(&made);
    return made;
  };
}

void DeleteAll(XProject* project, XIterator* items) {
  if (items && items->GetSize() > 0) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(items)));
}

bool IsComposite(XChProfile* profile) {
  CProfileStyle style(CProfileStyle::M_PROFILE_TYPE);
  return profile->GetProfileStyle(style) && (style.members & CProfileStyle::M_PROFILE_TYPE) &&
         style.profileType == CProfileStyle::PROFILE_COMPOSITE;
}

bool HasFieldDef(XProject* project, LONG id) {
  XPtr<XChFieldDef> field;
  return project->GetFieldDef(id, &field) && field;
}

LONG ConstantType(XChConstant* constant) {
  XPtr<XProperty> style;
  if (!constant->GetConstantStyle(&style) || !style) return XVariant::kText;
  return dynamic_cast<CConstantStyle&>(*style).valueType;
}

XVariant ValueOf(vlx::XObj* object) {
  XVariant value;
  if (auto* valued = dynamic_cast<XObject*>(object)) valued->GetValue(&value);
  return value;
}

}  // namespace

// Negative keys name no field (a report's count column) and stay.
std::optional<LONG> CApplyTemplateFile::TargetFieldOf(LONG templateField) {
  if (templateField < 0) return templateField;
  if (!HasFieldDef(m_template.get(), templateField)) return -1;
  const LONG mapped = m_fieldMap.AssignField(templateField);
  return mapped == -1 ? std::nullopt : std::optional<LONG>(mapped);
}

bool CApplyTemplateFile::CopyConstants() {
  if (!m_template || !m_target) return true;
  XPtr<XIterator> constants;
  m_template->EnumConstants(&constants);
  for (const templates::NamedItem& item : templates::ListItems(constants.get())) {
    auto* from = dynamic_cast<XChConstant*>(item.object.get());
    if (!from) continue;
    XPtr<XChConstant> to;
    const bool exists = m_target->FindConstant(item.name.GetString(), nullptr, &to) && to;
    if (exists && !m_overwriteDups) continue;
    const LONG type = ConstantType(from);
    if (exists) {
      XPtr<XProperty> style;
      XCreateProp(&style, XP_CONSTANT);
      dynamic_cast<CConstantStyle&>(*style).valueType = type;
      style->SetMembers(CConstantStyle::M_VALUE_TYPE);
      m_target->ExecuteCommand(XCommand(kSetPropertyCode, style.get(), to.get()));
    } else {
      m_target->CreateConstant(&to, item.name.GetString(), type);
    }
    if (!to) continue;
    XCommand assign(kAssignCode, nullptr, to.get());
    assign.value = ValueOf(from);
    m_target->ExecuteCommand(assign);
  }
  return true;
}

void CApplyTemplateFile::CopyExpGroup(XChExpGroup* from, XChExpGroup* to) {
  if (from && to) XCopyAllProperties(to, from, nullptr, &m_fieldMap);
}

bool CApplyTemplateFile::CopyExpGroups() {
  if (!m_template || !m_target) return true;
  XPtr<XIterator> from, to;
  m_template->EnumRefGroups(&from);
  m_target->EnumRefGroups(&to);
  CopyByName<XChExpGroup>(m_target.get(), templates::MatchItemsByName(from.get(), to.get(), m_overwriteDups, false),
                          OnePass<XChExpGroup>(), Maker(m_target.get(), &XProject::CreateRefGroup),
                          [this](XChExpGroup* a, XChExpGroup* b) { CopyExpGroup(a, b); });
  return true;
}

void CApplyTemplateFile::CopyIndex(XChIndex* from, XChIndex* to) {
  XPtr<XIterator> items;
  to->EnumItems(&items);
  DeleteAll(m_target.get(), items.get());
  XCopyAllProperties(to, from, nullptr, nullptr);
  from->EnumItems(&items);
  ForEach<XChIndexItem>(items.get(), [&](XChIndexItem* item) {
    const std::optional<LONG> field = TargetFieldOf(item->GetId());
    XPtr<XChIndexItem> made;
    if (field && to->AddItem(&made, *field, nullptr) && made) XCopyAllProperties(made.get(), item, nullptr, nullptr);
  });
}

bool CApplyTemplateFile::CopyIndexes() {
  if (!m_template || !m_target) return true;
  XPtr<XIterator> from, to;
  m_template->EnumIndexes(&from);
  m_target->EnumIndexes(&to);
  CopyByName<XChIndex>(m_target.get(), templates::MatchItemsByName(from.get(), to.get(), m_overwriteDups, true),
                       OnePass<XChIndex>(), Maker(m_target.get(), &XProject::CreateIndex),
                       [this](XChIndex* a, XChIndex* b) { CopyIndex(a, b); });
  return true;
}

bool CApplyTemplateFile::CopySearch() {
  if (!m_template || !m_target) return true;
  XPtr<XChIndex> from, to;
  if (!m_overwriteDups && m_target->GetFirstBuiltInIndex(&to, false) && to) return true;
  if (m_template->GetFirstBuiltInIndex(&from, false) && from && m_target->GetFirstBuiltInIndex(&to, true) && to)
    CopyIndex(from.get(), to.get());
  return true;
}

// A composite profile copied from the template keeps no members: those of the template are
// profiles of another project.
void CApplyTemplateFile::CopyProfile(XChProfile* from, XChProfile* to) {
  if (IsComposite(to)) {
    std::vector<XPtr<XChProfile>> members;
    for (bool tabs : {false, true}) {
      XPtr<XIterator> parts;
      to->EnumCompositeParts(tabs, &parts, nullptr);
      ForEach<XChProfile>(parts.get(), [&members](XChProfile* part) { members.emplace_back(part); });
    }
    for (const XPtr<XChProfile>& member : members)
      m_target->ExecuteCommand(XCommand(kAddFlaggedMembersCode, member.get(), to));
  } else {
    XPtr<XIterator> items;
    to->EnumProfileItems(&items);
    DeleteAll(m_target.get(), items.get());
  }
  XCopyAllProperties(to, from, nullptr, nullptr);
  if (IsComposite(from)) return;
  XPtr<XIterator> items;
  from->EnumProfileItems(&items);
  ForEach<XChProfileItem>(items.get(), [&](XChProfileItem* item) {
    const std::optional<LONG> field = TargetFieldOf(item->GetId());
    XPtr<XChProfileItem> made;
    if (field && to->CreateProfileItem(&made, *field, nullptr) && made)
      XCopyAllProperties(made.get(), item, nullptr, nullptr);
  });
}

// Simple profiles first, so that composite ones come after every profile they could list.
bool CApplyTemplateFile::CopyProfiles() {
  if (!m_template || !m_target) return true;
  XPtr<XIterator> from, to;
  m_template->EnumProfiles(&from);
  m_target->EnumProfiles(&to);
  const std::vector<Pass<XChProfile>> simpleThenComposite{[](XChProfile* p) { return !IsComposite(p); },
                                                          [](XChProfile* p) { return IsComposite(p); }};
  CopyByName<XChProfile>(m_target.get(), templates::MatchItemsByName(from.get(), to.get(), m_overwriteDups, true),
                         simpleThenComposite, Maker(m_target.get(), &XProject::CreateProfile),
                         [this](XChProfile* a, XChProfile* b) { CopyProfile(a, b); });
  return true;
}

void CApplyTemplateFile::CopyReport(XChReport* from, XChReport* to) {
  XPtr<XIterator> items;
  for (bool (XChReport::*list)(XIterator**) : {&XChReport::EnumGroupItems, &XChReport::EnumSortItems, &XChReport::EnumSelItems}) {
    (to->*list)(&items);
    DeleteAll(m_target.get(), items.get());
  }
  XCopyAllProperties(to, from, nullptr, &m_fieldMap);
  from->EnumGroupItems(&items);
  ForEach<XChRepGroupItem>(items.get(), [&](XChRepGroupItem* item) {
    const std::optional<LONG> field = TargetFieldOf(item->GetFieldDef(nullptr));
    XPtr<XChRepGroupItem> made;
    if (!field || !to->AddGroupItem(*field, &made, nullptr) || !made) return;
    XCopyAllProperties(made.get(), item, nullptr, nullptr);
    XPtr<XIterator> summaries;
    item->EnumSummaries(&summaries);
    ForEach<XChRepSummary>(summaries.get(), [&](XChRepSummary* summary) {
      XPtr<XChRepSummary> copy;
      if (!made->GetOrCreateSummary(summary->GetFunction(), &copy) || !copy) return;
      XCopyAllProperties(copy.get(), summary, nullptr, nullptr);
      XPtr<XIterator> fields;
      summary->EnumFieldDefs(&fields);
      ForEach<XChFieldDef>(fields.get(), [&](XChFieldDef* field) {
        XPtr<XChFieldDef> own;
        const LONG mapped = m_fieldMap.AssignField(field->GetId());
        if (mapped != -1 && m_target->GetFieldDef(mapped, &own) && own)
          m_target->ExecuteCommand(XCommand(kAddMembersCode, own.get(), copy.get()));
      });
    });
  });
  from->EnumSortItems(&items);
  ForEach<XChRepSortItem>(items.get(), [&](XChRepSortItem* item) {
    const std::optional<LONG> field = TargetFieldOf(item->GetFieldDef(nullptr));
    XPtr<XChRepSortItem> made;
    if (field && to->AddSortItem(*field, &made, nullptr) && made) XCopyAllProperties(made.get(), item, nullptr, nullptr);
  });
  from->EnumSelItems(&items);
  ForEach<XChRepSelItem>(items.get(), [&](XChRepSelItem* item) {
    const std::optional<LONG> field = TargetFieldOf(item->GetFieldDef(nullptr));
    XPtr<XChRepSelItem> made;
    if (field && to->AddSelItem(*field, &made, nullptr) && made) XCopyAllProperties(made.get(), item, nullptr, nullptr);
  });
}

bool CApplyTemplateFile::CopyReports() {
  if (!m_template || !m_target) return true;
  XPtr<XIterator> from, to;
  m_template->EnumReports(&from);
  m_target->EnumReports(&to);
  CopyByName<XChReport>(m_target.get(), templates::MatchItemsByName(from.get(), to.get(), m_overwriteDups, true),
                        OnePass<XChReport>(), Maker(m_target.get(), &XProject::CreateReport),
                        [this](XChReport* a, XChReport* b) { CopyReport(a, b); });
  return true;
}
