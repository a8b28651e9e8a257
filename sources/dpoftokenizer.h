// Tokenizer of print-order (DPOF) lines. Works on the file's bytes: in UTF-8 files a multibyte
// character is taken whole; in files in the legacy code page a byte from 129 to 252 leads a
// two-byte character, so that a second byte equal to a backslash or quote is not read as one.
#pragma once

#include <string>
#include <string_view>

enum class DpofToken { End, Error, Comment, Char, Word };

class CDpofTokenizer {
public:
    CDpofTokenizer(std::string_view text, bool legacy) : m_text(text), m_legacy(legacy) {}

    DpofToken Next();
    // The single character of a Char token.
    char Char() const { return m_char; }
    // The word of a Word token: for a quoted string without the quotes, escapes resolved.
    const std::string& Word() const { return m_word; }
    // Offset just past the last token.
    std::size_t Position() const { return m_pos; }

    // Length of the character starting at text[i] (1 for single bytes).
    static std::size_t CharLength(std::string_view text, std::size_t i, bool legacy);

private:
    std::string_view m_text;
    bool m_legacy;
    std::size_t m_pos = 0;
    char m_char = 0;
    std::string m_word;
};
