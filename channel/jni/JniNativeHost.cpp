#include "channel/jni/JniNativeHost.h"

#include "channel/jni/JniText.h"
#include "engine/core/Log.h"

namespace {

// The env of this thread, attaching it for the scope when the VM does not know it.
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm) : vm(vm) {
        if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED) {
            if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK)
                attached = true;
            else
                env = nullptr;
        }
    }
    ~ThreadEnv() {
        if (attached) vm->DetachCurrentThread();
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;
    JNIEnv* Get() const { return env; }

private:
    JavaVM* vm;
    JNIEnv* env = nullptr;
    bool attached = false;
};

}  // namespace

JniNativeHost::JniNativeHost(JavaVM* vm, JNIEnv* env, jclass bridgeClass)
    : vm(vm),
      bridgeClass(static_cast<jclass>(env->NewGlobalRef(bridgeClass))),
      send(env->GetStaticMethodID(bridgeClass, SendName, SendSignature)) {
    if (!send) {
        env->ExceptionClear();
        engine::Log::Error(std::string("Native host: the host class has no ") + SendName + SendSignature);
    }
}

// The class reference is kept to the end: the bridge, and this host with it, is
// destroyed at process exit, when the VM may be gone already.
JniNativeHost::~JniNativeHost() = default;

void JniNativeHost::Call(const std::string& command, const std::string& parameter) {
    if (!send) return;
    ThreadEnv scope(vm);
    JNIEnv* env = scope.Get();
    if (!env) {
        engine::Log::Error("Native host: this thread cannot join the VM for " + command);
        return;
    }
    // A 1 MB parameter makes big local references: free them at once, since a
    // thread that stays in native code (the game's) never returns to Java to drop them.
    jstring javaCommand = jni::ToJava(env, command);
    jstring javaParameter = jni::ToJava(env, parameter);
    jboolean taken = JNI_FALSE;
    if (javaCommand && javaParameter)
        taken = env->CallStaticBooleanMethod(bridgeClass, send, javaCommand, javaParameter);
    if (env->ExceptionCheck()) {
        // An exception left pending would make the next JNI call undefined.
        env->ExceptionDescribe();
        env->ExceptionClear();
        taken = JNI_FALSE;
    }
    if (javaCommand) env->DeleteLocalRef(javaCommand);
    if (javaParameter) env->DeleteLocalRef(javaParameter);
    if (!taken) engine::Log::Warning("Native host did not take " + command);
}
