// The project's picture operations: pictures made by its store, bitmaps wrapped into bitmap
// files, copies from other projects, embedding files and addresses, the images in use, and the
// default properties of drawings.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "PictureFakes.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CPictureImage.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "charts/formats/CPictureUrl.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/edits/CTreeEdits.h"
#include "orgdata/fields/CFieldVal.h"
#include "orgdata/profiles/CProfile.h"
#include "orgdata/profiles/CProfileItem.h"
#include "orgdata/tree/CHierarchy.h"
#include "orgdata/tree/CPerson.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "platform/ByteIO.h"
#include "tests/fixtures/FormulaFixture.h"
#include "tests/fixtures/ProjectFakes.h"
#include "vlx/IZtImgFilter.h"

using picturefakes::CFakeImageProvider;
using vlxpu::IPUPicture;

namespace {

class CPictureHost : public projectfakes::CHost {
public:
  vlxpu::IPUImageProvider* createImageProvider() const override { return const_cast<CFakeImageProvider*>(&provider); }
  CFakeImageProvider provider;
};

vlx::CPictureUrl* Record(IPUPicture* picture) { return dynamic_cast<vlx::CPictureUrl*>(picture); }

class ProjectPictureTest : public ::testing::Test {
protected:
  XPtr<IPUPicture> File(vlx::CProject* in, const char16_t* path, LONG kind = 1) {
    XPtr<IPUPicture> picture;
    in->CreatePictureFromFile(&picture, path, kind);
    return picture;
  }
  // The bytes the provider was given for the picture's image.
  std::vector<BYTE> StoredBytes(IPUPicture* picture) {
    IZtImage* image = picture ? picture->GetImage() : nullptr;
    return image ? host.provider.stored[CFakeImageProvider::Of(image)->storageKey] : std::vector<BYTE>{};
  }

  CPictureHost host;
  XPtr<vlx::CProject> project = projectfakes::NewProject(host);
};

TEST_F(ProjectPictureTest, TheStoreMakesSharedPictures) {
  XPtr<IPUPicture> store;
  ASSERT_TRUE(project->GetPictureStore(&store));
  EXPECT_EQ(store->GetId(), 0);
  EXPECT_EQ(store->GetKind(), 0);

  XPtr<IPUPicture> file = File(project.get(), u"/p/a.png");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetKind(), 1);
  EXPECT_EQ(File(project.get(), u"/p/a.png"), file);
  EXPECT_EQ(File(project.get(), u"http://h/a.png", 2)->GetKind(), 2);
  EXPECT_TRUE(project->CreatePictureFromFile(nullptr, u"/p/b.png", 1));  // nothing handed out, still made
  EXPECT_FALSE(File(project.get(), u""));
  EXPECT_FALSE(File(project.get(), u"/p/a.png", 3));

  const std::vector<BYTE> bytes{1, 2, 3};
  XPtr<IPUPicture> data;
  ASSERT_TRUE(project->CreatePictureFromData(&data, 3, 3, bytes.data(), 0));
  EXPECT_EQ(data->GetKind(), 3);
  EXPECT_EQ(StoredBytes(data.get()), bytes);
  EXPECT_FALSE(project->CreatePictureFromData(&data, 3, 0, bytes.data(), 0));
  EXPECT_FALSE(data);
}

// A bitmap: its header (40 bytes unless given), colour table and rows, as the caller hands it.
struct DibCase {
  const char* name;
  DWORD headerSize;
  WORD bitCount;
  DWORD compression;
  DWORD colours;
  int32_t width;
  int32_t height;
  DWORD tableEntries;  // what the bitmap carries after the header
  int cut;             // bytes taken off the end
  DWORD offset;        // 0: no picture
};

std::vector<BYTE> Dib(const DibCase& c) {
  CByteWriter dib;
  dib.U32(c.headerSize);
  dib.I32(c.width);
  dib.I32(c.height);
  dib.U16(1);
  dib.U16(c.bitCount);
  dib.U32(c.compression);
  for (int i = 0; i < 3; ++i) dib.U32(0);
  dib.U32(c.colours);
  dib.U32(0);
  while (dib.Size() < std::min<DWORD>(c.headerSize, 124)) dib.U8(0);
  for (DWORD i = 0; i < 4 * c.tableEntries; ++i) dib.U8(BYTE(i));
  const int64_t rows = c.height < 0 ? -int64_t(c.height) : c.height;
  const int64_t stride = c.width > 0 ? (int64_t(c.width) * c.bitCount + 31) / 32 * 4 : 0;
  for (int64_t i = 0; i < stride * rows; ++i) dib.U8(0xAB);
  std::vector<BYTE> bytes = dib.Data();
  bytes.resize(bytes.size() - size_t(c.cut));
  return bytes;
}

