// Native side of the JVM bridge test: drives the game's bridge as the game
// would (frames on one thread, commands out) and hands back the exact UTF-8
// bytes the game sees, so each direction of the text conversion is checked
// on its own.
#include <jni.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "channel/NativeBridge.h"

namespace {

std::string Bytes(JNIEnv* env, jbyteArray array) {
    std::string out(static_cast<size_t>(env->GetArrayLength(array)), '\0');
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    return out;
}

jbyteArray ToArray(JNIEnv* env, const std::string& text) {
    jbyteArray array = env->NewByteArray(static_cast<jsize>(text.size()));
    env->SetByteArrayRegion(array, 0, static_cast<jsize>(text.size()),
                            reinterpret_cast<const jbyte*>(text.data()));
    return array;
}

std::vector<std::pair<std::string, std::string>> delivered;

}  // namespace

extern "C" JNIEXPORT jboolean JNICALL Java_org_sabrewild_test_BridgeProbe_hasHost(JNIEnv*, jclass) {
    return NativeBridge::Instance().Host() ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT void JNICALL Java_org_sabrewild_test_BridgeProbe_send(JNIEnv* env, jclass,
                                                                           jbyteArray command,
                                                                           jbyteArray parameter) {
    NativeBridge::Instance().Send(Bytes(env, command), Bytes(env, parameter));
}

// The same from a thread the VM has never seen.
extern "C" JNIEXPORT void JNICALL Java_org_sabrewild_test_BridgeProbe_sendFromNativeThread(
    JNIEnv* env, jclass, jbyteArray command, jbyteArray parameter) {
    std::thread thread(
        [c = Bytes(env, command), p = Bytes(env, parameter)] { NativeBridge::Instance().Send(c, p); });
    thread.join();
}

extern "C" JNIEXPORT jint JNICALL Java_org_sabrewild_test_BridgeProbe_pending(JNIEnv*, jclass) {
    return static_cast<jint>(NativeBridge::Instance().Pending());
}

// One frame of the game: delivers what was posted and returns operation, text, operation, ...
extern "C" JNIEXPORT jobjectArray JNICALL Java_org_sabrewild_test_BridgeProbe_frame(JNIEnv* env, jclass) {
    NativeBridge& bridge = NativeBridge::Instance();
    if (!bridge.HasReceiver())
        bridge.SetReceiver([](const std::string& operation, const std::string& text) {
            delivered.emplace_back(operation, text);
        });
    delivered.clear();
    bridge.Deliver();
    jclass byteArray = env->FindClass("[B");
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(delivered.size() * 2), byteArray, nullptr);
    for (size_t i = 0; i < delivered.size(); ++i) {
        jbyteArray operation = ToArray(env, delivered[i].first);
        jbyteArray text = ToArray(env, delivered[i].second);
        env->SetObjectArrayElement(out, static_cast<jsize>(2 * i), operation);
        env->SetObjectArrayElement(out, static_cast<jsize>(2 * i + 1), text);
        env->DeleteLocalRef(operation);
        env->DeleteLocalRef(text);
    }
    return out;
}
