// What a box shows after the chart's conditional formats, the clamping cache, and the fixed look
// of a co-manager group.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "RuleFakes.h"
#include "VLZtxx/ChartUtils.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "tests/fixtures/BoxFakes.h"

using namespace boxfakes;
using vlx::CPosition;

namespace {

class BoxResolvedStyleTest : public BoxTest {
protected:
  template <class Style, EXProperty N>
  XPtr<CPropT<Style, N>> Property(const Style& style) {
    XPtr<CPropT<Style, N>> property;
    EXPECT_TRUE((CPropT<Style, N>::Create(&property)));
    static_cast<Style&>(*property) = style;
    property->members = style.members;
    return property;
  }
  void Frame(CPosition* box, COLORREF colour) {
    CBoxStyle style(CBoxStyle::M_LINE_COLOR);
    style.lineColor = colour;
    auto property = Property<CBoxStyle, XP_BOX>(style);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    box->WriteProp(property.get());
  }
  // The chart's one rule sets the style's members for every box.
  template <class Style, EXProperty N, class Rules = rulefakes::CRules>
  XPtr<Rules> Rule(const Style& style) {
    auto property = Property<Style, N>(style);
    design = Design(900 + designs++, -1, property.get());
    EXPECT_TRUE(design);
    auto rules = XPtr<Rules>(new Rules(design.get()));
    chart->clamping = XPtr<XChClamping>(static_cast<XChClamping*>(rules.get()));
    return rules;
  }
  static COLORREF FrameOf(CPosition* box, int selector) {
    CBoxStyle style(CBoxStyle::M_LINE_COLOR);
    EXPECT_TRUE(box->GetBoxStyle(style, selector));
    return style.lineColor;
  }

  XPtr<vlx::CDesignMap> design;
  int designs = 0;
};

}  // namespace

TEST_F(BoxResolvedStyleTest, TheResolvedBoxStyleTakesTheRulesAndHoldsUntilTheBoxChangesIt) {
  auto box = Box(Root(), Unit());
  Frame(box, 0x11);
  EXPECT_EQ(FrameOf(box, 1), 0x11u);  // no rules: the box's own
  EXPECT_EQ(box->StyleCacheIndex(), 0);  // but the clamping cache is made

  CBoxStyle ruled(CBoxStyle::M_LINE_COLOR);
  ruled.lineColor = 0xFF;
  auto rules = Rule<CBoxStyle, XP_BOX>(ruled);
  EXPECT_EQ(FrameOf(box, 1), 0xFFu);
  EXPECT_EQ(FrameOf(box, 0), 0x11u);
  rules->enabled = 0;
  EXPECT_EQ(FrameOf(box, 1), 0xFFu);  // the cache holds
  Frame(box, 0x22);                    // a new box format drops it
  EXPECT_EQ(FrameOf(box, 0), 0x22u);
  EXPECT_EQ(FrameOf(box, 1), 0x22u);

  rules->enabled = 1;
  box->DropLayoutCache();
  chart->flags = 0x2000;  // the chart's rules are off
  EXPECT_EQ(FrameOf(box, 1), 0x22u);
  chart->flags = 0;
  box->SetFilterBits(CPosition::kIntermediate);
  EXPECT_EQ(FrameOf(box, 1), 0x22u);  // an intermediate box shows its own look
}

