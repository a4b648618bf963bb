#pragma once
// The widget of a report-style list view, for a dialog's template item and for CListCtrl::Create.
#include "platform/Types.h"

class QTreeWidget;
class QWidget;

QTreeWidget* NewListViewWidget(DWORD style, QWidget* parent);
