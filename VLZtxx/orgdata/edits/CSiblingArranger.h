#pragma once
// Gives selected siblings an arrangement: the parent itself takes it when every one of its
// ordinary children is selected, else a department group that holds exactly the selected ones.
// An assistant style instead makes the selected boxes the parent's assistants.
#include "orgdata/boxes/CPosition.h"
#include "vlx/XIterator.h"

namespace vlx {

class CSiblingArranger {
public:
  // The low five bits of the arrangement select it; the parent is the selected boxes' structural
  // parent. One update of the project.
  static void Arrange(CPosition* parent, LONG arrangement, XIterator* selected);
};

}  // namespace vlx
