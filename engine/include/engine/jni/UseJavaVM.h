#pragma once
// What a native library does when a Java VM loads it (JNI_OnLoad): the engine
// keeps the VM, its Java calls go through the real bridge (JniBridge), and its
// settings are those of the Java helper class (JavaSettingsStore), shared with
// the Java side.
#include <jni.h>

#include <string>

namespace engine {

void useJavaVM(JavaVM* vm, const std::string& helperClass);

}  // namespace engine
