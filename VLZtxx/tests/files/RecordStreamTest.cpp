// The project record stream built byte by byte: counters, framing, the minimal stream, chunks of
// the embedded copy and the legacy protected form.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/TextHelpers.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/Ascii85.h"
#include "VLZtxx/files/CStreamReadBytes.h"
#include "files/CBufferSaveFilter.h"
#include "files/Protection.h"
#include "platform/Rc4.h"
#include "files/RecordStream.h"
#include "files/ZTXHeader.h"
#include "files/ZTXWriter.h"
#include "platform/ByteIO.h"
#include "VLZtsm/XCompressStream.h"
#include "tests/fixtures/FileFixtures.h"
#include "vlx/XBacking.h"

using namespace filefixtures;
using namespace projectfakes;

namespace {

// A stream of words and records, laid out as a project file holds them.
class CStream {
public:
  CStream& Bytes(const std::string& text) {
    out.Bytes(text.data(), text.size());
    return *this;
  }
  CStream& Word(WORD w) {
    out.U16(w);
    return *this;
  }
  CStream& Record(WORD tag, std::vector<BYTE> body) {
    out.U16(tag);
    out.U16(static_cast<WORD>(body.size()));
    out.Bytes(body.data(), body.size());
    return *this;
  }
  // The minimal stream: magic, the two format records, groups 1 and 2.
  static CStream Minimal() {
    CStream s;
    s.Bytes("UOCF").Record(3, {8, 0, 0xE9, 3, 26, 12, 92, 0}).Record(2, {10, 0, 2, 0, 0xF2, 3, 26, 12, 92, 0});
    s.Word(0x4001).Word(0x4002).Word(0x6002).Word(0x6001);
    return s;
  }
  CStream& Trailer(WORD sum, WORD rotor) {
    const DWORD count = static_cast<DWORD>(out.Size());
    out.U16(0x0FFF), out.U16(10), out.U16(10), out.U16(sum), out.U16(rotor), out.U32(count);
    return *this;
  }
  CStream& Counted() {
    ZTX::CCounters counters;
    counters.Add(out.Data().data(), out.Size());
    return Trailer(counters.sum, counters.rotor);
  }
  std::vector<BYTE> Data() const { return out.Data(); }
  CByteWriter out;
};

int OpenBytes(const std::vector<BYTE>& bytes, XIFHolder* host, XPtr<XProject>* opened = nullptr) {
  IStream* stream = CMemoryStream::Create(bytes);
  CStreamReadBytes source(stream);
  stream->Release();
  XPtr<XProject> project;
  const int code = XOpenProject(&project, host, &source, eflAny, u".ztx");
  if (opened) *opened = project;
  return code;
}

}  // namespace

TEST(RecordStreamTest, CountersOfTheMagicAlone) {
  ZTX::CCounters counters;
  counters.Add(reinterpret_cast<const BYTE*>("UOCF"), 4);
  EXPECT_EQ(counters.sum, 0x012D);
  EXPECT_EQ(counters.rotor, 0x06A8);
  EXPECT_EQ(counters.count, 4u);
}

// Runs of any length and split anywhere count as the same bytes added one at a time.
TEST(RecordStreamTest, CountersOfARunAreThoseOfItsBytesOneByOne) {
  std::vector<BYTE> bytes(100);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<BYTE>(i * 151 + (i >> 3) * 7 + 13);
  ZTX::CCounters oneByOne;
  for (const BYTE byte : bytes) oneByOne.Add(&byte, 1);
  for (const size_t split : {0, 1, 15, 16, 17, 33, 64, 99}) {
    ZTX::CCounters counters;
    counters.Add(bytes.data(), split);
    counters.Add(bytes.data() + split, bytes.size() - split);
    EXPECT_EQ(counters.sum, oneByOne.sum) << split;
    EXPECT_EQ(counters.rotor, oneByOne.rotor) << split;
    EXPECT_EQ(counters.count, oneByOne.count) << split;
  }
}

