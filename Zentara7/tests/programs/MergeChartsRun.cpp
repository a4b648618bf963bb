// Chart > Merge Charts in the program on a virtual X display: the open sample is project 1, a
// changed copy of it (one note changed, one box gone with its person left, one moved, one added) project 2 from its
// file, as an earlier merge in this session would have left it. With "Create new project" the
// result opens as a new untitled document whose boxes carry what the merge found. Each check that
// fails prints "FAIL <what>"; the exit status is the number of failures.
#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <set>
#include <string>

#include "ChangedCopy.h"
#include "ChartWindowRun.h"
#include "VLZtxx/ObjectValues.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DocManager.h"
#include "mainframe/ChartTreeDlg.h"
#include "tools/merge/MergeChartsDlg.h"

namespace {

namespace fs = std::filesystem;
using namespace runchecks;
using MergeCharts::CMergeChartsDlg;

constexpr UINT kMergeCommand = 33257;

// The field of the project named so; -1 for none.
LONG FieldNamed(XProject* project, const char16_t* name) {
  XPtr<XIterator> definitions;
  project->EnumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);) {
    CString text;
    auto* definition = dynamic_cast<XChFieldDef*>(item.get());
    if (definition && XObjectGetName(definition, text) && text.str() == name) return definition->GetId();
  }
  return -1;
}

std::u16string TextOf(XChPosition* box, LONG field) {
  XPtr<XChField> shown;
  XVariant value;
  if (field != -1 && box->GetField(field, &shown) && shown) XGetItemValue(shown.get(), value);
  return value.Tag() == XVariant::kText ? std::u16string(value.GetText()) : std::u16string();
}

// The documents of the program.
std::vector<CZentaraDoc*> Documents() {
  std::vector<CZentaraDoc*> documents;
  for (const auto& docTemplate : AfxGetApp()->m_pDocManager->GetTemplates())
    for (CDocument* document : docTemplate->GetDocuments())
      if (auto* chartDocument = dynamic_cast<CZentaraDoc*>(document)) documents.push_back(chartDocument);
  return documents;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([&](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
    const fs::path copyFile = fs::path(argc > 1 ? argv[1] : ".").parent_path() / "older.ztx";
    const TChangedCopy copy = MakeChangedCopy(argv[1], copyFile);
    Check(copy.made, "the changed copy is saved");
    if (!copy.made) return;
    MergeCharts::g_MergeChoices.sides[1].path = CString(fs::absolute(copyFile).u16string().c_str());
    CZentaraDoc* current = dynamic_cast<CZentaraDoc*>(view.GetDocument());

    bool dialogShown = false, treeShown = false;
    std::set<QWidget*> answered;  // each dialog once, also when it is active again after another
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || answered.count(modal) || !modal->isVisible()) return;
      answered.insert(modal);
      if (auto* tree = dynamic_cast<CChartTreeDlg*>(CWnd::FromHandle(modal))) {
        treeShown = true;
        QTimer::singleShot(100, [tree] { tree->SendMessage(WM_COMMAND, IDOK, 0); });
        return;
      }
      auto* dialog = dynamic_cast<CMergeChartsDlg*>(CWnd::FromHandle(modal));
      if (!dialog) return;
      dialogShown = true;
      QTimer::singleShot(300, [&, dialog] {
        Check(dialog->SideProject(true) == current->GetXProject(), "the open project is project 1");
        Check(dialog->SideProject(false) != nullptr, "project 2 comes back from the last merge's file");
        CComboBox fields(dialog->GetDlgItem(CMergeChartsDlg::IDC_UNIQUE)->GetSafeHwnd());
        for (int row = 0; row < fields.GetCount(); ++row)
          if (LONG(fields.GetItemData(row)) == copy.key) fields.SetCurSel(row);
        CButton(dialog->GetDlgItem(CMergeChartsDlg::IDC_CREATE_NEW)->GetSafeHwnd()).SetCheck(1);
        CButton(dialog->GetDlgItem(CMergeChartsDlg::IDC_ORPHAN_DELETED)->GetSafeHwnd()).SetCheck(0);
        CButton(dialog->GetDlgItem(CMergeChartsDlg::IDC_CONFLICTS_ONLY)->GetSafeHwnd()).SetCheck(0);
        // View Tree... of project 2, its top box kept as the top position.
        const LONG top2 = dialog->TopPosition(false);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CMergeChartsDlg::IDC_TREE2, BN_CLICKED), 0);
        Check(treeShown, "View Tree... shows the tree of project 2");
        Check(top2 != -1 && dialog->TopPosition(false) == top2, "the tree's choice is project 2's top position");
        dialog->SendMessage(WM_COMMAND, IDOK, 0);
      });
    });
    poll.start(10);
    frame.SendMessage(WM_COMMAND, kMergeCommand, 0);
    poll.stop();
    Check(dialogShown, "the command shows the merge dialog");

    CZentaraDoc* result = nullptr;
    for (CZentaraDoc* document : Documents())
      if (document != current) result = document;
    Check(result && result->GetPathName().IsEmpty() && result->IsModified(), "a new untitled, modified document opens");
    Check(!current->IsModified() && FieldNamed(current->GetXProject(), u"ZTChangeAuthor") == -1,
          "the open project stays as it was");
    if (!result) return;
    XProject* merged = result->GetXProject();
    const LONG code = FieldNamed(merged, u"ZTPositionChangeCode"), content = FieldNamed(merged, u"ZTContentChangeCode"),
               changes = FieldNamed(merged, u"ZTContentChangeInfo"), info = FieldNamed(merged, u"ZTPositionChangeInfo");
    std::set<std::u16string> codes;
    bool changedNote = false, managerText = false;
    XPtr<XChSubChart> subChart;
    XPtr<XChart> chart;
    if (merged->GetFirstSubChart(&subChart) && subChart) subChart->GetChart(&chart);
    struct CSeen {
      std::function<void(XChPosition*)> visit;
    } seen{[&](XChPosition* box) {
      codes.insert(TextOf(box, code));
      const std::u16string text = TextOf(box, changes);
      changedNote |= TextOf(box, content) == u"01 \u2013 Content Changed" &&
                     text.find(u"=Changed in the copy;") != std::u16string::npos;
      const std::u16string manager = TextOf(box, info);
      managerText |= manager.rfind(u"[Mgr=", 0) == 0 && manager.find(u", MgrPosition=") != std::u16string::npos;
    }};
    if (chart)
      chart->ForEachBox([](XChPosition* box, void* context) { static_cast<CSeen*>(context)->visit(box); }, &seen, true,
                        true);
    Check(codes.count(u"00 - Manager Match") == 1, "boxes whose manager matches say so");
    // The copy dropped the box but kept its person, who has no box there now.
    Check(codes.count(u"04 - Orphaned in older only") == 1, "the box gone from the copy is orphaned in older only");
    Check(codes.count(u"02 - Exists in older only") == 1, "the box added in the copy exists in older only");
    Check(codes.count(u"05 - Manager does not match") == 1, "the moved box's manager does not match");
    Check(changedNote, "the changed note is listed as a content change");
    Check(managerText, "manager texts name the manager's box");
  });
}
