#pragma once
// The native channel layer of an Android build: a command becomes a call of
// the host class's static send(command, parameter), which calls the activity's
// method of that name with the one text.
#include <jni.h>

#include "channel/NativeBridge.h"

class JniNativeHost : public NativeHost {
public:
    // Java class and method names, as the host app declares them.
    static constexpr const char* ClassName = "org/sabrewild/SabrewildBridge";
    static constexpr const char* SendName = "send";
    static constexpr const char* SendSignature = "(Ljava/lang/String;Ljava/lang/String;)Z";

    // bridgeClass: any reference to the host class (a global one is kept).
    // Call() from a thread the VM does not know attaches it for the call.
    JniNativeHost(JavaVM* vm, JNIEnv* env, jclass bridgeClass);
    ~JniNativeHost() override;
    JniNativeHost(const JniNativeHost&) = delete;
    JniNativeHost& operator=(const JniNativeHost&) = delete;

    void Call(const std::string& command, const std::string& parameter) override;

private:
    JavaVM* vm;
    jclass bridgeClass;
    jmethodID send;
};
