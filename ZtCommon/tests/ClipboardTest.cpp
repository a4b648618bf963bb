// Chart contents on the clipboard: the formats text and rich text give, a box's text content,
// pictures and metafiles, and the value of a project's only free object.
#include <gtest/gtest.h>

#include <cmath>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "DocTestSupport.h"
#include "ImgKit/IZtImage.h"
#include "ImgKit/IZtImgMgr.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZtCommon/ChartPayload.h"
#include "ZtCommon/CopyUtils.h"
#include "platform/ByteIO.h"
#include "vlx/XChDrawing.h"

namespace {

using namespace doctest;

std::vector<BYTE> Unicode(const std::u16string& text) {
  std::vector<BYTE> bytes;
  for (char16_t c : text + u'\0') bytes.push_back(BYTE(c)), bytes.push_back(BYTE(c >> 8));
  return bytes;
}

std::vector<BYTE> Ansi(const std::string& text) {
  std::vector<BYTE> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

class ClipboardTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!CChartAppImpl::m_cfRTF) CChartAppImpl::m_cfRTF = RegisterClipboardFormat(u"Rich Text Format");
  }
};

TEST_F(ClipboardTest, TextGoesAsUnicodeTextAndRichTextAsItsBytesAndItsPlainText) {
  struct Case {
    const char16_t* text;
    bool rtf;
    std::vector<std::pair<UINT, std::vector<BYTE>>> formats;
    QStringList mimeTypes;
  } const cases[] = {
      {u"plain \u00e9t\u00e9", false, {{CF_UNICODETEXT, Unicode(u"plain \u00e9t\u00e9")}}, {"text/plain"}},
      // Not rich text after all: the same text under both formats.
      {u"{\\rtf0 not} \u00e9",
       true,
       {{CF_UNICODETEXT, Unicode(u"{\\rtf0 not} \u00e9")}, {CChartAppImpl::m_cfRTF, Ansi("{\\rtf0 not} \xE9")}},
       {"text/plain", "text/rtf"}},
      {u"{\\rtf1\\ansi Hello}", true,
       {{CF_UNICODETEXT, Unicode(u"Hello")}, {CChartAppImpl::m_cfRTF, Ansi("{\\rtf1\\ansi Hello}")}},
       {"text/plain", "text/rtf"}},
  };
  for (const Case& c : cases) {
    const std::string name = ToUtf8(c.text);
    COleDataSource source;
    ASSERT_TRUE(CopyUtils::CopyText(&source, c.text, c.rtf)) << name;
    ASSERT_EQ(source.GetFormats().size(), c.formats.size()) << name;
    for (const auto& [format, bytes] : c.formats) {
      ASSERT_NE(source.GetCachedData(CLIPFORMAT(format)), nullptr) << name << " " << format;
      EXPECT_EQ(*source.GetCachedData(CLIPFORMAT(format)), bytes) << name << " " << format;
    }
    ASSERT_TRUE(CopyUtils::CopyTextToClipboard(c.text, c.rtf)) << name;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    QStringList offered = mime->formats();
    offered.sort();
    EXPECT_EQ(offered, c.mimeTypes) << name;
    std::vector<BYTE> unicode;
    ASSERT_TRUE(GetClipboardBytes(CF_UNICODETEXT, unicode, 1 << 20));
    EXPECT_EQ(unicode, c.formats.front().second) << name;
  }
  COleDataSource source;
  EXPECT_FALSE(CopyUtils::CopyText(&source, nullptr, false));
  EXPECT_FALSE(CopyUtils::CopyText(nullptr, u"x", false));
  EXPECT_FALSE(CopyUtils::CopyTextToClipboard(nullptr, true));
  EXPECT_TRUE(source.GetFormats().empty());
}

// A placeable Windows metafile: its header, the inner header of the type, the window's origin and
// extent, and the end record.
std::vector<BYTE> PlaceableWmf(uint16_t type, uint32_t sizeInWords = 22) {
  CByteWriter out;
  out.U32(0x9AC6CDD7), out.U16(0), out.I16(0), out.I16(0), out.I16(100), out.I16(50), out.U16(96), out.U32(0), out.U16(0);
  out.U16(type), out.U16(9), out.U16(0x300), out.U32(sizeInWords), out.U16(0), out.U32(5), out.U16(0);
  out.U32(5), out.U16(0x020B), out.I16(0), out.I16(0);
  out.U32(5), out.U16(0x020C), out.I16(50), out.I16(100);
  out.U32(3), out.U16(0);
  return out.Data();
}

