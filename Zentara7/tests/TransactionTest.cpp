// Transactions: one step per edit, announced once by the outermost end, and the change operations.
#include "ModelFixture.h"
#include "document/XPropList.h"
#include "document/ZTTransaction.h"
#include "vlx/XDataIO.h"

namespace {

XPtr<XProperty> Collapse(bool on) {
  CPosLayout layout(CPosLayout::M_COLLAPSED);
  layout.flags = on ? CPosLayout::F_COLLAPSED : 0;
  return MakeProperty(XP_POS_LAYOUT, layout);
}

TEST_F(ModelTest, TransactionsNestCommitOnceAndReportWhatTheirCommandsDid) {
  const snapshot::CProjectSnapshot before = Snap();
  {
    CZTTransaction never(&model(), u"Never", 0, false);
    EXPECT_EQ(never.End(), CZTModel::kNoTransaction);
    EXPECT_EQ(CZTTransaction(nullptr, u"No model").End(), CZTModel::kNoTransaction);
  }
  EXPECT_EQ(Snap(), before);
  EXPECT_EQ(UndoCount(), 0);

  XPtr<XChPosition> box = Add(top.get());
  {
    CZTTransaction outer(&model(), u"Outer");
    CZTTransaction inner(&model(), u"Inner");
    EXPECT_TRUE(model().ChangeProperties(static_cast<vlx::XObj*>(box.get()), Collapse(true).get(), 6, 0));
    EXPECT_EQ(inner.End(), 0);
    EXPECT_EQ(document.notices, 0);
    EXPECT_FALSE(model().IsIdle());
    EXPECT_EQ(outer.End(), 0);
  }
  EXPECT_EQ(document.notices, 1);
  EXPECT_TRUE(model().IsModified());
  EXPECT_TRUE(model().IsIdle());
  EXPECT_EQ(LastStep(), u"Outer");
  EXPECT_EQ(UndoCount(), 1);
}

TEST_F(ModelTest, ChangeOperationsNeedTargetsAndLeaveNoStepWhenTheyChangeNothing) {
  XPtr<XChPosition> box = Add(top.get());
  struct Case {
    const char* what;
    std::function<bool()> run;
    bool result;
    int steps;
    int notices;
  };
  const Case cases[] = {
      {"null object", [&] { return model().ChangeProperties(static_cast<vlx::XObj*>(nullptr), Collapse(true).get(), 6, 0); }, false, 0, 0},
      {"null list", [&] { return model().ChangeProperties(static_cast<XIterator*>(nullptr), Collapse(true).get(), 6, 0); }, false, 0, 0},
      {"null one object", [&] { return model().DoCommandOnObject(nullptr, Collapse(true).get(), 6, 0); }, false, 0, 0},
      {"a change", [&] { return model().ChangeObjectProperties(box.get(), Collapse(true).get(), 6, 0); }, true, 1, 1},
      // Nothing to record or announce, and no failure either.
      {"the same change again", [&] { return model().ChangeObjectProperties(box.get(), Collapse(true).get(), 6, 0); }, true, 1, 0},
  };
  for (const Case& test : cases) {
    const int notices = document.notices;
    EXPECT_EQ(test.run(), test.result) << test.what;
    EXPECT_EQ(UndoCount(), test.steps) << test.what;
    EXPECT_EQ(Project()->GetUpdateLevel(), 0) << test.what;
    EXPECT_EQ(document.notices, notices + test.notices) << test.what;
  }
}

TEST_F(ModelTest, AnEmptyTargetListStillClosesItsStepAndNoProjectAnswersTen) {
  CXObjVector none;
  CZTCommand command(Collapse(true).get(), static_cast<vlx::XObj*>(&none), 0, 6);
  model().DoCommand(command);
  EXPECT_EQ(Project()->GetUpdateLevel(), 0);
  CFakeDocument empty(app);
  EXPECT_EQ(empty.model.DoCommand(command), CZTModel::kNoTransaction);
  EXPECT_EQ(empty.model.EndTransaction(0, false, false), CZTModel::kNoTransaction);
}

// A writer that writes nothing: its command succeeds with 1 and changes nothing.
class CNothingWriter : public XDataWriter, public vlx::CObj {
public:
  bool GetErrors(XProject*, XIterator** errors) override { return XNoInterface(errors); }
  int Begin(XAccessFilter*) override { return 0; }
  int Write(XProject*) override { return 0; }
  DWORD GetResult() override { return 0; }
};

TEST_F(ModelTest, ACommandThatSucceedsWithAnotherCodeAnswersItAndIsNotAnnounced) {
  XPtr<CNothingWriter> writer(new CNothingWriter);
  const LONG result = model().DoCommand(CZTCommand(XCommand(kWriteCode, writer.get(), nullptr), 0, 0));
  EXPECT_GT(result, 0);
  EXPECT_LE(result, kFailureAbove);
  EXPECT_EQ(document.notices, 0);
  EXPECT_FALSE(model().IsModified());
  EXPECT_EQ(UndoCount(), 0);
}

}  // namespace
