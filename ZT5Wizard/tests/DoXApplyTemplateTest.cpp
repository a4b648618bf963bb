// The entry point that applies a template file's style to objects: it answers for what it was
// given before it reads the file, and picks the style by the template's type.
#include "TemplateFixture.h"
#include "VLZtxx/records/CBoxStyle.h"

namespace {

constexpr COLORREF kFileTemplateFrame = 0x00224466;

struct DoXApplyTemplateTest : TemplateFixture {
  static COLORREF FrameOf(XChPosition* box) {
    CBoxStyle style;
    return box->GetBoxStyle(style, 1) ? style.lineColor : 0xFFFFFFFF;
  }
  // A box-style template whose boxes have a frame of its own colour.
  fs::path BoxTemplate() {
    XPtr<XProperty> frame;
    XCreateProp(&frame, XP_BOX);
    dynamic_cast<CBoxStyle&>(*frame).lineColor = kFileTemplateFrame;
    frame->SetMembers(CBoxStyle::M_LINE_COLOR);
    XPtr<XChPosition> box;
    TopBox(source.get())->Insert(2, &box);
    XPtr<XChSubChart> subChart;
    source->GetFirstSubChart(&subChart);
    CXObjList boxes;
    subChart->ForEachBox([](XChPosition* each, void* list) { static_cast<CXObjList*>(list)->AddTail(each); }, &boxes,
                         false, false);
    source->ExecuteCommand(XCommand(kSetPropertyCode, frame.get(), &boxes));
    return SaveTemplate("box", "frame.ztxt");
  }
};

TEST_F(DoXApplyTemplateTest, AnswersByItsArgumentsAndTheTemplatesType) {
  const CString path = Wide(BoxTemplate());
  const CString missing = Wide(root / "box" / "missing.ztxt");
  XPtr<XChSubChart> subChart;
  target->GetFirstSubChart(&subChart);
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  XPtr<XChPosition> box;
  ASSERT_TRUE(TopBox(target.get())->Insert(2, &box));
  const COLORREF untouched = FrameOf(box.get());
  const struct {
    const char* name;
    std::vector<vlx::XObj*> objects;
    bool withList;
    const WCHAR* path;
    int mode;
    bool result;
  } cases[] = {
      {"no list", {}, false, path.GetString(), 6, false},
      {"empty list", {}, true, path.GetString(), 6, false},
      {"no path", {subChart.get()}, true, nullptr, 6, false},
      {"no such file", {subChart.get()}, true, missing.GetString(), 6, false},
      {"mode 5", {subChart.get()}, true, path.GetString(), 5, false},
      {"a chart expected", {subChart.get()}, true, path.GetString(), 8, false},
      {"boxes among other objects", {subChart.get(), box.get()}, true, path.GetString(), 0, true},
      {"a sub-chart", {subChart.get()}, true, path.GetString(), 6, true},
      {"high bits ignored", {subChart.get()}, true, path.GetString(), 0x16, true},
      {"sub-charts", {subChart.get()}, true, path.GetString(), 7, true},
      {"a chart", {chart.get()}, true, path.GetString(), 8, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    target->ExecuteCommand(XCommand(kSetPropertyCode, [&] {
      XPtr<XProperty> frame;
      XCreateProp(&frame, XP_BOX);
      dynamic_cast<CBoxStyle&>(*frame).lineColor = untouched;
      frame->SetMembers(CBoxStyle::M_LINE_COLOR);
      return frame;
    }().get(), box.get()));
    CXObjList objects;
    for (vlx::XObj* object : c.objects) objects.AddTail(object);
    EXPECT_EQ(DoXApplyTemplate(c.withList ? &objects : nullptr, c.path, static_cast<EApplyMode>(c.mode), false),
              c.result);
    EXPECT_EQ(FrameOf(box.get()), c.result ? kFileTemplateFrame : untouched);
  }
}

// A new project becomes the template's copy without recording undo, whatever its setting was.
TEST_F(DoXApplyTemplateTest, TheBlankApplicationRestoresTheUndoSetting) {
  const CString path = Wide(BoxTemplate());
  for (bool keepUndo : {false, true}) {
    SCOPED_TRACE(keepUndo ? "undo kept" : "undo off");
    XPtr<XProject> blank = NewProject();
    blank->SetNotifyFlag(keepUndo);
    XPtr<XChSubChart> subChart;
    blank->GetFirstSubChart(&subChart);
    CXObjList objects;
    objects.AddTail(subChart.get());
    EXPECT_TRUE(DoXApplyTemplate(&objects, path.GetString(), static_cast<EApplyMode>(0), true));
    XPtr<XIterator> steps;
    blank->EnumUndoSteps(&steps);
    EXPECT_EQ(XIterCount(steps), 0);
    EXPECT_EQ(blank->SetNotifyFlag(keepUndo), keepUndo);
  }
}

}  // namespace