// Boxes of the same records share one look while no rule is enabled; what one box changes or a
// rule sets stays its own.
TEST_F(BoxResolvedStyleTest, BoxesOfTheSameRecordsShareTheirLookWhileNoRuleIsEnabled) {
  auto first = Box(Root(), Unit()), second = Box(Root(), Unit());
  Frame(first, 0x11), Frame(second, 0x11);
  CBoxStyle ruled(CBoxStyle::M_LINE_COLOR);
  ruled.lineColor = 0xFF;
  auto rules = Rule<CBoxStyle, XP_BOX, rulefakes::CListedRules>(ruled);
  rules->enabled = 0;
  EXPECT_EQ(FrameOf(first, 1), 0x11u);
  EXPECT_EQ(FrameOf(second, 1), 0x11u);
  Frame(first, 0x22);
  EXPECT_EQ(FrameOf(first, 1), 0x22u);
  EXPECT_EQ(FrameOf(second, 1), 0x11u);
  first->DropLayoutCache();  // letting the shared look go leaves it whole for the other box
  EXPECT_EQ(FrameOf(first, 1), 0x22u);
  second->DropLayoutCache();
  EXPECT_EQ(FrameOf(second, 1), 0x11u);

  rules->enabled = 1;
  second->DropLayoutCache();
  EXPECT_EQ(FrameOf(second, 1), 0xFFu);
  EXPECT_EQ(FrameOf(second, 0), 0x11u);
  EXPECT_EQ(FrameOf(first, 1), 0x22u);  // held until the box is judged anew
  first->DropLayoutCache();
  EXPECT_EQ(FrameOf(first, 1), 0xFFu);
}