TEST_F(ProjectPictureTest, BitmapsBecomeBitmapFilesWithTheirPixelOffset) {
  const DibCase cases[] = {
      {"8-bit, all colours", 40, 8, 0, 0, 4, 2, 256, 0, 1078},
      {"8-bit, colours used", 40, 8, 0, 16, 4, 2, 16, 0, 118},
      {"1-bit", 40, 1, 0, 0, 9, 1, 2, 0, 62},
      {"24-bit", 40, 24, 0, 0, 3, -2, 0, 0, 54},
      {"16-bit bit fields", 40, 16, 3, 0, 2, 2, 3, 0, 66},
      {"32-bit bit fields in a v5 header", 124, 32, 3, 0, 2, 2, 0, 0, 138},
      {"8-bit run lengths", 40, 8, 1, 0, 0, 0, 257, 0, 1078},
      {"core header", 12, 8, 0, 0, 4, 2, 256, 0, 0},
      {"unknown bit count", 40, 7, 0, 0, 4, 2, 0, 0, 0},
      {"more colours than the bits hold", 40, 4, 0, 17, 4, 2, 17, 0, 0},
      {"24-bit bit fields", 40, 24, 3, 0, 2, 2, 3, 0, 0},
      {"rows cut short", 40, 24, 0, 0, 3, 2, 0, 1, 0},
      {"colour table cut short", 40, 8, 0, 0, 4, 2, 100, 0, 0},
      {"no rows", 40, 24, 0, 0, 3, 0, 0, 0, 0},
      {"header longer than the bitmap", 2000, 24, 0, 0, 1, 1, 0, 0, 0},
  };
  for (const DibCase& c : cases) {
    const std::vector<BYTE> dib = Dib(c);
    XPtr<IPUPicture> picture(new picturefakes::CNullPicture);
    const bool made = project->CreatePictureFromDib(&picture, DWORD(dib.size()), dib.data(), 0);
    EXPECT_EQ(made, c.offset != 0) << c.name;
    if (!made) {
      EXPECT_FALSE(picture) << c.name;
      continue;
    }
    const std::vector<BYTE> file = StoredBytes(picture.get());
    CByteReader reader(file);
    uint16_t magic = 0;
    uint32_t size = 0, reserved = 1, offset = 0;
    ASSERT_TRUE(reader.U16(magic) && reader.U32(size) && reader.U32(reserved) && reader.U32(offset)) << c.name;
    EXPECT_EQ(magic, 0x4D42) << c.name;  // "BM"
    EXPECT_EQ(size, dib.size() + 14) << c.name;
    EXPECT_EQ(reserved, 0u) << c.name;
    EXPECT_EQ(offset, c.offset) << c.name;
    EXPECT_TRUE(std::equal(dib.begin(), dib.end(), file.begin() + 14)) << c.name;
    EXPECT_EQ(CFakeImageProvider::Of(picture->GetImage())->format, 1) << c.name;
  }
  EXPECT_FALSE(project->CreatePictureFromDib(nullptr, 40, nullptr, 0));
  EXPECT_FALSE(project->CreatePictureFromDib(nullptr, 0xFFFFFFF8u, u"x", 0));  // no file size fits
}

