// The project's default stores: their lists and items after a new project is set up.
#include <gtest/gtest.h>

#include "FormatFakes.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "charts/designs/CDesignMap.h"

using namespace formatfakes;
using namespace projectfakes;

namespace {

vlx::CDesignMap* Store(vlx::CProject* project, LONG id) {
  XPtr<XDataUnknown> found;
  project->GetSubObject(vlx::kDefaultsClass, id, &found);
  return dynamic_cast<vlx::CDesignMap*>(found.get());
}

}  // namespace

TEST(DefaultStoresTest, ANewProjectSeedsItsStores) {
  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  vlx::CDesignMap* drawings = Store(project, -36);
  ASSERT_TRUE(drawings);
  std::vector<LONG> keys, counts;
  for (const auto& [key, list] : drawings->Lists().Items()) {
    keys.push_back(key);
    counts.push_back(static_cast<LONG>(dynamic_cast<vlx::CDesignList*>(list)->Items().Items().size()));
  }
  EXPECT_EQ(keys, (std::vector<LONG>{-1, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(counts, (std::vector<LONG>{3, 3, 3, 5, 5, 6, 5, 5}));

  auto* textFrames = dynamic_cast<vlx::CDesignList*>(drawings->Lists().Find(4));
  auto* style = dynamic_cast<vlx::CDesignItem*>(textFrames->Items().Find(XP_DRAWING));
  ASSERT_TRUE(style && style->Held());
  EXPECT_EQ(dynamic_cast<CDrawingStyle&>(*style->Held()).drawingType, 4);

  CRecordingWriter older(0x600F2);
  drawings->Enumerate(&older);
  EXPECT_EQ(older.children.size(), 7u);  // no comment list in older files

  vlx::CDesignMap* categories = Store(project, -48);
  ASSERT_TRUE(categories);
  EXPECT_EQ(categories->Lists().Items().size(), 14u);
}
