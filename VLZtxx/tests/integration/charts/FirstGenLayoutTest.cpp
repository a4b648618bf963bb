// First-generation box layouts of older files in designs: a position layout written for such a
// file with its companion's layout converted, an older file read back into a converted root, the
// refusal of a stored grid too large to hold, and the layout a design hands out.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "VLZtxx/files/CStreamReadBytes.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "charts/designs/CDesignMap.h"
#include "files/CSaveStorage.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "platform/Stream.h"
#include "tests/integration/fixtures/FirstGenFakes.h"

using firstgenfakes::CConvertingHost;
using firstgenfakes::CMappingWriter;
using firstgenfakes::Values;
using vlx::CDesignItem;
using vlx::CDesignList;
using vlx::CDesignMap;
using vlx::CL6Root;

namespace {

constexpr DWORD kOldVersion = 0x111F2;
constexpr LONG kOldLayoutId = 298, kMaskId = 36;
constexpr double kDefaultMargin = 1.0 / 36;  // the default layout's margins: 2 points

CL6Root* FirstRoot(CDesignItem* item) {
  auto* style = item ? dynamic_cast<CL6PosStyle*>(item->Held()) : nullptr;
  return style ? dynamic_cast<CL6Root*>(style->layout.get()) : nullptr;
}

double LeftMargin(CL6Root* root) {
  CL6BoxLayoutStyle style(CL6BoxLayoutStyle::M_LEFT_MARGIN);
  return root && root->GetStyle(&style) ? style.margins.left : -1.0;
}

class FirstGenLayoutTest : public ::testing::Test {
protected:
  CDesignMap* Design(LONG id) {
    XPtr<XChBoxDesign> made;
    project->CreateBoxDesign(&made, id);
    return dynamic_cast<CDesignMap*>(made.get());  // the project keeps it
  }
  CDesignItem* Item(CDesignMap* design, LONG kind, LONG mask) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    auto* list = design ? dynamic_cast<CDesignList*>(design->Lists().Find(-1)) : nullptr;
    XPtr<XChDesignItem> item;
    if (list) list->GetOrCreateItem(&item, kind, mask);
    return dynamic_cast<CDesignItem*>(item.get());
  }
  XPtr<vlx::XObj> Root(double margin) { return firstgenfakes::MarginRoot(*project, margin); }
  void GiveRoot(CDesignItem* companion, vlx::XObj* root) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XProperty> property;
    XCreateProp(&property, XP_L6_POS);
    auto& style = dynamic_cast<CL6PosStyle&>(*property);
    style.layout = XPtr<vlx::XObj>(root);
    style.members = CL6PosStyle::M_LAYOUT;
    companion->CallWriteProp(property.get());
  }
  vlx::CBoxLayout* OldLayout(LONG id) {
    XPtr<XDataUnknown> found;
    project->GetSubObject(vlx::kBoxLayoutClass, id, &found);
    return dynamic_cast<vlx::CBoxLayout*>(found.get());
  }

  CConvertingHost host;
  XPtr<vlx::CProject> project = projectfakes::NewProject(host);
};

// The stream of an older file: one first-generation layout (id 5) and a box design whose position
// layout refers to it.
std::vector<BYTE> OldFile(double margin, int16_t rows = 2) {
  GV5::CSaveStorage storage(7, u"");
  const auto begin = [&](LONG classId, LONG id) { storage.BeginObject(classId, id, true); };
  const auto end = [&](LONG classId, LONG id) { storage.EndObject(classId, id, true); };
  const auto put = [&](LONG key, auto value) { storage.PutValue(key, &value, 0); };
  begin(vlx::kProjectClass, 0);
  storage.PutValue(-1, nullptr, 0);
  begin(vlx::kBoxLayoutClass, 5);
  for (LONG id : {firstgenfakes::kLeft, firstgenfakes::kTop, firstgenfakes::kRight, firstgenfakes::kBottom}) put(id, margin);
  put(firstgenfakes::kRows, rows);
  storage.PutValue(-1, nullptr, 0);
  end(vlx::kBoxLayoutClass, 5);
  begin(vlx::kBoxDesignClass, 3);
  storage.PutValue(-1, nullptr, 0);
  begin(vlx::kDesignListClass, -1);
  storage.PutValue(-1, nullptr, 0);
  begin(vlx::kDesignItemClass, XP_POS_LAYOUT);
  put(CDesignItem::kKindId, LONG{XP_POS_LAYOUT});
  put(kMaskId, LONG{0x1EFFB});
  put(kOldLayoutId, LONG{5});
  storage.PutValue(-1, nullptr, 0);
  end(vlx::kDesignItemClass, XP_POS_LAYOUT);
  end(vlx::kDesignListClass, -1);
  end(vlx::kBoxDesignClass, 3);
  end(vlx::kProjectClass, 0);
  std::vector<BYTE> bytes = {'g', 'v', '5', 0};
  bytes.insert(bytes.end(), storage.Bytes().begin(), storage.Bytes().end());
  return bytes;
}

