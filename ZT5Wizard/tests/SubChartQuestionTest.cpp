// At the end of an import with pages a deep chart offers to be cut into sub-charts: Yes opens the
// Create Sub-charts dialog, whose OK sets the chart's split rule; No, Cancel, a shallow chart and
// a reference-data import leave the chart whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <string>

#include "HierarchyFixture.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "import/steps/CChartOutputWA.h"

namespace sub_chart_question_test {
namespace {

struct SubChartQuestionTest : HierarchyFixture {
  std::vector<std::string> asked;

  // A fresh project whose chart is a chain of records as deep as asked, Ada at the top, imported
  // by a plain or a reference-data manager.
  void Fresh(int depth, bool reference = false) {
    manager.reset();
    scenario.Release();
    project.Release();
    XCreateProject(&project, &host, false, nullptr);
    project->CreateNamedScenario(&scenario, u"", false);
    manager = reference ? std::make_unique<CReferenceManager>(db.get()) : std::make_unique<CImportManager>(db.get());
    ASSERT_TRUE(manager->Create(project.get(), nullptr, true, false, false));
    name = NewField(u"name");
    id = NewField(u"id");
    reportsTo = NewField(u"reportsto");
    dept = NewField(u"dept");
    Keys(id, reportsTo);
    Chain(depth);
  }
  void Chain(int depth) {
    static const char16_t* const names[] = {u"Ada", u"Bob", u"Cy", u"Di", u"Ed", u"Flo"};
    static const char16_t* const ids[] = {u"1", u"2", u"3", u"4", u"5", u"6"};
    std::vector<Row> rows;
    for (int i = 0; i < depth; ++i) rows.push_back({names[i], ids[i], i ? ids[i - 1] : u""});
    Records(rows);
    Build();
  }
  // Finishes the run with pages: the question is answered, and the dialog's button pressed.
  void Finish(int answer, const char* button) {
    CIPInfo info;
    info.m_nRunMode = static_cast<ERunMode>(2);  // a run with pages that writes a file
    manager->SetIPInfo(info);
    manager->SetOutputFile(FromUtf8((folder / "out.ztx").string()));
    std::filesystem::remove(folder / "out.ztx");
    CMessageBoxScript script([&](const MessageBoxRequest& box) {
      asked.push_back(Narrow(box.text));
      if (answer == IDYES)
        QTimer::singleShot(0, [button] {
          if (QWidget* dialog = QApplication::activeModalWidget())
            for (QPushButton* push : dialog->findChildren<QPushButton*>())
              if (push->text() == button) push->click();
        });
      return answer;
    });
    CChartOutputWA step(manager.get());
    step.SetRunSubCharting(true);
    step.Load();
    ASSERT_TRUE(step.Execute());
  }
  std::string Split() {
    CSplitStyle style(CSplitStyle::M_SPLIT_MODE | CSplitStyle::M_SPLIT_VALUE);
    const XPtr<XChart> chart = Chart();
    if (!chart->GetSplitStyle(style) || style.splitMode == -1) return "none";
    return std::to_string(style.splitMode) + ":" + std::to_string(style.splitValue.GetLong());
  }
};

TEST_F(SubChartQuestionTest, OnlyYesAndOkCutADeepChart) {
  struct Case {
    int depth;
    bool reference;
    int answer;
    const char* button;
    bool askedOnce;
    const char* split;
  };
  for (const Case& c : {Case{5, false, IDYES, "OK", true, "0:2"}, Case{5, false, IDNO, "OK", true, "none"},
                        Case{5, false, IDYES, "Cancel", true, "none"}, Case{3, false, IDYES, "OK", false, "none"},
                        Case{5, true, IDYES, "OK", false, "none"}}) {
    Fresh(c.depth, c.reference);
    asked.clear();
    Finish(c.answer, c.button);
    EXPECT_EQ(asked, c.askedOnce ? std::vector<std::string>{"Do you want to sub-chart?"} : std::vector<std::string>{})
        << c.depth << c.reference << c.answer << c.button;
    EXPECT_EQ(Split(), c.split) << c.depth << c.reference << c.answer << c.button;
  }
}

}  // namespace
}  // namespace sub_chart_question_test