// The typed reads of a box answer what the box's property filling answers, however many members
// they ask for and whatever the rules: the same members and values, the fill completed, and
// nothing left of what the caller's record held.
TEST_F(BoxResolvedStyleTest, TypedReadsAnswerAsThePropertyFilling) {
  auto boss = Box(Root(), Unit(), CPosition::kLayoutSwitch);
  auto plain = Box(boss, Unit());
  Box(boss, Unit());
  auto mates = Box(boss, Unit(false));
  auto group = Box(plain, Group());
  auto assisted = Box(plain, Unit(), 0, CPosition::kAssistantsStyle);
  CBoxStyle look(CBoxStyle::M_LINE_COLOR | CBoxStyle::M_BACKGROUND | CBoxStyle::M_SHAPE);
  look.lineColor = 0x11, look.shape = SHAPE_OCTAGON;
  look.background.SetStyle(CBackground::STYLE_SIMPLE);
  look.background.color = 0x123456;
  CShadowStyle shadow(CShadowStyle::M_STYLE | CShadowStyle::M_OFFSET_HORIZONTAL | CShadowStyle::M_SHADOW_COLOR);
  shadow.style = SHADOW_DROP, shadow.offsetHorizontal = 0.25, shadow.shadowColor = 0x654321;
  CPosLayout layout(CPosLayout::M_MIN_SIZE | CPosLayout::M_BOX_DISPLACEMENT);
  layout.minSize = {1.5, 0.75}, layout.boxDisplacement = {0.125, -0.25};
  CBranchLayout branch(CBranchLayout::M_DISPLACEMENT);
  branch.displacement = {0.5, 0.0};
  CSpacingStyle spacing(CSpacingStyle::M_TOP_SPACING | CSpacingStyle::M_BOTTOM_SPACING | CSpacingStyle::M_HORIZ_SPACING);
  spacing.topSpacing = 0.3, spacing.bottomSpacing = 0.4, spacing.horizSpacing = 0.2;
  {
    auto box = Property<CBoxStyle, XP_BOX>(look);
    auto shade = Property<CShadowStyle, XP_BOX_SHADOW>(shadow);
    auto position = Property<CPosLayout, XP_POS_LAYOUT>(layout);
    auto displaced = Property<CBranchLayout, XP_BRANCH_LAYOUT>(branch);
    auto spaced = Property<CSpacingStyle, XP_SPACING>(spacing);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    for (XProperty* property : std::initializer_list<XProperty*>{box.get(), shade.get(), position.get(), displaced.get(), spaced.get()})
      boss->WriteProp(property);
    assisted->WriteProp(spaced.get());
  }

  std::string state;
  const auto same = [&]<class Style, EXProperty N>(CPosition* box, int selector, LONG asked, Style& typed, bool read) {
    CScopedProp<Style, N> property;
    property.members = asked;
    const bool filled = box->ReadProp(&property, selector);
    const std::string where = state + " box " + std::to_string(box->GetId()) + " selector " + std::to_string(selector) +
                              " asked " + std::to_string(asked);
    EXPECT_EQ(read, filled) << where;
    EXPECT_EQ(typed.members, filled ? property.members : 0) << where;
    EXPECT_TRUE(typed.IsEqual(property)) << where;
    return static_cast<const Style&>(property);
  };
  const auto compare = [&](CPosition* box) {
    for (const int selector : {0, 1}) {
      for (const LONG asked : {LONG{0}, LONG{CBoxStyle::M_LINE_COLOR | CBoxStyle::M_BACKGROUND}, LONG{CBoxStyle::M_SHAPE}, LONG{0x1F}}) {
        CBoxStyle typed(asked);
        typed.shape = SHAPE_RHOMBUS;
        const bool read = box->GetBoxStyle(typed, selector);
        const CBoxStyle filled = same.template operator()<CBoxStyle, XP_BOX>(box, selector, asked, typed, read);
        EXPECT_EQ(typed.shape, filled.shape) << state;
        EXPECT_EQ(typed.background.fillFlags, filled.background.fillFlags) << state;
        EXPECT_EQ(typed.background.picture.get(), filled.background.picture.get()) << state;
      }
      for (const LONG asked : {LONG{0}, LONG{CShadowStyle::M_OFFSET_HORIZONTAL}, LONG{0x3F}}) {
        CShadowStyle typed(asked);
        const bool read = box->GetShadowStyle(typed, selector);
        same.template operator()<CShadowStyle, XP_BOX_SHADOW>(box, selector, asked, typed, read);
      }
      for (const LONG asked : {LONG{0}, LONG{CPosLayout::M_MIN_SIZE | CPosLayout::M_BOX_DISPLACEMENT}, LONG{CPosLayout::M_HIDDEN | CPosLayout::M_AUTO_WIDTH}}) {
        CPosLayout typed(asked);
        typed.posCode2 = 99;
        const bool read = box->GetPosLayout(typed, selector);
        EXPECT_EQ(typed.posCode2, (same.template operator()<CPosLayout, XP_POS_LAYOUT>(box, selector, asked, typed, read).posCode2)) << state;
      }
      for (const LONG asked : {LONG{0}, LONG{CL6PosStyle::M_LAYOUT}, LONG{CL6PosStyle::M_LAYOUT | CL6PosStyle::M_LAYOUT2}}) {
        CL6PosStyle typed(asked);
        const bool read = box->GetL6PosStyle(typed, selector);
        const CL6PosStyle filled = same.template operator()<CL6PosStyle, XP_L6_POS>(box, selector, asked, typed, read);
        EXPECT_EQ(typed.layout.get(), filled.layout.get()) << state;
        EXPECT_EQ(typed.layout2.get(), filled.layout2.get()) << state;
      }
      for (const LONG asked : {LONG{0}, LONG{CSpacingStyle::M_TOP_SPACING | CSpacingStyle::M_BOTTOM_SPACING}, LONG{CSpacingStyle::M_GRP_DISTANCE}}) {
        CSpacingStyle typed(asked);
        typed.horizSpacing = 9.0;
        const bool read = box->GetSpacingStyle(typed, selector);
        EXPECT_EQ(typed.horizSpacing, (same.template operator()<CSpacingStyle, XP_SPACING>(box, selector, asked, typed, read).horizSpacing)) << state;
      }
    }
    for (const LONG asked : {LONG{0}, LONG{CBranchLayout::M_DISPLACEMENT}}) {
      CBranchLayout typed(asked);
      const bool read = box->GetBranchLayout(typed);
      same.template operator()<CBranchLayout, XP_BRANCH_LAYOUT>(box, 0, asked, typed, read);
    }
  };
  const auto compareAll = [&](const char* now) {
    state = now;
    for (CPosition* box : {Root().get(), boss.get(), plain.get(), mates.get(), group.get(), assisted.get()}) {
      box->DropLayoutCache();
      compare(box);
      compare(box);  // again, from what the first reads keep
    }
  };
  compareAll("no rules");
  CBoxStyle ruledLook(CBoxStyle::M_LINE_COLOR);
  ruledLook.lineColor = 0xFF;
  auto rules = Rule<CBoxStyle, XP_BOX, rulefakes::CListedRules>(ruledLook);
  compareAll("look rule on");
  rules->enabled = 0;
  compareAll("look rule off");
  chart->flags = 0x2000;
  compareAll("rules not applied");
  chart->flags = 0;
  CPosLayout ruledLayout(CPosLayout::M_HIDDEN | CPosLayout::M_MIN_SIZE);
  ruledLayout.flags = CPosition::kLayoutSwitch, ruledLayout.minSize = {2.5, 1.25};
  rules->list = XPtr<XChDesignList>(new rulefakes::CHeldList(Property<CPosLayout, XP_POS_LAYOUT>(ruledLayout).get()));
  rules->enabled = 1;
  compareAll("layout rule on");
  CL6PosStyle ruledRoot(CL6PosStyle::M_LAYOUT);
  ruledRoot.layout = XPtr<vlx::XObj>(static_cast<XChClamping*>(new rulefakes::CRules(nullptr)));  // stands for a root
  rules->list = XPtr<XChDesignList>(new rulefakes::CHeldList(Property<CL6PosStyle, XP_L6_POS>(ruledRoot).get()));
  compareAll("layout root rule on");
}