// A stream without contents still gives a project with a scenario, a hierarchy and its chart.
TEST(RecordStreamTest, MinimalStreamOpensThroughTheFileEntryPoint) {
  CHost host;
  CTempFolder folder;
  const std::u16string file = folder.File("minimal.ztx");
  WriteAll(ToUtf8(file), CStream::Minimal().Counted().Data());
  XPtr<XProject> opened;
  EXPECT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
  ASSERT_TRUE(opened);
  XPtr<XIterator> scenarios, hierarchies, charts;
  opened->EnumScenarios(&scenarios);
  ASSERT_TRUE(scenarios);
  EXPECT_EQ(scenarios->GetSize(), 1);
  XPtr<vlx::XObj> element;
  ASSERT_TRUE(scenarios->GetNext(&element));
  XPtr<XChScenario>(element.get())->EnumHierarchies(&hierarchies);
  ASSERT_TRUE(hierarchies && hierarchies->GetSize() == 1 && hierarchies->GetNext(&element));
  XPtr<XChHierarchy>(element.get())->EnumCharts(&charts);
  ASSERT_TRUE(charts);
  EXPECT_EQ(charts->GetSize(), 1);
}

// The header of a current file promises the embedded copy: a file cut behind the header or any of
// the records before the copy is damaged, not an empty project.
TEST(RecordStreamTest, CurrentFileCutBeforeItsCopyIsDamaged) {
  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  const std::vector<BYTE> bytes = SavedStream(project.get());
  ASSERT_FALSE(bytes.empty());
  // Behind the header, the two format records and the openings of groups 1 and 2.
  size_t end = 4;
  ZTX::CRecordWalk walk(bytes.data(), bytes.size());
  ZTX::CRecord record;
  for (int item = 0; item < 5 && walk.Next(record); ++item) {
    end += ZTX::IsGroupWord(record.tag) ? 2 : 4 + record.length;
    EXPECT_EQ(OpenBytes(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(end)), &host), 136) << end;
  }
  EXPECT_EQ(record.tag, 0x4002);
}

