/*
 * Splits print-order text into tokens on demand. Each Next call skips blanks, classifies the next
 * byte with ClassOf and returns one token. The token's text is left in m_word or m_char, and the
 * read position in m_pos.
 */
#include "sources/dpoftokenizer.h"

namespace {

enum class Class { Blank, Control, Single, Word };

Class ClassOf(unsigned char c)
{
    switch (c) {
    case 9: case 10: case 13: case 32: return Class::Blank;
    case '*': case ',': case '-': case '<': case '=': case '>': case '[': case ']': case ';': case '"':
        return Class::Single;
    default: break;
    }
    if (c == 0 || c < 32 || c == 127 || c >= 253) return Class::Control;
    return Class::Word;
}

}  // namespace

// In UTF-8 mode the length stops at the first byte that is not a continuation byte. In legacy mode
// the second byte is taken whatever it is, so a lead byte of 129 followed by a backslash gives 2.
// The length never runs past the end of text.
std::size_t CDpofTokenizer::CharLength(std::string_view text, std::size_t i, bool legacy)
{
    auto c = static_cast<unsigned char>(text[i]);
    std::size_t want = 1;
    if (legacy) {
        if (c >= 129 && c <= 252) want = 2;
    } else if (c >= 0xC0 && c < 0xE0) {
        want = 2;
    } else if (c >= 0xE0 && c < 0xF0) {
        want = 3;
    } else if (c >= 0xF0 && c < 0xF8) {
        want = 4;
    }
    std::size_t n = 1;
    while (n < want && i + n < text.size()) {
        // A UTF-8 sequence ends where its continuation bytes end.
        if (!legacy && (static_cast<unsigned char>(text[i + n]) & 0xC0) != 0x80) break;
        ++n;
    }
    return n;
}

DpofToken CDpofTokenizer::Next()
{
    // Word() holds only the latest token's text.
    m_word.clear();
    while (m_pos < m_text.size() && ClassOf(static_cast<unsigned char>(m_text[m_pos])) == Class::Blank) ++m_pos;
    if (m_pos >= m_text.size()) return DpofToken::End;
    auto c = static_cast<unsigned char>(m_text[m_pos]);
    switch (ClassOf(c)) {
    case Class::Control:
        ++m_pos;
        return DpofToken::Error;
    case Class::Single:
        // A comment runs up to, but not including, the next line feed, or to the end of text.
        if (c == ';') {
            std::size_t nl = m_text.find('\n', m_pos);
            m_word.assign(m_text.substr(m_pos, nl == std::string_view::npos ? std::string_view::npos : nl - m_pos));
            m_pos += m_word.size();
            return DpofToken::Comment;
        }
        if (c == '"') {
            ++m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] != '"') {
                // A backslash is dropped and makes the next character literal, even a quote.
                if (m_text[m_pos] == '\\' && m_pos + 1 < m_text.size()) ++m_pos;
                std::size_t n = CharLength(m_text, m_pos, m_legacy);
                m_word.append(m_text.substr(m_pos, n));
                m_pos += n;
            }
            // An unclosed string still comes back as a word.
            if (m_pos < m_text.size()) ++m_pos;  // the closing quote
            return DpofToken::Word;
        }
        m_char = char(c);
        ++m_pos;
        return DpofToken::Char;
    default: {
        std::size_t start = m_pos;
        while (m_pos < m_text.size()) {
            auto b = static_cast<unsigned char>(m_text[m_pos]);
            // In legacy mode CharLength steps over a second byte without classifying it, so a
            // second byte equal to a quote or semicolon stays in the word.
            if (ClassOf(b) != Class::Word) break;
            m_pos += CharLength(m_text, m_pos, m_legacy);
        }
        m_word.assign(m_text.substr(start, m_pos - start));
        return DpofToken::Word;
    }
    }
}
