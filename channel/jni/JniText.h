#pragma once
// Texts across JNI. The game's texts are UTF-8; Java's are UTF-16. JNI's own
// "UTF" calls use Java's modified UTF-8, which writes a zero as two bytes and
// a character past U+FFFF as two surrogates, so texts are converted here.
#include <jni.h>

#include <string>

namespace jni {

// A new local reference; ill-formed UTF-8 becomes U+FFFD.
jstring ToJava(JNIEnv* env, const std::string& text);
// null gives ""; an unpaired surrogate becomes U+FFFD.
std::string FromJava(JNIEnv* env, jstring text);

std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const std::u16string& text);

}  // namespace jni
