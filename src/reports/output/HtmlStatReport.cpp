/*
 * Builds a complete HTML page in one string from report lines, with a header and footer if given.
 * Text supplied by the caller passes through HtmlEscapedText, while the tags are added as they
 * are.
 */
#include "reports/output/HtmlStatReport.h"

#include "platform/Cp1252.h"

namespace fb {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AddLine(std::string& page, std::string_view text) {
  page += text;
  page += kLineEnd;
}

}  // namespace

// Conversion comes before escaping. Going byte by byte is sound because the bytes of a multi-byte
// UTF-8 character are all above the ASCII range and cannot match a case.
std::string HtmlEscapedText(std::string_view text) {
  const std::string utf8 = Cp1252ToUtf8(text);
  std::string escaped;
  escaped.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string HtmlStatReport(const std::vector<std::string>& lines, std::string_view header, std::string_view footer) {
  std::string page;
  AddLine(page, "<HTML>");
  AddLine(page, "<HEAD>");
  AddLine(page, "<META charset=\"utf-8\">");
  AddLine(page, "<BASEFONT FACE=COURIER NEW>");
  if (!header.empty()) AddLine(page, HtmlEscapedText(header));
  AddLine(page, "</HEAD>");
  AddLine(page, "<BODY>");
  AddLine(page, "<PRE>");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The empty test must come first, as front() needs a character; empty lines stay in the page
    // as blank ones.
    if (!lines[i].empty() && lines[i].front() == '.') continue;
    page += i == 0 ? "<B>" : "</B>";
    AddLine(page, HtmlEscapedText(lines[i]));
  }
  AddLine(page, "</PRE>");
  if (!footer.empty()) AddLine(page, HtmlEscapedText(footer));
  AddLine(page, "</BODY>");
  AddLine(page, "</HTML>");
  return page;
}

}  // namespace fb