TEST(RecordStreamTest, FormatRecordsKeepTheirRules) {
  CHost host;
  const std::vector<BYTE> tail = {26, 12, 92, 0};
  auto body = [&](std::vector<BYTE> head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  struct Case {
    const char* name;
    WORD tag;
    std::vector<BYTE> body;
    int code;
  } cases[] = {
      {"record 1 of older files", 1, {4, 0, 0, 0}, 0},
      {"record 1 with another second word", 1, {4, 0, 1, 0}, 136},
      {"record 1 longer than itself", 1, {6, 0, 0, 0}, 136},
      {"record 2 of version 4", 2, body({10, 0, 4, 0, 0xF2, 3}), 0},
      {"record 2 of version 3", 2, body({10, 0, 3, 0, 0xF2, 3}), 136},
      {"record 2 longer than itself", 2, body({12, 0, 2, 0, 0xF2, 3}), 136},
      {"record 3 longer than itself", 3, body({9, 0, 0xE9, 3}), 136},
      {"record 3 without its length", 3, {}, 136},
  };
  for (const Case& c : cases) {
    // The ignored note record keeps the shortest stream above the least length.
    const std::vector<BYTE> bytes = CStream().Bytes("UOCF").Record(c.tag, c.body).Record(0x0D0A, {}).Word(0x4001)
                                        .Word(0x4002).Word(0x6002).Word(0x6001).Data();
    EXPECT_EQ(OpenBytes(bytes, &host), c.code) << c.name;
  }
  // Inside a group that reads its own records the tag is no format record: here the chart group
  // of the earliest layout.
  const std::vector<BYTE> grouped =
      CStream().Bytes("UOCF").Word(0x4001).Word(0x4003).Record(2, body({10, 0, 3, 0, 0xF2, 3})).Word(0x6003).Word(0x6001).Data();
  EXPECT_EQ(OpenBytes(grouped, &host), 0);
}

TEST(RecordStreamTest, FramingDecidesBeforeAnyRecordIsRead) {
  CHost host;
  const std::vector<BYTE> minimal = CStream::Minimal().Data();
  std::vector<BYTE> prefixed = {1, 2, 3, 4};
  prefixed.insert(prefixed.end(), minimal.begin(), minimal.end());
  std::vector<BYTE> cut = CStream().Bytes("UOCF").Word(0x4001).Record(0x20, std::vector<BYTE>(14, 7)).Data();
  cut.resize(cut.size() - 2);
  const std::vector<BYTE> pad(8, 0);
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    int code;
  } cases[] = {
      {"no trailer", minimal, 0},
      {"wrong counters", CStream::Minimal().Trailer(1, 2).Data(), 0},
      {"four bytes before the magic", prefixed, 0},
      {"seventeen bytes", CStream().Bytes("UOCF").Record(0x0D0B, {'7', '.', '0', 0}).Bytes("12345").Data(), 135},
      {"close without open", CStream().Bytes("UOCF").Word(0x6001).Record(0x0D0B, {0, 0, 0, 0, 0, 0, 0, 0}).Data(), 136},
      {"mismatched close", CStream().Bytes("UOCF").Word(0x4001).Word(0x4002).Word(0x6001).Word(0x6002).Record(0x0D0B, pad).Data(), 136},
      {"cut record", cut, 136},
      {"lenient close in group 0x16",
       CStream::Minimal().Word(0x4016).Word(0x6020).Word(0x6016).Data(), 0},
      {"records after the outer close", CStream::Minimal().Record(0x20, {1, 2, 3}).Bytes("\xFF").Data(), 0},
      {"contents of the earliest layout", CStream().Bytes("UOCF").Word(0x4001).Record(0x24, pad).Word(0x6001).Data(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenBytes(c.bytes, &host), c.code) << c.name;
}

// A file of the earliest layout opens under its own extension; a .ztxt file must hold a template.
TEST(RecordStreamTest, EarliestLayoutFilesOpenByTheirKind) {
  CHost host;
  CTempFolder folder;
  const std::vector<BYTE> earliest = CStream().Bytes("UOCF").Word(0x4001).Record(0x24, std::vector<BYTE>(8, 0)).Word(0x6001).Counted().Data();
  const struct {
    const char* name;
    int code;
  } cases[] = {{"chart.ztx", 0}, {"template.zts", 0}, {"template.ztxt", 106}};
  for (const auto& c : cases) {
    const std::u16string file = folder.File(c.name);
    WriteAll(ToUtf8(file), earliest);
    XPtr<XProject> opened;
    EXPECT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), c.code) << c.name;
    EXPECT_EQ(opened.get() != nullptr, c.code == 0) << c.name;
  }
}

// An earliest template holds a plain project of the earliest version, which opens as a design
// template; a current project stream under that name is refused.
TEST(RecordStreamTest, EarliestTemplatesOpenAsTemplates) {
  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  CTempFolder folder;
  const std::u16string saved = folder.File("saved.ztx");
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), saved.c_str(), eflProject7, true), 0);
  const std::u16string file = folder.File("template.zts");
  WriteAll(ToUtf8(file), ReadAll(ToUtf8(saved)));
  XPtr<XProject> opened;
  EXPECT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 106);
  EXPECT_FALSE(opened);
  WriteAll(ToUtf8(file), CStream::Minimal().Counted().Data());
  ASSERT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->GetVersion()->GetFileType(), eflTemplate4);
  EXPECT_EQ(opened->GetVersion()->GetTemplateKind(), 0);
  // Its information tells an earliest project as an earliest design template.
  CProjectFileInfo info;
  EXPECT_EQ(XGetProjectFileInfo(&info, file.c_str(), 0xFF), 0);
  EXPECT_EQ(info.fileType, eflTemplate4);
}

