#pragma once
// Chart Rules Action: what a chart rule does with the boxes that meet it (group or demote them,
// left or right) and, for demoting, by how many levels; and the picture of an action.
#include <QImage>

#include "ZTViewCtrl/HelpDlg.h"

class CChartRules;

enum EGroupAction : int { egaNone = 0, egaGroupLeft = 1, egaGroupRight = 2, egaDemoteLeft = 3, egaDemoteRight = 4 };

// A style of a chart rule that leaves room for an action; 256 (no style) included.
bool StyleAllowsActions(int style);

class CGroupActions : public CHelpDlg {
public:
  enum { IDD = 730, IDC_ACTIONS = 1031, IDC_LEVELS = 1240, IDC_LEVELS_LABEL = 1242 };

  // The largest level bounds the levels shown and returned; the style is the rule's.
  CGroupActions(int action, int levels, int largestLevel, int style, CWnd* parent);
  int GetHelpID() override { return 271; }
  int GetAction() const { return m_action; }
  // The levels, at most the largest level.
  int GetLevels() const;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnActionChanged();
  DECLARE_MESSAGE_MAP()

private:
  void EnableLevels();

  int m_action;
  int m_levels;
  int m_largest;
  int m_style;
};

// The picture of an action, 58 x 48 (bitmaps 731 to 734); null for none.
QImage GroupActionPicture(int action);