int Open(const std::vector<BYTE>& bytes, XIFHolder& host, XPtr<XProject>& opened) {
  IStream* stream = CMemoryStream::Create(bytes);
  CStreamReadBytes source(stream);
  stream->Release();
  return XOpenProject(&opened, &host, &source, eflAny, nullptr);
}

}  // namespace

// Older files hold the companion's layout as a first-generation layout: made once through the
// converter, shared through the cache, entered in the writer's map, written as a reference and
// as 298 after the mask with the layout's bit. Later versions write neither.
TEST_F(FirstGenLayoutTest, PositionLayoutWrittenForOlderFilesCarriesTheConvertedLayout) {
  CDesignMap* design = Design(3);
  CDesignItem* position = Item(design, XP_POS_LAYOUT, 0x1E7FB);
  CDesignItem* companion = Item(design, XP_L6_POS, CL6PosStyle::M_LAYOUT);
  ASSERT_TRUE(position && companion);
  const XPtr<vlx::XObj> root = Root(0.25);
  GiveRoot(companion, root.get());
  ASSERT_EQ(FirstRoot(companion), dynamic_cast<CL6Root*>(root.get()));
  const LONG mask = position->Held()->GetMembers();

  for (const std::optional<DWORD> version : {std::optional<DWORD>(kOldVersion), std::optional<DWORD>(0x600F2), std::optional<DWORD>()}) {
    SCOPED_TRACE(version ? *version : 0);
    CMappingWriter writer(version);
    position->Enumerate(&writer);
    position->Enumerate(&writer);  // the second write takes the layout from the map
    if (version != kOldVersion) {
      EXPECT_EQ(Values(writer, kOldLayoutId), std::vector<LONG>{});
      EXPECT_EQ(Values(writer, kMaskId), (std::vector<LONG>{mask, mask}));
      continue;
    }
    ASSERT_EQ(writer.map.size(), 1u);
    const LONG old = writer.map.begin()->second;
    EXPECT_EQ(writer.map.begin()->first, dynamic_cast<CL6Root*>(root.get())->GetKey());
    EXPECT_EQ(Values(writer, kOldLayoutId), (std::vector<LONG>{old, old}));
    EXPECT_EQ(Values(writer, kMaskId), (std::vector<LONG>{mask, mask | 0x800, mask, mask | 0x800}));
    // The mask again and the id come last of the kind's values.
    const std::vector<LONG> ids = writer.Ids();
    const auto at = std::find(ids.begin(), ids.end(), kOldLayoutId);
    ASSERT_NE(at, ids.begin());
    EXPECT_EQ(*(at - 1), kMaskId);
    vlx::CBoxLayout* layout = OldLayout(old);
    ASSERT_TRUE(layout);
    EXPECT_NE(old, 0);
    EXPECT_FALSE(layout->IsNotAttached());
    EXPECT_DOUBLE_EQ(firstgenfakes::LeftMargin(layout), 0.25);
    EXPECT_EQ(std::count(writer.refs.begin(), writer.refs.end(), static_cast<vlx::XObj*>(static_cast<XDataUnknown*>(layout))), 2);
    EXPECT_EQ(host.toOldCount, 1);
  }
  ASSERT_TRUE(OldLayout(0));
  EXPECT_DOUBLE_EQ(firstgenfakes::LeftMargin(OldLayout(0)), kDefaultMargin);  // the default was copied, not changed
}