TEST(RecordStreamTest, EmbeddedCopyIsCutIntoChunksOfAtMost0xFF00) {
  XPtr<vlx::CBufferSaveFilter> buffer(new vlx::CBufferSaveFilter(nullptr));
  XPtr<ZTX::CWriter> writer(new ZTX::CWriter(buffer.get(), 13));
  ASSERT_TRUE(writer->WriteChunks(std::vector<BYTE>(200000, 0x5A)));
  std::vector<BYTE> stream = {'U', 'O', 'C', 'F'};
  stream.insert(stream.end(), buffer->Bytes().begin(), buffer->Bytes().end());
  std::vector<size_t> chunks;
  ZTX::CRecordWalk walk(stream.data(), stream.size());
  for (ZTX::CRecord record; walk.Next(record);) {
    EXPECT_EQ(record.tag, 0xAA);
    chunks.push_back(record.length);
  }
  EXPECT_EQ(chunks, (std::vector<size_t>{65280, 65280, 65280, 4160}));
}

TEST(RecordStreamTest, LegacyProtectedStreamNeedsTheRightPassword) {
  std::vector<BYTE> plain = CStream::Minimal().Counted().Data();
  BYTE key[16];
  unsigned int length = 0;
  ASSERT_EQ(EVP_Digest("Sesam", 5, key, &length, EVP_md5(), nullptr), 1);
  CRc4(key, sizeof key).Apply(plain.data(), plain.size());
  std::vector<BYTE> file = {'p', 'r', 'o', 't', 'e', 'c', 't', 'e', 'd', '.'};
  file.insert(file.end(), plain.begin(), plain.end());
  CPasswordHost right("Sesam"), wrong("sesam"), none;
  EXPECT_EQ(ztxcrypt::CheckEnhancedProvider(), 0);  // the digest is there, and stays so
  EXPECT_EQ(ztxcrypt::CheckEnhancedProvider(), 0);
  EXPECT_EQ(OpenBytes(file, &right), 0);
  EXPECT_EQ(OpenBytes(file, &wrong), 200);
  EXPECT_EQ(OpenBytes(file, &none), 200);
  {
    // Typed into the dialog: a wrong password leaves the buffer for the next try.
    CScriptedPrompt user({CString(u"sesam"), CString(u"Sesam")});
    EXPECT_EQ(OpenBytes(file, &none), 0);
    EXPECT_EQ(user.tried, 2);
    EXPECT_EQ(user.modes, std::vector<int>{0x10});
  }
  // Probing never asks: it reports a protected file of the earliest version.
  IStream* stream = CMemoryStream::Create(file);
  CStreamReadBytes source(stream);
  stream->Release();
  CProjectFileInfo info;
  EXPECT_EQ(XGetProjectInfo(&info, &source, 0xFF), 0);
  EXPECT_TRUE(info.flags & 0x10);
  EXPECT_EQ(info.fileVersion, 0x100F2u);
  EXPECT_EQ(info.productName, u"Zentara 4QX(or previous)");
}

