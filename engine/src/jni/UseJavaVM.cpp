#include "engine/jni/UseJavaVM.h"

#include <memory>

#include "engine/jni/JavaSettingsStore.h"
#include "engine/jni/Jni.h"
#include "engine/jni/JniBridge.h"
#include "engine/platform/JavaBridge.h"
#include "engine/services/UserDefault.h"

namespace engine {

void useJavaVM(JavaVM* vm, const std::string& helperClass) {
    static JniBridge bridge;
    Jni::setJavaVM(vm);
    JavaBridge::setInstance(&bridge);
    UserDefault::instance().setStore(std::make_unique<JavaSettingsStore>(helperClass));
}

}  // namespace engine
