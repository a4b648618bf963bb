// The template's named items copied by name: new names make new items, known names are copied
// over only with overwriting on, and items of fields without a partner are not made.
#include "TemplateFixture.h"

#include <algorithm>
#include "platform/ui/Wnd.h"
#include "vlx/XChReports.h"
#include "vlx/XVariant.h"

namespace {

struct NamedItemCopiesTest : TemplateFixture {
  CApplyTemplateFile applier{nullptr};
  XProject* look = nullptr;
  LONG targetOffice = -1;

  void SetUp() override {
    TemplateFixture::SetUp();
    NewField(source.get(), u"Office");
    NewField(source.get(), u"Cost centre");
    targetOffice = NewField(target.get(), u"Office");
    applier = CApplyTemplateFile(target.get());
    ASSERT_TRUE(applier.LoadTemplate(source.get()));
    look = applier.GetTemplate();
    // Only "Cost centre" stays without a partner; "Extra" comes after the pairing.
    ASSERT_TRUE(applier.MatchFields(1, nullptr, nullptr, etpIndexes | etpReports));
    ASSERT_EQ(applier.FieldMap().Pairs().count(FieldId(look, u"Cost centre")), 0u);
    NewField(target.get(), u"Extra");
  }
  static void Name(XProject* project, vlx::XObj* item, const WCHAR* name) { project->ExecuteCommand(XCommand(name, item)); }
  static CString NameOf(vlx::XObj* item) {
    auto* object = dynamic_cast<XObject*>(item);
    return object ? object->GetName() : CString();
  }
  template <class T>
  static XPtr<T> Find(XIterator* items, const WCHAR* name) {
    for (XPtr<vlx::XObj> item; items && items->GetNext(&item);)
      if (NameOf(item.get()) == name) return XPtr<T>(dynamic_cast<T*>(item.get()));
    return {};
  }
  static XPtr<XChIndex> Directory(XProject* project, const WCHAR* name, std::initializer_list<const WCHAR*> fields) {
    XPtr<XChIndex> directory;
    project->CreateIndex(&directory);
    Name(project, directory.get(), name);
    for (const WCHAR* field : fields) {
      XPtr<XChIndexItem> item;
      directory->AddItem(&item, FieldId(project, field), nullptr);
    }
    return directory;
  }
  static std::vector<LONG> ItemIds(XChIndex* directory) {
    std::vector<LONG> ids;
    XPtr<XIterator> items;
    directory->EnumItems(&items);
    for (XPtr<vlx::XObj> item; items && items->GetNext(&item);)
      if (auto* entry = dynamic_cast<XChIndexItem*>(item.get())) ids.push_back(entry->GetId());
    return ids;
  }
  XPtr<XChIndex> TargetDirectory(const WCHAR* name) {
    XPtr<XIterator> all;
    target->EnumIndexes(&all);
    return Find<XChIndex>(all.get(), name);
  }
};

TEST_F(NamedItemCopiesTest, DirectoriesTakeTheTemplatesMatchedItems) {
  Directory(look, u"Staff", {u"Office", u"Cost centre"});
  Directory(look, u"New", {u"Office"});
  const LONG extra = FieldId(target.get(), u"Extra");
  for (bool overwrite : {false, true}) {
    SCOPED_TRACE(overwrite ? "overwriting" : "keeping");
    XPtr<XChIndex> own = TargetDirectory(u"Staff");
    if (!own) own = Directory(target.get(), u"Staff", {u"Extra"});
    applier.EnableOverwriteDups(overwrite);
    EXPECT_TRUE(applier.CopyIndexes());
    EXPECT_EQ(ItemIds(own.get()), overwrite ? std::vector<LONG>{targetOffice} : std::vector<LONG>{extra});
    XPtr<XChIndex> made = TargetDirectory(u"New");
    ASSERT_TRUE(made);
    EXPECT_EQ(ItemIds(made.get()), std::vector<LONG>{targetOffice});
  }
}

// Without the fields dialog the template's unpaired fields become fields of the target, and the
// copied items refer to them.
TEST_F(NamedItemCopiesTest, SilentlyAddedFieldsAreTheOnesTheCopiedDirectoryUses) {
  Directory(look, u"Costs", {u"Cost centre", u"Office"});
  CWnd parent;
  applier.SetFieldsDialogToShow(false);
  ASSERT_TRUE(applier.MatchFields(1, &parent, nullptr, etpIndexes));
  const LONG added = FieldId(target.get(), u"Cost centre");
  ASSERT_GE(added, 0);
  EXPECT_EQ(applier.FieldMap().Pairs().at(FieldId(look, u"Cost centre")), added);
  EXPECT_TRUE(applier.CopyIndexes());
  XPtr<XChIndex> copy = TargetDirectory(u"Costs");
  ASSERT_TRUE(copy);
  EXPECT_EQ(ItemIds(copy.get()), (std::vector<LONG>{added, targetOffice}));
}

TEST_F(NamedItemCopiesTest, ReportsTranslateTheirFieldsAndDropUnpairedOnes) {
  XPtr<XChReport> report;
  look->CreateReport(&report);
  Name(look, report.get(), u"Staff list");
  XPtr<XChRepGroupItem> byOffice, byCost;
  ASSERT_TRUE(report->AddGroupItem(FieldId(look, u"Office"), &byOffice, nullptr) && byOffice);
  ASSERT_TRUE(report->AddGroupItem(FieldId(look, u"Cost centre"), &byCost, nullptr));
  XPtr<XChRepSummary> summary;
  ASSERT_TRUE(byOffice->GetOrCreateSummary(-1, &summary) && summary);
  XPtr<XChFieldDef> cost;
  look->GetFieldDef(FieldId(look, u"Cost centre"), &cost);
  look->ExecuteCommand(XCommand(kAddMembersCode, cost.get(), summary.get()));
  XPtr<XChRepSortItem> sort;
  report->AddSortItem(FieldId(look, u"Office"), &sort, nullptr);
  // An id the template defines no field for could name any field of the target.
  constexpr LONG kUndefined = 9999;
  XPtr<XChRepGroupItem> undefined;
  ASSERT_TRUE(report->AddGroupItem(kUndefined, &undefined, nullptr) && undefined);

  EXPECT_TRUE(applier.CopyReports());
  XPtr<XIterator> reports;
  target->EnumReports(&reports);
  XPtr<XChReport> copy = Find<XChReport>(reports.get(), u"Staff list");
  ASSERT_TRUE(copy);
  XPtr<XIterator> groups, sorts, summaries, fields;
  copy->EnumGroupItems(&groups);
  std::vector<LONG> groupIds;
  XPtr<XChRepGroupItem> grouped;
  for (XPtr<vlx::XObj> group; groups && groups->GetNext(&group);)
    if (auto* item = dynamic_cast<XChRepGroupItem*>(group.get())) {
      groupIds.push_back(item->GetFieldDef(nullptr));
      if (!grouped) grouped = XPtr<XChRepGroupItem>(item);
    }
  EXPECT_EQ(groupIds, (std::vector<LONG>{targetOffice, -1}));
  ASSERT_TRUE(grouped);
  // The summary stays, without the field that has no partner.
  grouped->EnumSummaries(&summaries);
  ASSERT_EQ(XIterCount(summaries), 1);
  XPtr<vlx::XObj> copied;
  summaries->Restart();
  summaries->GetNext(&copied);
  dynamic_cast<XChRepSummary*>(copied.get())->EnumFieldDefs(&fields);
  EXPECT_EQ(XIterCount(fields), 0);
  copy->EnumSortItems(&sorts);
  EXPECT_EQ(XIterCount(sorts), 1);

  // Without overwriting a known name copies nothing.
  Name(look, report.get(), u"Staff list");
  XPtr<XChRepSelItem> selected;
  report->AddSelItem(FieldId(look, u"Office"), &selected, nullptr);
  applier.EnableOverwriteDups(false);
  applier.CopyReports();
  XPtr<XIterator> selection;
  copy->EnumSelItems(&selection);
  EXPECT_EQ(XIterCount(selection), 0);
  target->EnumReports(&reports);
  EXPECT_EQ(XIterCount(reports), 1);
}

TEST_F(NamedItemCopiesTest, ConstantsAreAddedAlwaysAndChangedOnlyWhenOverwriting) {
  auto valueOf = [](XProject* project, const WCHAR* name) {
    XVariant value;
    project->FindConstant(name, &value, nullptr);
    return std::u16string(value.GetText() ? value.GetText() : u"");
  };
  auto give = [](XProject* project, const WCHAR* name, const WCHAR* value) {
    XPtr<XChConstant> constant;
    project->CreateConstant(&constant, name, XVariant::kText);
    project->ExecuteCommand(XCommand(value, constant.get()));
  };
  give(look, u"Budget", u"template budget");
  give(look, u"Rate", u"template rate");
  give(target.get(), u"Budget", u"own budget");
  const struct {
    bool overwrite;
    const char16_t* budget;
  } cases[] = {{false, u"own budget"}, {true, u"template budget"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.overwrite ? "overwriting" : "keeping");
    applier.EnableOverwriteDups(c.overwrite);
    EXPECT_TRUE(applier.CopyConstants());
    EXPECT_EQ(valueOf(target.get(), u"Budget"), c.budget);
    EXPECT_EQ(valueOf(target.get(), u"Rate"), u"template rate");
  }
}

// The search definition is the built-in directory; an existing one stays without overwriting.
TEST_F(NamedItemCopiesTest, TheSearchDefinitionIsCopiedOnlyOverAnEmptyOneOrWhenOverwriting) {
  XPtr<XChIndex> from, own;
  ASSERT_TRUE(look->GetFirstBuiltInIndex(&from, true) && target->GetFirstBuiltInIndex(&own, true));
  XPtr<XChIndexItem> item;
  from->AddItem(&item, FieldId(look, u"Office"), nullptr);
  const struct {
    bool ownItem;
    bool overwrite;
    std::vector<LONG> after;
  } cases[] = {
      {false, false, {targetOffice}},
      {true, false, {FieldId(target.get(), u"Extra")}},
      {true, true, {targetOffice}},
  };
  for (const auto& c : cases) {
    XPtr<XIterator> items;
    own->EnumItems(&items);
    if (XIterCount(items) > 0) target->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(items.get())));
    if (c.ownItem) own->AddItem(&item, FieldId(target.get(), u"Extra"), nullptr);
    applier.EnableOverwriteDups(c.overwrite);
    EXPECT_TRUE(applier.CopySearch());
    EXPECT_EQ(ItemIds(own.get()), c.after);
  }
}