TEST_F(ProjectPictureTest, CopiesFromAnotherProjectKeepTheirSource) {
  CPictureHost otherHost;
  XPtr<vlx::CProject> other = projectfakes::NewProject(otherHost);
  const std::vector<BYTE> bytes{7, 8, 9};
  XPtr<IPUPicture> stored;
  XPtr<IPUPicture> store;
  other->GetPictureStore(&store);
  ASSERT_TRUE(store->FromBytes(&stored, 4, 3, bytes.data(), u"logo"));

  for (XPtr<IPUPicture> source : {File(other.get(), u"/p/Icon.png"), File(other.get(), u"https://h/i.png", 2), stored}) {
    XPtr<IPUPicture> copy;
    ASSERT_TRUE(project->CopyPicture(&copy, source.get(), 0)) << int(source->GetKind());
    EXPECT_EQ(copy->GetKind(), source->GetKind());
    EXPECT_EQ(Record(copy.get())->GetFactory(), static_cast<XDataFactory*>(project.get()));
    EXPECT_EQ(Record(copy.get())->GetText(), Record(source.get())->GetText());  // the stored one keeps its name
    XPtr<IPUPicture> again;
    project->CopyPicture(&again, source.get(), 0);
    EXPECT_EQ(again, copy);
  }
  XPtr<IPUPicture> copy;
  project->CopyPicture(&copy, stored.get(), 0);
  EXPECT_EQ(StoredBytes(copy.get()), bytes);

  XPtr<IPUPicture> empty(new picturefakes::CNullPicture);
  EXPECT_FALSE(project->CopyPicture(&empty, store.get(), 0));  // the empty picture has nothing to copy
  EXPECT_FALSE(empty);
  EXPECT_FALSE(project->CopyPicture(&empty, nullptr, 0));
}

TEST_F(ProjectPictureTest, AProfileIconFromAnotherProjectComesAcross) {
  CPictureHost otherHost;
  XPtr<vlx::CProject> other = projectfakes::NewProject(otherHost);
  XPtr<IPUPicture> foreign = File(other.get(), u"/p/icon.png");
  auto shown = formulafixture::Field(project.get(), efsGeneral);
  XPtr<vlx::CProfileItem> item;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XChProfile> profile;
    project->CreateProfile(&profile);
    XPtr<XChProfileItem> made;
    dynamic_cast<vlx::CProfile*>(profile.get())->CreateProfileItem(&made, shown->GetId(), nullptr);
    item = XPtr<vlx::CProfileItem>(dynamic_cast<vlx::CProfileItem*>(made.get()));
  }
  ASSERT_TRUE(item);
  XPtr<CPropT<CProfileItemStyle, XP_PROFILE_ITEM>> style;
  CPropT<CProfileItemStyle, XP_PROFILE_ITEM>::Create(&style);
  style->iconBefore = XPtr<vlx::XObj>(foreign.get());
  style->SetMembers(CProfileItemStyle::M_ICON_BEFORE);
  project->ExecuteCommand(
      XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(style.get()), static_cast<XChProfileItem*>(item.get())));

  auto* icon = dynamic_cast<vlx::CPictureUrl*>(item->GetIcon(true));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetFactory(), static_cast<XDataFactory*>(project.get()));
  EXPECT_EQ(icon->GetText(), u"/p/icon.png");
}

// A filled project with three boxes and a person, whose fills and picture fields the tests set.
class ProjectPicturePassTest : public ProjectPictureTest {
protected:
  ProjectPicturePassTest() {
    XPtr<XProject> made;
    XCreateProject(&made, &host, true, nullptr);
    project = XPtr<vlx::CProject>(dynamic_cast<vlx::CProject*>(made.get()));
    XPtr<XChSubChart> subChart;
    project->GetFirstSubChart(&subChart);
    vlx::CPosition* top = subChart->GetTopBox();
    XPtr<XChHierarchy> hierarchy;
    top->GetHierarchy(&hierarchy);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    boxes.push_back(top->ChildrenInOrder().front());
    for (int i = 0; i < 2; ++i) {
      vlx::CPosition* box = nullptr;
      vlx::CTreeEdits(*dynamic_cast<vlx::CHierarchy*>(hierarchy.get())).InsertSubordinate(&box, top, -1);
      boxes.push_back(box);
    }
  }
  void Fill(size_t box, int32_t style, IPUPicture* picture) {
    XPtr<CPropT<CBoxStyle, XP_BOX>> property;
    CPropT<CBoxStyle, XP_BOX>::Create(&property);
    property->background.style = style;
    property->background.picture = XPtr<IPUPicture>(picture);
    property->SetMembers(CBoxStyle::M_BACKGROUND);
    project->ExecuteCommand(
        XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(property.get()), static_cast<XChPosition*>(boxes[box])));
  }
  IPUPicture* FillOf(size_t box) {
    CBoxStyle style;
    style.members = CBoxStyle::M_BACKGROUND;
    boxes[box]->GetBoxStyle(style, 0);
    held = style.background.picture;
    return held.get();
  }
  // A person's value of a new picture field, showing the file.
  LONG PictureField(const char16_t* path) {
    auto field = formulafixture::Field(project.get(), efsPicture);
    XPtr<XIterator> scenarios;
    project->EnumScenarios(&scenarios);
    XPtr<vlx::XObj> first;
    scenarios->GetNext(&first);
    XPtr<XChScenario> scenario(first.get());
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XChPerson> person;
    scenario->CreatePerson(&person);
    auto* value = dynamic_cast<vlx::CFieldVal*>(dynamic_cast<vlx::CPerson*>(person.get())->FindFieldVal(field->GetId()));
    XVariant text;
    text.SetString(path);
    if (value) value->CallSetValue(text);
    return field->GetId();
  }
  IZtImage* ImageOf(const char16_t* path, LONG kind = 1) { return File(project.get(), path, kind)->GetImage(); }

  std::vector<vlx::CPosition*> boxes;
  XPtr<IPUPicture> held;
};