// Reading 298 of an older file gives the design's list a companion whose first root is converted
// from the stored layout.
TEST(FirstGenFileTest, OlderFileReadsIntoAConvertedRoot) {
  const std::vector<BYTE> bytes = OldFile(0.5);
  {
    CConvertingHost host;
    XPtr<XProject> opened;
    const int result = Open(bytes, host, opened);
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(opened);
    XPtr<XChBoxDesign> designIf;
    ASSERT_TRUE(opened->GetBoxDesign(3, &designIf));
    auto* design = dynamic_cast<CDesignMap*>(designIf.get());
    auto* list = dynamic_cast<CDesignList*>(design->Lists().Find(-1));
    ASSERT_TRUE(list);
    auto* companion = dynamic_cast<CDesignItem*>(list->Items().Find(XP_L6_POS));
    ASSERT_TRUE(companion);
    EXPECT_TRUE(companion->Held()->GetMembers() & CL6PosStyle::M_LAYOUT);
    CL6Root* root = FirstRoot(companion);
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->IsNotAttached());
    EXPECT_DOUBLE_EQ(LeftMargin(root), 0.5);
    EXPECT_EQ(root->Count(CL6Root::kGridRows), 2);
    EXPECT_EQ(host.toNewCount, 1);
    // The value read stays out of the position layout itself.
    CRecordingWriter current;
    dynamic_cast<CDesignItem*>(list->Items().Find(XP_POS_LAYOUT))->Enumerate(&current);
    EXPECT_EQ(Values(current, kOldLayoutId), std::vector<LONG>{});
  }
}

// A stored grid beyond the cell limit (here 32767 rows of one column) refuses the file whole
// instead of making its cells.
TEST(FirstGenFileTest, StoredGridBeyondTheCellLimitRefusesTheFile) {
  for (const int16_t rows : {int16_t{32767}, int16_t{0}, int16_t{-3}}) {
    SCOPED_TRACE(rows);
    CConvertingHost host;
    XPtr<XProject> opened;
    EXPECT_EQ(Open(OldFile(0.5, rows), host, opened), 106);
    EXPECT_FALSE(opened);
  }
}

// 298 outside reading, or naming no layout, changes nothing.
TEST_F(FirstGenLayoutTest, OldLayoutIdOutsideReadingOrNamingNothingIsIgnored) {
  CDesignMap* design = Design(4);
  CDesignItem* position = Item(design, XP_POS_LAYOUT, 0x1E7FB);
  ASSERT_TRUE(position);
  const auto* list = dynamic_cast<CDesignList*>(design->Lists().Find(-1));
  const LONG zero = 0, unknown = 77;
  for (const bool reading : {false, true}) {
    if (reading) project->SuspendNotifications();
    for (const LONG* id : {&zero, &unknown, &zero}) {
      CAutoUpdate update(static_cast<XProject*>(project.get()));
      position->SetValueById(kOldLayoutId, reading ? id : &zero, 0);
    }
    if (reading) project->ResumeNotifications();
  }
  EXPECT_EQ(list->Items().Find(XP_L6_POS), nullptr);
  EXPECT_EQ(host.toNewCount, 0);
}

// A design hands out its content as a new, unattached first-generation layout filled by the
// converter from its first root; without a root, or without a converter, it hands out none.
TEST_F(FirstGenLayoutTest, DesignHandsOutItsContentAsANewFirstGenerationLayout) {
  CDesignMap* design = Design(5);
  CDesignItem* companion = Item(design, XP_L6_POS, CL6PosStyle::M_LAYOUT);
  ASSERT_TRUE(companion);
  GiveRoot(companion, Root(0.75).get());
  XPtr<vlxls::ILSBoxLayout> layout;
  ASSERT_TRUE(design->GetBoxLayout(&layout, 0));
  auto* made = dynamic_cast<vlx::CBoxLayout*>(layout.get());
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->IsNotAttached());
  EXPECT_NE(made->GetKey(), 0);
  EXPECT_DOUBLE_EQ(firstgenfakes::LeftMargin(made), 0.75);
  ASSERT_TRUE(OldLayout(0));
  EXPECT_DOUBLE_EQ(firstgenfakes::LeftMargin(OldLayout(0)), kDefaultMargin);

  // A filled out value is cleared when there is nothing to hand out.
  const XPtr<vlxls::ILSBoxLayout> first = layout;
  CDesignMap* bare = Design(6);
  EXPECT_FALSE(bare->GetBoxLayout(&layout, 0));
  EXPECT_FALSE(layout);

  projectfakes::CHost plain;
  XPtr<vlx::CProject> unconverted = projectfakes::NewProject(plain);
  XPtr<XChBoxDesign> other;
  unconverted->CreateBoxDesign(&other, 5);
  layout = first;
  EXPECT_FALSE(dynamic_cast<CDesignMap*>(other.get())->GetBoxLayout(&layout, 0));
  EXPECT_FALSE(layout);
}
