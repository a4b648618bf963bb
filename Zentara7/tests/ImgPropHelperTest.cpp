// The picture helper of plain format sheets: the chart's picture dialog fills the sheet's picture
// record, and the property panel has no agent while a helper lives, however many are nested.
#include <gtest/gtest.h>

#include <vector>

#include "ChartWindowFixture.h"
#include "Widgetry/XPropInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "controllers/ImgPropHelper.h"
#include "document/ZTModel.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "platform/ui/MessageBox.h"
#include "sheets/ICallReplacePicture.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"

namespace chartwin {
namespace {

// The picture dialog's stand-in: it opens the file it is told, or is cancelled.
struct CPictureChoice {
  static inline CString path;
  static BOOL Answer(tagXOFN* request) {
    if (path.IsEmpty()) return FALSE;
    path.str().copy(request->lpstrFile, request->nMaxFile - 1);
    request->lpstrFile[path.GetLength()] = 0;
    request->nSaveType = 0;
    return TRUE;
  }
};

class ImgPropHelperTest : public ChartWindowTest {
protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    panel = CXPropInfo::createGlobalPropInfo(&app);
    CZTModel::SetPictureDialog(&CPictureChoice::Answer);
  }
  void TearDown() override {
    CZTModel::SetPictureDialog(nullptr);
    CPictureChoice::path.Empty();
    CXPropInfo::releaseGlobalPropInfo();
    ChartWindowTest::TearDown();
  }
  CXPropInfo* panel = nullptr;
};

TEST_F(ImgPropHelperTest, WithoutAViewOrARecordNoDialogRuns) {
  CPictureChoice::path = u"" ZT_TESTDATA "/imgkit/src24.png";
  CImgCBData record;
  EXPECT_FALSE(CImgPropHelper(nullptr).doReplacePicture(nullptr, &record));
  EXPECT_FALSE(record.picture);
  CZentaraView* view = Open();
  EXPECT_FALSE(CImgPropHelper(view).doReplacePicture(view, nullptr));
}

TEST_F(ImgPropHelperTest, AChosenPictureFillsTheRecordAndAFileThatIsNoPictureKeepsTheOldOne) {
  CZentaraView* view = Open();
  CImgPropHelper helper(view);
  CImgCBData record;
  record.ownerKind = 3;
  CPictureChoice::path = u"" ZT_TESTDATA "/imgkit/src24.png";
  ASSERT_TRUE(helper.doReplacePicture(view, &record));
  ASSERT_TRUE(record.picture);
  vlxpu::IPUPicture* chosen = record.picture.get();
  // A file that is no picture is told; a cancel is not.
  std::vector<CString> told;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) { return told.push_back(request.text), IDOK; });
  CPictureChoice::path = u"" ZT_TESTDATA "/sample/sample.ztx";
  EXPECT_FALSE(helper.doReplacePicture(view, &record));
  EXPECT_EQ(record.picture.get(), chosen);
  CPictureChoice::path.Empty();
  EXPECT_FALSE(helper.doReplacePicture(view, &record));
  EXPECT_EQ(record.picture.get(), chosen);
  EXPECT_EQ(told, std::vector<CString>{CString(u"The picture cannot be read.")});
}

TEST_F(ImgPropHelperTest, NestedHelpersGiveBackTheAgentThatWasSetBeforeTheOuterOne) {
  CZentaraView* view = Open();
  auto* tool = static_cast<IXPropAgent*>(view->GetViewport().GetController());
  ASSERT_TRUE(tool);
  panel->setPropAgent(tool);
  {
    CImgPropHelper outer(view);
    EXPECT_EQ(panel->getPropAgent(), nullptr);
    {
      CImgPropHelper inner(view);
      EXPECT_EQ(panel->getPropAgent(), nullptr);
    }
    EXPECT_EQ(panel->getPropAgent(), nullptr);
  }
  EXPECT_EQ(panel->getPropAgent(), tool);
  panel->setPropAgent(nullptr);
}

}  // namespace
}  // namespace chartwin

namespace chartwin {
namespace {

TEST_F(ImgPropHelperTest, TheViewReplacesAPictureAsOneStepAndNothingWithoutAnObject) {
  CZentaraView* view = Open();
  XPtr<XChFieldVal> value;
  for (CZTBox* box : Boxes(view))
    for (CZTLabel* at = box->GetFirstField(); at && !value; at = box->GetNextLabelOrField(at, true, nullptr, nullptr, 0, true))
      if (auto* field = dynamic_cast<CZTField*>(at); field && field->IsPicture() && field->GetXField())
        field->GetXField()->GetFieldVal(&value);
  ASSERT_TRUE(value);
  XPtr<vlxpu::IPUPicture> picture;
  ASSERT_TRUE(document->GetXProject()->CreatePictureFromFile(&picture, u"" ZT_TESTDATA "/imgkit/src24.png", 1));
  const int steps = UndoCount(document->GetXProject());
  ICallReplacePicture& pictures = *view;
  pictures.replacePicture(nullptr, picture.get());
  EXPECT_EQ(UndoCount(document->GetXProject()), steps);
  pictures.replacePicture(static_cast<vlx::XObj*>(value.get()), picture.get());
  EXPECT_EQ(UndoCount(document->GetXProject()), steps + 1);
  EXPECT_EQ(CZTModel::HeldPicture(static_cast<vlx::XObj*>(value.get())).get(), picture.get());
}

}  // namespace
}  // namespace chartwin
