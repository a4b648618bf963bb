#include "files/earliest/PaperSizes.h"

#include <array>
#include <cstddef>

namespace ZTX {
namespace {

struct CPaper {
  double width, height;
  bool millimetres;
};

constexpr CPaper in(double w, double h) { return {w, h, false}; }
constexpr CPaper mm(double w, double h) { return {w, h, true}; }
constexpr CPaper kLetter = in(8.5, 11);

// Codes 1 to 41.
constexpr std::array<CPaper, 41> kFirst = {
    kLetter,          kLetter,         in(11, 17),       in(17, 11),       in(8.5, 14),       in(5.5, 8.5),
    in(7.25, 10.5),   mm(297, 420),    mm(210, 297),     mm(210, 297),     mm(148, 210),      mm(250, 354),
    mm(182, 257),     in(8.5, 13),     mm(215, 275),     in(10, 14),       in(11, 17),        kLetter,
    in(3.875, 8.875), in(4.125, 9.5),  in(4.5, 10.375),  in(4.75, 11),     in(5, 11.5),       in(17, 22),
    in(22, 34),       in(34, 44),      mm(110, 220),     mm(162, 229),     mm(324, 458),      mm(229, 324),
    mm(114, 162),     mm(114, 229),    mm(250, 353),     mm(176, 250),     mm(176, 125),      mm(110, 230),
    in(3.875, 7.5),   in(3.625, 6.5),  in(14.875, 11),   in(8.5, 12),      in(8.5, 13),
};

// Codes 69 to 118.
constexpr std::array<CPaper, 50> kSecond = {
    mm(200, 148), mm(105, 148), mm(240, 332), mm(216, 277), mm(120, 235), mm(90, 205),  in(11, 8.5),
    mm(420, 297), mm(297, 210), mm(210, 148), mm(364, 257), mm(257, 182), mm(148, 100), mm(148, 200),
    mm(148, 105), mm(332, 240), mm(277, 216), mm(235, 120), mm(205, 90),  mm(128, 182), mm(182, 128),
    in(12, 11),   mm(105, 235), mm(235, 105), mm(146, 215), mm(97, 151),  mm(97, 151),  mm(102, 165),
    mm(102, 176), mm(125, 176), mm(110, 208), mm(110, 220), mm(120, 230), mm(160, 230), mm(120, 309),
    mm(229, 324), mm(324, 458), mm(215, 146), mm(151, 97),  mm(151, 97),  mm(165, 102), mm(176, 102),
    mm(176, 125), mm(208, 110), mm(220, 110), mm(230, 120), mm(230, 160), mm(309, 120), mm(324, 229),
    mm(458, 324),
};

}  // namespace

std::pair<double, double> PaperSize(int code) {
  CPaper paper = kLetter;
  if (code >= 1 && code <= 41) paper = kFirst[static_cast<size_t>(code - 1)];
  else if (code >= 69 && code <= 118) paper = kSecond[static_cast<size_t>(code - 69)];
  const double unit = paper.millimetres ? 25.4 : 1.0;
  return {paper.width / unit, paper.height / unit};
}

}  // namespace ZTX