TEST_F(BoxResolvedStyleTest, TheClampingCacheGivesTheFlagsAndSizeTheRulesSet) {
  auto box = Box(Root(), Unit());
  CPosLayout ruled(CPosLayout::M_HIDDEN | CPosLayout::M_MIN_SIZE);
  ruled.flags = 0x200;
  ruled.minSize = {2.5, 1.25};
  auto rules = XPtr<rulefakes::CRules>(new rulefakes::CRules(nullptr));
  rules->list = XPtr<XChDesignList>(new rulefakes::CHeldList(Property<CPosLayout, XP_POS_LAYOUT>(ruled).get()));
  chart->clamping = XPtr<XChClamping>(rules.get());

  CPosLayout own(CPosLayout::M_HIDDEN | CPosLayout::M_AUTO_WIDTH | CPosLayout::M_MIN_SIZE);
  ASSERT_TRUE(box->GetPosLayout(own, 0));
  EXPECT_EQ(own.flags & 0x200, 0u);
  EXPECT_DOUBLE_EQ(own.minSize.first, 0.0);

  CPosLayout shown(CPosLayout::M_HIDDEN | CPosLayout::M_AUTO_WIDTH | CPosLayout::M_MIN_SIZE);
  ASSERT_TRUE(box->GetPosLayout(shown, 1));
  EXPECT_EQ(shown.flags & 0xA00, 0x200u);  // the rule's hidden bit, the box's own width bit
  EXPECT_DOUBLE_EQ(shown.minSize.first, 2.5);
  EXPECT_DOUBLE_EQ(shown.minSize.second, 1.25);
  EXPECT_EQ(box->StyleCacheIndex(), 0);  // no rule gives a layout root
  EXPECT_FALSE(vlxutils::IsL6CondForm(box.get()));
  box->DropLayoutCache();
  EXPECT_EQ(box->StyleCacheIndex(), -1);
  EXPECT_TRUE(vlxutils::IsL6CondForm(box.get()));
  EXPECT_FALSE(vlxutils::IsL6CondForm(nullptr));

  // A rule that gives a layout root: the box shows that root while resolved.
  CL6PosStyle layout(CL6PosStyle::M_LAYOUT);
  layout.layout = XPtr<vlx::XObj>(static_cast<XChClamping*>(new rulefakes::CRules(nullptr)));  // stands for a root
  rules->list = XPtr<XChDesignList>(new rulefakes::CHeldList(Property<CL6PosStyle, XP_L6_POS>(layout).get()));
  CL6PosStyle read(CL6PosStyle::M_LAYOUT);
  ASSERT_TRUE(box->GetL6PosStyle(read, 1));
  EXPECT_EQ(read.layout.get(), layout.layout.get());
  EXPECT_EQ(box->StyleCacheIndex(), 1);
  EXPECT_TRUE(vlxutils::IsL6CondForm(box.get()));
  ASSERT_TRUE(box->GetL6PosStyle(read, 0));
  EXPECT_NE(read.layout.get(), layout.layout.get());
}

