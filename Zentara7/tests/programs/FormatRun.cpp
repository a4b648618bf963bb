// The Text toolbar's Bold button and size box on an edited field, used with the X display's own
// pointer and keys in a process of its own: the application opens the project of the command
// line, typing on a box edits its first field, xdotool clicks Bold and types 14 into the size box,
// the face box's list gives Liberation Serif; Enter ends the edit in one step that Ctrl+Z takes back. Each check that fails prints
// "FAIL <what>" on stderr; the exit status is the number of failures.
#include <QApplication>
#include <QWidget>

#include <string>

#include "ChartWindowRun.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/editors/FieldRichEditor.h"
#include "ZTChart/editors/XRichEdit.h"
#include "Widgetry/XPropInfo.h"
#include "controllers/TextEditController.h"
#include "mainframe/FormatButtons.h"
#include "app/ZentaraApp.h"
#include "mainframe/MainFrame.h"
#include "platform/FixedText.h"
#include "view/ZentaraView.h"
#include "vlx/XIterator.h"
#include "vlx/XUpdator.h"

namespace {

using namespace runchecks;

constexpr UINT kBold = 32804, kFontSize = 32803, kFontFace = 32802;

class CFormatRun {
public:
  CFormatRun(CMDIFrameWnd& frame, CZentaraView& view) : m_frame(frame), m_view(view) {}

  void Run() {
    CZentaraDoc* document = DocumentOf(m_view);
    Check(document && document->GetXProject(), "the project opens");
    if (!document) return;
    QApplication::setActiveWindow(m_view.GetSafeHwnd()->window());
    m_view.SetFocus();
    Pump();
    XProject* project = document->GetXProject();
    const int steps = UndoSteps(project);
    CZTBox* box = PlainBox();
    if (!box) return;
    Check(CGesture().MoveTo(ScreenCentre(m_view, box)).Click().Play(), "xdotool clicks the box");
    Check(CGesture().Type("W").Play(), "xdotool types on the box");
    CZTRichEditor* editor = Editor();
    Check(editor != nullptr, "typing on the selected box edits a field");
    if (!editor) return;
    editor->GetControl()->SetSel(0, -1);
    Pump();
    Check(GetGlobalPropInfo() && GetGlobalPropInfo()->getPropAgent() == m_view.GetViewport().GetController(),
          "the format toolbars follow the field's editor");
    Check(CXPropInfo::getGlobalPropSheetCallBack() == dynamic_cast<IXPropSheetCallBack*>(AfxGetApp()),
          "the application opens the format sheets of the panel's model");

    SECStdBtn* bold = Button(kBold);
    Check(bold && !(bold->m_nStyle & TBBS_DISABLED), "Bold is enabled while a field is edited");
    if (!bold) return;
    Check(CGesture().MoveTo(CentreOf(*bold)).Click().Play(), "xdotool clicks Bold");
    Check(Style(CTextStyle::M_WEIGHT).font.lfWeight == 700, "the edited text is bold");

    auto* size = dynamic_cast<CFontSizeBtn*>(Button(kFontSize));
    Check(size && size->GetSafeHwnd() && size->IsWindowEnabled(), "the size box is enabled");
    if (!size) return;
    Check(CGesture().MoveTo(CentreOf(*size)).Click().Play(), "xdotool clicks into the size box");
    Check(CGesture().Keys({"ctrl+a"}).Type("14").Keys({"Return"}).Play(), "xdotool types 14 and Enter");
    Pump();
    Check(Style(CTextStyle::M_HEIGHT).font.lfHeight == -14, "the edited text is 14 points");
    Check(Editor() && QApplication::focusWidget() == Editor()->GetControl()->GetSafeHwnd(),
          "the edited field has the keyboard focus back");
    Check(Style(CTextStyle::M_WEIGHT).font.lfWeight == 700, "the text stays bold");

    // The face box's list, picked as its list reports a pick.
    auto* face = dynamic_cast<CFontFaceNameBtn*>(Button(kFontFace));
    const int serif = face ? face->FindStringExact(-1, u"Liberation Serif") : -1;
    Check(serif >= 0 && face->IsWindowEnabled(), "the face box lists Liberation Serif");
    if (serif < 0) return;
    face->SetCurSel(serif);
    face->m_pToolBar->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(kFontFace), WORD(CBN_SELENDOK)), LPARAM(face->GetSafeHwnd()));
    Pump();
    const CTextStyle chosen = Style(CTextStyle::M_FACE_NAME);
    Check(std::u16string(FixedTextView(chosen.font.lfFaceName)) == u"Liberation Serif", "the edited text is set in Liberation Serif");

