#pragma once
// Two chart windows for chart contents: the sample's and a new chart's, with the helpers that
// find a branch, select it, and put chart contents on the clipboard.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>

#include "ToolFixture.h"
#include "controllers/SelectController.h"
#include "VLZtxx/records/CDoubleRect.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZtCommon/ChartPayload.h"
#include "Widgetry/MapFieldDlg.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "platform/ByteIO.h"
#include "platform/ui/Clipboard.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XCommand.h"
#include "view/DrawingCopier.h"
#include "view/PasteContext.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

namespace chartwin {


inline constexpr UINT kCut = 57635, kCopy = 57634, kPaste = 57637, kUndo = 33092;

// Runs `during` over the Map Fields dialog as soon as it shows; it then ends the dialog itself.
inline void WhenMapFieldsShows(std::function<void(CMapFieldDlg&)> during, bool* opened) {
  QTimer::singleShot(0, [during = std::move(during), opened] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* dialog = window->isVisible() ? dynamic_cast<CMapFieldDlg*>(CWnd::FromHandle(window)) : nullptr) {
        *opened = true;
        during(*dialog);
        return;
      }
  });
}

inline std::vector<XPtr<XChPosition>> ChildrenOf(XChPosition* position) {
  std::vector<XPtr<XChPosition>> children;
  XPtr<XIterator> walk;
  position->EnumChildren(&walk);
  for (XPtr<vlx::XObj> next; walk && walk->GetNext(&next);)
    if (auto* child = dynamic_cast<XChPosition*>(next.get())) children.emplace_back(child);
  return children;
}

inline std::u16string PersonName(XChPosition* position) {
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  if (!position->GetOffice(&office) || !office || !office->GetPerson(&person) || !person) return {};
  auto* named = dynamic_cast<XObject*>(person.get());
  return named ? named->GetName().str() : std::u16string();
}

class ChartClipboardTest : public ToolTest {
protected:
  void TearDown() override {
    if (other) Close(other);
    otherDocument.reset();
    ToolTest::TearDown();
  }
  // A view of a new chart beside the sample's; with the sample's photo field it has every field
  // of the sample.
  CZentaraView* OpenNewChart(bool withPhoto = true) {
    otherDocument = NewDocument();
    if (withPhoto) AddPhotoField(otherDocument->GetXProject());
    views.push_back(std::make_unique<CZentaraView>());
    other = views.back().get();
    otherDocument->AddView(other);
    XPtr<XChSubChart> shown;
    otherDocument->GetXProject()->GetFirstSubChart(&shown);
    other->SetStartSubChart(shown.get());
    EXPECT_TRUE(other->CreateView(&child, CRect(0, 0, 900, 700)));
    child.SetActiveView(other);
    Pump();
    return other;
  }
  static void AddPhotoField(XProject* project) {
    XPtr<XChFieldDef> photo;
    ASSERT_GE(project->CreateFieldDef(&photo, -1), 0);
    CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    kind.schema = efsPicture;
    kind.owner = efoPerson;
    project->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, kind).get(), photo.get()));
    project->ExecuteCommand(XCommand(u"Photo", static_cast<vlx::XObj*>(photo.get())));
    project->ClearUndoHistory(true, true);
  }
  CZTBox* BoxOf(CZentaraView* in, XChPosition* position) const {
    return dynamic_cast<CZTBox*>(in->GetZTChart()->FindBox(position, 0));
  }
  // A shown box with exactly two children, each a shown box without children.
  CZTBox* ManagerOfTwo() const {
    for (CZTBox* box : Boxes(view)) {
      XChPosition* position = box->GetXPosition();
      if (!position || !box->IsSelectable() || box->GetChildSubChart()) continue;
      const auto children = ChildrenOf(position);
      if (children.size() == 2 && ChildrenOf(children[0].get()).empty() && ChildrenOf(children[1].get()).empty() &&
          BoxOf(view, children[0].get()) && BoxOf(view, children[1].get()))
        return box;
    }
    return nullptr;
  }
  static CDoubleRect StoredRect(vlx::XObj* drawing) {
    const XPtr<XProperty> style = ReadProperty(drawing, XP_DRAWING);
    return style ? dynamic_cast<CDrawingStyle&>(*style).rect : CDoubleRect();
  }
  static void Select(CZentaraView* in, const std::vector<CZTElement*>& elements) {
    for (size_t i = 0; i < elements.size(); ++i) in->SetActiveElement(elements[i], i == 0, false, true);
  }
  static void PutChart(const std::vector<BYTE>& payload) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CZentaraDocBase::m_cfChart, payload);
    CloseClipboard();
  }
  static std::vector<BYTE> ClipboardChart() {
    std::vector<BYTE> bytes;
    GetClipboardBytes(CZentaraDocBase::m_cfChart, bytes, CZentaraDocBase::kMaxClipboardContents);
    return bytes;
  }
  // The chart documents that hear the hub, hidden ones among them.
  static int OpenDocuments() {
    int count = 0;
    if (auto* hub = dynamic_cast<CChartAppImpl*>(AfxGetChartApp()))
      hub->NotifyChanged([](INotifyElement* element, void* counted) {
        if (dynamic_cast<CZentaraDoc*>(element)) ++*static_cast<int*>(counted);
      }, &count);
    return count;
  }
  // A rectangle drawn with its tool in an empty place of the sample's window, the select tool
  // current again; none when there was no room.
  CZTFreeObj* DrawRectangle() {
    constexpr UINT kSelectCommand = 251, kRectangleTool = 252;
    const std::optional<QPoint> empty = EmptyPlace(120);
    if (!empty) return nullptr;
    Choose(kRectangleTool);
    PressAndDrag(Window(), *empty, {*empty + QPoint(20, 20), *empty + QPoint(50, 40)});
    Choose(kSelectCommand);
    return LastMade();
  }
  CZTBox* TopOf(CZentaraView* in) const {
    for (CZTBox* box : Boxes(in))
      if (box->GetXPosition() && box->IsSelectable()) return box;
    return nullptr;
  }

  std::unique_ptr<CZentaraDoc> otherDocument;
  CZentaraView* other = nullptr;
};

}  // namespace chartwin
