// Text is UTF-8 in memory and in every file the programs write. Files made on Windows
// (definition files, holiday tables, print orders) may be in the legacy code page instead:
// text that is not valid UTF-8 is decoded from that code page (user setting
// Settings\LegacyCodePage, default CP932).
#pragma once

#include <string>
#include <string_view>

namespace platform {

bool IsValidUtf8(std::string_view text);

// The longest prefix of at most maxBytes bytes that does not cut a character in half.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);

// Converts from the named code page with iconv; bytes that do not convert become U+FFFD.
std::string ConvertToUtf8(std::string_view bytes, const std::string& codePage);

// The legacy code page setting (written back with its default when missing).
std::string LegacyCodePage();

// The text itself when it is valid UTF-8, otherwise decoded from the legacy code page.
std::string DecodeText(std::string_view bytes);

}  // namespace platform
