// Streams of the earliest layout, which hold the chart as records rather than as an embedded
// copy, open into projects: the tree with its assistants and group nodes, the persons' values
// with their code pages, the background table, pictures and drawings.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VLZtxx/files/CStreamReadBytes.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "files/CBufferSaveFilter.h"
#include "files/ZTXPlaceholder.h"
#include "files/ZTXWriter.h"
#include "files/earliest/CBoxLayouts.h"
#include "files/earliest/CConnectorPens.h"
#include "files/earliest/CEarliestReader.h"
#include "files/earliest/CFreeObjects.h"
#include "orgdata/boxes/CPosition.h"
#include "platform/ByteIO.h"
#include "platform/Stream.h"
#include "tests/fixtures/FileFixtures.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"

using namespace projectfakes;

namespace {

std::vector<BYTE> fixture(const char* name) {
  std::ifstream in(std::string(ZT_TESTDATA "/earliest/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int open(const std::vector<BYTE>& bytes, XIFHolder* host, XPtr<XProject>& opened) {
  IStream* stream = CMemoryStream::Create(bytes);
  CStreamReadBytes source(stream);
  stream->Release();
  return XOpenProject(&opened, host, &source, eflAny, u".ztx");
}

XChPosition* top(XProject* project) {
  XPtr<XChSubChart> subChart;
  return project->GetFirstSubChart(&subChart) && subChart ? subChart->GetTopPosition() : nullptr;
}

std::vector<XPtr<XChPosition>> children(XChPosition* position) {
  std::vector<XPtr<XChPosition>> out;
  XPtr<XIterator> all;
  position->EnumChildrenAll(&all);
  for (XPtr<vlx::XObj> item; all && all->GetNext(&item) && item;) out.emplace_back(item.get());
  return out;
}

std::u16string shown(XChPosition* box, LONG fieldId) {
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  XPtr<XChFieldVal> value;
  if (!box->GetOffice(&office) || !office->GetPerson(&person) || !person || !person->GetFieldVal(fieldId, &value))
    return u"(none)";
  XVariant read;
  if (auto* object = dynamic_cast<XObject*>(value.get())) object->GetValue(&read);
  return read.Tag() == XVariant::kText ? read.GetText() : u"(not a text)";
}

XPtr<vlx::XObj> pictureOf(XChPosition* box, LONG fieldId) {
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  XPtr<XChFieldVal> value;
  if (!box->GetOffice(&office) || !office->GetPerson(&person) || !person || !person->GetFieldVal(fieldId, &value))
    return nullptr;
  XVariant read;
  if (auto* object = dynamic_cast<XObject*>(value.get())) object->GetValue(&read);
  return XPtr<vlx::XObj>(read.GetObject());
}

COLORREF fillOf(XChPosition* box) {
  CBoxStyle style;
  return box->GetBoxStyle(style, 1) ? style.background.color : 0xDEADBEEF;
}

// What a read of the earliest layout tells of the file beside the project it fills.
CProjectFileInfo readInfo(const std::vector<BYTE>& bytes) {
  CHost host;
  XPtr<XProject> project;
  XPtr<XChScenario> scenario;
  XPtr<XChHierarchy> hierarchy;
  XPtr<XChart> chart;
  XPtr<XChSubChart> subChart;
  XCreateProject(&project, &host, false, nullptr);
  project->CreateScenario(&scenario, nullptr);
  scenario->CreateHierarchy(&hierarchy);
  hierarchy->CreateChart(&chart);
  project->GetFirstSubChart(&subChart);
  ZTX::CEarliestReader reader(project.get(), subChart.get(), bytes.data(), bytes.size());
  EXPECT_EQ(reader.Read(), 0);
  return reader.Info();
}

TEST(EarliestReader, TheTreeKeepsAssistantsGroupNodesAndValues) {
  CHost host;
  XPtr<XProject> project;
  ASSERT_EQ(open(fixture("tree.ztx"), &host, project), 0);
  const auto level1 = children(top(project.get()));
  ASSERT_EQ(level1.size(), 1u);
  XChPosition* boss = level1[0].get();
  LONG assistants = 0;
  EXPECT_EQ(boss->GetChildCount(&assistants), 2);
  EXPECT_EQ(assistants, 1);
  XPtr<XChPosition> helper;
  ASSERT_GE(boss->GetAssistant(0, &helper), 0);
  ASSERT_TRUE(helper);
  EXPECT_EQ(shown(helper.get(), 0), u"Helper");
  // The second background of the table stopped short of its texture slot: it reads as white.
  EXPECT_EQ(fillOf(helper.get()), CBackground::kWhite);
  XPtr<XChPosition> first, second;
  boss->GetChild(0, &first);
  boss->GetChild(1, &second);
  ASSERT_TRUE(first && second);
  // The first byte is read with the text's own code page, the run from character 1 on with the
  // Greek one of its font.
  EXPECT_EQ(shown(first.get(), 0), u"a\u03B1");
  int groupNodes = 0;
  for (const auto& below : children(first.get())) groupNodes += below->GetKind() == 6;
  EXPECT_EQ(groupNodes, 1);
  // The 8-bit bitmap of the picture run became the value of the photo field.
  EXPECT_TRUE(pictureOf(second.get(), 1));
}

TEST(EarliestReader, FieldDefinitionsTakeTypesFormatsAndFormulas) {
  CHost host;
  XPtr<XProject> project;
  ASSERT_EQ(open(fixture("fields.ztx"), &host, project), 0);
  auto field = [&](LONG id) {
    XPtr<XChFieldDef> found;
    project->GetFieldDef(id, &found);
    return found;
  };
  ASSERT_TRUE(field(40));  // from the list of 32-bit identifiers
  EXPECT_EQ(field(1)->GetSchema(), efsTitle);
  EXPECT_EQ(field(1)->GetKind(), efoPosition);
  EXPECT_EQ(field(2)->GetSchema(), efsMoney);
  CZtImageStyle picture;
  ASSERT_TRUE(field(3)->GetPictureStyle(picture));
  EXPECT_EQ(picture.sizeMode, 1);
  EXPECT_EQ(picture.scale, (std::pair<double, double>{100.0, 100.0}));
  struct CCase {
    LONG id;
    LONG kind;
    int32_t function;
  } cases[] = {{4, efoComputed, ef6Cnt}, {5, efoComputed, ef6Sum}, {6, efoPerson, ef6None}, {7, efoPerson, ef6None}};
  for (const CCase& c : cases) {
    EXPECT_EQ(field(c.id)->GetKind(), c.kind) << c.id;
    CFormula6 formula(CFormula6::M_FUNCTION);
    field(c.id)->GetFormula6(formula);
    EXPECT_EQ(formula.function, c.function) << c.id;
  }
  CFormula6 sum(CFormula6::M_FUNCTION);
  ASSERT_TRUE(field(5)->GetFormula6(sum));
  EXPECT_EQ(sum.range, ef6RangeSub);
  EXPECT_FALSE(sum.arguments.empty());
}

TEST(EarliestReader, TheBackgroundTableFillsBoxes) {
  CHost host;
  XPtr<XProject> project;
  ASSERT_EQ(open(fixture("boss.ztx"), &host, project), 0);
  const auto level1 = children(top(project.get()));
  ASSERT_EQ(level1.size(), 1u);
  EXPECT_EQ(fillOf(level1[0].get()), 0x123456u);
  EXPECT_EQ(shown(level1[0].get(), 0), u"Boss");
  XPtr<XChFieldDef> name;
  ASSERT_TRUE(project->GetFieldDef(0, &name));
}

TEST(EarliestReader, LineDrawingsTakeTheirDirectionFromTheFrame) {
  struct CCase {
    int code, top, left, right, bottom;
    bool flag;
    int direction;
  } cases[] = {
      {5, 0, 200, 100, 100, false, 8}, {5, 0, 200, 100, 100, true, 7}, {5, 0, 100, 200, 100, false, 1},
      {5, 100, 100, 200, 0, false, 2}, {3, 10, 300, 100, 10, false, 4}, {3, 10, 300, 100, 10, true, 3},
      {4, 100, 0, 0, 10, false, 6},
  };
  for (const CCase& c : cases)
    EXPECT_EQ(ZTX::CFreeObjects::LineDirection(c.code, c.top, c.left, c.right, c.bottom, c.flag), c.direction) << c.code;
  CHost host;
  XPtr<XProject> project;
  ASSERT_EQ(open(fixture("tree.ztx"), &host, project), 0);
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart->GetChart(&chart) >= 0);
  XPtr<XIterator> drawings;
  chart->EnumDrawings(&drawings);
  std::vector<int> directions;
  for (XPtr<vlx::XObj> item; drawings && drawings->GetNext(&item) && item;) {
    XPropAuto<CPropT<CLineStyle, XP_LINE>> line(CLineStyle::M_DIRECTION);
    if (GetObjectProp(item.get(), &line)) directions.push_back(line.direction);
  }
  EXPECT_EQ(directions, (std::vector<int>{8, 1, 4}));
}

// Drawings come out ordered by type, the picture before the text frame, which holds rich text;
// the title takes its text.
TEST(EarliestReader, ChartSettingsTitlesAndDrawingsRead) {
  CHost host;
  XPtr<XProject> project;
  ASSERT_EQ(open(fixture("chart.ztx"), &host, project), 0);
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart->GetChart(&chart) >= 0);
  // The title goes to the master page.
  EXPECT_EQ(std::u16string(filefixtures::ShownTitle(project.get(), 1, false).GetText()), u"Top title");
  XPtr<XIterator> drawings;
  chart->EnumDrawings(&drawings);
  std::vector<int> types;
  for (XPtr<vlx::XObj> item; drawings && drawings->GetNext(&item) && item;) {
    XPropAuto<CPropT<CDrawingStyle, XP_DRAWING>> style(CDrawingStyle::M_DRAWING_TYPE);
    if (GetObjectProp(item.get(), &style)) types.push_back(style.drawingType);
  }
  EXPECT_EQ(types, (std::vector<int>{6, 4}));
  // The line was anchored to the box of position number 1.
  const auto boxes = children(top(project.get()));
  ASSERT_EQ(boxes.size(), 1u);
  XPtr<XIterator> anchored;
  boxes[0]->EnumDrawings(&anchored);
  ASSERT_TRUE(anchored);
  EXPECT_EQ(anchored->GetSize(), 1);
}

// Free objects given in the order line, text frame, picture.
std::vector<BYTE> lineTextAndPicture() {
  CByteWriter out;
  out.Bytes("UOCF", 4);
  out.U16(0x4001), out.U16(0x400E);
  const auto frame = [&](WORD code) {
    out.U16(0x83), out.U16(22), out.U16(22), out.U16(code);
    for (int32_t edge : {0, 0, 288, 144}) out.U32(static_cast<DWORD>(edge));
    out.U16(0);
  };
  frame(3);
  frame(2);
  out.U16(0x60), out.U16(5), out.Bytes("Note", 5);
  frame(8);
  out.U16(0x600E), out.U16(0x6001);
  return out.Data();
}

// A text frame of the file is a shape there: it sorts before the lines, and its text wraps.
TEST(EarliestReader, TextFramesSortAsShapesAndWrap) {
  CHost host;
  XPtr<XProject> project;
  ASSERT_EQ(open(lineTextAndPicture(), &host, project), 0);
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart->GetChart(&chart) >= 0);
  XPtr<XIterator> drawings;
  chart->EnumDrawings(&drawings);
  std::vector<int> types;
  for (XPtr<vlx::XObj> item; drawings && drawings->GetNext(&item) && item;) {
    XPropAuto<CPropT<CDrawingStyle, XP_DRAWING>> style(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_NO_WRAP);
    ASSERT_TRUE(GetObjectProp(item.get(), &style));
    types.push_back(style.drawingType);
    EXPECT_FALSE(style.IsNoWrap()) << style.drawingType;
  }
  EXPECT_EQ(types, (std::vector<int>{6, 4, 1}));
}