TEST(RecordStreamTest, WrittenStreamIsFramedAndItsCopyInflatesWithGzip) {
  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  Fill(project.get());
  CTempFolder folder;
  const std::u16string file = folder.File("saved.ztx");
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflProject7, true), 0);
  const std::vector<BYTE> bytes = ReadAll(ToUtf8(file));
  ASSERT_GT(bytes.size(), 18u);
  // The trailer counts every byte before it.
  ZTX::CCounters counters;
  counters.Add(bytes.data(), bytes.size() - 14);
  CByteReader trailer(bytes.data() + bytes.size() - 14, 14);
  WORD tag = 0, len = 0, again = 0, sum = 0, rotor = 0;
  DWORD count = 0;
  trailer.U16(tag), trailer.U16(len), trailer.U16(again), trailer.U16(sum), trailer.U16(rotor), trailer.U32(count);
  EXPECT_EQ(tag, 0x0FFF);
  EXPECT_EQ(sum, counters.sum);
  EXPECT_EQ(rotor, counters.rotor);
  EXPECT_EQ(count, bytes.size() - 14);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find(" Compatible with Zentara 7.0 Embeded glx. Compressed. Saved by build 7.0.554.0"), std::string::npos);
  // The chunks of group 0x23 are one gzip stream holding a viewer file.
  std::vector<BYTE> copy;
  ZTX::CRecordWalk walk(bytes.data(), bytes.size() - 14);
  for (ZTX::CRecord record; walk.Next(record);)
    if (record.tag == 0xAA) copy.insert(copy.end(), record.body, record.body + record.length);
  WriteAll(folder.path + "/copy.gz", copy);
  // The layer ends on a sync flush without the gzip trailer: gzip inflates it all and then
  // complains of the missing end, so only its output counts.
  std::system(("gzip -dc '" + folder.path + "/copy.gz' > '" + folder.path + "/copy.glx' 2>/dev/null").c_str());
  const std::vector<BYTE> inflated = ReadAll(folder.path + "/copy.glx");
  ASSERT_GE(inflated.size(), 4u);
  EXPECT_EQ(std::string(inflated.begin(), inflated.begin() + 4), std::string("glx\0", 4));
  ASSERT_GE(inflated.size(), 60u);
  EXPECT_EQ(inflated.size(), 60 + static_cast<size_t>(inflated[56] | inflated[57] << 8 | inflated[58] << 16));
}

// Readers of the earliest version find one box with the notice in the chart group, before the
// embedded copy; no preview is handed, so the drawing group is empty and no note says so.
TEST(RecordStreamTest, WrittenStreamStartsWithThePlaceholderChart) {
  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  const std::vector<BYTE> bytes = SavedStream(project.get());
  ASSERT_FALSE(bytes.empty());
  std::vector<WORD> open;
  std::string seen;
  ZTX::CRecordWalk walk(bytes.data(), bytes.size() - 14);
  for (ZTX::CRecord record; walk.Next(record);) {
    if ((record.tag & 0x6000) == 0x4000) open.push_back(record.tag);
    else if ((record.tag & 0x6000) == 0x6000) {
      ASSERT_FALSE(open.empty());
      EXPECT_EQ(open.back() | 0x2000, record.tag);
      open.pop_back();
    }
    if (record.tag == 0x4023) seen += " copy";
    if (record.tag == 0x400E) seen += " drawings";
    if (record.tag == 0x600E && seen.back() == 's') seen += " empty";
    if (record.tag == 0x60 && record.length > 10 && open.size() >= 2 && open[open.size() - 2] == 0x4007) {
      const std::string notice(reinterpret_cast<const char*>(record.body), record.length);
      EXPECT_EQ(notice, std::string("This chart was created in Zentara 7 and cannot be edited in previous versions.\r"
                                    "Please upgrade.\0", record.length));
      seen += " notice";
    }
  }
  EXPECT_FALSE(walk.Broken());
  EXPECT_TRUE(open.empty());
  EXPECT_EQ(seen, " notice drawings empty copy");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find(" Preview."), std::string::npos);
}

// A host that hands a bitmap preview of 100 bytes, 176 wide and 88 high.
class CPreviewHost : public CHost, public XBacking {
public:
  XBacking* getBacking() const override { return const_cast<CPreviewHost*>(this); }
  bool GetTemplatesPath(ETemplateType, CString& path, bool) override {
    path = CString();
    return false;
  }
  bool IsReaderAborted() override { return false; }
  int GetPreview(void* data, LONG& size, int& width, int& height, vlx::XObj* object) override {
    for (LONG i = 0; i < 100; ++i) static_cast<BYTE*>(data)[i] = static_cast<BYTE>(i);
    size = 100, width = 176, height = 88;
    if (auto* subChart = dynamic_cast<XChSubChart*>(object)) chartFlags = ChartFlags(subChart);
    ++previews;
    return 1;
  }
  static DWORD ChartFlags(XChSubChart* subChart) {
    XPtr<XChart> chart;
    auto* tree = subChart->GetChart(&chart) ? dynamic_cast<vlx::XChartTree*>(chart.get()) : nullptr;
    return tree ? tree->GetChartFlags() : 0;
  }
  DWORD chartFlags = 0;  // of the chart whose preview was drawn, while it was drawn
  int previews = 0;
};

