// The HTML container preferences over a chart with boxes: what it offers, what OK keeps in the
// job's parameters, that Cancel and refused sizes keep nothing, and the stored link's form.
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <functional>

#include "ChartBoxesFixture.h"
#include "PubKit/CPubDocStructure.h"
#include "PubKit/ProjectLookup.h"
#include "PubKit/PubParams.h"
#include "import/manager/CPidManager.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TreeCtrl.h"
#include "sheets/CXHtmlDlg.h"

namespace {

struct HtmlContainerDlgTest : ChartBoxesFixture {
  LONG team = -1;
  XPtr<XChSubChart> main;
  CString chartName, subChartName;

  void SetUp() override {
    ChartBoxesFixture::SetUp();
    team = NewField(u"Team");
    for (const WCHAR* value : {u"Red", u"Blue", u"Red", u""}) SetValue(Below(top.get()).get(), team, value);
    ASSERT_TRUE(chart->GetMainSubChart(&main) && main);
    chartName = pubkit::ObjectName(chart.get());
    subChartName = pubkit::ObjectName(main.get());
  }

  // Runs the dialog over the job; the script acts on it, then the button ends it. A dialog that
  // the button left open is noted and cancelled.
  int Run(CPubDocStructure& job, const std::function<void(CXHtmlDlg&)>& script, UINT end = IDOK) {
    CXHtmlDlg dialog(manager.get(), &job);
    leftOpen = false;
    QTimer::singleShot(0, [&] {
      script(dialog);
      dialog.SendMessage(WM_COMMAND, end, 0);
      leftOpen = Open(dialog);
      if (leftOpen) dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    return int(dialog.DoModal());
  }
  int Run(const std::function<void(CXHtmlDlg&)>& script, UINT end = IDOK) {
    CPidManager pids(manager.get());
    CPubDocStructure job(project.get());
    job.SetPidManager(&pids);
    job.Load();
    return Run(job, script, end);
  }
  bool leftOpen = false;
  static CString FirstField(CWnd& dialog) {
    CString first;
    CComboBox(dialog.GetDlgItem(CXHtmlDlg::IDC_FIELD)->GetSafeHwnd()).GetLBText(0, first);
    return first;
  }
  static bool Open(CWnd& dialog) { return dialog.GetSafeHwnd() && dialog.GetSafeHwnd()->isVisible(); }
  static CString Text(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->GetWindowText(); }
  static std::vector<CString> Positions(CWnd& dialog) {
    CListBox list(dialog.GetDlgItem(CXHtmlDlg::IDC_POSITIONS)->GetSafeHwnd());
    std::vector<CString> values(list.GetCount());
    for (int i = 0; i < list.GetCount(); ++i) list.GetText(i, values[i]);
    return values;
  }
  static void DoubleClickPosition(CWnd& dialog, int index) {
    CWnd* list = dialog.GetDlgItem(CXHtmlDlg::IDC_POSITIONS);
    CListBox(list->GetSafeHwnd()).SetCurSel(index);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CXHtmlDlg::IDC_POSITIONS, LBN_DBLCLK), LPARAM(list->GetSafeHwnd()));
  }
  static CTreeCtrl Tree(CWnd& dialog) { return CTreeCtrl(dialog.GetDlgItem(CXHtmlDlg::IDC_SUBCHARTS)->GetSafeHwnd()); }
  std::vector<int32_t> StoredSizes() {
    int32_t sizes[2] = {-1, -1};
    const LONG stored = manager->GetParamBinary(pubparam::ViewerHtmlDimensions, sizeof sizes, sizes, -1);
    return stored == sizeof sizes ? std::vector<int32_t>{sizes[0], sizes[1]} : std::vector<int32_t>{};
  }
};

TEST_F(HtmlContainerDlgTest, OkKeepsTheSizeTheValueAndTheSubChartAndTheNextRunShowsThem) {
  std::vector<CString> positions;
  CString width, height, field, first, root;
  std::vector<int32_t> storedAtOnce;
  ASSERT_EQ(Run([&](CXHtmlDlg& dialog) {
              width = Text(dialog, CXHtmlDlg::IDC_WIDTH);
              height = Text(dialog, CXHtmlDlg::IDC_HEIGHT);
              storedAtOnce = StoredSizes();
              field = Text(dialog, CXHtmlDlg::IDC_FIELD);
              first = FirstField(dialog);
              CTreeCtrl tree = Tree(dialog);
              root = tree.GetItemText(tree.GetRootItem());
              EXPECT_FALSE(dialog.GetDlgItem(CXHtmlDlg::IDC_SOURCE)->IsWindowVisible());
              dialog.GetDlgItem(CXHtmlDlg::IDC_WIDTH)->SetWindowText(u"80");
              // The chosen field lists its values once each.
              auto* fields = qobject_cast<QComboBox*>(dialog.GetDlgItem(CXHtmlDlg::IDC_FIELD)->GetSafeHwnd());
              fields->setCurrentIndex(fields->findText(QStringLiteral("Team")));
              EXPECT_EQ(Positions(dialog), (std::vector<CString>{u"Blue", u"Red"}));
              DoubleClickPosition(dialog, 1);
              tree.SelectItem(tree.GetRootItem());
            }),
            IDOK);
  // First use: the whole page, stored as soon as the dialog opens.
  EXPECT_EQ(width, u"100");
  EXPECT_EQ(height, u"100");
  EXPECT_EQ(storedAtOnce, (std::vector<int32_t>{100, 100}));
  EXPECT_EQ(field, first);
  EXPECT_EQ(root, chartName.IsEmpty() ? subChartName : chartName + u": " + subChartName);

  EXPECT_EQ(StoredSizes(), (std::vector<int32_t>{80, 100}));
  EXPECT_EQ(manager->GetParamStringW(pubparam::ViewerLinkParameter, -1),
            u"Team\nRed\n" + chartName + u"\n" + subChartName);
  // The parameters travel with the project.
  EXPECT_EQ(CPidManager(manager.get()).GetXProject(), project.get());

  Run(
      [&](CXHtmlDlg& dialog) {
        width = Text(dialog, CXHtmlDlg::IDC_WIDTH);
        field = Text(dialog, CXHtmlDlg::IDC_FIELD);
        positions = {Text(dialog, CXHtmlDlg::IDC_VALUE), Text(dialog, CXHtmlDlg::IDC_SUBCHART)};
      },
      IDCANCEL);
  EXPECT_EQ(width, u"80");
  EXPECT_EQ(field, u"Team");
  EXPECT_EQ(positions, (std::vector<CString>{u"Red", subChartName}));
}

TEST_F(HtmlContainerDlgTest, CancelAndARefusedSizeStoreNothing) {
  Run([](CXHtmlDlg& dialog) { dialog.GetDlgItem(CXHtmlDlg::IDC_WIDTH)->SetWindowText(u"80"); });
  const struct {
    const char16_t* width;
    UINT end;
    bool staysOpen;
  } cases[] = {{u"50", IDCANCEL, false}, {u"120", IDOK, true}, {u"", IDOK, true}};
  for (const auto& c : cases) {
    boxes.clear();
    EXPECT_EQ(Run(
                  [&](CXHtmlDlg& dialog) {
                    dialog.GetDlgItem(CXHtmlDlg::IDC_WIDTH)->SetWindowText(c.width);
                    dialog.GetDlgItem(CXHtmlDlg::IDC_VALUE)->SetWindowText(u"Blue");
                  },
                  c.end),
              IDCANCEL);
    EXPECT_EQ(leftOpen, c.staysOpen) << ToUtf8(c.width);
    EXPECT_EQ(boxes.size(), c.staysOpen ? 1u : 0u) << ToUtf8(c.width);
    EXPECT_EQ(StoredSizes(), (std::vector<int32_t>{80, 100}));
    EXPECT_EQ(manager->GetParamStringW(pubparam::ViewerLinkParameter, -1).Find(u"Blue"), -1);
  }
}

// A stored field that is gone falls back to the first field; a sub-chart left out of the publish
// is not offered.
TEST_F(HtmlContainerDlgTest, AGoneFieldGivesTheFirstAndAnUnpublishedSubChartIsNotOffered) {
  manager->PutParamStringW(pubparam::ViewerLinkParameter, u"Gone\nRed\n\n", -1);
  CPidManager pids(manager.get());
  CPubDocStructure job(project.get());
  job.SetPidManager(&pids);
  job.Load();
  job.ExcludeProjElem(pubkit::ObjectId(main.get()), true);
  CString field, first;
  UINT items = 1;
  Run(job, [&](CXHtmlDlg& dialog) {
    field = Text(dialog, CXHtmlDlg::IDC_FIELD);
    first = FirstField(dialog);
    items = Tree(dialog).GetCount();
  });
  EXPECT_EQ(field, first);
  EXPECT_EQ(items, 0u);
}

TEST(HtmlContainerLinkTest, ALineFeedInsideAPartIsStoredAsABlankAndTheFirstFourPartsAreRead) {
  const CString parts[4] = {u"Team", u"Red\nand Blue", u"Chart", u"Top"};
  const CString joined = CXHtmlDlg::JoinLink(parts);
  EXPECT_EQ(joined, u"Team\nRed and Blue\nChart\nTop");
  const struct {
    const char16_t* stored;
    std::vector<CString> read;
  } cases[] = {{u"Team\nRed and Blue\nChart\nTop", {u"Team", u"Red and Blue", u"Chart", u"Top"}},
               {u"Team\nRed", {u"Team", u"Red", u"", u""}},
               {u"", {u"", u"", u"", u""}},
               {u"a\nb\nc\nd\ne", {u"a", u"b", u"c", u"d"}}};
  for (const auto& c : cases) {
    CString read[4];
    CXHtmlDlg::SplitLink(c.stored, read);
    EXPECT_EQ(std::vector<CString>(std::begin(read), std::end(read)), c.read) << ToUtf8(c.stored);
  }
}

}  // namespace