XVariant valueOf(XChPosition* box, LONG fieldId) {
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  XPtr<XChFieldVal> value;
  XVariant read;
  if (box->GetOffice(&office) && office->GetPerson(&person) && person && person->GetFieldVal(fieldId, &value))
    if (auto* object = dynamic_cast<XObject*>(value.get())) object->GetValue(&read);
  return read;
}

TEST(EarliestReader, ValueTextsJoinAndMoneyStaysInRange) {
  CHost host;
  XPtr<XProject> project;
  ASSERT_EQ(open(fixture("values.ztx"), &host, project), 0);
  const auto boxes = children(top(project.get()));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(shown(boxes[0].get(), 0), u"Line\r\nTwo");
  const XVariant money = valueOf(boxes[0].get(), 1);
  EXPECT_EQ(money.Tag(), XVariant::kMoney);
  EXPECT_EQ(money.GetMoney(), LONGLONG(0x8000000000000000ULL));
}

// A rebuilt bitmap header is checked against the bytes before any decoder sees it.
TEST(EarliestReader, ABitmapLongerThanItsRunIsRefused) {
  CHost host;
  XPtr<XProject> project;
  EXPECT_EQ(open(fixture("short-bitmap.ztx"), &host, project), 138);
  EXPECT_FALSE(project);
}

