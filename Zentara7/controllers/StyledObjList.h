#pragma once
// Boxes that keep one branch layout: the positions of a parent's selected subordinates and the
// layout code their branch had.
#include "vlx/XIterator.h"

class CStyledObjList : public CXObjList {
public:
  explicit CStyledObjList(int code) : layoutCode(code) {}
  int layoutCode;
};
