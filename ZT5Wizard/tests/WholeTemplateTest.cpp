// A whole template applied in the callers' order inside one update: the levels' formats, the
// master page and the named items arrive, and one Undo gives the project back as it was.
#include "ProjectSnapshot.h"
#include "TemplateFixture.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "vlx/XChDesign.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChReports.h"
#include "vlx/XUpdator.h"

namespace {

constexpr COLORREF kWholeLevelColor[] = {0x000000AA, 0x0000BB00, 0x00CC0000};

struct WholeTemplateTest : TemplateFixture {
  struct ModeScope {
    ModeScope(XProject* project, LONG mode) : project(project), former(project->SetMode(mode)) {}
    ~ModeScope() { project->SetMode(former); }
    XProject* project;
    LONG former;
  };
  static XPtr<XChart> ChartOf(XProject* project) {
    XPtr<XChSubChart> subChart;
    XPtr<XChart> chart;
    project->GetFirstSubChart(&subChart);
    if (subChart) subChart->GetChart(&chart);
    return chart;
  }
  static void Name(XProject* project, vlx::XObj* item, const WCHAR* name) { project->ExecuteCommand(XCommand(name, item)); }
  // The template: a frame colour per level, a master-page shape, a constant, a report and a
  // directory on the field "Title", and a conditional format.
  static void Dress(XProject* look) {
    XPtr<XChart> chart = ChartOf(look);
    for (LONG level = 1; level <= 3; ++level) {
      XPtr<XChBoxDesign> design;
      XPtr<XChDesignList> own;
      XPtr<XChDesignItem> item;
      ASSERT_TRUE(chart->GetBoxDesign(level, &design) && design->GetDesignList(-1, &own) &&
                  own->GetOrCreateItem(&item, XP_BOX, CBoxStyle::M_LINE_COLOR));
      XPtr<XProperty> frame;
      XCreateProp(&frame, XP_BOX);
      dynamic_cast<CBoxStyle&>(*frame).lineColor = kWholeLevelColor[level - 1];
      frame->SetMembers(CBoxStyle::M_LINE_COLOR);
      look->ExecuteCommand(XCommand(kSetPropertyCode, frame.get(), item.get()));
    }
    {
      ModeScope masterPage(look, 2);
      XPtr<XChSubChart> subChart;
      look->GetFirstSubChart(&subChart);
      XPtr<XChDrawing> drawing;
      subChart->CreateDrawing(&drawing, 0);
      ASSERT_TRUE(drawing);
      XPtr<XProperty> style;
      XCreateProp(&style, XP_DRAWING);
      dynamic_cast<CDrawingStyle&>(*style).drawingType = 2;
      style->SetMembers(CDrawingStyle::M_DRAWING_TYPE);
      look->ExecuteCommand(XCommand(style.get(), drawing.get()));
    }
    XPtr<XChConstant> constant;
    look->CreateConstant(&constant, u"Budget", XVariant::kText);
    look->ExecuteCommand(XCommand(u"100", constant.get()));
    XPtr<XChReport> report;
    look->CreateReport(&report);
    Name(look, report.get(), u"Staff list");
    XPtr<XChRepGroupItem> group;
    report->AddGroupItem(FieldId(look, u"Title"), &group, nullptr);
    XPtr<XChIndex> directory;
    look->CreateIndex(&directory);
    Name(look, directory.get(), u"Titles");
    XPtr<XChIndexItem> entry;
    directory->AddItem(&entry, FieldId(look, u"Title"), nullptr);
    XPtr<XChClamping> formats;
    XPtr<XChClampingItem> format;
    chart->GetClamping(&formats);
    ASSERT_TRUE(formats && formats->AddItem(&format, nullptr) && format);
    Name(look, format.get(), u"Managers");
  }
  static std::vector<COLORREF> Frames(const std::vector<XPtr<XChPosition>>& boxes) {
    std::vector<COLORREF> frames;
    for (const XPtr<XChPosition>& box : boxes) {
      CBoxStyle style;
      frames.push_back(box->GetBoxStyle(style, 1) ? style.lineColor : 0xFFFFFFFF);
    }
    return frames;
  }
  template <class T>
  static std::vector<std::u16string> Names(XProject* project, void (XChProject::*list)(XIterator**)) {
    std::vector<std::u16string> names;
    XPtr<XIterator> items;
    (project->*list)(&items);
    for (XPtr<vlx::XObj> item; items && items->GetNext(&item);)
      if (auto* object = dynamic_cast<XObject*>(item.get()); object && dynamic_cast<T*>(item.get()))
        names.emplace_back(object->GetName().GetString());
    return names;
  }
  static bool Has(const std::vector<std::u16string>& names, const std::u16string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
};

TEST_F(WholeTemplateTest, EveryPartArrivesAndOneUndoRestoresTheProject) {
  const LONG title = FieldId(target.get(), u"Title");
  ASSERT_GE(title, 0);
  CApplyTemplateFile applier(target.get());
  ASSERT_TRUE(applier.LoadTemplate(source.get()));
  Dress(applier.GetTemplate());
  XPtr<XChart> chart = ChartOf(target.get());
  std::vector<XPtr<XChPosition>> chain;
  XPtr<XChPosition> above = TopBox(target.get());
  for (int level = 1; level <= 3; ++level) {
    XPtr<XChPosition> box;
    ASSERT_TRUE(above->Insert(2, &box));
    chain.push_back(box);
    above = box;
  }
  target->ClearUndoHistory(true, true);
  const auto before = snapshot::CProjectSnapshot::Of(target.get());
  const std::vector<COLORREF> framesBefore = Frames(chain);

  target->BeginUpdate(0, 0, true);
  EXPECT_EQ(applier.GetDuplicates(chart.get()) & (etpReports | etpIndexes), 0);
  applier.CopyConstants();
  ASSERT_TRUE(applier.MatchFields(1, nullptr, chart.get(), etpReports | etpIndexes | etpCondForms));
  applier.CopyProfiles();
  applier.EnableCopySubTitles(true);
  applier.EnableCopyBoxDesign(true);
  applier.EnableCopyBranchFmt(true);
  applier.CopyCondForms(chart.get());
  applier.CopyMasterPage(chart.get());
  applier.CopyChartRules(chart.get());
  applier.ApplyToChart(chart.get());
  applier.CopyExpGroups();
  applier.CopyReports();
  applier.CopyIndexes();
  applier.CopySearch();
  target->EndUpdate(0, false);

  EXPECT_EQ(Frames(chain), std::vector<COLORREF>(std::begin(kWholeLevelColor), std::end(kWholeLevelColor)));
  EXPECT_TRUE(target->FindConstant(u"Budget", nullptr, nullptr));
  EXPECT_TRUE(Has(Names<XChReport>(target.get(), &XChProject::EnumReports), u"Staff list"));
  XPtr<XIterator> directories;
  target->EnumIndexes(&directories);
  XPtr<XChIndex> titles;
  for (XPtr<vlx::XObj> item; directories && directories->GetNext(&item);)
    if (auto* object = dynamic_cast<XObject*>(item.get()); object && object->GetName() == u"Titles")
      titles = XPtr<XChIndex>(dynamic_cast<XChIndex*>(item.get()));
  ASSERT_TRUE(titles);
  XPtr<XIterator> entries;
  titles->EnumItems(&entries);
  XPtr<vlx::XObj> entry;
  ASSERT_TRUE(entries && entries->GetNext(&entry));
  EXPECT_EQ(dynamic_cast<XChIndexItem*>(entry.get())->GetId(), title) << "the target's own field";
  XPtr<XIterator> drawings;
  chart->EnumDrawings(&drawings);
  EXPECT_EQ(XIterCount(drawings), 1);
  entry.Release();
  entries.Release();
  titles.Release();
  directories.Release();
  drawings.Release();

  XCommand undo(kUndoRedoCode, nullptr, nullptr);
  undo.value.SetTag5(-1);
  target->BeginUpdate(0, 0, true);
  target->ExecuteCommand(undo);
  if (XUpdator* done = target->CommitUpdate()) done->Clear();
  EXPECT_EQ(Frames(chain), framesBefore);
  const auto after = snapshot::CProjectSnapshot::Of(target.get());
  EXPECT_TRUE(after == before) << after.DifferenceTo(before);
}

}  // namespace
