/*
 * Converts text between UTF-8, Windows-1252 and UTF-16. NextCodePoint is the one UTF-8 decoder
 * that every reader builds on, and AppendUtf8 is the one encoder that every writer ends with.
 * NextValidCodePoint tells a decoding error from a real U+FFFD by how far pos moved. That lets
 * IsValidUtf8, ReadableText and Utf8ToCp1252 reject or repair bad bytes, while the UTF-16
 * conversion passes them on as U+FFFD. The Windows-1252 side rests on one 32-entry table for
 * 0x80..0x9F, read forward by Cp1252ToCodePoint and searched backward by Utf8ToCp1252.
 */
#include "platform/Encoding.h"

#include <array>

namespace enc {
namespace {

// Code points of the Windows-1252 bytes 0x80..0x9F (0 = unassigned, kept as the C1 control).
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t Cp1252ToCodePoint(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F) {
        const char32_t cp = kHigh[b - 0x80];
        return cp ? cp : b;
    }
    return b;
}

}  // namespace

// The first byte is read without a bounds check, so the caller must keep pos below s.size().
char32_t NextCodePoint(std::string_view s, size_t& pos)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // The lead byte fixes the length and the smallest code point that length may carry; a smaller
    // result would be an overlong form.
    if ((b0 & 0xE0) == 0xC0) {
        len = 2; cp = b0 & 0x1F; min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3; cp = b0 & 0x0F; min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4; cp = b0 & 0x07; min = 0x10000;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + static_cast<size_t>(len) > s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i < len; ++i) {
        const unsigned char b = byte(pos + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80) {
            // Every error advances one byte only, so the next call resynchronises on the following
            // byte, which may itself start a valid sequence.
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Example: C0 80 decodes to 0, below min 0x80, and ED A0 80 decodes to 0xD800, a surrogate;
    // both give U+FFFD.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += static_cast<size_t>(len);
    return cp;
}

// Out-of-range values and surrogates are replaced, so the output is always well-formed UTF-8; e.g.
// U+00E9 appends C3 A9.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendPercentEscaped(std::string& out, unsigned char byte)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    out.push_back('%');
    out.push_back(hex[byte >> 4]);
    out.push_back(hex[byte & 15]);
}

namespace {

// The code point at pos (advanced past it); nothing for a byte that starts no valid sequence
// (pos then advanced by one).
std::optional<char32_t> NextValidCodePoint(std::string_view s, size_t& pos)
{
    const size_t before = pos;
    const char32_t cp = NextCodePoint(s, pos);
    // A genuine U+FFFD is three bytes long; an error advances one byte.
    if (cp == 0xFFFD && pos - before == 1)
        return std::nullopt;
    return cp;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes)
{
    size_t pos = 0;
    while (pos < bytes.size())
        if (!NextValidCodePoint(bytes, pos))
            return false;
    return true;
}

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes)
        AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

// Example: "caf" followed by a lone 0xE9 at the end is a cut-off three-byte lead, so that byte is
// read as Windows-1252 and C3 A9 is appended after the valid "caf".
std::string ReadableText(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t before = pos;
        if (NextValidCodePoint(bytes, pos))
            out.append(bytes.substr(before, pos - before));
        else
            AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(bytes[before])));
    }
    return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const std::optional<char32_t> valid = NextValidCodePoint(utf8, pos);
        if (!valid)
            return std::nullopt;
        const char32_t cp = *valid;
        // These code points are their own Windows-1252 bytes; U+0080..U+009F go to the table
        // search instead.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        bool found = false;
        for (size_t i = 0; i < kHigh.size(); ++i) {
            // A zero entry stands for the byte's own value, so the C1 controls that Cp1252ToUtf8
            // produces convert back to the same bytes.
            const char32_t mapped = kHigh[i] ? kHigh[i] : static_cast<char32_t>(0x80 + i);
            if (mapped == cp) {
                out += static_cast<char>(0x80 + i);
                found = true;
                break;
            }
        }
        if (!found)
            return std::nullopt;
    }
    return out;
}

std::string DecodeFileText(std::string_view bytes)
{
    // Validity is judged on the whole input, so one bad byte makes the entire text Windows-1252
    // rather than a mix; empty input is valid and yields an empty string.
    if (IsValidUtf8(bytes)) {
        if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
            bytes.remove_prefix(3);
        return std::string(bytes);
    }
    return Cp1252ToUtf8(bytes);
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = NextCodePoint(utf8, pos);
        // Invalid bytes arrive here as U+FFFD, one per byte. Example: U+1F600 gives v = 0xF600, so
        // the pair is D83D and DE00.
        if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        // A high surrogate pairs only with a directly following low one; a lone low, or a high at
        // the end or before a non-low unit, takes the U+FFFD branch.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                                (static_cast<char32_t>(utf16[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace enc