// The built-in group stays out on both sides; other groups are copied by name.
TEST_F(NamedItemCopiesTest, ExpressionGroupsLeaveTheBuiltInGroupAlone) {
  XPtr<XChExpGroup> group, builtIn;
  look->CreateRefGroup(&group);
  Name(look, group.get(), u"Managers");
  ASSERT_TRUE(target->GetRefGroup(0, &builtIn));
  const CString builtInName = NameOf(builtIn.get());
  applier.EnableOverwriteDups(true);
  EXPECT_TRUE(applier.CopyExpGroups());
  XPtr<XIterator> groups;
  target->EnumRefGroups(&groups);
  EXPECT_TRUE(Find<XChExpGroup>(groups.get(), u"Managers"));
  EXPECT_EQ(NameOf(builtIn.get()), builtInName);
  target->EnumRefGroups(&groups);
  LONG named = 0;
  for (XPtr<vlx::XObj> item; groups->GetNext(&item);) named += NameOf(item.get()) == builtInName ? 1 : 0;
  EXPECT_EQ(named, 1);
}

TEST_F(NamedItemCopiesTest, ProfilesTakeTheItemsOfPairedFields) {
  XPtr<XChProfile> card;
  look->CreateProfile(&card);
  Name(look, card.get(), u"Card");
  for (const WCHAR* field : {u"Office", u"Cost centre"}) {
    XPtr<XChProfileItem> item;
    ASSERT_TRUE(card->CreateProfileItem(&item, FieldId(look, field), nullptr));
  }
  EXPECT_TRUE(applier.CopyProfiles());
  XPtr<XIterator> profiles, items;
  target->EnumProfiles(&profiles);
  XPtr<XChProfile> copy = Find<XChProfile>(profiles.get(), u"Card");
  ASSERT_TRUE(copy);
  copy->EnumProfileItems(&items);
  std::vector<LONG> ids;
  for (XPtr<vlx::XObj> item; items && items->GetNext(&item);)
    if (auto* entry = dynamic_cast<XChProfileItem*>(item.get())) ids.push_back(entry->GetId());
  EXPECT_EQ(ids, std::vector<LONG>{targetOffice});
}

