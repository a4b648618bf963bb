// Publishing from the chart view: the wizard gets a copy, so the document stays as it was, and
// the copy loses its comments unless it goes to the printer.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "ChartWindowFixture.h"
#include "TempRegistry.h"
#include "VLZtxx/CopyExports.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "document/ModelProperties.h"
#include "document/ProjectCharts.h"
#include "document/XPropList.h"
#include "ZT5Wizard/CWizardManager.h"
#include "ZT5Wizard/IWizardSheet.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiMode.h"

namespace {

using chartwin::ChartWindowTest;

class ViewPublishTest : public ChartWindowTest {
protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    setenv("XDG_CONFIG_HOME", registry.Folder().c_str(), 1);
    settings.reset(CreateZTDbMgr());
    settings->SetMDBProvider();
    settings->SetDataSource(FromUtf8((registry.Folder() / "settings.sqlite").string()));
    settings->SetUser(u"tester");
    ASSERT_TRUE(settings->Open());
    app.database = settings.get();
  }
  void TearDown() override {
    app.database = nullptr;
    settings.reset();
    ChartWindowTest::TearDown();
  }
  void AddComment(XProject* project) {
    XPtr<XChSubChart> first;
    ASSERT_TRUE(project->GetFirstSubChart(&first));
    CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_LEFT | CDrawingStyle::M_TOP |
                        CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
    style.drawingType = 7;
    style.rect = CDoubleRect{1.0, 1.0, 2.0, 2.0};
    XPtr<XProperty> property = MakeProperty(XP_DRAWING, style);
    CXPropList list(property.get());
    ASSERT_TRUE(document->GetModel().InsertFloatingObject(&list, first.get(), 0, 0));
  }
  static int Comments(XProject* project) {
    int count = 0;
    ForEachChart(project, [&](XChart* chart) {
      for (auto enumerate : {&XChart::EnumDrawings, &XChart::EnumBoundDrawings}) {
        XPtr<XIterator> drawings;
        (chart->*enumerate)(&drawings);
        ForEachOf<XChDrawing>(drawings.get(), [&](XChDrawing* drawing) {
          CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE);
          if (drawing->GetDrawingStyle(style) && style.drawingType == 7) ++count;
        });
      }
    });
    return count;
  }

  CTempRegistry registry;
  std::unique_ptr<XZTDbMgr> settings;
};

TEST_F(ViewPublishTest, TheCopysCommentsGoAndTheDocumentKeepsItsOwn) {
  XProject* project = document->GetXProject();
  AddComment(project);
  const int comments = Comments(project);
  ASSERT_GT(comments, 0);
  XPtr<XProject> copy;
  ASSERT_LE(XCopyProject(&copy, project), 9);
  ASSERT_EQ(Comments(copy.get()), comments);
  CZentaraView::RemoveComments(copy.get());
  EXPECT_EQ(Comments(copy.get()), 0);
  EXPECT_EQ(Comments(project), comments);
  CZentaraView::RemoveComments(copy.get());
  EXPECT_EQ(Comments(copy.get()), 0) << "nothing left to remove";
}

TEST_F(ViewPublishTest, APlugInFileHasNoPublisherAndTheDocumentStaysAsItWas) {
  CZentaraView* view = Open();
  AddComment(document->GetXProject());
  document->SetModifiedFlag(FALSE);
  const int comments = Comments(document->GetXProject());
  std::vector<std::string> shown;
  CMessageBoxScript answers([&](const MessageBoxRequest& box) {
    shown.push_back(ToUtf8(box.text.str()));
    return IDOK;
  });
  EXPECT_TRUE(StateIn(view, 32874).enabled);
  Run(view, 32874);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("publisher failed to initialize"), std::string::npos) << shown[0];
  EXPECT_EQ(shown[0].find("%s"), std::string::npos) << shown[0];
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(Comments(document->GetXProject()), comments);
}

// The wizard opens over a copy, and the copy has lost its comments.
TEST_F(ViewPublishTest, PublishOpensTheWizardOverACopy) {
  CZentaraView* view = Open();
  AddComment(document->GetXProject());
  document->SetModifiedFlag(FALSE);
  const int comments = Comments(document->GetXProject());
  AfxSetUiMode(EUiMode::Interactive);
  for (const UINT command : {305u, 304u}) {
    SCOPED_TRACE(command);
    std::string caption;
    int pages = 0, copied = -1;
    XProject* worked = nullptr;
    QTimer::singleShot(0, [&] {
      auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!sheet) return;
      caption = ToUtf8(sheet->GetWindowText().str());
      pages = sheet->GetPageCount();
      if (auto* wizard = dynamic_cast<IWizardSheet*>(sheet)) {
        worked = wizard->getWizardManager()->GetXProject();
        copied = Comments(worked);
      }
      sheet->EndDialog(IDCANCEL);
    });
    Run(view, command);
    EXPECT_EQ(caption, "Publish to ...");
    EXPECT_EQ(pages, 1) << "the options page; the output page follows its Next";
    EXPECT_NE(worked, document->GetXProject());
    EXPECT_EQ(copied, 0);
  }
  AfxSetUiMode(EUiMode::Batch);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(Comments(document->GetXProject()), comments);
}

// Saving, saving under another name and publishing write or copy the project without touching its
// steps: the last edit is still there to undo, whatever ran in between.
TEST_F(ViewPublishTest, SavingAndPublishingLeaveTheLastEditToUndo) {
  CZentaraView* view = Open();
  CMessageBoxScript answers([](const MessageBoxRequest&) { return IDOK; });
  const CString own = FromUtf8((registry.Folder() / "own.ztx").string());
  const CString other = FromUtf8((registry.Folder() / "other.ztx").string());
  const CString viewer = FromUtf8((registry.Folder() / "other.glx").string());
  const struct {
    const char* what;
    std::function<BOOL()> run;
  } cases[] = {
      {"save", [&] { return document->DoSave(own, TRUE); }},
      {"save as", [&] {
         doctest::CSaveDialogAnswer dialog(other, 0);
         return document->DoSave(nullptr, TRUE);
       }},
      {"save as a viewer file", [&] { return document->OnSaveDocument(viewer); }},
      {"publish", [&] {
         Run(view, 32874);
         return TRUE;
       }},
  };
  for (const auto& c : cases) {
    AddComment(document->GetXProject());
    const int comments = Comments(document->GetXProject());
    ASSERT_TRUE(c.run()) << c.what;
    EXPECT_TRUE(StateIn(view, 33092).enabled) << c.what;
    Run(view, 33092);
    EXPECT_EQ(Comments(document->GetXProject()), comments - 1) << c.what;
  }
}

}  // namespace
