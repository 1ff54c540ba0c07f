// The library's side of the host class: loading it makes the JVM the native
// channel layer, and the class's native invoke() posts to the bridge.
#include <jni.h>

#include <memory>

#include "channel/NativeBridge.h"
#include "channel/jni/JniNativeHost.h"
#include "channel/jni/JniText.h"
#include "engine/core/Log.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // Found here, with the class loader of whoever loads the library: the game's
    // own thread would only see the system class loader.
    jclass bridgeClass = env->FindClass(JniNativeHost::ClassName);
    if (!bridgeClass) {
        env->ExceptionClear();
        engine::Log::Error(std::string("Native host: no class ") + JniNativeHost::ClassName);
        return JNI_VERSION_1_6;
    }
    NativeBridge::Instance().SetHost(std::make_unique<JniNativeHost>(vm, env, bridgeClass));
    env->DeleteLocalRef(bridgeClass);
    return JNI_VERSION_1_6;
}

// Any thread: the receiver gets it on the main thread at the next frame.
extern "C" JNIEXPORT void JNICALL Java_org_sabrewild_SabrewildBridge_invoke(JNIEnv* env, jclass,
                                                                            jstring operation, jstring text) {
    NativeBridge::Instance().Post(jni::FromJava(env, operation), jni::FromJava(env, text));
}
