// The bundled sample project (testdata/sample/sample.ztx, made by examples/sample_project.cpp)
// opens with everything its maker put in: the box tree with names and titles, the assistant, the
// co-managers and their shared staff, the collapsed branch, the second branch style, the photo and
// the rich title.
#include <gtest/gtest.h>

#include <string>

#include "PictureFakes.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "objects/core/CDataUnknown.h"
#include "orgdata/boxes/CPosition.h"
#include "tests/fixtures/ProjectFakes.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

using picturefakes::CFakeImageProvider;
using vlx::CPosition;

namespace {

class CSampleHost : public projectfakes::CHost {
public:
  vlxpu::IPUImageProvider* createImageProvider() const override { return const_cast<CFakeImageProvider*>(&provider); }
  CFakeImageProvider provider;
};

XVariant ValueOf(vlx::XObj* object) {
  XVariant value;
  if (auto* data = dynamic_cast<vlx::CDataUnknown*>(object)) data->GetValue(value);
  return value;
}

class SampleProjectTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    XPtr<XIterator> fields;
    project->EnumFieldDefs(&fields);
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item) && item;) {
      auto* field = dynamic_cast<XChFieldDef*>(item.get());
      const EFieldSchema schema = field ? field->GetSchema() : efsGeneral;
      if (schema == efsName) name = field->GetId();
      if (schema == efsTitle) title = field->GetId();
      if (schema == efsPicture) photo = field->GetId();
    }
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    XPtr<XChart> chart;
    subChart->GetChart(&chart);
    auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
    root = tree ? dynamic_cast<CPosition*>(tree->GetRootPosition()) : nullptr;
    ASSERT_TRUE(root);
  }

  XVariant Value(CPosition* box, LONG field) {
    XPtr<XChField> shown;
    XPtr<XChFieldVal> value;
    if (!box->GetField(field, &shown) || !shown || !shown->GetFieldVal(&value)) return {};
    return ValueOf(value.get());
  }
  std::string Text(CPosition* box, LONG field) { return ToUtf8(Value(box, field).GetText()); }

  // The tree in order: assistants groups in [], other groups in {}, co-manager groups in <>, each
  // box as its name, a co-manager's marked with *.
  std::string Shape(CPosition* box) {
    std::string out;
    for (CPosition* child : box->ChildrenInOrder()) {
      const std::string inner = Shape(child);
      std::string part;
      if (child->GetKind() == CPosition::kCoManagerGroup) part = "<" + inner + ">";
      else if (child->GetKind() == CPosition::kGroupNode && child->BranchStyle() == CPosition::kAssistantsStyle) part = "[" + inner + "]";
      else if (child->GetKind() == CPosition::kGroupNode) part = "{" + inner + "}";
      else part = Text(child, name) + (child->GetKind() == CPosition::kCoManager ? "*" : "") + (inner.empty() ? "" : "(" + inner + ")");
      out += (out.empty() ? "" : " ") + part;
    }
    return out;
  }
  CPosition* Find(CPosition* box, const std::string& wanted) {
    for (CPosition* child : box->ChildrenInOrder()) {
      if (child->GetKind() != CPosition::kCoManagerGroup && child->GetKind() != CPosition::kGroupNode &&
          Text(child, name) == wanted)
        return child;
      if (CPosition* found = Find(child, wanted)) return found;
    }
    return nullptr;
  }

  CSampleHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  CPosition* root = nullptr;
  LONG name = -1, title = -1, photo = -1;
};

}  // namespace

TEST_F(SampleProjectTest, ThirtyOneBoxesOverFourLevelsWithAnAssistantAndSharedCoManagers) {
  EXPECT_EQ(project->CountBoxes(nullptr), 31);
  EXPECT_EQ(Shape(root),
            "Helen Carter([Marcus Reed] "
            "Olivia Grant(Samuel Ortiz(Ada Byrne Ben Ford) Grace Liu(Kim Lee) Peter Novak Ruth Evans) "
            "Daniel Brooks(Aisha Khan(Tom Weber Lena Fischer Ravi Patel) Carlos Mendez(Mia Jensen Noah Clarke)) "
            "Sophie Laurent(Ethan Moore Chloe Adams Lucas Silva Emma Rossi) "
            "James Wilson(<Ivy Turner Leo Martin Zoe Hall Adam Scott> Nina Petrova* Omar Haddad*) "
            "Ruth Evans)");
  for (auto [who, shown] : {std::pair{"Helen Carter", "Chief Executive Officer"}, {"Marcus Reed", "Executive Assistant"},
                            {"Nina Petrova", "Logistics Co-Manager"}, {"Ben Ford", "Accountant"}}) {
    CPosition* box = Find(root, who);
    ASSERT_TRUE(box) << who;
    EXPECT_EQ(Text(box, title), shown) << who;
  }
}

TEST_F(SampleProjectTest, OneBranchIsCollapsedAndOneStandsInALeftColumn) {
  struct Case {
    const char* who;
    bool collapsed;
    LONG style;
  } cases[] = {{"Carlos Mendez", true, 0}, {"Aisha Khan", false, 0}, {"Sophie Laurent", false, 11}, {"James Wilson", false, 20}};
  for (const Case& c : cases) {
    CPosition* box = Find(root, c.who);
    ASSERT_TRUE(box) << c.who;
    CPosLayout layout(CPosLayout::M_COLLAPSED);
    ASSERT_TRUE(box->GetPosLayout(layout, 0)) << c.who;
    EXPECT_EQ((layout.flags & CPosLayout::F_COLLAPSED) != 0, c.collapsed) << c.who;
    CBranchLayout branch(CBranchLayout::M_STYLE);
    ASSERT_TRUE(box->GetBranchLayout(branch)) << c.who;
    EXPECT_EQ(branch.style & 0x1F, c.style) << c.who;
  }
}

TEST_F(SampleProjectTest, TheTopBoxShowsItsPhotoAndTheChartHasARichTitle) {
  CPosition* top = Find(root, "Helen Carter");
  ASSERT_TRUE(top && photo != -1);
  auto* picture = dynamic_cast<vlxpu::IPUPicture*>(Value(top, photo).GetObject());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetKind(), 3);  // stored in the file
  ASSERT_TRUE(picture->GetImage());
  const std::vector<BYTE>& png = host.provider.stored[CFakeImageProvider::Of(picture->GetImage())->storageKey];
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");

  CL6PosStyle style(CL6PosStyle::M_LAYOUT);
  ASSERT_TRUE(top->GetL6PosStyle(style, 0));
  auto* layout = dynamic_cast<vlxl6::ILSBoxLayout*>(style.layout.get());
  ASSERT_TRUE(layout);
  XPtr<XIterator> shown;
  layout->EnumShownFieldDefs(&shown);
  std::vector<LONG> ids;
  for (XPtr<vlx::XObj> item; shown && shown->GetNext(&item) && item;)
    if (auto* field = dynamic_cast<XChFieldDef*>(item.get())) ids.push_back(field->GetId());
  EXPECT_EQ(ids, (std::vector<LONG>{name, title, photo}));

  XPtr<XChSubTitle> heading;
  ASSERT_TRUE(subChart->GetSubTitle(0, &heading));
  XVariant rich;
  heading->GetRichText(rich, false);
  const std::u16string text = rich.GetText();
  EXPECT_NE(text.find(u"\\b\\cf1 Example Corporation"), std::u16string::npos);
  EXPECT_NE(text.find(u"Organisation chart"), std::u16string::npos);
}
