// The texts a chart window hands to a spell check, by the choices of the spelling settings.
#include <gtest/gtest.h>

#include <set>

#include "ChartWindowFixture.h"
#include "spelling/ISpellChecker.h"
#include "spelling/ISpellInfo.h"
#include "spelling/SpellItem.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"

namespace chartwin {
namespace {

struct CCollected {
  vlx::XObj* object;
  std::u16string text;
  LONG flag;
  LONG kind;  // -1: no item
};

class CRecordingSink : public ISpellChecker {
public:
  ~CRecordingSink() override { Release(); }
  void AddText(vlx::XObj* object, const CString& text, CSpellItem* item, LONG flag) override {
    texts.push_back({object, text.str(), flag, item ? item->kind : -1});
    delete item;
  }
  bool Check() override { return true; }
  void Release() override {
    for (CCollected& text : texts) text.object->Release();
    texts.clear();
  }
  std::vector<CCollected> texts;
};

struct CChoices : ISpellInfo {
  bool IsFieldChecked(LONG id) const override { return !rejected.count(id); }
  bool IncludeTexts() const override { return includeTexts; }
  LONG GetScope() const override { return scope; }
  std::set<LONG> rejected;
  bool includeTexts = true;
  LONG scope = kActiveSubChart;
};

size_t Count(const std::vector<CCollected>& texts, LONG flag) {
  return std::count_if(texts.begin(), texts.end(), [flag](const CCollected& text) { return text.flag == flag; });
}

std::vector<CCollected> Collect(CZentaraView* view, const CChoices& choices) {
  CRecordingSink sink;
  view->CollectSpellTexts(&sink, const_cast<CChoices*>(&choices));
  std::vector<CCollected> texts = sink.texts;
  for (CCollected& text : texts) text.object->AddRef();  // kept past the sink
  return texts;
}

void ReleaseAll(std::vector<CCollected>& texts) {
  for (CCollected& text : texts) text.object->Release();
  texts.clear();
}

LONG FieldId(const CCollected& text) {
  auto* field = dynamic_cast<XChField*>(text.object);
  return field ? field->GetId() : -1;
}

TEST_F(ChartWindowTest, TheChoicesDecideWhichTextsAreCollected) {
  CZentaraView* view = Open();
  // A title as the master page shows it, read in the second title pass.
  XPtr<XChSubTitle> title;
  ASSERT_TRUE(subChart->GetSubTitle(0, &title) && title);
  CSpellItem master;
  master.kind = CSpellItem::kSecondTitlePass;
  view->ReplaceSpellText(title.get(), u"Master page title", &master);

  CChoices choices;
  std::vector<CCollected> all = Collect(view, choices);
  // Titles of the first pass, then those of the second, then free texts, then the fields.
  std::vector<std::pair<LONG, LONG>> order;
  for (const CCollected& text : all)
    if (order.empty() || order.back() != std::make_pair(text.flag, text.kind)) order.push_back({text.flag, text.kind});
  const std::vector<std::pair<LONG, LONG>> expected = {{1, 0}, {1, CSpellItem::kSecondTitlePass}, {1, 0}, {0, -1}};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(all[0].text, u"Example Corporation\r\nOrganisation chart");
  const size_t fields = Count(all, 0);
  ASSERT_GT(fields, 10u);
  const std::vector<CZTBox*> boxes = Boxes(view);
  ASSERT_GE(boxes.size(), 3u);

  struct Case {
    const char* name;
    LONG scope;
    bool includeTexts;
    int selectedBoxes;
    bool rejectFirstField;
  };
  const Case cases[] = {
      {"active sub-chart without texts", ISpellInfo::kActiveSubChart, false, 0, false},
      {"entire chart", ISpellInfo::kEntireChart, true, 0, false},
      {"selection", ISpellInfo::kSelection, true, 2, false},
      {"empty selection", ISpellInfo::kSelection, true, 0, false},
      {"a rejected field", ISpellInfo::kActiveSubChart, true, 0, true},
  };
  const LONG firstField = FieldId(*std::find_if(all.begin(), all.end(), [](const CCollected& t) { return t.flag == 0; }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->ClearSelection(false, false);
    CZTElementList selected(false);
    for (int i = 0; i < c.selectedBoxes; ++i) selected.AddTail(boxes[i]);
    if (c.selectedBoxes) view->SelectElements(selected, true);
    CChoices these;
    these.scope = c.scope;
    these.includeTexts = c.includeTexts;
    if (c.rejectFirstField) these.rejected.insert(firstField);
    std::vector<CCollected> texts = Collect(view, these);
    const bool titles = c.includeTexts && c.scope != ISpellInfo::kSelection;
    EXPECT_EQ(Count(texts, 1), titles ? Count(all, 1) : 0u);
    if (c.rejectFirstField) {
      EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [&](const CCollected& t) { return t.flag == 0 && FieldId(t) == firstField; }));
      EXPECT_LT(Count(texts, 0), fields);
    } else if (c.selectedBoxes) {
      for (const CCollected& text : texts) {
        XPtr<XChPosition> box;
        ASSERT_TRUE(dynamic_cast<XChField*>(text.object)->GetBox(&box));
        EXPECT_TRUE(box.get() == boxes[0]->GetXPosition() || box.get() == boxes[1]->GetXPosition());
      }
      EXPECT_GT(Count(texts, 0), 0u);
    } else if (c.scope == ISpellInfo::kEntireChart) {
      EXPECT_GE(Count(texts, 0), fields);
    } else {
      EXPECT_EQ(Count(texts, 0), fields);
    }
    ReleaseAll(texts);
  }
  ReleaseAll(all);
}

}  // namespace
}  // namespace chartwin