TEST_F(ClipboardTest, OnlyWholeWindowsMetafilesOfMemoryOrDiskTypeBecomeEnhancedMetafiles) {
  const std::vector<BYTE> whole = PlaceableWmf(1);
  struct Case {
    const char* what;
    std::vector<BYTE> bits;
    bool converted;
  } const cases[] = {
      {"placeable, memory type", PlaceableWmf(1), true},
      {"placeable, disk type", PlaceableWmf(2), true},
      {"placeable, inner type 3", PlaceableWmf(3), false},
      {"no size", PlaceableWmf(1, 0), false},
      {"longer than its bits", PlaceableWmf(1, 23), false},
      {"cut inside the header", std::vector<BYTE>(whole.begin(), whole.begin() + 30), false},
      {"empty", {}, false},
  };
  for (const Case& c : cases) {
    HENHMETAFILE emf = CopyUtils::GetEnhMetafileFromWmlFileBits(c.bits);
    EXPECT_EQ(emf != nullptr, c.converted) << c.what;
    DeleteEnhMetaFile(emf);
  }
}

TEST_F(ClipboardTest, PicturesGoAsBitmapsAndMetafilesAsEnhancedMetafiles) {
  CTempFolder folder;
  QImage image(8, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(folder.Path("red.png").string())));
  const std::vector<BYTE> wmf = PlaceableWmf(1);
  WriteAll(folder.Path("shape.wmf"), std::string(wmf.begin(), wmf.end()));
  IZtImgMgr* manager = g_fnCreateImgMgr(nullptr, 0, true);
  struct Case {
    const char* file;
    UINT format;  // 0: nothing copied
  } const cases[] = {{"red.png", CF_DIB}, {"shape.wmf", CF_ENHMETAFILE}, {"missing.png", 0}};
  for (const Case& c : cases) {
    COleDataSource source;
    IZtImage* picture = manager->getLocalImage(folder.Wide(c.file), true);
    ASSERT_NE(picture, nullptr) << c.file;
    EXPECT_EQ(CopyUtils::CopyPicture(&source, picture), c.format != 0) << c.file;
    ASSERT_EQ(source.GetFormats().size(), c.format ? 1u : 0u) << c.file;
    if (c.format == CF_DIB) {
      // The bitmap without its file header: the information header comes first.
      const std::vector<BYTE>& dib = *source.GetCachedData(CF_DIB);
      ASSERT_GE(dib.size(), 40u);
      EXPECT_GE(dib[0], 40);
      source.SetClipboard();
      const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
      ASSERT_TRUE(mime && mime->hasFormat("image/png"));
      EXPECT_EQ(QImage::fromData(mime->data("image/png"), "PNG").size(), QSize(8, 4));
    }
    if (c.format == CF_ENHMETAFILE) {
      const std::vector<BYTE>& emf = *source.GetCachedData(CF_ENHMETAFILE);
      HENHMETAFILE copy = SetEnhMetaFileBits(UINT(emf.size()), emf.data());
      EXPECT_NE(copy, nullptr);
      DeleteEnhMetaFile(copy);
    }
  }
  manager->release();
  COleDataSource source;
  EXPECT_FALSE(CopyUtils::CopyPicture(&source, static_cast<IZtImage*>(nullptr)));
}

TEST_F(ClipboardTest, OnlyAProjectWithExactlyOneFreeObjectGivesItsValue) {
  CTestDoc doc;
  XPtr<XChSubChart> subChart;
  ASSERT_TRUE(doc.project->GetFirstSubChart(&subChart));
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  ASSERT_TRUE(chart);
  COleDataSource source;
  EXPECT_FALSE(doc.CopyFreeObjectValue(&source));
  for (int made = 1; made <= 2; ++made) {
    XPtr<XChDrawing> drawing;
    chart->CreateDrawing(&drawing, nullptr, 0);
    ASSERT_TRUE(drawing);
    // One drawing without a value, then two: neither gives anything.
    EXPECT_FALSE(doc.CopyFreeObjectValue(&source)) << made;
    EXPECT_TRUE(source.GetFormats().empty()) << made;
  }
  EXPECT_FALSE(doc.CopyFreeObjectValue(nullptr));
}

TEST_F(ClipboardTest, TheChartFormatsAreRegisteredOnceUnderTheirNames) {
  CTestDoc first;
  const UINT chart = CZentaraDocBase::m_cfChart;
  EXPECT_NE(chart, 0u);
  CTestDoc second;
  EXPECT_EQ(CZentaraDocBase::m_cfChart, chart);
  EXPECT_EQ(ToUtf8(GetClipboardFormatMimeType(CZentaraDocBase::m_cfPersons).str()),
            "application/x-zentara-CF_Zentara5.Person");
  for (CLIPFORMAT format : {CZentaraDocBase::m_cfSel, CZentaraDocBase::m_cfContent, CZentaraDocBase::m_cfSetup})
    EXPECT_NE(format, 0);
}

// The project written as the kind with the save option.
std::vector<BYTE> ProjectStream(XProject* project, EFileType kind, int option) {
  std::vector<BYTE> bytes;
  ChartPayload::CVectorSaveBytes sink(bytes);
  EXPECT_EQ(project->Save(&sink, kind, option, nullptr), 0);
  return bytes;
}
// The project as a chart object stores it: the viewer kind with the server item's option.
std::vector<BYTE> ProjectStream(XProject* project) { return ProjectStream(project, eflViewer7, 1); }