    Check(CGesture().Keys({"Return"}).Play(), "xdotool ends the edit");
    Check(UndoSteps(project) == steps + 1,
          "the edit is one step (" + std::to_string(UndoSteps(project) - steps) + ": " + StepNames(project) + ")");
    Check(CGesture().Keys({"Escape"}).Play(), "xdotool leaves the next field");
    Check(CGesture().Keys({"ctrl+z"}).Play() && UndoSteps(project) == steps, "Ctrl+Z takes the edit back");
  }

private:

  static std::string StepNames(XProject* project) {
    XPtr<XIterator> all;
    std::string names;
    if (project->EnumUndoSteps(&all) && all)
      for (XPtr<vlx::XObj> step; all->GetNext(&step);)
        if (auto* doing = dynamic_cast<XChDoing*>(step.get()); doing && doing->GetName())
          names += ToUtf8(std::u16string(doing->GetName())) + "; ";
    return names;
  }

  CZTRichEditor* Editor() const {
    auto* editor = dynamic_cast<CTextEditController*>(m_view.GetViewport().GetController());
    return editor && editor->IsEditing() ? dynamic_cast<CZTRichEditor*>(editor->GetEditor()) : nullptr;
  }

  // One field of the edited text's style, as the editor reads it.
  CTextStyle Style(LONG flag) const {
    Pump();
    CTextStyle style(flag);
    if (CZTRichEditor* editor = Editor()) editor->GetTextStyle(style, false);
    return style;
  }

  SECStdBtn* Button(UINT id) const {
    auto* main = dynamic_cast<CMainFrame*>(&m_frame);
    if (!main || !main->GetToolBarManager()) return nullptr;
    for (SECCustomToolBar* bar : main->GetToolBarManager()->GetToolBars()) {
      const int index = bar->CommandToIndex(id);
      if (index >= 0 && bar->IsWindowVisible()) return bar->GetButton(index);
    }
    return nullptr;
  }

  static QPoint CentreOf(const SECStdBtn& button) {
    const CRect rect = button.GetRect();
    return button.m_pToolBar->GetSafeHwnd()->mapToGlobal(QPoint(rect.CenterPoint().x, rect.CenterPoint().y));
  }

  // A box in sight whose first field is a text.
  CZTBox* PlainBox() {
    for (CZTBox* box : Boxes(m_view)) {
      if (!box->GetXPosition() || !box->IsSelectable() || box->IsIntermediate() || box->GetChildSubChart()) continue;
      // A click on the photo of a selected box brings up the picture tool: the box shows none.
      if (!box->GetFirstField() || box->GetFirstField()->GetPicture() || box->HasPictureField(nullptr)) continue;
      m_view.ScrollToBox(box, true, false);
      Pump();
      if (InSight(m_view, box)) return box;
    }
    Check(false, "a box with a text field in sight");
    return nullptr;
  }

  CMDIFrameWnd& m_frame;
  CZentaraView& m_view;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) { CFormatRun(frame, view).Run(); });
  Check(GetGlobalPropInfo() == nullptr, "the application lets go of the panel's model at exit");
  return g_failures;
}
