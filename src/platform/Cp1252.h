#pragma once
// Record texts are single-byte Windows-1252; screens, HTML and e-mail speak
// UTF-8. The conversion happens only where the two meet.

#include <string>
#include <string_view>

namespace fb {

std::string Cp1252ToUtf8(std::string_view cp1252);

// Characters without a Windows-1252 byte become '?'; malformed UTF-8 bytes
// also become '?', one per byte, so the result never loses its place.
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace fb
