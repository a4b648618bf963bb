// The save dialog of the document base: the proposed name, the choices and settings each save
// type offers, the request the dialog is shown with and the flags a confirmed dialog leaves.
#include <gtest/gtest.h>

#include "DocTestSupport.h"
#include "ZtCommon/SaveChartDialog.h"

namespace {

using namespace doctest;

TEST(SaveDialog, TheProposedNameIsThePathWithoutExtensionOrTheTitleUpToItsFirstSeparator) {
  struct Case {
    const WCHAR* path;
    const WCHAR* title;
    bool replace;
    const char* proposed;
  } const cases[] = {
      {u"", u"Chart1", true, "Chart1"},
      {u"", u"Report: draft", true, "Report"},
      {u"", u"a/b\\c:d", true, "a"},
      {u"", u"left\\right", true, "left"},
      {u"/charts/Chart.ztx", u"Chart.ztx", true, "/charts/Chart"},
      {u"/charts/Chart.ztx", u"Chart.ztx", false, "/charts/Chart"},
      {u"/charts.old/Chart", u"Chart", false, "/charts.old/Chart"},
      {u"", u"Untitled", false, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ToUtf8(ProposedSaveName(c.path, c.title, c.replace).str()), c.proposed) << ToUtf8(c.title);
}

TEST(SaveDialog, EachSaveTypeOffersItsChoicesAndSettings) {
  // Masks with a selection; without one the selection's bit goes.
  const int masks[] = {15, 4, 15, 4, 15, 4, 14, 0, 0, 0, 0, 0, 0, 0, 0};
  const bool settings[] = {true, false, true, false, true, false, true, false, false, false, false, false, false, false, false};
  TSaveTypeMgr withSelection(true, false), without(false, false);
  CString name(u"kept");
  withSelection.GetName(4, name);
  EXPECT_EQ(ToUtf8(name.str()), "kept");
  withSelection.GetName(2, name);
  EXPECT_EQ(ToUtf8(name.str()), "Sub-chart");
  for (int index = 0; index < 15; ++index) {
    EXPECT_EQ(withSelection.GetSaveTypes(index), DWORD(masks[index])) << index;
    EXPECT_EQ(without.GetSaveTypes(index), DWORD(masks[index] & ~kChooseSelection)) << index;
    EXPECT_EQ(withSelection.HasSaveTypes(index), masks[index] != 0) << index;
    EXPECT_EQ(withSelection.IsSettingsEnabled(index), settings[index]) << index;
  }
  EXPECT_EQ(withSelection.GetSaveTypes(15), 0u);
  EXPECT_EQ(withSelection.GetCount(), 4);
  EXPECT_EQ(withSelection.GetItemData(3), DWORD_PTR(3));
  std::vector<int> templates{9};
  EXPECT_TRUE(withSelection.GetTemplateFileTypes(templates));
  EXPECT_EQ(templates, (std::vector<int>{9, 1, 3, 5}));
}

TEST(SaveDialog, TheRemoveReferenceBoxFollowsTheDataSourceAndTheKind) {
  struct Case {
    bool dataSource;
    int index;
    bool flagged;
    bool checked, enabled;
  } const cases[] = {
      {true, 0, false, false, true},  {true, 0, true, true, true},   {true, 2, false, true, false},
      {true, 4, false, true, false},  {true, 6, false, true, false}, {false, 0, true, false, false},
      {false, 6, true, false, false},
  };
  for (const Case& c : cases) {
    const CRemoveReferenceBox box = RemoveReferenceBoxFor(c.dataSource, CZentaraDocBase::GetFileType(c.index), c.flagged);
    EXPECT_EQ(box.checked, c.checked) << c.index << c.dataSource << c.flagged;
    EXPECT_EQ(box.enabled, c.enabled) << c.index << c.dataSource << c.flagged;
  }
}

// The dialog the tests show: it records the request and answers as told.
struct CFakeDialog {
  static bool Show(CSaveChartRequest& request) {
    shown = request;
    shownManager = request.saveTypes != nullptr;
    shownDataSource = request.saveTypes && request.saveTypes->m_bDataSource;
    shownSelection = request.saveTypes && request.saveTypes->m_bSelection;
    if (!confirm) return false;
    request.file = u"/charts/chosen.ztml";
    request.typeIndex = typeIndex;
    request.saveWhat = 2;
    request.saveTypes->m_nFlags = flags;
    return true;
  }
  static inline CSaveChartRequest shown;
  static inline bool shownManager = false, shownDataSource = false, shownSelection = false;
  static inline bool confirm = true;
  static inline int typeIndex = 0, flags = 0;
};

TEST(SaveDialog, TheDialogIsAskedForTheFifteenTypesAndAConfirmedOneLeavesItsFlags) {
  CTestApp app;
  CTestDoc doc;
  doc.SetPathName(u"/charts/Chart.ztx");
  SetSaveChartDialog(&CFakeDialog::Show);
  CString name;
  CSaveChartRequest* request = nullptr;

  CFakeDialog::typeIndex = 0, CFakeDialog::flags = 4;
  ASSERT_TRUE(doc.ShowSaveChartDialog(false, true, name, request));
  const CSaveChartRequest& shown = CFakeDialog::shown;
  EXPECT_EQ(ToUtf8(shown.file.str()), "/charts/Chart");
  EXPECT_EQ(shown.flags, 0x806u);
  EXPECT_EQ(shown.kind, 0x81);
  EXPECT_EQ(ToUtf8(shown.title.str()), "Save a Copy As");
  EXPECT_EQ(ToUtf8(shown.defaultExtension.str()), "ztx");
  EXPECT_EQ(shown.maxFile, 260);
  EXPECT_EQ(shown.helpId, 353);
  EXPECT_TRUE(CFakeDialog::shownManager);
  EXPECT_TRUE(CFakeDialog::shownSelection);
  EXPECT_EQ(ToUtf8(shown.filter.str()),
            "Zentara 7 File (*.ztx)|*.ztx|Zentara 7 Template File (*.ztxt)|*.ztxt|Zentara 6 File (*.ztx)|*.ztx|"
            "Zentara 6 Template File (*.ztxt)|*.ztxt|Zentara 5 File (*.ztx)|*.ztx|Zentara 5 Template File (*.ztxt)|*.ztxt|"
            "Zentara XML (*.ztml)|*.ztml|HTML Document (*.html)|*.html|JPEG File (*.jpg)|*.jpg|TIFF File (*.tiff)|*.tiff|"
            "GIF File (*.gif)|*.gif|PNG File (*.png)|*.png|Windows Bitmap (*.bmp)|*.bmp|"
            "Windows Metafile (*.wmf)|*.wmf|Windows Enhanced Metafile (*.emf)|*.emf|");
  EXPECT_EQ(ToUtf8(name.str()), "/charts/chosen.ztml");
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->saveWhat, 2);
  EXPECT_EQ(doc.GetSaveChoiceFlags(), 4);

  // Without a data source the markup type keeps the flags; with one (a current hierarchy) it drops
  // the reference even when the settings were not opened.
  CFakeDialog::typeIndex = 6, CFakeDialog::flags = 2;
  ASSERT_TRUE(doc.ShowSaveChartDialog(true, false, name, request));
  EXPECT_EQ(ToUtf8(CFakeDialog::shown.title.str()), "Save As");
  EXPECT_FALSE(CFakeDialog::shownDataSource);
  EXPECT_FALSE(CFakeDialog::shownSelection);
  EXPECT_EQ(doc.GetSaveChoiceFlags(), 2);
  XPtr<XChSubChart> subChart;
  XPtr<XChHierarchy> hierarchy;
  ASSERT_TRUE(doc.project->GetFirstSubChart(&subChart));
  subChart->GetHierarchy(&hierarchy);
  ASSERT_TRUE(hierarchy);
  hierarchy->MakeCurrent(nullptr);
  ASSERT_TRUE(doc.ShowSaveChartDialog(true, false, name, request));
  EXPECT_TRUE(CFakeDialog::shownDataSource);
  EXPECT_EQ(doc.GetSaveChoiceFlags(), 2 | CZentaraDocBase::kRemoveDataSource);

  // A cancelled dialog leaves the flags.
  CFakeDialog::confirm = false;
  EXPECT_FALSE(doc.ShowSaveChartDialog(true, false, name, request));
  EXPECT_EQ(doc.GetSaveChoiceFlags(), 3);
  SetSaveChartDialog(nullptr);
  CFakeDialog::confirm = true;
}

}  // namespace
