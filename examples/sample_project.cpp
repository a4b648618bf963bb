// Builds the bundled sample chart through the project's commands and saves it as a project file:
// thirty boxes over four levels with names and titles, filled in one colour for management and
// another for staff, a photo in the top box, an assistant, a pair of co-managers sharing their
// staff, a collapsed branch, a branch in one left-aligned column, a box list, a branch split off
// into a sub-chart of its own, a rich chart title, a note in a free text box, a legend, a dotted
// line between two boxes, a dotted-line report listed in its boxes, a chart rule that fills the
// boxes of the fourth level and a comment above a box.
//
//   sample_project OUTPUT.ztx
#include <cstdio>
#include <string>
#include <vector>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "ImageHost.h"
#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprVarNode.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "platform/CString.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChDesign.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

constexpr LONG kOneColumnLeft = 11;
constexpr LONG kBoxList = 16;
constexpr LONG kCoManagers = 20;
// Box fills as 0x00BBGGRR: light blue for management, light yellow for staff, light green for
// the fourth level, which a chart rule fills.
constexpr COLORREF kManagement = 0xEED7BD, kStaff = 0xCCF2FF, kFourthLevel = 0xD5EFD5;
constexpr LONG kPngPicture = 3;
constexpr LONG kLegendContent = 1;
constexpr int32_t kShape = 2, kPlainText = 3, kComment = 7;
constexpr LONG kCentreHeader = 2;

// A portrait drawn here, so that the sample needs no picture file: head and shoulders on blue.
std::vector<BYTE> PortraitPng() {
  QImage image(96, 120, QImage::Format_RGB32);
  image.fill(QColor(70, 110, 170));
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(235, 200, 170));
    painter.drawEllipse(QRectF(28, 18, 40, 48));
    painter.setBrush(QColor(40, 40, 60));
    painter.drawChord(QRectF(8, 70, 80, 90), 0, 180 * 16);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return std::vector<BYTE>(bytes.begin(), bytes.end());
}

class CSampleBuilder {
public:
  explicit CSampleBuilder(XProject& project) : m_project(project) {
    XPtr<XChSubChart> subChart;
    m_project.GetFirstSubChart(&subChart);
    m_subChart = subChart;
    XPtr<XChart> chart;
    if (m_subChart) m_subChart->GetChart(&chart);
    if (chart) chart->GetScenario(&m_scenario);
    FindFields();
  }

  bool Ready() const { return m_subChart && m_scenario && m_name && m_title; }