TEST_F(BoxResolvedStyleTest, ACoManagerGroupHasAFixedLookAndResolvedSpacingFollowsTheBranch) {
  auto boss = Box(Root(), Unit());
  Box(boss, Unit());
  auto mates = Box(boss, Unit(false));
  ASSERT_EQ(mates->GetKind(), CPosition::kCoManagerGroup);
  CBoxStyle look;
  ASSERT_TRUE(mates->GetBoxStyle(look, 0));
  EXPECT_EQ(look.shape, SHAPE_RECTANGLE);
  EXPECT_EQ(look.style, BORDER_NONE);
  EXPECT_EQ(static_cast<LONG>(look.lineStyle), 0x12000);
  EXPECT_EQ(look.background.style, CBackground::STYLE_NONE);
  EXPECT_EQ(look.background.color, CBackground::kNoColor);
  EXPECT_EQ(look.background.fillFlags, CBackground::kAlignToBox);
  EXPECT_TRUE(look.members & CBoxStyle::M_BACKGROUND);
  CShadowStyle shadow;
  ASSERT_TRUE(mates->GetShadowStyle(shadow, 0));
  EXPECT_EQ(shadow.style, SHADOW_NONE);
  EXPECT_EQ(shadow.hiliteColor, 0xFFFFFFu);
  EXPECT_EQ(shadow.members, 0x3F);
  CBoxStyle none;
  EXPECT_FALSE(Root()->GetBoxStyle(none, 0));  // neither real nor a co-manager group

  // Resolved spacing: a box whose children are assistants has no top spacing, a grouped one no
  // bottom spacing.
  CSpacingStyle spacing(CSpacingStyle::M_TOP_SPACING | CSpacingStyle::M_BOTTOM_SPACING);
  spacing.topSpacing = 0.3, spacing.bottomSpacing = 0.4;
  auto assistants = Box(Root(), Unit(), 0, CPosition::kAssistantsStyle);
  auto department = Box(Root(), Unit());
  Box(department, Group());
  for (CPosition* box : {assistants.get(), department.get()}) {
    auto property = Property<CSpacingStyle, XP_SPACING>(spacing);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    box->WriteProp(property.get());
  }
  CSpacingStyle read(CSpacingStyle::M_TOP_SPACING | CSpacingStyle::M_BOTTOM_SPACING);
  ASSERT_TRUE(assistants->GetSpacingStyle(read, 1));
  EXPECT_DOUBLE_EQ(read.topSpacing, 0.0);
  EXPECT_DOUBLE_EQ(read.bottomSpacing, 0.4);
  ASSERT_TRUE(department->GetSpacingStyle(read, 1));
  EXPECT_DOUBLE_EQ(read.topSpacing, 0.3);
  EXPECT_DOUBLE_EQ(read.bottomSpacing, 0.0);
  ASSERT_TRUE(department->GetSpacingStyle(read, 0));
  EXPECT_DOUBLE_EQ(read.bottomSpacing, 0.4);
}

