// Chart contents on the clipboard: the formats text and rich text give, a box's text content,
// pictures and metafiles, and the value of a project's only free object.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "DocTestSupport.h"
#include "ImgKit/IZtImage.h"
#include "ImgKit/IZtImgMgr.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZtCommon/CopyUtils.h"
#include "VLZtxx/files/CStreamSaveBytes.h"
#include "platform/ByteIO.h"
#include "platform/Stream.h"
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

std::vector<BYTE> ProjectStream(XProject* project) {
  IStream* stream = CMemoryStream::Create();
  {
    CStreamSaveBytes sink(stream);
    EXPECT_EQ(project->Save(&sink, eflProject7, 0, nullptr), 0);
    sink.closeSave(0);
  }
  std::vector<BYTE> bytes;
  ULONGLONG end = 0;
  stream->Seek(0, STREAM_SEEK_END, &end);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  bytes.resize(size_t(end));
  ULONG read = 0;
  stream->Read(bytes.data(), ULONG(bytes.size()), &read);
  stream->Release();
  return bytes;
}

TEST_F(ClipboardTest, ChartContentsAreReadByTheProjectReaderAndAForeignPayloadIsRefused) {
  CTestDoc doc;
  const std::vector<BYTE> whole = ProjectStream(doc.project.get());
  ASSERT_GT(whole.size(), 16u);
  struct Case {
    const char* what;
    std::vector<BYTE> payload;  // empty: nothing under the format
    bool read;
  } const cases[] = {
      {"a project stream", whole, true},
      {"foreign bytes", {'n', 'o', 't', ' ', 'a', ' ', 'c', 'h', 'a', 'r', 't'}, false},
      {"a stream cut in half", std::vector<BYTE>(whole.begin(), whole.begin() + long(whole.size() / 2)), false},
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
    EXPECT_EQ(CZentaraDocBase::ReadClipboardContents(CZentaraDocBase::m_cfChart, &doc.host, &read), c.read) << c.what;
    EXPECT_EQ(read != nullptr, c.read) << c.what;
    EXPECT_EQ(boxes.texts.size(), c.read ? 0u : 1u) << c.what;
    if (!c.read && !boxes.texts.empty())
      EXPECT_EQ(boxes.texts[0], "The clipboard does not hold chart contents that Zentara can paste.");
  }
}

}  // namespace
