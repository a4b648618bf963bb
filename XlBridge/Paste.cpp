#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>
#include <cmath>

#include "Book.h"
#include "XlBridge/NumberFormat.h"
#include "vlx/XLocaleInfo.h"

namespace xlb {
namespace {

// The default font's padding around a column's text, in pixels.
constexpr double kPadding = 5;

bool AtRowEnd(std::u16string_view text, size_t at, size_t& length) {
  if (text.substr(at, 2) == u"\r\n") return length = 2, true;
  if (text[at] == u'\n') return length = 1, true;
  return false;
}

}  // namespace

std::vector<std::vector<std::u16string>> SplitPastedText(std::u16string_view text) {
  std::vector<std::vector<std::u16string>> rows(1);
  std::u16string cell;
  size_t at = 0, end = 0;
  auto endCell = [&] { rows.back().push_back(std::move(cell)), cell.clear(); };
  bool cellStart = true, rowEnded = false;
  while (at < text.size()) {
    if (cellStart && text[at] == u'"') {
      // A quoted part runs to the lone quote that closes it; without one the quote is text.
      std::u16string quoted;
      size_t q = at + 1;
      bool closed = false;
      for (; q < text.size(); ++q) {
        if (text[q] != u'"') {
          quoted += text[q];
        } else if (q + 1 < text.size() && text[q + 1] == u'"') {
          quoted += u'"';
          ++q;
        } else {
          closed = true;
          break;
        }
      }
      cellStart = false;
      if (closed) {
        rowEnded = false;
        cell += quoted;
        at = q + 1;
        continue;
      }
    }
    cellStart = rowEnded = false;
    if (text[at] == u'\t') {
      endCell();
      cellStart = true;
      ++at;
    } else if (AtRowEnd(text, at, end)) {
      endCell();
      at += end;
      if (at < text.size()) rows.emplace_back();
      cellStart = rowEnded = true;
    } else {
      cell += text[at++];
    }
  }
  if (!rowEnded && !text.empty()) endCell();
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

void CBook::Paste(std::u16string_view text, XLocaleInfo& locale) {
  const auto split = SplitPastedText(text);
  for (size_t r = 0; r < split.size(); ++r) {
    for (size_t c = 0; c < split[r].size(); ++c) {
      const std::u16string& value = split[r][c];
      const int row = int(r), column = int(c);
      if (value.empty()) {
        if (auto line = rows.find(row); line != rows.end()) line->second.erase(column);
        continue;
      }
      CCell cell;
      cell.text = value;
      double number = 0;
      // Only numbers and dates convert: a leading "=" never makes a formula.
      if (!IsText(row, column)) {
        if (locale.ParseAmount(value.c_str(), number, nullptr) && std::isfinite(number)) {
          cell.kind = CCell::Number;
          cell.number = number;
        } else if (locale.ParseDate(value.c_str(), number) && number >= 1) {
          cell.kind = CCell::Date;
          cell.number = std::floor(number);
        }
      }
      rows[row][column] = std::move(cell);
    }
  }
}

std::u16string CBook::Shown(const CCell& cell, XLocaleInfo& locale) const {
  switch (cell.kind) {
    case CCell::Number: return xls::CNumberFormat::NumberText(cell.number);
    case CCell::Boolean: return cell.number != 0 ? u"TRUE" : u"FALSE";
    case CCell::Date: {
      std::u16string text;
      locale.FormatDate(text, cell.number, u"%x", nullptr);
      return text;
    }
    default: return cell.text;
  }
}

void CBook::AutoFit(XLocaleInfo& locale) {
  QFont font("Liberation Sans");
  font.setPointSizeF(10);
  const bool measured = QGuiApplication::instance() != nullptr;
  double digit = 7;
  if (measured) {
    const QFontMetricsF metrics(font);
    digit = 0;
    for (char16_t d = u'0'; d <= u'9'; ++d) digit = std::max(digit, metrics.horizontalAdvance(QChar(d)));
    if (digit <= 0) digit = 7;
  }
  std::map<int, double> widest;
  for (const auto& [row, cells] : rows) {
    for (const auto& [column, cell] : cells) {
      const std::u16string shown = Shown(cell, locale);
      double pixels = double(shown.size()) * digit;
      if (measured)
        pixels = QFontMetricsF(font).horizontalAdvance(
            QString(reinterpret_cast<const QChar*>(shown.data()), qsizetype(shown.size())));
      widest[column] = std::max(widest[column], pixels);
    }
  }
  for (const auto& [column, pixels] : widest) widths[column] = std::floor((pixels + kPadding) / digit * 256) / 256;
}

}  // namespace xlb
