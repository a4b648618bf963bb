#pragma once
// The box-content layout items of a selection, for the field fill and field border commands: a
// selected box gives every item of the layout it shows, a selected field its own item. The items
// are changed in a copy of each box's layout, which is then written back, so that boxes sharing a
// layout keep it.
#include <functional>
#include <map>
#include <vector>

#include "vlx/ILSBoxLayout.h"
#include "vlx/XChPosition.h"

class CZTElementList;
class CZTModel;

// The items by their box's position: the items of one position lie together, in the order they
// were collected.
using CLayoutItemMap = std::multimap<XChPosition*, vlxl6::ILSItem*>;

void CollectLayoutItemsOfSelection(const CZTElementList& selected, CLayoutItemMap& items);
// Whether that collects any item; it stops at the first element that gives one.
bool SelectionHasLayoutItems(const CZTElementList& selected);

// For each position, its items found again at the same cell and index in a copy of the layout
// its box shows; the change gets them (those it finds, in the collected order) and answers
// whether it changed any. The copy is written back as one command of the caller's step. False
// when no position changed.
bool ApplyToLayoutItems(CZTModel* model, const CLayoutItemMap& items,
                        const std::function<bool(const std::vector<vlxl6::ILSItem*>&)>& change);
