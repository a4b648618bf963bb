#pragma once
// The widget of a report-style list view, for a dialog's template item and for CListCtrl::Create.
#include "platform/Types.h"

class QAbstractItemView;
class QTreeWidget;
class QWidget;

QTreeWidget* NewListViewWidget(DWORD style, QWidget* parent);
// The icon view that shows a list's items as icons, null for a report list.
QAbstractItemView* ListViewIcons(QTreeWidget* tree);
