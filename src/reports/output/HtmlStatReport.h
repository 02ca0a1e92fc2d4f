#pragma once
// The HTML page of a report: what the output's third style shows in the
// browser and what the window's Html command saves. Report lines are
// Windows-1252; the page is UTF-8 and says so, and every character that HTML
// treats specially is escaped, so a team or player name can never become
// markup.

#include <string>
#include <string_view>
#include <vector>

namespace fb {

// The page for `lines` (Windows-1252, without line ends), `header` and
// `footer` (Windows-1252; an empty one adds nothing). Lines that begin with
// "." name a report kind and are left out. The first report line opens a
// bold run that the next line closes. Lines end with CR LF.
std::string HtmlStatReport(const std::vector<std::string>& lines, std::string_view header, std::string_view footer);

// `text` (Windows-1252) as UTF-8 with & < > " ' written as entities.
std::string HtmlEscapedText(std::string_view text);

}  // namespace fb