  void Build() {
    XPtr<XChPosition> top = TopBox();
    if (!top) return;
    Staff(top.get(), u"Helen Carter", u"Chief Executive Officer");
    AddPhoto(top.get());
    Assistant(top.get(), u"Marcus Reed", u"Executive Assistant");

    XPtr<XChPosition> finance = Box(top.get(), u"Olivia Grant", u"Chief Financial Officer");
    XPtr<XChPosition> controller = Box(finance.get(), u"Samuel Ortiz", u"Controller");
    for (const char16_t* name : {u"Ada Byrne", u"Ben Ford"}) Box(controller.get(), name, u"Accountant");
    Arrange(controller.get(), kBoxList);
    XPtr<XChPosition> treasury = Box(finance.get(), u"Grace Liu", u"Treasury Manager");
    Box(treasury.get(), u"Kim Lee", u"Analyst");
    Box(finance.get(), u"Peter Novak", u"Tax Manager");
    XPtr<XChPosition> auditor = Box(finance.get(), u"Ruth Evans", u"Internal Auditor");

    XPtr<XChPosition> engineering = Box(top.get(), u"Daniel Brooks", u"Chief Technology Officer");
    XPtr<XChPosition> platform = Box(engineering.get(), u"Aisha Khan", u"Platform Lead");
    for (const char16_t* name : {u"Tom Weber", u"Lena Fischer", u"Ravi Patel"}) Box(platform.get(), name, u"Engineer");
    XPtr<XChPosition> quality = Box(engineering.get(), u"Carlos Mendez", u"Quality Lead");
    for (const char16_t* name : {u"Mia Jensen", u"Noah Clarke"}) Box(quality.get(), name, u"Test Engineer");
    Collapse(quality.get());

    XPtr<XChPosition> sales = Box(top.get(), u"Sophie Laurent", u"Vice President, Sales");
    for (auto [name, title] : {std::pair{u"Ethan Moore", u"Sales Director North"}, {u"Chloe Adams", u"Sales Director South"},
                               {u"Lucas Silva", u"Key Accounts"}, {u"Emma Rossi", u"Sales Operations"}})
      Box(sales.get(), name, title);
    Arrange(sales.get(), kOneColumnLeft);

    XPtr<XChPosition> operations = Box(top.get(), u"James Wilson", u"Chief Operating Officer");
    XPtr<XChPosition> shared = CoManagers(operations.get(), {{u"Nina Petrova", u"Logistics Co-Manager"},
                                                            {u"Omar Haddad", u"Logistics Co-Manager"}});
    for (auto [name, title] : {std::pair{u"Ivy Turner", u"Dispatcher"}, {u"Leo Martin", u"Warehouse Lead"},
                               {u"Zoe Hall", u"Fleet Coordinator"}, {u"Adam Scott", u"Planner"}})
      Box(shared.get(), name, title);

    for (XChPosition* manager : {top.get(), finance.get(), engineering.get(), sales.get(), operations.get()})
      Fill(manager, kManagement);
    // The platform team is shown on a page of its own.
    SplitOff(platform.get());

    SetTitle(u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red31\\green56\\blue100;}"
             u"\\f0\\fs36\\b\\cf1 Example Corporation\\b0\\fs24\\par Organisation chart}");
    // The auditor also reports to the chief executive: a line, and the auditor's box under the
    // chief executive too, each box listing the other's manager.
    DottedLine(auditor.get(), EDGE_TOP, top.get(), EDGE_LEFT);
    DottedReport(auditor.get(), Box(top.get(), u"Ruth Evans", u"Internal Auditor").get());
    FillLevel(4, kFourthLevel);
    Note(u"Figures as of the first quarter; open positions are being filled.", {16.5, 8.4, 20.0, 8.9});
    // Colours as 0x00BBGGRR.
    Legend({{u"Management", kManagement}, {u"Staff", kStaff}, {u"Dotted reporting line", 0xC8C8C8}}, {15.0, 0.4, 17.4, 0.6});
    Comment(finance.get(), u"Helen Carter", u"Budget review next quarter", {0.0, -2.3, 1.9, -1.05});
  }