// A chain of single children, each node holding the next: as deep as the count says.
std::vector<BYTE> chain(int depth) {
  CByteWriter out;
  out.Bytes("UOCF", 4);
  out.U16(0x4001), out.U16(0x4006);
  for (int key = 0; key < depth; ++key) {
    out.U16(0x41), out.U16(17), out.U16(17), out.U16(key), out.U16(key), out.U16(0xFFFF), out.U16(key), out.U16(1);
    for (int i = 0; i < 5; ++i) out.U8(0);
    out.U16(0x4007), out.U16(0x50), out.U16(2), out.U16(key + 1);
    out.U16(0x51), out.U16(36), out.U16(36);
    for (int i = 0; i < 34; ++i) out.U8(0);
    out.U16(0x6007);
  }
  out.U16(0x6006), out.U16(0x6001);
  return out.Data();
}

// The reader walks the tree depth first: a chain deeper than any chart is damage, not a crash.
TEST(EarliestReader, AnOverlyDeepTreeIsDamage) {
  CHost host;
  XPtr<XProject> project;
  EXPECT_EQ(open(chain(50), &host, project), 0);
  ASSERT_TRUE(project);
  XChPosition* box = top(project.get());
  int depth = 0;
  for (std::vector<XPtr<XChPosition>> below; !(below = children(box)).empty(); box = below[0].get()) ++depth;
  EXPECT_EQ(depth, 50);
  EXPECT_EQ(open(chain(1001), &host, project), 136);
}

