/*
 * Validates and cuts UTF-8 text, and converts other bytes to UTF-8 with iconv. DecodeText returns
 * valid UTF-8 unchanged. Other text is converted from the code page stored as Settings
 * LegacyCodePage under the user hive's program root, and that read stores CP932 when nothing is
 * stored yet. Conversion replaces each byte it cannot convert with U+FFFD and goes on.
 */
#include "platform/textcodec.h"

#include <cerrno>
#include <iconv.h>

#include "platform/registry.h"

namespace platform {

namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not a valid one.
std::size_t SequenceLength(std::string_view text, std::size_t i)
{
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = b(i);
    // The lead byte gives the length and its payload bits: 110xxxxx means 2 bytes, 1110xxxx 3 and
    // 11110xxx 4; a stray continuation byte or 0xF8 and above gives 0.
    if (c < 0x80) return 1;
    std::size_t n;
    std::uint32_t cp;
    if ((c & 0xE0) == 0xC0) n = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) n = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) n = 4, cp = c & 0x07;
    else return 0;
    // Checked before any continuation byte is read, so a sequence truncated at the end never reads
    // past text.
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // kMin rejects overlong forms: the bytes C0 AF build 0x2F, below 0x80, so 0 is returned. The
    // range test also drops code points above 0x10FFFF and UTF-16 surrogates.
    static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = SequenceLength(text, i);
        if (!n) return false;
        i += n;
    }
    return true;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) return text;
    // text[cut] is the first byte left out and exists because text is longer than maxBytes. For
    // "a山b" with 3, text[3] and text[2] are continuation bytes, so cut stops at 1.
    std::size_t cut = maxBytes;
    // Step back over continuation bytes to the start of the character that would be cut.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

std::string ConvertToUtf8(std::string_view bytes, const std::string& codePage)
{
    // An unknown code page falls back to CP932; if iconv knows neither, the bytes come back
    // unconverted.
    iconv_t cd = iconv_open("UTF-8", codePage.c_str());
    if (cd == iconv_t(-1)) cd = iconv_open("UTF-8", "CP932");
    if (cd == iconv_t(-1)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 3 / 2 + 16);
    // iconv takes a non-const input pointer but does not write through it.
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char buf[4096];
    while (inLeft > 0) {
        char* o = buf;
        std::size_t oLeft = sizeof buf;
        std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, std::size_t(o - buf));
        if (r == std::size_t(-1)) {
            // E2BIG only means buf filled up; its contents were already appended, so the loop goes
            // on with the buffer empty.
            if (errno == E2BIG) continue;
            // Invalid or truncated sequence: replace one byte and go on.
            out += "\xEF\xBF\xBD";
            ++in;
            --inLeft;
            // Resetting after the skipped byte clears any shift state left from the bad sequence.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    char* o = buf;
    std::size_t oLeft = sizeof buf;
    // A final call with no input writes any closing shift sequence the conversion still holds.
    iconv(cd, nullptr, nullptr, &o, &oLeft);
    out.append(buf, std::size_t(o - buf));
    iconv_close(cd);
    return out;
}

std::string LegacyCodePage()
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    // value_or keeps CP932 when the read returns no value.
    return ReadRegistryString("Settings", "LegacyCodePage", "CP932").value_or("CP932");
}

std::string DecodeText(std::string_view bytes)
{
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return ConvertToUtf8(bytes, LegacyCodePage());
}

}  // namespace platform