TEST_F(ProjectPicturePassTest, EmbeddingStoresEachSourceOnceAndReportsWhatItCouldNotRead) {
  const std::vector<BYTE> bytes{1, 2, 3, 4};
  host.provider.contents[u"/p/logo.png"] = {3, bytes};
  host.provider.contents[u"https://h/far.png"] = {4, {5, 6}};
  XPtr<IPUPicture> logo = File(project.get(), u"/p/logo.png");
  XPtr<IPUPicture> far = File(project.get(), u"https://h/far.png", 2);
  Fill(0, CBackground::STYLE_TEXTURE, logo.get());
  Fill(1, CBackground::STYLE_PICTURE, logo.get());
  Fill(2, CBackground::STYLE_PICTURE, far.get());

  const std::vector<CString> missed = project->EmbedAllPictures();
  ASSERT_EQ(missed.size(), 1u);  // the address, while downloads are off
  EXPECT_EQ(std::u16string(missed[0].GetString()), u"https://h/far.png");
  IPUPicture* embedded = FillOf(0);
  ASSERT_EQ(embedded->GetKind(), 3);
  EXPECT_EQ(FillOf(1), embedded);  // one stored record for both fills
  EXPECT_EQ(StoredBytes(embedded), bytes);
  EXPECT_EQ(CFakeImageProvider::Of(embedded->GetImage())->format, 3);
  EXPECT_EQ(FillOf(2), far.get());

  host.provider.EnableDownload(true);
  EXPECT_TRUE(project->EmbedAllPictures().empty());
  EXPECT_EQ(FillOf(2)->GetKind(), 3);
  EXPECT_EQ(FillOf(0), embedded);  // what is stored already stays as it is
}

TEST_F(ProjectPicturePassTest, AnOpenedFileFetchesNothingByItself) {
  Fill(0, CBackground::STYLE_PICTURE, File(project.get(), u"https://h/far.png", 2).get());
  char folder[] = "/tmp/zt-pictures-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const CString path = FromUtf8(std::string(folder) + "/remote.ztx");
  ASSERT_EQ(XSaveProjectFile(project.get(), path.GetString(), eflByExtension, true), 0);
  CPictureHost readerHost;
  XPtr<XProject> opened;
  EXPECT_EQ(XOpenProjectFile(&opened, &readerHost, path.GetString(), eflAny, ettNone), 0);
  std::remove(ToUtf8(path.GetString()).c_str());
  rmdir(folder);
  ASSERT_TRUE(opened);
  XPtr<XIterator> pictures;
  dynamic_cast<vlx::CProject*>(opened.get())->GetSubObjects(vlx::kPictureUrlClass, &pictures);
  bool read = false;
  for (XPtr<vlx::XObj> next; pictures && pictures->GetNext(&next);)
    read = read || Record(dynamic_cast<IPUPicture*>(next.get()))->GetText() == u"https://h/far.png";
  EXPECT_TRUE(read);
  EXPECT_FALSE(readerHost.provider.downloads);
  EXPECT_TRUE(readerHost.provider.images.empty());  // the address is not even registered yet
}