// A failure after the boxes were built leaves the project that was read into empty.
TEST(EarliestReader, AFailedLoadLeavesNoHalfReadProject) {
  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  IStream* stream = CMemoryStream::Create(fixture("short-bitmap.ztx"));
  CStreamReadBytes source(stream);
  stream->Release();
  EXPECT_EQ(project->Load(&source, eflAny, u".ztx"), 138);
  XChPosition* root = top(project.get());
  EXPECT_TRUE(!root || children(root).empty());
  XPtr<XChFieldDef> photo;
  EXPECT_FALSE(project->GetFieldDef(1, &photo) && photo && photo->GetType() == 5);
}

TEST(EarliestReader, AnAbortDuringTheFirstWalksStopsTheRead) {
  filefixtures::CBackingHost host;
  host.abortFrom = 3;
  XPtr<XProject> project;
  EXPECT_EQ(open(fixture("boss.ztx"), &host, project), 11);
  EXPECT_FALSE(project);
}

TEST(EarliestReader, ConnectorPensFollowTheOldLayoutCode) {
  using ZTX::kOwner;
  struct CCase {
    int code, n, m, k;
    bool shifted;
    ZTX::CConnectorList expected;
  } cases[] = {
      {0, 1, 0, 1, false, {{0, 2}, {0, 1}, {0, 3}, {kOwner, 0}}},
      {0, 2, 0, 2, false, {{0, 3}, {1, 3}, {kOwner, 0}}},
      {0, 3, 2, 1, false, {{1, 1}, {0, 2}}},
      {2, 3, 0, 3, false, {{0, 2}, {0, 3}, {1, 3}, {2, 3}, {kOwner, 0}}},
      {12, 4, 3, 1, false, {{2, 1}, {2, 2}, {2, 3}}},
      {3, 4, 2, 1, false, {{1, 1}, {2, 2}, {3, 2}}},
      {8, 6, 0, 6, false, {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {kOwner, 0}}},
      {15, 6, 5, 1, false, {{4, 1}, {3, 2}, {3, 3}, {4, 3}}},
      {34, 6, 3, 1, true, {{3, 1}, {2, 2}, {1, 4}}},
      {34, 6, 4, 1, false, {{3, 1}, {2, 2}, {1, 4}, {0, 5}}},
      {24, 3, 1, 1, false, {{1, 1}}},
      {6, 3, 1, 1, false, {}},
      {10, 3, 1, 1, false, {{1, 1}, {1, 2}, {1, 3}}},
      {4, 2, 5, 1, false, {}},
  };
  for (const CCase& c : cases) EXPECT_EQ(ZTX::ConnectorsOfPen(c.code, c.n, c.m, c.k, c.shifted), c.expected) << c.code;
}

