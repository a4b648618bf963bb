#pragma once
// The widget of a report-style list view, for a dialog's template item and for CListCtrl::Create.
#include <functional>

#include "platform/Types.h"

class QObject;
class QTreeWidget;
class QWidget;

QTreeWidget* NewListViewWidget(DWORD style, QWidget* parent);
// Calls `notice` with a row and its old and new state-image bits whenever its check box changes.
void WatchListChecks(QTreeWidget* tree, QObject* context, const std::function<void(int, UINT, UINT)>& notice);
