#include "publish/settings/PdfPapers.h"

#include <array>

namespace {

constexpr double kMm = 1 / 25.4;

constexpr std::array<PdfPaper, 39> kPapers = {{
    {256, u"Custom", 8.5, 11},
    {1, u"Letter", 8.5, 11},
    {2, u"Letter small", 8.5, 11},
    {3, u"Tabloid", 11, 17},
    {4, u"Ledger", 17, 11},
    {5, u"Legal", 8.5, 14},
    {6, u"Statement", 5.5, 8.5},
    {7, u"Executive", 7.25, 10.5},
    {8, u"A3", 297 * kMm, 420 * kMm},
    {9, u"A4", 210 * kMm, 297 * kMm},
    {10, u"A4 small", 210 * kMm, 297 * kMm},
    {11, u"A5", 148 * kMm, 210 * kMm},
    {12, u"B4", 250 * kMm, 354 * kMm},
    {13, u"B5", 182 * kMm, 257 * kMm},
    {14, u"Folio", 8.5, 13},
    {15, u"Quarto", 215 * kMm, 11},
    {16, u"10x14", 10, 14},
    {17, u"11x17", 11, 17},
    {18, u"Note", 8.5, 11},
    {19, u"Envelope #9", 3.875, 8.875},
    {20, u"Envelope #10", 4.125, 9.5},
    {21, u"Envelope #11", 4.5, 10.375},
    {22, u"Envelope #12", 4, 11},
    {23, u"Envelope #14", 5, 11.5},
    {27, u"Envelope DL", 110 * kMm, 220 * kMm},
    {28, u"Envelope C5", 162 * kMm, 229 * kMm},
    {29, u"Envelope C3", 324 * kMm, 458 * kMm},
    {30, u"Envelope C4", 229 * kMm, 324 * kMm},
    {31, u"Envelope C6", 114 * kMm, 162 * kMm},
    {32, u"Envelope C65", 114 * kMm, 9.16},
    {33, u"Envelope B4", 250 * kMm, 353 * kMm},
    {34, u"Envelope B5", 176 * kMm, 254 * kMm},
    {35, u"Envelope B6", 176 * kMm, 125 * kMm},
    {36, u"Envelope Italy", 110 * kMm, 230 * kMm},
    {37, u"Envelope Monarch", 3.875, 7.5},
    {38, u"6 3/4 Envelope", 3.625, 6.5},
    {39, u"US Std Fanfold", 14.875, 11},
    {40, u"German Std Fanfold", 8.5, 12},
    {41, u"German Legal Fanfold", 8.5, 13},
}};

}  // namespace

std::span<const PdfPaper> PdfPapers() { return kPapers; }

const PdfPaper* FindPdfPaper(int code) {
  for (const PdfPaper& paper : kPapers)
    if (paper.code == code) return &paper;
  return nullptr;
}
