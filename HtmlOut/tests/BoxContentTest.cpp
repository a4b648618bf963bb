#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "AddressedPicture.h"
#include "ContextFixture.h"
#include "HtmlOut/HtmlText.h"
#include "SampleChart.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"

using htmltest::Count;

TEST(BoxContent, TheTopBoxShowsItsTextsAndItsPhotoWrittenOnce) {
  htmltest::CSampleChart sample;
  ASSERT_TRUE(sample.subChart);
  std::vector<CZTBox*> boxes;
  htmltest::CollectBoxes(sample.chart->GetRootGroupBox(), boxes);
  ASSERT_FALSE(boxes.empty());
  CZTBox* top = boxes.front();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("html-content-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  CBoxPhotoKeeper keeper;
  std::vector<LONGLONG> published;
  CHtmlChartContext context(CString(folder.u16string()) + u"/", sample.chart.get(), keeper, published, -1, false,
                            false, false, 0, 2, false, false);
  CString out;
  context.WriteBoxContent(out, top->GetBoxLayoutInfo(), false);
  EXPECT_GE(out.Find(u">Helen Carter<"), 0) << ToUtf8(out.str());
  EXPECT_EQ(Count(out, u"<image "), 1) << ToUtf8(out.str());
  // A top-level box's elements carry no id.
  EXPECT_EQ(Count(out, u" id='Group"), 0);
  context.WriteBoxContent(out, top->GetBoxLayoutInfo(), false);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
  std::filesystem::remove_all(folder);

  // Every box shows its name.
  for (CZTBox* box : boxes) {
    if (box->GetName().IsEmpty() || box->IsIntermediate() || !box->IsVisible()) continue;
    context.WriteBoxContent(out, box->GetBoxLayoutInfo(), false);
    // The box's name begins with the person's name that its first field shows.
    CString name = box->GetName();
    if (name.Find(u'.') > 0) name = name.Left(name.Find(u'.'));
    EscapeHtml(name, false);
    EXPECT_GE(out.Find(u">" + name), 0) << ToUtf8(name.str()) << ToUtf8(out.str());
  }
}

TEST(BoxContent, APictureIsPlacedByItsSizeModeAndCutToItsFrameWhenLarger) {
  htmltest::CSampleChart sample;
  XPtr<XChRecord> record;
  XPtr<vlxpu::IPUPicture> photo = htmltest::FirstPhoto(sample, record);
  ASSERT_TRUE(photo && record);
  CDSize natural;
  ASSERT_TRUE(photo->GetNaturalSize(natural.cx, natural.cy));
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("html-sizes-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  CBoxPhotoKeeper keeper;
  std::vector<LONGLONG> published;
  CHtmlChartContext context(CString(folder.u16string()) + u"/", sample.chart.get(), keeper, published, -1, false,
                            false, false, 0, 2, false, false);
  const CDRect frame(1, 1, 3, 3);
  // Mode 2 fits its square area to the frame and draws the picture at a percentage of its own
  // size inside it, centred when smaller and cut to the area when larger than the area's size.
  const CDRect area = frame;
  const auto centred = [&](double percent) {
    const CDSize drawn(natural.cx * percent / 100, natural.cy * percent / 100);
    return CDRect(CDPoint(area.left + std::max(0.0, (2 - drawn.cx) / 2), area.top + std::max(0.0, (2 - drawn.cy) / 2)),
                  drawn);
  };
  const double wide = std::max(natural.cx, natural.cy);
  const double small = 50 / wide, large = 300 / wide;  // half and three inches along the longer side
  struct Case {
    int32_t mode;
    BYTE keep;
    double percent;
    CDRect expected;
    bool cut;
  } cases[] = {
      {2, 0, small, centred(small), false},
      {2, 1, large, centred(large), true},
      {0, 0, 100, frame, false},
      {0, 1, 100, CDRect(), false},
  };
  const CZtImageStyle plain(CZtImageStyle::kAllMembers);
  const Gdiplus::RectF fitted = CZTBoxStyle::GetAspectRatioRect(frame, natural, &plain);
  cases[3].expected = CDRect(fitted.X, fitted.Y, fitted.X + fitted.Width, fitted.Y + fitted.Height);
  for (const Case& c : cases) {
    CZtImageStyle image(CZtImageStyle::kAllMembers);
    image.sizeMode = c.mode;
    image.keepAspectRatio = c.keep;
    image.scale = {c.percent, c.percent};
    image.rect = CDoubleRect{0, 0, 1, 1};
    const CShadowStyle shadow(CShadowStyle::kAllMembers);
    CString out;
    context.WritePicture(out, photo.get(), frame, std::nullopt, image, shadow, nullptr, record.get(), -1, CString());
    SCOPED_TRACE(c.mode * 10 + c.keep);
    // The whole picture is written; a cut one sits in a nested drawing of the area's size.
    EXPECT_GE(out.Find(context.RectAttributes(c.expected)), 0) << ToUtf8(out.str());
    EXPECT_EQ(out.Find(u"<svg " + context.RectAttributes(area)) >= 0, c.cut) << ToUtf8(out.str());
  }
  std::filesystem::remove_all(folder);
}

TEST(BoxContent, APictureFromAnAddressIsLoadedFromThereUnlessItHasAFixedSize) {
  htmltest::CSampleChart sample;
  XPtr<XChRecord> record;
  XPtr<vlxpu::IPUPicture> photo = htmltest::FirstPhoto(sample, record);
  ASSERT_TRUE(photo && record);
  const CString address = u"http://example.com/team/it's helen.png";
  htmltest::CAddressedPicture fromWeb(*photo, address);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("html-address-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  CBoxPhotoKeeper keeper;
  std::vector<LONGLONG> published;
  CHtmlChartContext context(CString(folder.u16string()) + u"/", sample.chart.get(), keeper, published, -1, false,
                            false, false, 0, 2, false, false);
  const auto files = [&] {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) count += entry.is_regular_file();
    return count;
  };
  const auto source = [](const CString& out) {
    const int at = out.Find(u"<image href='");
    return at < 0 ? CString() : out.Mid(at + 13, out.Find(u"'", at + 13) - at - 13);
  };
  struct Case {
    vlxpu::IPUPicture* picture;
    int32_t mode;
    const char* expected;  // the source's beginning
    size_t files;          // in the site afterwards
  } cases[] = {
      {&fromWeb, 0, "http://example.com/team/it&#39;s helen.png", 0},
      {&fromWeb, 2, "http://example.com/team/it&#39;s helen.png", 0},
      {&fromWeb, 1, "Img", 1},
      {&fromWeb, 1, "Img", 1},  // the same picture again: the file written before
      {photo.get(), 0, "Img", 2},
  };
  CString fixedFile;
  for (const Case& c : cases) {
    CZtImageStyle image(CZtImageStyle::kAllMembers);
    image.sizeMode = c.mode;
    image.scale = {100, 100};
    CString out;
    context.WritePicture(out, c.picture, CDRect(1, 1, 2, 2), std::nullopt, image, CShadowStyle(CShadowStyle::kAllMembers),
                         nullptr, record.get(), -1, CString());
    SCOPED_TRACE(c.expected);
    const CString shown = source(out);
    EXPECT_EQ(ToUtf8(shown.Left(int(std::strlen(c.expected))).str()), c.expected) << ToUtf8(out.str());
    EXPECT_EQ(files(), c.files);
    if (c.picture == &fromWeb && c.mode == 1) {
      // A fixed-size picture keeps its file's name after the prefix.
      EXPECT_GE(shown.Find(u"_it_s_helen."), 0) << ToUtf8(shown.str());
      if (fixedFile.IsEmpty()) fixedFile = shown;
      EXPECT_EQ(shown, fixedFile);
      EXPECT_TRUE(std::filesystem::exists(folder / ToUtf8(shown.str())));
    }
  }
  std::filesystem::remove_all(folder);
}

namespace {

// The top box of the sample and the definition of the first field it shows.
CZTBox* TopBox(htmltest::CSampleChart& sample, XPtr<XChFieldDef>& definition) {
  std::vector<CZTBox*> boxes;
  htmltest::CollectBoxes(sample.chart->GetRootGroupBox(), boxes);
  if (boxes.empty() || !boxes.front()->GetBoxLayoutInfo()) return nullptr;
  for (const auto& element : boxes.front()->GetBoxLayoutInfo()->GetElements()) {
    auto* field = dynamic_cast<CZTField*>(element.get());
    if (field && !field->IsPicture() && field->GetXField() && field->GetXField()->GetFieldDef(&definition) && definition)
      return boxes.front();
  }
  return nullptr;
}

}  // namespace

TEST(BoxContent, ALinkFieldIsLinkedOnceAndOnlyToAWebOrMailAddress) {
  htmltest::CSampleChart sample;
  XPtr<XChFieldDef> definition;
  CZTBox* top = TopBox(sample, definition);
  ASSERT_NE(top, nullptr);
  XPtr<XProperty> linked;
  ASSERT_TRUE(XCreateProp(&linked, XP_FIELD_DEF));
  dynamic_cast<CFieldDefStyle&>(*linked).flags = CFieldDefStyle::F_HYPERLINKED;
  linked->SetMembers(CFieldDefStyle::M_HYPERLINKED);
  sample.project->ExecuteCommand(
      XCommand(static_cast<vlx::XObj*>(linked.get()), static_cast<vlx::XObj*>(definition.get())));
  XChPosition* position = top->GetXPosition();
  struct Case {
    const char16_t* value;
    const char16_t* link;  // none: nullptr
  } cases[] = {
      {u"www.example.com/a'b", u"<a href='http://www.example.com/a&#39;b' target='_blank'>"},
      {u"HTTP://EXAMPLE.COM/P", u"<a href='HTTP://EXAMPLE.COM/P' target='_blank'>"},
      {u"ann@example.com", u"<a href='mailto:ann@example.com'>"},
      {u"javascript:alert(1)", nullptr},
      {u"Helen Carter", nullptr},
  };
  CBoxPhotoKeeper keeper;
  std::vector<LONGLONG> published;
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.value));
    XPtr<XChField> field;
    XPtr<XChFieldVal> value;
    ASSERT_TRUE(position->GetField(definition->GetId(), &field) && field && field->GetFieldVal(&value));
    sample.project->ExecuteCommand(XCommand(c.value, static_cast<vlx::XObj*>(value.get())));
    sample.chart->Init(nullptr, nullptr);
    CZTBox* box = TopBox(sample, definition);
    ASSERT_NE(box, nullptr);
    CHtmlChartContext context(u"/nowhere/", sample.chart.get(), keeper, published, -1, false, false, false, 0, 2, false,
                              false);
    CString out;
    context.WriteBoxContent(out, box->GetBoxLayoutInfo(), false);
    EXPECT_EQ(Count(out, u"<a "), c.link ? 1 : 0) << ToUtf8(out.str());
    if (c.link) EXPECT_GE(out.Find(c.link), 0) << ToUtf8(out.str());
  }
}

