// Copying a legend drawing onto another: the target ends with the source's items, whatever it
// held before.
#include "DrawingFakes.h"
#include "charts/copies/CPropCopier.h"
#include "charts/drawings/CDrawingLegendItem.h"

using drawfakes::DrawingTest;
using vlx::CDrawing;

namespace {

class LegendCopyTest : public DrawingTest {
protected:
  XPtr<CDrawing> Legend(LONG id, std::initializer_list<const char16_t*> names) {
    XPtr<CDrawing> drawing = MakeDrawing(id);
    const int16_t legendCode = 1;
    Step([&] { drawing->SetValueById(CDrawing::kContentValue, &legendCode, 0); });
    for (const char16_t* name : names) {
      XPtr<XChDrawingLegendItem> item;
      drawing->GetLegend()->AddItem(&item);
      XVariant text;
      text.SetString(name);
      dynamic_cast<vlx::CDrawingLegendItem*>(item.get())->SetValue(text);
    }
    return drawing;
  }
  static std::vector<std::u16string> Names(XChDrawing* drawing) {
    XPtr<XIterator> items;
    drawing->GetLegend()->EnumItems(&items);
    std::vector<std::u16string> names;
    for (XPtr<vlx::XObj> item; items && items->GetNext(&item) && item;) {
      XVariant text;
      XPtr<XChDrawingLegendItem>(item.get())->GetDisplayText(text);
      names.emplace_back(text.GetText());
    }
    return names;
  }
};

}  // namespace

TEST_F(LegendCopyTest, TargetHoldsExactlyTheSourceItems) {
  const XPtr<CDrawing> source = Legend(1, {u"Leitung", u"Stab", u"Extern"});
  LONG nextId = 2;
  for (const auto& before : {std::initializer_list<const char16_t*>{}, {u"Alt"}, {u"A", u"B", u"C", u"D", u"E"}}) {
    SCOPED_TRACE(before.size());
    const XPtr<CDrawing> target = Legend(nextId++, before);
    {
      CAutoUpdate update(static_cast<XProject*>(project.get()));
      CPropCopier(nullptr, nullptr).drawingcpy(target, source, true);
    }
    EXPECT_EQ(Names(target), Names(source));
  }
}
