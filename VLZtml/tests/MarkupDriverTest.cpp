// The results of the reader and the writer, and the save errors the writer reports.
#include <gtest/gtest.h>

#include <filesystem>

#include "MarkupFixture.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "sections/CReadContext.h"
#include "drivers/CReader.h"
#include "drivers/CWriter.h"
#include "vlx/XBacking.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XSaveError.h"

namespace {

using namespace markupfixture;

// A byte source over a text, as the registry hands it to the reader factory.
class CTextSource final : public XReadFilter {
public:
  explicit CTextSource(std::string text) : m_text(std::move(text)) {}
  long Peek(const BYTE** buffer) override {
    *buffer = reinterpret_cast<const BYTE*>(m_text.data());
    return static_cast<long>(m_text.size());
  }
  long Read(void* destination, long count) override {
    const long n = std::min<long>(count, static_cast<long>(m_text.size() - m_at));
    std::memcpy(destination, m_text.data() + m_at, static_cast<size_t>(n));
    m_at += static_cast<size_t>(n);
    return n;
  }
  XReadBytes* GetSource() override { return nullptr; }

private:
  std::string m_text;
  size_t m_at = 0;
};

class CAbortingBacking final : public XBacking {
public:
  bool GetTemplatesPath(ETemplateType, CString&, bool) override { return false; }
  bool IsReaderAborted() override { return true; }
};

class CAbortingHost final : public CNullHost {
public:
  XBacking* getBacking() const override { return &m_backing; }

private:
  mutable CAbortingBacking m_backing;
};

constexpr char kValid[] =
    "<?xml version=\"1.0\"?><ztml:chart xmlns:ztml=\"urn:velmora:ztml\"><ztml:fieldDefs/></ztml:chart>";
constexpr char kInvalid[] =
    "<?xml version=\"1.0\"?><ztml:chart xmlns:ztml=\"urn:velmora:ztml\"><ztml:unknown/></ztml:chart>";

std::string schemaFolder() { return ZT4::DefaultSchemaFolder(); }

class MarkupDriverTest : public ::testing::Test {
protected:
  CNullHost host;
  XPtr<XProject> project = SampleProject(&host);
};

TEST_F(MarkupDriverTest, ReaderResults) {
  const std::string missing = (std::filesystem::temp_directory_path() / "no-markup-schema-here").string();
  struct Case {
    const char* name;
    std::string document, folder;
    int read, info;
  } cases[] = {
      {"valid", kValid, schemaFolder(), 0, 0},
      {"not well formed", "<?xml version=\"1.0\"?><ztml:chart", schemaFolder(), 106, 106},
      {"invalid", kInvalid, schemaFolder(), 154, 154},
      {"schema missing", kValid, missing, 154, 154},
  };
  for (const Case& c : cases) {
    CTextSource forRead(c.document), forInfo(c.document);
    XPtr<ZTML::CReader> reader(new ZTML::CReader(&forRead, c.folder));
    XPtr<XProject> target;
    XCreateProject(&target, &host, false, nullptr);
    EXPECT_EQ(reader->Read(target.get()), c.read) << c.name;
    XPtr<ZTML::CReader> probe(new ZTML::CReader(&forInfo, c.folder));
    CProjectFileInfo info;
    EXPECT_EQ(probe->ReadInfo(&info), c.info) << c.name;
  }
}

TEST_F(MarkupDriverTest, ReadInfoDescribesWithoutBuilding) {
  CTextSource source(kValid);
  XPtr<ZTML::CReader> reader(new ZTML::CReader(&source, schemaFolder()));
  CProjectFileInfo info;
  ASSERT_EQ(reader->ReadInfo(&info), 0);
  EXPECT_EQ(info.fileType, 4);
  EXPECT_EQ(info.fileVersion, 0x100F2u);
  EXPECT_EQ(info.productName.str(), u"Zentara 4QX(or previous)");
  XPtr<XProject> target;
  XCreateProject(&target, &host, false, nullptr);
  EXPECT_EQ(reader->Read(target.get()), 0);  // the information request ended the reader: nothing is built
  XPtr<XChSubChart> subChart;
  EXPECT_FALSE(target->GetFirstSubChart(&subChart));
}

TEST_F(MarkupDriverTest, AThreadThatCannotStartFails) {
  CTextSource source(kValid);
  XPtr<ZTML::CReader> reader(new ZTML::CReader(&source, schemaFolder(), [](std::thread&, std::function<void()>) { return false; }));
  EXPECT_EQ(reader->Read(project.get()), 106);
}

TEST_F(MarkupDriverTest, AnAbortStopsTheRead) {
  int saved = -1;
  const std::string document = SaveMarkup(project.get(), saved);
  ASSERT_EQ(saved, 0);
  CAbortingHost aborting;
  XPtr<XProject> opened;
  EXPECT_EQ(OpenMarkup(document, &aborting, &opened), 11);
  // A build asked to stop abandons at the next text it reads.
  xml::CXmlDocument parsed;
  ASSERT_TRUE(parsed.Parse(document));
  parsed.RegisterNamespace("ztml", "urn:velmora:ztml");
  std::atomic<bool> cancel{true};
  XPtr<XProject> target;
  XCreateProject(&target, &host, false, nullptr);
  ZT4::CReadContext context(parsed, cancel, target.get());
  EXPECT_THROW(context.Build(), ZT4::CReadCancelled);
}

TEST_F(MarkupDriverTest, WriterResults) {
  int saved = -1;
  const std::string document = SaveMarkup(project.get(), saved);
  ASSERT_EQ(saved, 0);
  EXPECT_EQ(document.rfind("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n", 0), 0u);
  // Every section and style sub-section is there, also when it stays empty, in the writer's order.
  size_t at = 0;
  for (const char* section : {"parameters", "fieldDefs", "hierarchy", "people", "titles", "layouts", "styles", "files",
                              "backgrounds", "photos", "shadows", "arrows", "lines", "boxes", "fonts", "texts", "spaces",
                              "branches", "prints", "charts", "amounts"}) {
    const size_t found = document.find(std::string("<ztml:") + section, at);
    EXPECT_NE(found, std::string::npos) << section;
    at = found == std::string::npos ? at : found;
  }
  ZT4::CWriter withoutSchema(nullptr, (std::filesystem::temp_directory_path() / "no-markup-schema-here").string());
  std::string bytes;
  EXPECT_EQ(withoutSchema.BuildBytes(project.get(), bytes), 153);
  EXPECT_TRUE(bytes.empty());
}

TEST_F(MarkupDriverTest, SaveErrors) {
  ZT4::CWriter writer(nullptr, schemaFolder());
  XPtr<XIterator> errors;
  EXPECT_FALSE(writer.GetErrors(project.get(), &errors));
  EXPECT_FALSE(errors);
  XPtr<XProject> empty;
  XCreateProject(&empty, &host, false, nullptr);
  ASSERT_TRUE(writer.GetErrors(empty.get(), &errors));
  XPtr<vlx::XObj> first;
  ASSERT_TRUE(errors->GetNext(&first));
  EXPECT_EQ(XPtr<XSaveError>(first.get())->GetCode(), 140);
}

// A drawing placed relative to the chart: moved onto the page, or deleted, by the repair.
class RebindTest : public MarkupDriverTest {
protected:
  RebindTest() {
    XPtr<XChSubChart> subChart;
    project->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
    project->BeginUpdate(0, 0, false);
    chart->CreateDrawing(&drawing, nullptr, 0);
    XPropAuto<CPropT<CDrawingStyle, XP_DRAWING>> style(CDrawingStyle::M_HOR_BINDING | CDrawingStyle::M_VERT_BINDING |
                                                       0xF0);
    style.horBinding = BIND_RIGHT;
    style.vertBinding = BIND_MIDDLE;
    style.rect = {1, 1, 2, 2};
    project->ExecuteCommand(XCommand(&style, drawing.get()));
    project->EndUpdate(0, false);
  }
  XPtr<XSaveError> Error() {
    XPtr<XIterator> errors;
    ZT4::CWriter writer(nullptr, schemaFolder());
    if (!writer.GetErrors(project.get(), &errors)) return nullptr;
    XPtr<vlx::XObj> first;
    errors->GetNext(&first);
    return XPtr<XSaveError>(first.get());
  }
  LONG DrawingCount() {
    XPtr<XIterator> drawings;
    chart->EnumDrawings(&drawings);
    return drawings ? drawings->GetSize() : 0;
  }
  XPtr<XChart> chart;
  XPtr<XChDrawing> drawing;
};

TEST_F(RebindTest, ModeZeroMovesOntoThePage) {
  XPtr<XSaveError> error = Error();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->GetCode(), 144);
  EXPECT_FALSE(error->Repair(5, 0, 0, 3, 4));
  EXPECT_TRUE(error->Repair(0, 0.5, 0.25, 3, 4));
  CDrawingStyle style(0xFFF);
  drawing->GetDrawingStyle(style);
  EXPECT_EQ(style.horBinding, BIND_LEFT);
  EXPECT_EQ(style.vertBinding, BIND_TOP);
  EXPECT_DOUBLE_EQ(style.rect.left, 4);
  EXPECT_DOUBLE_EQ(style.rect.right, 5);
  EXPECT_DOUBLE_EQ(style.rect.top, 3);
  EXPECT_FALSE(Error());
}

TEST_F(RebindTest, ModeMinusOneDeletes) {
  XPtr<XSaveError> error = Error();
  ASSERT_TRUE(error);
  const LONG before = DrawingCount();
  EXPECT_TRUE(error->Repair(-1, 0, 0, 0, 0));
  EXPECT_EQ(DrawingCount(), before - 1);
}

}  // namespace