// The description's flags and, behind the outline flag, the drag start point.
std::vector<BYTE> Description(std::initializer_list<uint32_t> flags, std::initializer_list<double> point = {}) {
  CByteWriter out;
  for (uint32_t flag : flags) out.U32(flag);
  for (double value : point) out.F64(value);
  return out.Data();
}

std::vector<BYTE> operator+(std::vector<BYTE> head, const std::vector<BYTE>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST_F(ClipboardTest, ChartContentsAreReadWithTheirDescriptionAndADamagedPayloadIsRefusedWhole) {
  CTestDoc doc;
  const std::vector<BYTE> project = ProjectStream(doc.project.get());
  ASSERT_GT(project.size(), 16u);
  const std::vector<BYTE> whole = Description({1, 0, 0}) + project;
  const std::vector<BYTE> asFile = Description({1, 0, 0}) + ProjectStream(doc.project.get(), eflProject7, 0);
  struct Case {
    const char* what;
    std::vector<BYTE> payload;  // empty: nothing under the format
    bool read;
  } const cases[] = {
      {"a description and a project", whole, true},
      {"with the drag start point", Description({0, 1, 1}, {1.5, 2.25}) + project, true},
      {"foreign bytes", {'n', 'o', 't', ' ', 'a', ' ', 'c', 'h', 'a', 'r', 't', ' ', 'a', 't', ' ', 'a', 'l', 'l'}, false},
      {"a payload cut in half", std::vector<BYTE>(whole.begin(), whole.begin() + long(whole.size() / 2)), false},
      {"a project without its description", project, false},
      {"a project as its file stores it", asFile, false},
      {"a flag of 7", Description({1, 7, 0}) + project, false},
      {"the outline flag without its point", Description({1, 0, 1}), false},
      {"a point that is not a number", Description({1, 0, 1}, {std::nan(""), 0.0}) + project, false},
      {"a description alone", Description({1, 0, 0}), false},
      {"nothing", {}, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    if (!c.payload.empty()) SetClipboardData(CZentaraDocBase::m_cfChart, c.payload);
    else SetClipboardData(CF_UNICODETEXT, Unicode(u"text"));
    CloseClipboard();
    CShownBoxes boxes;
    XPtr<XProject> read;
    CSrvItemSpecInfo info;
    EXPECT_EQ(CZentaraDocBase::ReadClipboardContents(CZentaraDocBase::m_cfChart, &doc.host, &read, &info), c.read)
        << c.what;
    EXPECT_EQ(read != nullptr, c.read) << c.what;
    EXPECT_EQ(boxes.texts.size(), c.read ? 0u : 1u) << c.what;
    if (!c.read && !boxes.texts.empty())
      EXPECT_EQ(boxes.texts[0], "The clipboard does not hold chart contents that Zentara can paste.");
  }
}

TEST_F(ClipboardTest, TheDescriptionKeepsItsFlagsAndThePointOnlyBehindTheOutlineFlag) {
  for (const bool outline : {false, true}) {
    CSrvItemSpecInfo written;
    written.m_bFromList = true;
    written.m_bOutline = outline;
    written.SetDragStartPoint(3.5, -1.25);
    CByteWriter out;
    written.Serialize(out);
    EXPECT_EQ(out.Size(), outline ? 28u : 12u);
    CByteReader in(out.Data());
    CSrvItemSpecInfo read;
    read.SetDragStartPoint(9, 9);
    ASSERT_TRUE(read.Load(in));
    EXPECT_TRUE(read.m_bFromList);
    EXPECT_FALSE(read.m_bFromSelection);
    EXPECT_EQ(read.m_bOutline, outline);
    EXPECT_EQ(read.m_dragX, outline ? 3.5 : 0.0);
    EXPECT_EQ(read.m_dragY, outline ? -1.25 : 0.0);
  }
}

TEST_F(ClipboardTest, TheDescriptionOnTheClipboardFollowsEveryChangeOfIt) {
  CTestDoc doc;
  const std::vector<BYTE> project = ProjectStream(doc.project.get());
  const auto put = [](UINT format, const std::vector<BYTE>& bytes) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(format, bytes);
    CloseClipboard();
  };
  CSrvItemSpecInfo info;
  put(CZentaraDocBase::m_cfChart, Description({1, 0, 0}) + project);
  ASSERT_TRUE(CZentaraDocBase::GetClipboardChartDescription(info));
  EXPECT_TRUE(info.m_bFromList);
  put(CZentaraDocBase::m_cfChart, Description({0, 1, 0}) + project);
  ASSERT_TRUE(CZentaraDocBase::GetClipboardChartDescription(info));
  EXPECT_FALSE(info.m_bFromList);
  EXPECT_TRUE(info.m_bFromSelection);
  put(CF_UNICODETEXT, Unicode(u"text"));
  EXPECT_FALSE(CZentaraDocBase::GetClipboardChartDescription(info));
}

}  // namespace