// The chart that current files carry for the readers of the earliest version.
TEST(EarliestReader, ThePlaceholderReadsAsOneBoxWithTheNotice) {
  XPtr<vlx::CBufferSaveFilter> buffer(new vlx::CBufferSaveFilter(nullptr));
  XPtr<ZTX::CWriter> writer(new ZTX::CWriter(buffer.get(), 13));
  ASSERT_TRUE(ZTX::WritePlaceholder(*writer));
  std::vector<BYTE> stream = {'U', 'O', 'C', 'F', 0x01, 0x40};
  stream.insert(stream.end(), buffer->Bytes().begin(), buffer->Bytes().end());
  stream.insert(stream.end(), {0x01, 0x60});
  CHost host;
  XPtr<XProject> project;
  ASSERT_EQ(open(stream, &host, project), 0);
  const auto boxes = children(top(project.get()));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(shown(boxes[0].get(), 0),
            u"This chart was created in Zentara 7 and cannot be edited in previous versions.\r\nPlease upgrade.");
}

// Damage found while the records are read leaves nothing of what was read before it.
TEST(EarliestReader, ADamagedStreamOpensNothing) {
  std::vector<BYTE> bytes = fixture("boss.ztx");
  ASSERT_FALSE(bytes.empty());
  // A second node record under the key of the first.
  const std::vector<BYTE> node = {0x41, 0, 17, 0, 17, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const std::vector<BYTE> group6 = {0x06, 0x40};
  auto at = std::search(bytes.begin(), bytes.end(), group6.begin(), group6.end());
  ASSERT_NE(at, bytes.end());
  bytes.insert(at + 2, node.begin(), node.end());
  bytes.insert(bytes.begin() + (at - bytes.begin()) + 2 + node.size(), node.begin(), node.end());
  CHost host;
  XPtr<XProject> project;
  EXPECT_EQ(open(bytes, &host, project), 136);
  EXPECT_FALSE(project);
  // A frame record cut short of its edges is damage, never read past its end.
  std::vector<BYTE> cut = {'U', 'O', 'C', 'F', 0x01, 0x40, 0x0E, 0x40, 0x83, 0, 4, 0, 4, 0, 5, 0, 0x0E, 0x60, 0x01, 0x60};
  EXPECT_EQ(open(cut, &host, project), 136);
  // So is a box-content layout record without its number and insets.
  std::vector<BYTE> layout = {'U', 'O', 'C', 'F', 0x01, 0x40, 0x0A, 0x40, 0x23, 0, 8, 0, 0, 0, 8, 0, 8, 0, 8, 0, 0x0A, 0x60, 0x01, 0x60};
  EXPECT_EQ(open(layout, &host, project), 136);
}

// Layout codes read into rows: flags (1 above, 2 below, 8 widths), the row's line mark, and per
// cell its field, width and two marks. Unknown fields are none, rows lose their trailing empty
// cells, and a code that runs out keeps its open row as it stands.
TEST(EarliestReader, LayoutCodesReadIntoRows) {
  struct CCase {
    std::vector<BYTE> code;
    std::string rows;
  } cases[] = {
      {{1, 0, 1, 1, 6, 4, 8, 2, 5, 50, 1, 0, 1, 1, 3, 0, 6, 1, 7, 2, 1, 1, 0xFF, 6, 1, 1, 1, 0x33, 6, 5, 1, 0xFF, 1, 1, 6, 0, 1, 0},
       "1 0: 0/0/0/0 1/0/0/0; 8 1: 0/5/0/0 1/50/0/0; 0 0: 1/0/0/0; 2 0: -1/0/0/0 1/0/0/0; "},
      {{1, 0, 1, 0xFF, 2, 9, 3, 2}, "1 0: 0/0/0/0 -1/0/3/3; "},
      {{8, 3, 1}, ""},
  };
  const std::function<bool(int)> known = [](int field) { return field == 0 || field == 1; };
  for (const CCase& c : cases) {
    std::string rows;
    for (const ZTX::CBoxLayouts::CRow& row : ZTX::CBoxLayouts::Rows(c.code.data(), c.code.size(), known)) {
      rows += std::to_string(row.flags) + " " + std::to_string(row.mark) + ":";
      for (const ZTX::CBoxLayouts::CCell& cell : row.cells)
        rows += " " + std::to_string(cell.field) + "/" + std::to_string(cell.width) + "/" + std::to_string(cell.markA) + "/" +
                std::to_string(cell.markB);
      rows += "; ";
    }
    EXPECT_EQ(rows, c.rows) << c.code.size();
  }
}

}  // namespace