TEST_F(ProjectPicturePassTest, TheFilterHoldsTheImagesInUseByMode) {
  IZtImage* texture = ImageOf(u"/p/texture.png");
  IZtImage* fill = ImageOf(u"/p/fill.png");
  const LONG first = PictureField(u"/p/first.png");
  PictureField(u"/p/second.png");
  IZtImage* firstValue = ImageOf(u"/p/first.png");
  IZtImage* secondValue = ImageOf(u"/p/second.png");
  Fill(0, CBackground::STYLE_TEXTURE, File(project.get(), u"/p/texture.png").get());
  Fill(1, CBackground::STYLE_PICTURE, File(project.get(), u"/p/fill.png").get());
  IZtImage* unused = ImageOf(u"/p/unused.png");

  struct ModeCase {
    LONG mode, fieldId;
    std::set<IZtImage*> in;
  };
  const ModeCase cases[] = {
      {0, -1, {texture, fill, firstValue, secondValue}},
      {1, -1, {firstValue, secondValue}},
      {1, first, {firstValue}},
      {2, -1, {texture}},
      {3, -1, {fill}},
  };
  XPtr<IPUPicture> store;
  project->GetPictureStore(&store);
  for (const ModeCase& c : cases) {
    IZtImgFilter* filter = store->CollectPicturesInUse(c.mode, c.fieldId);
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->accept(nullptr)) << c.mode;
    for (IZtImage* image : {texture, fill, firstValue, secondValue, unused})
      EXPECT_EQ(filter->accept(image), c.in.count(image) > 0) << c.mode << " " << c.fieldId;
    filter->release();
  }
}

TEST_F(ProjectPicturePassTest, ReleasingTheFilterDropsUnusedRecordsWhileTheProjectLives) {
  XPtr<CPropT<CPictureImage, XP_PICTURE_IMAGE>> loose;
  CPropT<CPictureImage, XP_PICTURE_IMAGE>::Create(&loose);
  loose->storage = STG_FILE;
  loose->name.SetString(u"/p/loose.png");
  loose->SetMembers(CPictureImage::M_PICTURE);
  const LONG key = project->GetCached(loose.get(), vlx::kPictureUrlClass)->GetKey();  // held by the cache alone
  XPtr<IPUPicture> store;
  project->GetPictureStore(&store);
  store->CollectPicturesInUse(0, -1)->release();
  XPtr<XDataUnknown> record;
  EXPECT_FALSE(project->GetSubObject(vlx::kPictureUrlClass, key, &record));

  // A filter that outlives its project lets go of nothing.
  IZtImgFilter* late = store->CollectPicturesInUse(0, -1);
  store = XPtr<IPUPicture>();
  const int releases = host.provider.releases;
  project = XPtr<vlx::CProject>();
  EXPECT_EQ(host.provider.releases, releases + 1);
  late->release();
}

TEST_F(ProjectPictureTest, DrawingDefaultsComeFromTheListOfTheDrawingKind) {
  struct DefaultCase {
    LONG drawingKind;
    EXProperty kind;
    bool found;
    ELineStyle line;
  };
  const DefaultCase cases[] = {
      {-1, XP_LINE, true, LINE_DOTTED},  // auxiliary lines
      {1, XP_LINE, true, LINE_SOLID},
      {1, XP_MONEY, false, LINE_SOLID},
      {99, XP_LINE, false, LINE_SOLID},
  };
  for (const DefaultCase& c : cases) {
    XPtr<XProperty> property;
    XCreateProp(&property, c.kind);
    property->SetMembers(1);
    EXPECT_EQ(project->GetDrawingDefault(c.drawingKind, property.get()), c.found) << c.drawingKind;
    if (!c.found) {
      EXPECT_EQ(property->GetMembers(), 0) << c.drawingKind;
      continue;
    }
    EXPECT_NE(property->GetMembers(), 0) << c.drawingKind;
    EXPECT_EQ(dynamic_cast<CLineStyle&>(*property).style, c.line) << c.drawingKind;
  }
  EXPECT_FALSE(project->GetDrawingDefault(1, nullptr));
}

}  // namespace