// The group distance is the chart's, in its default spacing design: what one box writes, every
// box reads.
TEST_F(BoxResolvedStyleTest, TheGroupDistanceIsTheChartsForEveryBox) {
  CSpacingStyle distance(CSpacingStyle::M_GRP_DISTANCE);
  distance.grpDistance = 0.5;
  design = Design(800, -1, Property<CSpacingStyle, XP_SPACING>(distance).get());
  chart->design = XPtr<XChBoxDesign>(static_cast<XChBoxDesign*>(design.get()));
  auto first = Box(Root(), Unit()), second = Box(Root(), Unit());
  const auto distanceOf = [](CPosition* box) {
    CSpacingStyle read(CSpacingStyle::M_GRP_DISTANCE);
    EXPECT_TRUE(box->GetSpacingStyle(read, 0));
    EXPECT_TRUE(read.members & CSpacingStyle::M_GRP_DISTANCE);
    return read.grpDistance;
  };
  EXPECT_DOUBLE_EQ(distanceOf(first.get()), 0.5);
  distance.grpDistance = 0.75;
  {
    auto property = Property<CSpacingStyle, XP_SPACING>(distance);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    first->WriteProp(property.get());
  }
  EXPECT_DOUBLE_EQ(distanceOf(second.get()), 0.75);
  EXPECT_DOUBLE_EQ(distanceOf(first.get()), 0.75);
}

TEST_F(BoxResolvedStyleTest, TheClampingLineKeepsTheRulesStyleAndArrowsOfRealBoxesOnly) {
  auto box = Box(Root(), Unit());
  auto group = Box(box, Group());
  CLineStyle ruled(CLineStyle::M_STYLE | CLineStyle::M_COLOR | CLineStyle::M_END_ARROW);
  ruled.style = LINE_DASHED;
  ruled.color = 0xFF;
  auto rules = XPtr<rulefakes::CRules>(new rulefakes::CRules(nullptr));
  rules->list = XPtr<XChDesignList>(new rulefakes::CHeldList(Property<CLineStyle, XP_LINE>(ruled).get()));

  CLineStyle line;
  EXPECT_TRUE(box->GetClampingLine(line));
  EXPECT_EQ(line.members, 0);  // no rules yet
  chart->clamping = XPtr<XChClamping>(rules.get());
  EXPECT_TRUE(box->GetClampingLine(line));
  EXPECT_EQ(line.members, CLineStyle::M_STYLE | CLineStyle::M_END_ARROW);
  EXPECT_EQ(line.style, LINE_DASHED);
  EXPECT_TRUE(group->GetClampingLine(line));
  EXPECT_EQ(line.members, 0);
  box->SetFilterBits(CPosition::kIntermediate);
  EXPECT_TRUE(box->GetClampingLine(line));
  EXPECT_EQ(line.members, 0);
}

// Rules that are all switched off give the plain record, whatever the caller's record held.
TEST_F(BoxResolvedStyleTest, TheClampingLineOfRulesSwitchedOffIsThePlainRecord) {
  auto box = Box(Root(), Unit());
  CLineStyle ruled(CLineStyle::M_STYLE);
  ruled.style = LINE_DASHED;
  auto rules = XPtr<rulefakes::CListedRules>(new rulefakes::CListedRules(nullptr));
  rules->list = XPtr<XChDesignList>(new rulefakes::CHeldList(Property<CLineStyle, XP_LINE>(ruled).get()));
  chart->clamping = XPtr<XChClamping>(static_cast<XChClamping*>(rules.get()));
  for (const BYTE enabled : {1, 0, 1}) {
    rules->enabled = enabled;
    CLineStyle line(CLineStyle::M_STYLE | CLineStyle::M_WIDTH);
    line.style = LINE_DOTTED;
    line.width = 0.5;
    EXPECT_TRUE(box->GetClampingLine(line));
    EXPECT_EQ(line.members, enabled ? CLineStyle::M_STYLE : 0) << int(enabled);
    EXPECT_EQ(line.style, enabled ? LINE_DASHED : LINE_SOLID) << int(enabled);
    EXPECT_EQ(line.width, 0.0) << int(enabled);
  }
}