TEST(BoxContent, ATemporaryBoxShowsTheNamesOfItsFields) {
  htmltest::CSampleChart sample;
  XPtr<XChFieldDef> definition;
  CZTBox* top = TopBox(sample, definition);
  ASSERT_NE(top, nullptr);
  top->SetTemporary(true);
  CBoxPhotoKeeper keeper;
  std::vector<LONGLONG> published;
  CHtmlChartContext context(u"/nowhere/", sample.chart.get(), keeper, published, -1, false, false, false, 0, 2, false,
                            false);
  CString out;
  context.WriteBoxContent(out, top->GetBoxLayoutInfo(), false);
  CString name = dynamic_cast<XObject*>(definition.get())->GetName();
  EscapeHtml(name, false);
  EXPECT_GE(out.Find(u">" + name + u"<"), 0) << ToUtf8(out.str());
  EXPECT_LT(out.Find(u">Helen Carter<"), 0);
}

TEST(BoxContent, AClipCutsALabelToWhatItOverlapsAndDropsOneOutsideIt) {
  htmltest::CSampleChart sample;
  XPtr<XChFieldDef> definition;
  CZTBox* top = TopBox(sample, definition);
  ASSERT_NE(top, nullptr);
  CBoxPhotoKeeper keeper;
  std::vector<LONGLONG> published;
  CHtmlChartContext context(u"/nowhere/", sample.chart.get(), keeper, published, -1, false, false, false, 0, 2, false,
                            false);
  CZTLabel* label = nullptr;
  CZTBoxLayoutInfo* layout = top->GetBoxLayoutInfo();
  CString whole;
  context.WriteBoxContent(whole, layout, false);  // places the labels
  for (const auto& element : layout->GetElements())
    if (auto* field = dynamic_cast<CZTField*>(element.get()); field && !field->IsPicture() && !label) label = field;
  ASSERT_NE(label, nullptr);
  CDRect rect(label->GetTextOrigin() + label->GetCellOrigin(), label->GetTextSize());
  context.ToPageRect(rect);
  CDRect left = rect;
  left.right = rect.left + rect.Width() / 3;
  CDRect away = rect;
  away.OffsetRect(0, rect.Height() * 3);
  CString out;
  context.WriteLabelElement(out, *label, std::nullopt, false);
  EXPECT_GE(out.Find(u">Helen Carter<"), 0) << ToUtf8(out.str());
  context.WriteLabelElement(out, *label, left, false);
  // Laid out in the clip's width: what does not fit there is left out.
  EXPECT_GE(out.Find(u">Helen"), 0) << ToUtf8(out.str());
  EXPECT_LT(out.Find(u"Carter"), 0) << ToUtf8(out.str());
  context.WriteLabelElement(out, *label, away, false);
  EXPECT_TRUE(out.IsEmpty()) << ToUtf8(out.str());
}