// The preview is drawn without clamping rules and with deep levels collapsed; the chart keeps its
// own flags.
TEST(RecordStreamTest, ThePreviewIsDrawnWithItsOwnChartFlags) {
  CPreviewHost host;
  XPtr<XProject> created;
  XCreateProject(&created, &host, true, nullptr);
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  ASSERT_TRUE(created->GetFirstSubChart(&subChart) && subChart->GetChart(&chart));
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
  ASSERT_TRUE(tree);
  tree->SetChartFlags(vlx::XChartTree::kNoClampingRules | vlx::XChartTree::kSplitAtSubCharts);
  ASSERT_FALSE(SavedStream(dynamic_cast<vlx::CProject*>(created.get())).empty());
  EXPECT_EQ(host.chartFlags, 0x6002u);
  EXPECT_EQ(tree->GetChartFlags(), 0x2002u);
}

// The preview becomes a picture drawing below the notice box: its frame 720 wide, the bitmap
// without its file header in one piece, and room made for it below the box.
TEST(RecordStreamTest, ThePlaceholderShowsThePreviewBelowTheNotice) {
  CPreviewHost host;
  XPtr<XProject> created;
  XCreateProject(&created, &host, true, nullptr);
  const std::vector<BYTE> bytes = SavedStream(dynamic_cast<vlx::CProject*>(created.get()));
  ASSERT_FALSE(bytes.empty());
  std::string drawings;
  DWORD headerFlags = 0;
  int32_t room = -1;
  bool inDrawings = false;
  ZTX::CRecordWalk walk(bytes.data(), bytes.size() - 14);
  for (ZTX::CRecord record; walk.Next(record);) {
    if (record.tag == ZTX::kHeaderTag) headerFlags = record.body[0] | record.body[1] << 8 | record.body[2] << 16;
    if (record.tag == 0x42 && room < 0) room = record.body[6] | record.body[7] << 8;
    if (record.tag == 0x400E) inDrawings = true;
    if (record.tag == 0x600E) inDrawings = false;
    if (!inDrawings || record.tag == 0x400E) continue;
    drawings += " " + std::to_string(record.tag);
    if (record.tag == 0x83) EXPECT_EQ(record.body[12] | record.body[13] << 8, 720);
    if (record.tag == 0x83) EXPECT_EQ(record.body[16] | record.body[17] << 8, 360);
    if (record.tag != 0x85) continue;
    ASSERT_EQ(record.length, 16u + 86u);
    EXPECT_EQ(record.body[2], 86);  // the bytes of this piece
    EXPECT_EQ(record.body[4], 1);   // pieces in all
    EXPECT_EQ(record.body[12], 176);
    EXPECT_EQ(record.body[14], 88);
    EXPECT_EQ(record.body[16], 14);  // the first byte after the file header
  }
  EXPECT_EQ(drawings, " 131 83 146 128 133");
  EXPECT_TRUE(headerFlags & ZTX::kFlagPreview);
  EXPECT_EQ(room, 360 - 46);
  EXPECT_NE(std::string(bytes.begin(), bytes.end()).find(" Preview. Compatible with "), std::string::npos);
}

