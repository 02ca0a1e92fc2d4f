#include "history/ReportGrid.h"

#include "platform/TextCase.h"
#include "platform/TextTrim.h"

namespace fb {

void ReportGrid::AddColumn(std::string header, int width) {
  headers.push_back(std::move(header));
  widths.push_back(width);
  for (auto& row : rows) row.resize(headers.size());
}

int ReportGrid::FindColumn(std::string_view header) const {
  for (int c = 0; c < ColumnCount(); ++c)
    if (UpperAscii(TrimBlanks(headers[static_cast<std::size_t>(c)])) == header) return c;
  return -1;
}

}  // namespace fb
