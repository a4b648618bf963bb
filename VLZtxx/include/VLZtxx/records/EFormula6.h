#pragma once
// Function and range codes of formulas: three lower-case letters in a 32-bit number, the first
// letter in the high byte ("map" is 0x6D6170); 0 is no function.
#include <cstdint>

constexpr int32_t FormulaCode(char a, char b, char c) { return (int32_t(a) << 16) | (int32_t(b) << 8) | int32_t(c); }

enum EFormula6 : int32_t {
  ef6None = 0,
  // functions
  ef6Alc = FormulaCode('a', 'l', 'c'),
  ef6Avg = FormulaCode('a', 'v', 'g'),
  ef6Cmp = FormulaCode('c', 'm', 'p'),
  ef6Cnt = FormulaCode('c', 'n', 't'),
  ef6Day = FormulaCode('d', 'a', 'y'),
  ef6Eqs = FormulaCode('e', 'q', 's'),
  ef6Fot = FormulaCode('f', 'o', 't'),
  ef6Len = FormulaCode('l', 'e', 'n'),
  ef6Lwr = FormulaCode('l', 'w', 'r'),
  ef6Map = FormulaCode('m', 'a', 'p'),
  ef6Max = FormulaCode('m', 'a', 'x'),
  ef6Min = FormulaCode('m', 'i', 'n'),
  ef6Mon = FormulaCode('m', 'o', 'n'),
  ef6Ocr = FormulaCode('o', 'c', 'r'),
  ef6Prd = FormulaCode('p', 'r', 'd'),
  ef6Ref = FormulaCode('r', 'e', 'f'),
  ef6Slt = FormulaCode('s', 'l', 't'),
  ef6Slv = FormulaCode('s', 'l', 'v'),
  ef6Smd = FormulaCode('s', 'm', 'd'),
  ef6Srt = FormulaCode('s', 'r', 't'),
  ef6Std = FormulaCode('s', 't', 'd'),
  ef6Sum = FormulaCode('s', 'u', 'm'),
  ef6Trm = FormulaCode('t', 'r', 'm'),
  ef6Ulv = FormulaCode('u', 'l', 'v'),
  ef6Upr = FormulaCode('u', 'p', 'r'),
  ef6Var = FormulaCode('v', 'a', 'r'),
  ef6Yer = FormulaCode('y', 'e', 'r'),
  // ranges
  ef6RangeAll = FormulaCode('a', 'l', 'l'),
  ef6RangeAme = FormulaCode('a', 'm', 'e'),
  ef6RangeAmi = FormulaCode('a', 'm', 'i'),
  ef6RangeBre = FormulaCode('b', 'r', 'e'),
  ef6RangeBrn = FormulaCode('b', 'r', 'n'),
  ef6RangeLvl = FormulaCode('l', 'v', 'l'),
  ef6RangeMgr = FormulaCode('m', 'g', 'r'),
  ef6RangeSib = FormulaCode('s', 'i', 'b'),
  ef6RangeSlf = FormulaCode('s', 'l', 'f'),
  ef6RangeSub = FormulaCode('s', 'u', 'b'),
  ef6RangeSui = FormulaCode('s', 'u', 'i'),
  ef6RangeTop = FormulaCode('t', 'o', 'p'),
};
