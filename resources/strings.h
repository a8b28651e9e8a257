// String tables: every user-visible text is looked up by its numeric identifier.
//
// Tables are UTF-8 files compiled into the programs, one per module and language
// (resources/strings/<module>.<lang>, lines "<id><TAB><text>", with \n, \t and \\ escapes;
// lines starting with # are comments). The language follows the locale (LC_ALL, LC_MESSAGES,
// LANG) unless the user setting Settings\Language names one (ja, en, de, es, fr). A language
// file "kolajulc.<lang>" beside the program or in $XDG_DATA_HOME/kolaju, in the same line
// format, is searched before the built-in tables. Missing texts fall back to English.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

std::string LoadString(unsigned id);

// The capture library, the frame program and the capture program number their strings on
// their own, as the separate deliverables they are: their tables (modules "capture",
// "frametool" and "qpxcap") are read only through this form, never by LoadString(id). English
// is the fallback.
std::string LoadString(std::string_view module, unsigned id);

// LoadString with %1, %2, ... replaced by the arguments.
std::string FormatString(unsigned id, std::initializer_list<std::string_view> args);
std::string FormatText(std::string_view text, std::initializer_list<std::string_view> args);

namespace resources {

// The language in use: "ja", "en", "de", "es" or "fr".
std::string CurrentLanguage();

// Forgets the loaded tables and the language (tests switch languages).
void ResetStrings();

// Uses the given language from now on (tests).
void SetLanguage(std::string_view lang);

}  // namespace resources