TEST(RecordStreamTest, ProbingTakesAOneRecordPreviewAsABitmapFile) {
  CProjectFileInfo head;
  head.fileType = 13;
  head.fileVersion = 0x700F2;
  CByteWriter body;
  ZTX::WriteHeaderBody(body, ZTX::kFlagPreview, head);
  // A 2 x 2 bitmap of 8 bits per pixel without colour count: 256 table entries.
  CByteWriter bitmap;
  bitmap.U32(40), bitmap.I32(2), bitmap.I32(2), bitmap.U16(1), bitmap.U16(8), bitmap.U32(0);
  for (int i = 0; i < 5; ++i) bitmap.U32(0);
  auto preview = [&](WORD count) {
    CByteWriter r;
    r.U16(0), r.U16(static_cast<WORD>(bitmap.Size())), r.U16(count), r.U16(0), r.U16(0), r.U16(0), r.I16(2), r.I16(2);
    r.Bytes(bitmap.Data().data(), bitmap.Size());
    return r.Data();
  };
  for (const WORD count : {WORD{1}, WORD{2}}) {
    const std::vector<BYTE> bytes = CStream().Bytes("UOCF").Record(4, body.Data()).Record(0x85, preview(count)).Data();
    IStream* stream = CMemoryStream::Create(bytes);
    CStreamReadBytes source(stream);
    stream->Release();
    CProjectFileInfo info;
    EXPECT_EQ(XGetProjectInfo(&info, &source, 0xFF), 0);
    if (count == 2) {
      EXPECT_TRUE(info.preview.bytes.empty());  // a preview over several records is not taken
      continue;
    }
    ASSERT_EQ(info.preview.bytes.size(), bitmap.Size() + 14);
    EXPECT_EQ(info.preview.kind, 1u);
    CByteReader file(info.preview.bytes);
    WORD magic = 0;
    DWORD size = 0, reserved = 0, offset = 0;
    file.U16(magic), file.U32(size), file.U32(reserved), file.U32(offset);
    EXPECT_EQ(magic, 0x4D42);
    EXPECT_EQ(size, bitmap.Size() + 14);
    EXPECT_EQ(offset, 40u + 4 * 256 + 14);
  }
}

// The password block after the product name: the prepared bytes in base-85 text, read back to a
// wide text by the read of the whole file only. A block that claims more than the record holds
// gives no password and leaves what came before it taken.
TEST(RecordStreamTest, TheHeaderPasswordBlockReadsBackOnlyForTheWholeFile) {
  auto block = [](const char16_t* password) {
    XVariant prepared;
    nsAW::PreparePwdW(password, prepared);
    std::string text;
    nsPID::Ascii85Encode(prepared.GetBytes(), prepared.GetLength(), text);
    return text;
  };
  struct CCase {
    std::string text;
    DWORD declared;  // the byte count the block claims
    ZTX::EHeaderRead read;
    const char16_t* password;
  } cases[] = {
      {block(u"Kiwi"), 0, ZTX::EHeaderRead::kWholeFile, u"Kiwi"},
      {block(u"\u03BA\u03BB"), 0, ZTX::EHeaderRead::kWholeFile, u"\u03BA\u03BB"},  // FF FE and UTF-16
      {block(u"Kiwi"), 0, ZTX::EHeaderRead::kProbe, u""},
      {block(u"Kiwi"), 64, ZTX::EHeaderRead::kWholeFile, u""},
      {"", 0, ZTX::EHeaderRead::kWholeFile, u""},
  };
  CProjectFileInfo head;
  head.fileType = 1;
  head.fileVersion = 0x100F2;
  head.productName = u"Zentara 4QX(or previous)";
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.text);
    CByteWriter body;
    ZTX::WriteHeaderBody(body, ZTX::kFlagPreview | ZTX::kFlagEnciphered, head);
    std::vector<BYTE> bytes = body.Data();
    bytes.resize(bytes.size() - 4);  // the writer's empty block
    CByteWriter tail;
    tail.U32(c.declared ? c.declared : static_cast<DWORD>(c.text.size()));
    tail.Bytes(c.text.data(), c.text.size());
    bytes.insert(bytes.end(), tail.Data().begin(), tail.Data().end());
    CProjectFileInfo info;
    info.flags = 0;
    ZTX::ReadHeaderBody(bytes.data(), bytes.size(), info, c.read);
    EXPECT_EQ(info.password, c.password);
    EXPECT_EQ(info.productName, u"Zentara 4QX(or previous)");
    EXPECT_EQ(info.flags, c.read == ZTX::EHeaderRead::kWholeFile ? ZTX::kFlagPreview | ZTX::kFlagEnciphered : ZTX::kFlagEnciphered);
  }
}