private:
  void Run(const XCommand& command) { m_project.ExecuteCommand(command); }

  template <class Style>
  void Apply(EXProperty kind, const Style& style, vlx::XObj* target) {
    XPtr<XProperty> property;
    if (!XCreateProp(&property, kind)) return;
    *dynamic_cast<Style*>(property.get()) = style;
    property->SetMembers(style.members);
    Run(XCommand(property.get(), target));
  }

  void FindFields() {
    XPtr<XIterator> fields;
    m_project.EnumFieldDefs(&fields);
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item) && item;) {
      auto* field = dynamic_cast<XChFieldDef*>(item.get());
      if (field && field->GetSchema() == efsName && !m_name) m_name = XPtr<XChFieldDef>(field);
      if (field && field->GetSchema() == efsTitle && !m_title) m_title = XPtr<XChFieldDef>(field);
    }
    XPtr<XChFieldDef> photo;
    m_project.CreateFieldDef(&photo, -1);
    if (!photo) return;
    Run(XCommand(u"Photo", photo.get()));
    CFieldDefStyle style(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    style.schema = efsPicture;
    style.owner = efoPerson;
    Apply(XP_FIELD_DEF, style, photo.get());
    m_photo = photo;
  }

  XPtr<XChPosition> TopBox() {
    XPtr<XChart> chart;
    m_subChart->GetChart(&chart);
    auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
    XPtr<XIterator> children;
    if (tree && tree->GetRootPosition()) tree->GetRootPosition()->EnumChildren(&children);
    XPtr<vlx::XObj> first;
    if (children) children->GetNext(&first);
    return XPtr<XChPosition>(dynamic_cast<XChPosition*>(first.get()));
  }

  // A person of their own in the box's office, with the name and the title.
  void Staff(XChPosition* box, const char16_t* name, const char16_t* title) {
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    if (!box->GetOffice(&office) || !office || m_scenario->CreatePerson(&person) < 0 || !person) return;
    Run(XCommand(kAssignCode, person.get(), office.get()));
    for (auto [field, text] : {std::pair{m_name.get(), name}, {m_title.get(), title}}) {
      XPtr<XChFieldVal> value;
      XPtr<XChField> shown;
      if (field->GetKind() == efoPerson && person->GetFieldVal(field->GetId(), &value) && value) Run(XCommand(text, value.get()));
      else if (box->GetField(field->GetId(), &shown) && shown) Run(XCommand(text, shown.get()));
    }
  }

  XPtr<XChPosition> Box(XChPosition* parent, const char16_t* name, const char16_t* title) {
    XPtr<XChPosition> made;
    if (!parent || !parent->InsertSubordinate(&made, -1, true) || !made) return {};
    Staff(made.get(), name, title);
    Fill(made.get(), kStaff);
    return made;
  }

  void Fill(XChPosition* box, COLORREF colour) {
    CBoxStyle fill(CBoxStyle::M_BACKGROUND);
    fill.background.style = CBackground::STYLE_SIMPLE;
    fill.background.color = colour;
    Apply(XP_BOX, fill, box);
  }

  void SplitOff(XChPosition* box) {
    XPtr<XChart> chart;
    m_subChart->GetChart(&chart);
    if (!chart) return;
    chart->SetMultiSubCharts(true);
    XPtr<XChSubChart> part;
    box->CreateSubChart(&part, true);
  }

  void Assistant(XChPosition* manager, const char16_t* name, const char16_t* title) {
    XPtr<XChPosition> group;
    if (manager->CreateGroup(&group, true) && group) Box(group.get(), name, title);
  }

  // The co-managers go under the box first and take the co-manager arrangement; the staff they
  // share is filed below the first of them.
  XPtr<XChPosition> CoManagers(XChPosition* box, std::initializer_list<std::pair<const char16_t*, const char16_t*>> members) {
    XPtr<XChPosition> first;
    for (auto [name, title] : members) {
      XPtr<XChPosition> made = Box(box, name, title);
      if (!first) first = made;
    }
    Arrange(box, kCoManagers);
    return first;
  }

  void Arrange(XChPosition* box, LONG style) {
    CBranchLayout branch(CBranchLayout::M_STYLE);
    branch.style = style;
    Apply(XP_BRANCH_LAYOUT, branch, box);
  }

  void Collapse(XChPosition* box) {
    CPosLayout layout(CPosLayout::M_COLLAPSED);
    layout.flags = CPosLayout::F_COLLAPSED;
    Apply(XP_POS_LAYOUT, layout, box);
  }

  // The photo goes into the person's picture field, and the box's layout shows it under the
  // name and the title.
  void AddPhoto(XChPosition* box) {
    const std::vector<BYTE> png = PortraitPng();
    XPtr<vlxpu::IPUPicture> picture;
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    XPtr<XChFieldVal> value;
    if (!m_photo || png.empty() || !m_project.CreatePictureFromData(&picture, kPngPicture, static_cast<DWORD>(png.size()), png.data(), 0) ||
        !box->GetOffice(&office) || !office->GetPerson(&person) || !person->GetFieldVal(m_photo->GetId(), &value) || !value)
      return;
    XCommand assign(kAssignCode, nullptr, value.get());
    assign.value.SetObject(picture.get());
    Run(assign);
    XPtr<vlxl6::ILSBoxLayout> layout;
    if (!m_project.CreateL6Layout(&layout) || !layout) return;
    for (XChFieldDef* field : {m_name.get(), m_title.get(), m_photo.get()}) layout->PlaceFieldDef(field, nullptr);
    CL6PosStyle style(CL6PosStyle::M_LAYOUT);
    style.layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(layout.get()));
    Apply(XP_L6_POS, style, box);
  }

  // A line that the chart routes around the boxes, from an edge of one box to an edge of another.
  void DottedLine(XChPosition* from, EBoxEdge fromEdge, XChPosition* to, EBoxEdge toEdge) {
    XPtr<XChart> chart;
    m_subChart->GetChart(&chart);
    XPtr<XChAuxLine> line;
    XPtr<XChRecord> one, two;
    if (!from || !to || !chart || !chart->CreateAuxLine(&line) || !line || !from->GetRecord(&one) || !to->GetRecord(&two))
      return;
    CAuxLineStyle style(CAuxLineStyle::M_POSITION_ONE | CAuxLineStyle::M_EDGE_ONE | CAuxLineStyle::M_POSITION_TWO |
                        CAuxLineStyle::M_EDGE_TWO);
    style.positionOne = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(one.get()));
    style.edgeOne = fromEdge;
    style.positionTwo = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(two.get()));
    style.edgeTwo = toEdge;
    Apply(XP_AUX_LINE, style, line.get());
  }

  // The other box joins the box's ring of dotted-line reports, and the chart lists each box's
  // further managers by name inside it.
  void DottedReport(XChPosition* box, XChPosition* other) {
    XPtr<XChart> chart;
    m_subChart->GetChart(&chart);
    if (!box || !other || !chart) return;
    XCommand join(kAddMembersCode, nullptr, box);
    join.value.SetObject(other);
    Run(join);
    CChartStyle listed(CChartStyle::M_DOTTED_REPORT | CChartStyle::M_DOTTED_FIELDS);
    listed.dottedReport = CChartStyle::DOTTED_IN_BOX;
    listed.dottedField1 = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(m_name.get()));
    Apply(XP_CHART, listed, chart.get());
  }

  // A chart rule, switched on: the boxes of the level take the fill.
  void FillLevel(double level, COLORREF colour) {
    XPtr<XChart> chart;
    XPtr<XChClamping> rules;
    XPtr<XChClampingItem> rule;
    XPtr<XChExpGroup> condition;
    XPtr<XChBoxDesign> design;
    XPtr<XChDesignList> general;
    XPtr<XChDesignItem> look;
    if (!m_subChart->GetChart(&chart) || !chart || chart->GetClamping(&rules) == -1 || !rules ||
        !rules->AddItem(&rule, nullptr) || !rule || !rule->GetExpGroup(&condition) || !condition ||
        !rule->GetBoxDesign(&design) || !design || !design->GetDesignList(-1, &general) || !general ||
        !general->GetOrCreateItem(&look, XP_BOX, CBoxStyle::M_BACKGROUND) || !look)
      return;
    XVariant number;
    number.SetDouble(level);
    CExpGroupStyle test(CExpGroupStyle::M_EXPRESSION);
    test.expression = XPtr<CExpression>(new CExpression(
        new expression::CExprBinaryNode(new expression::CExprVarNode(u"RELLEVEL", expression::rvNumber),
                                        new expression::CExprConstNode(number, false), expression::CExprBinaryNode::opEQ),
        nullptr));
    Apply(XP_EXP_GROUP, test, condition.get());
    CBoxStyle fill(CBoxStyle::M_BACKGROUND);
    fill.background.style = CBackground::STYLE_SIMPLE;
    fill.background.color = colour;
    Apply(XP_BOX, fill, look.get());
    XCommand on(kAssignCode, nullptr, rule.get());
    on.value.SetTag5(1);
    Run(on);
  }

  // A drawing on the chart of the content and kind at the rectangle, in inches from the chart's
  // top-left corner, or from the box's when it is bound to a box.
  XPtr<XChDrawing> Drawing(LONG content, int32_t kind, const CDRect& at, XChPosition* box = nullptr) {
    XPtr<XChDrawing> drawing;
    m_subChart->CreateDrawing(&drawing, content);
    if (!drawing) return {};
    CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_TOP | CDrawingStyle::M_LEFT |
                        CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
    style.drawingType = kind;
    style.rect = CDoubleRect{at.left, at.top, at.right, at.bottom};
    if (box) {
      style.members |= CDrawingStyle::M_BINDING;
      style.binding = BIND_BOX;
      style.anchor = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(box));
    }
    Apply(XP_DRAWING, style, drawing.get());
    return drawing;
  }

  void Note(const char16_t* text, const CDRect& at) {
    if (XPtr<XChDrawing> note = Drawing(0, kPlainText, at)) Run(XCommand(text, note.get()));
  }

  // A comment of the author bound to the box, with comments shown on the chart.
  void Comment(XChPosition* box, const char16_t* author, const char16_t* text, const CDRect& at) {
    XPtr<XChDrawing> comment = Drawing(0, kComment, at, box);
    if (!comment) return;
    comment->SetAuthorName(author);
    Run(XCommand(text, comment.get()));
    CProjectStyle shown(CProjectStyle::M_HIDE_COMMENTS);
    shown.hideComments = 0;
    Apply(XP_PROJECT, shown, &m_project);
  }

  // A legend whose entries show their colour beside their text.
  void Legend(std::initializer_list<std::pair<const char16_t*, COLORREF>> entries, const CDRect& at) {
    XPtr<XChDrawing> drawing = Drawing(kLegendContent, kShape, at);
    XChDrawingLegend* legend = drawing ? drawing->GetLegend() : nullptr;
    if (!legend) return;
    for (auto [text, colour] : entries) {
      XPtr<XChDrawingLegendItem> item;
      if (!legend->AddItem(&item) || !item) continue;
      Run(XCommand(text, item.get()));
      CBoxStyle swatch(CBoxStyle::M_BACKGROUND);
      swatch.background.style = CBackground::STYLE_SIMPLE;
      swatch.background.color = colour;
      Apply(XP_BOX, swatch, item.get());
      CTextStyle left(CTextStyle::M_ALIGN);
      left.align = 0;
      Apply(XP_TEXT, left, item.get());
    }
  }

  // The chart's own title stands in for the centre header a new chart starts with.
  void SetTitle(const char16_t* rtf) {
    XPtr<XChSubTitle> title, header;
    if (m_subChart->GetSubTitle(0, &title) && title) Run(XCommand(rtf, title.get()));
    if (m_subChart->GetSubTitle(kCentreHeader, &header) && header) Run(XCommand(u"", header.get()));
  }

  XProject& m_project;
  XPtr<XChSubChart> m_subChart;
  XPtr<XChScenario> m_scenario;
  XPtr<XChFieldDef> m_name, m_title, m_photo;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.ztx\n", argv[0]);
    return 2;
  }
  CImageHost host;
  XPtr<XProject> project;
  if (XCreateProject(&project, &host, true, nullptr) != 0 || !project) {
    std::fprintf(stderr, "no project could be made\n");
    return 1;
  }
  project->BeginUpdate(0, 0, false);
  CSampleBuilder builder(*project);
  if (builder.Ready()) builder.Build();
  project->EndUpdate(0, false);
  if (!builder.Ready()) {
    std::fprintf(stderr, "the new project lacks its chart or its name and title fields\n");
    return 1;
  }
  const CString path = FromUtf8(argv[1]);
  const int saved = XSaveProjectFile(project.get(), path.GetString(), eflByExtension, true);
  if (!IsSuccessCode(saved)) {
    std::fprintf(stderr, "saving %s failed: %d\n", argv[1], saved);
    return 1;
  }
  std::printf("%s: %ld boxes\n", argv[1], static_cast<long>(project->CountBoxes(nullptr)));
  return 0;
}