// The header's password block reads back into the file information of the read, and the first
// drawing picture held in one record becomes its preview while the header says one follows. The
// project itself takes no password: it opens and saves as it did.
TEST(EarliestReader, TheHeaderGivesThePasswordAndADrawingThePreview) {
  std::vector<BYTE> bytes = fixture("password-preview.ztx");
  ASSERT_GT(bytes.size(), 12u);
  CProjectFileInfo info = readInfo(bytes);
  EXPECT_EQ(info.password, u"Kiwi");
  EXPECT_EQ(info.texts[0], u"One");
  // The JPEG in two records is passed over for the bitmap of the next drawing.
  ASSERT_GT(info.preview.bytes.size(), 14u);
  EXPECT_EQ(info.preview.kind, 1u);
  EXPECT_EQ(std::string(info.preview.bytes.begin(), info.preview.bytes.begin() + 2), "BM");
  EXPECT_TRUE(info.flags & 0x8000);
  CProjectFileInfo copied;
  info.CopyTo(copied, 0);
  EXPECT_TRUE(copied.password.IsEmpty());
  info.CopyTo(copied, CProjectFileInfo::kMaskTexts);
  EXPECT_EQ(copied.password, u"Kiwi");

  // Probing finds the same preview and never the password.
  IStream* stream = CMemoryStream::Create(bytes);
  CStreamReadBytes source(stream);
  stream->Release();
  CProjectFileInfo probed;
  EXPECT_EQ(XGetProjectInfo(&probed, &source, 0xFF), 0);
  EXPECT_TRUE(probed.password.IsEmpty());
  EXPECT_EQ(probed.preview.bytes, info.preview.bytes);

  CHost host;
  XPtr<XProject> project;
  ASSERT_EQ(open(bytes, &host, project), 0);
  CProjectFileInfo own;
  project->GetInfo(own, 0x3F);
  EXPECT_EQ(own.flags & 0xF0, 0u);

  // Without the header's preview flag no picture is the preview.
  ASSERT_EQ(bytes[4], 0x04);
  bytes[8] = 0, bytes[9] = 0;
  info = readInfo(bytes);
  EXPECT_TRUE(info.preview.bytes.empty());
  EXPECT_EQ(info.password, u"Kiwi");
}