// What one saved file holds: its header record's body, its build notes and its embedded copy,
// compressed as stored and inflated.
struct CSavedParts {
  explicit CSavedParts(const std::vector<BYTE>& bytes) : text(bytes.begin(), bytes.end()) {
    ZTX::CRecordWalk walk(bytes.data(), bytes.size() - 14);
    for (ZTX::CRecord record; walk.Next(record);) {
      if (record.tag == ZTX::kHeaderTag) header.assign(record.body, record.body + record.length);
      if (record.tag == 0xAA) packed.insert(packed.end(), record.body, record.body + record.length);
    }
    inflated = packed;
    inflatedOk = XDecompressBytes(inflated) == XSTREAM_OK;
  }
  DWORD Flags() const { return header.size() < 4 ? 0 : header[0] | header[1] << 8 | header[2] << 16 | DWORD(header[3]) << 24; }
  std::string text;
  std::vector<BYTE> header, packed, inflated;
  bool inflatedOk = false;
};

// A publish hands its Publisher a copy that only a program reads: no preview is drawn or stored
// and the copy is compressed quickly, yet it holds the same project. A user's save keeps its
// preview and the default compression, byte for byte.
TEST(RecordStreamTest, ASaveForAReaderOnlyLeavesOutThePreviewAndKeepsTheProject) {
  CPreviewHost host;
  XPtr<XProject> created;
  XCreateProject(&created, &host, true, nullptr);
  auto* project = dynamic_cast<vlx::CProject*>(created.get());
  ASSERT_TRUE(project);
  Fill(project);
  CTempFolder folder;
  const auto save = [&](const char* name, bool forReaderOnly) {
    host.previews = 0;
    const std::u16string file = folder.File(name);
    EXPECT_EQ(XSaveProjectFile(created.get(), file.c_str(), eflByExtension, true, forReaderOnly), 0);
    return ReadAll(ToUtf8(file));
  };
  const std::vector<BYTE> userBytes = save("user.ztx", false);
  const int userPreviews = host.previews;
  const std::vector<BYTE> readerBytes = save("reader.ztx", true);
  const int readerPreviews = host.previews;
  const CSavedParts user(userBytes), reader(readerBytes);
  ASSERT_TRUE(user.inflatedOk && reader.inflatedOk);

  EXPECT_EQ(userPreviews, 1);
  EXPECT_TRUE(user.Flags() & ZTX::kFlagPreview);
  EXPECT_NE(user.text.find(" Preview."), std::string::npos);
  std::vector<BYTE> recompressed = user.inflated;
  ASSERT_EQ(XCompressBytes(recompressed), XSTREAM_OK);
  EXPECT_EQ(recompressed, user.packed);

  EXPECT_EQ(readerPreviews, 0);
  EXPECT_FALSE(reader.Flags() & ZTX::kFlagPreview);
  EXPECT_EQ(reader.text.find(" Preview."), std::string::npos);
  EXPECT_NE(reader.packed, user.packed);
  EXPECT_EQ(reader.inflated, user.inflated);
  // The header tells the same but for the preview flag.
  ASSERT_EQ(reader.header.size(), user.header.size());
  std::vector<BYTE> userHeader = user.header;
  userHeader[1] &= static_cast<BYTE>(~(ZTX::kFlagPreview >> 8));
  EXPECT_EQ(reader.header, userHeader);

  XPtr<XProject> opened;
  EXPECT_EQ(XOpenProjectFile(&opened, &host, folder.File("reader.ztx").c_str(), eflAny, ettNone), 0);
}
