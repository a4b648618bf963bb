#include <gtest/gtest.h>

#include "vlx/XChDrawing.h"

namespace {

// A drawing whose content queries answer what the test sets and count how often they are asked.
class CContentDrawing : public XChDrawing, public vlx::CObj {
public:
  bool GetDrawingStyle(CDrawingStyle&) override { return false; }
  bool IsOptionB() override { return false; }
  void SetSize(CDSize) override {}
  void SetRect(CDRect) override {}
  bool SetAuthorName(const WCHAR*) override { return false; }
  void GetAuthorName(CString&) override {}
  bool GetLineShadow(CShadowStyle&) override { return false; }
  bool GetLineStyle(CLineStyle&) override { return false; }
  bool GetBoxShadow(CShadowStyle&) override { return false; }
  bool GetBoxStyle(CBoxStyle&) override { return false; }
  bool GetStoredTextStyle(CTextStyle&) override { return false; }
  bool GetTextShadow(CShadowStyle&) override { return false; }
  bool GetTextStyle(CTextStyle&) override { return false; }
  bool GetRichText(XVariant&, XChSubChart*) override { return false; }
  bool GetPlainText(XVariant&, XChSubChart*) override { return false; }
  bool GetPictureShadow(CShadowStyle&) override { return false; }
  bool GetImageStyle(CZtImageStyle&) override { return false; }
  bool GetPicture(vlxpu::IPUPicture**) override { return false; }
  bool GetDateTimeStyle(CDateTimeStyle&) override { return false; }
  XChart* GetChart() override { return nullptr; }
  XChDrawingTable* GetTable() override {
    ++tableAsked;
    return table;
  }
  XChDrawingLegend* GetLegend() override {
    ++legendAsked;
    return legend;
  }

  XChDrawingTable* table = nullptr;
  XChDrawingLegend* legend = nullptr;
  int tableAsked = 0, legendAsked = 0;
};

TEST(DrawingContentTest, TheLegendIsAskedFirstAndAnyAnswerCounts) {
  // Only null or not matters: any address stands for the content object.
  int somewhere = 0;
  auto* anyTable = reinterpret_cast<XChDrawingTable*>(&somewhere);
  auto* anyLegend = reinterpret_cast<XChDrawingLegend*>(&somewhere);
  const struct {
    const char* name;
    XChDrawingTable* table;
    XChDrawingLegend* legend;
    LONG kind;
    int tableAsked;
  } cases[] = {
      {"plain", nullptr, nullptr, XChDrawing::kPlainContent, 1},
      {"legend", nullptr, anyLegend, XChDrawing::kLegendContent, 0},
      {"table", anyTable, nullptr, XChDrawing::kTableContent, 1},
      {"both answers", anyTable, anyLegend, XChDrawing::kLegendContent, 0},
  };
  for (const auto& c : cases) {
    vlx::CScopedObj<CContentDrawing> drawing;
    drawing.table = c.table;
    drawing.legend = c.legend;
    EXPECT_EQ(drawing.GetContentKind(), c.kind) << c.name;
    EXPECT_EQ(drawing.legendAsked, 1) << c.name;
    EXPECT_EQ(drawing.tableAsked, c.tableAsked) << c.name;
    EXPECT_EQ(drawing.AddRef(), 2) << c.name << ": no reference taken or dropped";
    drawing.Release();
  }
  EXPECT_EQ(XChDrawing::kLegendContent, 1);
  EXPECT_EQ(XChDrawing::kTableContent, 2);
}

}  // namespace
