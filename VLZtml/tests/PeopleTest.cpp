// Values of people as markup holds them: a link value is its text, ": " and its target; amounts
// come back exactly as they went; pictures of types the format does not name go as bitmaps.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <cstring>
#include <fstream>
#include <sstream>

#include "ChartBuilder.h"
#include "MarkupDump.h"
#include "MarkupFixture.h"
#include "VLZtxx/records/CPictureImage.h"
#include "vlx/XData.h"

namespace {

using namespace markupfixture;

std::string fixtureDocument() {
  std::stringstream written;
  written << std::ifstream("fuzz/corpus/MarkupReadFuzz/fixture.ztml", std::ios::binary).rdbuf();
  return written.str();
}

// The value the first box holds for the field.
XVariant firstBoxValue(XProject* project, LONG fieldDef) {
  XPtr<XChPosition> box = CChartBuilder(project).FirstBox();
  XPtr<XChField> field;
  XPtr<XChFieldVal> value;
  XVariant held;
  if (box && box->GetField(fieldDef, &field) && field && field->GetFieldVal(&value))
    if (auto* object = dynamic_cast<XObject*>(value.get())) object->GetValue(&held);
  return held;
}

TEST(MarkupPeople, LinkValuesSplitAtTheFirstSeparator) {
  const std::string fixture = fixtureDocument(), value = "<ztml:fieldTextValue fieldDefRef=\"FldDef_3\"";
  const size_t start = fixture.find(value);
  ASSERT_NE(start, std::string::npos);
  const size_t end = fixture.find("</ztml:fieldTextValue>", start);
  ASSERT_NE(end, std::string::npos);
  struct Case {
    std::string written, shown;
  } cases[] = {
      {"Home: http://a.example/", "=Home -> http://a.example/ ("},
      {"Note: see: here", "=Note -> see: here ("},
      {"Home:   \thttp://b.example/", "=Home -> http://b.example/ ("},
      {"Home: ", "=Home ("},
      {"No target", "=No target ("},
  };
  CNullHost host;
  for (const Case& c : cases) {
    std::string document = fixture;
    document.replace(start, end - start, value + ">" + c.written);
    XPtr<XProject> opened;
    ASSERT_EQ(OpenMarkup(document, &host, &opened), 0) << c.written;
    EXPECT_NE(DumpChart(opened.get()).find(c.shown), std::string::npos) << c.written;
  }
}

TEST(MarkupPeople, AmountsComeBackExactly) {
  struct Case {
    LONGLONG money;  // ten-thousandths
    double number;
  } cases[] = {
      {12345600, 1234.56},
      {98765432100, 9876543.21},
      {1234567890000, 123456789},
      {INT64_MAX, 0.1},
      {-1, -2.5e-7},
      {98765432109876, 1e15},
  };
  for (const Case& c : cases) {
    CNullHost host;
    XPtr<XProject> project = SampleProject(&host);
    CChartBuilder build(project.get());
    XPtr<XChPosition> box = build.FirstBox();
    XPtr<XChFieldDef> salary = build.ShownField(box.get(), u"Salary", efsMoney);
    XPtr<XChFieldDef> headcount = build.ShownField(box.get(), u"Headcount", efsNumber);
    XVariant money, number;
    money.SetMoney(c.money);
    number.SetDouble(c.number);
    build.SetValue(box.get(), salary.get(), money);
    build.SetValue(box.get(), headcount.get(), number);
    const XPtr<XProject> opened = SavedAndOpened(project.get(), &host);
    ASSERT_TRUE(opened) << c.money;
    EXPECT_EQ(firstBoxValue(opened.get(), salary->GetId()).GetMoney(), c.money);
    EXPECT_EQ(firstBoxValue(opened.get(), headcount->GetId()).GetDouble(), c.number);
  }
}

// Money written by other tools: decimals past the fourth round to the nearest, ties to even.
TEST(MarkupPeople, MoneyTextsReadDecimalByDecimal) {
  const std::string fixture = fixtureDocument(), written = "amount=\"1234.5\"";
  const size_t at = fixture.find(written);
  ASSERT_NE(at, std::string::npos);
  struct Case {
    std::string text;
    LONGLONG money;
  } cases[] = {
      {"1.00005", 10000},
      {"1.00015", 10002},
      {"1.000151", 10002},
      {"-0.00005", 0},
      {"1e3", 10000000},
      {"  12.5", 125000},
      {"922337203685477.5807", INT64_MAX},
      {"-922337203685477.5808", INT64_MIN},
      {"922337203685477.5808", INT64_MIN},  // past the largest amount: the smallest
      {"1e16", INT64_MIN},
      {"ten", 0},
  };
  CNullHost host;
  for (const Case& c : cases) {
    std::string document = fixture;
    document.replace(at, written.size(), "amount=\"" + c.text + "\"");
    XPtr<XProject> opened;
    ASSERT_EQ(OpenMarkup(document, &host, &opened), 0) << c.text;
    EXPECT_EQ(firstBoxValue(opened.get(), 2).GetMoney(), c.money) << c.text;
  }
}

std::vector<BYTE> pngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return {bytes.begin(), bytes.end()};
}