// New items land after the target's own in the template's order, for every kind that is copied
// by name: the order is what decides between them.
TEST_F(NamedItemCopiesTest, CopiedItemsKeepTheTemplatesOrder) {
  const std::vector<CString> order{u"Zulu", u"Alpha", u"Mike"};
  const auto namesOf = [](XIterator* items) {
    std::vector<CString> names;
    for (XPtr<vlx::XObj> item; items && items->GetNext(&item);) names.push_back(NameOf(item.get()));
    return names;
  };
  const auto endsWith = [](const std::vector<CString>& names, const std::vector<CString>& tail) {
    return names.size() >= tail.size() && std::equal(tail.begin(), tail.end(), names.end() - tail.size());
  };
  for (const CString& name : order) {
    XPtr<XChIndex> directory;
    look->CreateIndex(&directory);
    Name(look, directory.get(), name);
    XPtr<XChReport> report;
    look->CreateReport(&report);
    Name(look, report.get(), name);
    XPtr<XChProfile> profile;
    look->CreateProfile(&profile);
    Name(look, profile.get(), name);
    XPtr<XChExpGroup> group;
    look->CreateRefGroup(&group);
    Name(look, group.get(), name);
  }
  EXPECT_TRUE(applier.CopyIndexes());
  EXPECT_TRUE(applier.CopyReports());
  EXPECT_TRUE(applier.CopyProfiles());
  EXPECT_TRUE(applier.CopyExpGroups());
  XPtr<XIterator> items;
  target->EnumIndexes(&items);
  EXPECT_TRUE(endsWith(namesOf(items.get()), order)) << "directories";
  target->EnumReports(&items);
  EXPECT_TRUE(endsWith(namesOf(items.get()), order)) << "reports";
  target->EnumProfiles(&items);
  EXPECT_TRUE(endsWith(namesOf(items.get()), order)) << "profiles";
  target->EnumRefGroups(&items);
  EXPECT_TRUE(endsWith(namesOf(items.get()), order)) << "expression groups";
}

}  // namespace
