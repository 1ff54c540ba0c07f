/*
 * Converts text between UTF-8 and UTF-16 and wraps both conversions for JNI strings. Each
 * direction works one code point at a time: it is decoded from the input, then encoded in the
 * other form. Ill-formed input does not stop a conversion; a replacement character goes out and
 * decoding carries on behind it.
 */
#include "channel/jni/JniText.h"

namespace jni {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// Picks the shortest form for c: the lead byte carries the length mark and the top bits, each
// later byte six more. U+20AC becomes E2 82 AC. Surrogates are not checked here, so the caller
// must have replaced them.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Reads one character at i and moves i past it; refuses overlong forms,
// surrogates and values past U+10FFFF, consuming one byte for each refusal.
char32_t NextUtf8(const std::string& text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // Length 0 is a continuation byte where a lead belongs. The size test comes before any later
    // byte is read, so a sequence cut off by the end of the text is not read past it.
    if (length == 0 || lead > 0xF4 || i + length > text.size()) {
        ++i;
        return Replacement;
    }
    // Keeps the lead's payload bits: the mask is 1F, 0F or 07 for two, three or four bytes.
    char32_t c = lead & (0x3F >> (length - 1));
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return Replacement;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length: the smallest value that needs that many bytes. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < Smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return Replacement;
    }
    i += length;
    return c;
}

}  // namespace

std::u16string Utf8ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = NextUtf8(text, i);
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // U+1F600 less 0x10000 is 0xF600: its upper bits, 0x3D, give D83D and its low ten,
            // 0x200, give DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return out;
}

std::string Utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = Replacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

jstring ToJava(JNIEnv* env, const std::string& text) {
    std::u16string wide = Utf8ToUtf16(text);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    return env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
}

std::string FromJava(JNIEnv* env, jstring text) {
    if (!text) return "";
    jsize length = env->GetStringLength(text);
    std::u16string wide(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(wide.data()));
    return Utf16ToUtf8(wide);
}

}  // namespace jni