// The format and bytes of the first box's photo.
std::pair<LONG, std::vector<BYTE>> photoOf(XProject* project, LONG fieldDef) {
  auto* picture = dynamic_cast<XObject*>(firstBoxValue(project, fieldDef).GetObject());
  XPropAuto<CPropT<CPictureImage, XP_PICTURE_IMAGE>> image(CPictureImage::M_PICTURE);
  XVariant request;
  request.SetObject(&image);
  if (!picture || !picture->GetValue(&request) || !image.data.GetBytes()) return {-1, {}};
  return {image.format, {image.data.GetBytes(), image.data.GetBytes() + image.data.GetLength()}};
}

TEST(MarkupPeople, PhotosOfOtherTypesGoAsBitmaps) {
  QImage green(3, 2, QImage::Format_RGB32);
  green.fill(qRgb(20, 200, 40));
  const std::vector<BYTE> png = pngOf(green), unknown = {'?', 1, 2, 3}, broken = {0x89, 'P', 'N', 'G', 0, 0};
  struct Case {
    const char* name;
    LONG format;
    std::vector<BYTE> bytes;
    LONG readFormat;
    bool asWritten;  // else a bitmap of the green picture
  } cases[] = {
      {"a PNG becomes a bitmap", 3, png, 1, false},
      {"an unknown format keeps its bytes", 0, unknown, 0, true},
      {"bytes that are no picture stay as they are", 3, broken, 0, true},
  };
  for (const Case& c : cases) {
    CNullHost host;
    XPtr<XProject> project = SampleProject(&host);
    CChartBuilder build(project.get());
    XPtr<XChPosition> box = build.FirstBox();
    XPtr<XChFieldDef> photo = build.ShownField(box.get(), u"Photo", efsPicture);
    XPtr<vlxpu::IPUPicture> picture;
    project->CreatePictureFromData(&picture, c.format, static_cast<DWORD>(c.bytes.size()), c.bytes.data(), 0);
    XVariant value;
    value.SetObject(picture.get());
    build.SetValue(box.get(), photo.get(), value);
    const XPtr<XProject> opened = SavedAndOpened(project.get(), &host);
    ASSERT_TRUE(opened) << c.name;
    const auto [format, bytes] = photoOf(opened.get(), photo->GetId());
    EXPECT_EQ(format, c.readFormat) << c.name;
    if (c.asWritten) {
      EXPECT_EQ(bytes, c.bytes) << c.name;
      continue;
    }
    const QImage read = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
    ASSERT_FALSE(read.isNull()) << c.name;
    EXPECT_EQ(read.size(), green.size()) << c.name;
    EXPECT_EQ(read.pixel(2, 1), green.pixel(2, 1)) << c.name;
  }
}

}  // namespace
