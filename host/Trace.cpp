/*
 * Turns engine activity into text lines, each with the simulated time, a short kind tag and the
 * details. attach() installs a hook on each engine service it traces and detach() clears the same
 * hooks, while their output all meets in line(). The hooks hold a pointer to this Trace, so
 * detach() has to run before the object goes away. Scene changes are also counted per layer class,
 * apart from any printing.
 */
#include "Trace.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/platform/AndroidLog.h"
#include "engine/platform/JavaBridge.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/MessageBox.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string audioText(const engine::AudioEvent& e) {
    using K = engine::AudioEvent::Kind;
    switch (e.kind) {
        case K::PlayEffect: return engine::format("effect play id=%u loop=%d %s", e.id, e.loop ? 1 : 0, quoted(e.file).c_str());
        case K::StopEffect: return engine::format("effect stop id=%u", e.id);
        case K::StopAllEffects: return "effect stop-all";
        case K::PlayMusic: return engine::format("music play loop=%d %s", e.loop ? 1 : 0, quoted(e.file).c_str());
        case K::StopMusic: return "music stop";
        case K::PauseMusic: return "music pause";
        case K::ResumeMusic: return "music resume";
        case K::MusicVolume: return engine::format("music volume=%.2f", e.volume);
        case K::EffectsVolume: return engine::format("effects volume=%.2f", e.volume);
    }
    return "?";
}

}  // namespace

std::string Trace::layerClassName(engine::Scene* scene) {
    if (!scene) return "(none)";
    // The first child stands for the scene, and an empty scene stands for itself. typeid gets the
    // dereferenced pointer so that it can report the object's own class and not just Node.
    const engine::Node* layer = scene->getChildren().empty() ? scene : scene->getChildren().front();
    const char* mangled = typeid(*layer).name();
    int status = 0;
    // With no buffer given, __cxa_demangle allocates the result with malloc, so it must be freed
    // with std::free. On failure it returns null: the mangled name is kept and free(nullptr) does
    // nothing.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

void Trace::line(const char* kind, const std::string& text) {
    // The echo test sits here and not in the hooks, so a quiet run still fills the scene counts.
    if (!echo_) return;
    double t = engine::Director::getInstance()->getTotalTime();
    std::fprintf(out_, "%10.3f %-6s %s\n", t, kind, text.c_str());
}

void Trace::messageBox(const std::string& text, const std::string& title) {
    line("MSGBOX", quoted(title) + " " + quoted(text));
}

void Trace::sceneChanged(Change change, engine::Scene* scene) {
    // Indexed by the value of Change, so the order must match its enumerators.
    static const char* names[] = {"run", "replace", "push", "pop"};
    std::string cls = layerClassName(scene);
    // A null scene is counted too, under "(none)".
    ++scenes_[cls];
    line("SCENE", std::string(names[static_cast<int>(change)]) + " " + cls);
}

void Trace::attach() {
    engine::setLogSink([this](const std::string& s) { line("LOG", s); });
    engine::setAndroidLogSink([this](int prio, const std::string& tag, const std::string& text) {
        // The priority is the index: 4 gives 'I' and 7 gives 'F'. Values outside 0 to 7 give '?'.
        static const char letters[] = "??VDIWEF";
        char p = prio >= 0 && prio < 8 ? letters[prio] : '?';
        line("ALOG", engine::format("%c/%s: %s", p, tag.c_str(), text.c_str()));
    });
    engine::AudioEngine::instance().setObserver([this](const engine::AudioEvent& e) { line("SOUND", audioText(e)); });
    engine::JavaBridge::setObserver([this](const engine::JavaCall& c) {
        std::string args;
        // The separator goes before every argument but the first, so a and b become "a", "b".
        for (const auto& a : c.args) args += (args.empty() ? "" : ", ") + quoted(a);
        line("JAVA", c.classPath + "." + c.method + " " + c.signature + " (" + args + ")" +
                         (c.found ? "" : " [missing]"));
    });
    engine::UserDefault::instance().setObserver(
        [this](const std::string& key, const std::string& value) { line("SET", key + " = " + value); });
    engine::NotificationCenter::instance().setPostObserver([this](const std::string& n) { line("NOTIFY", n); });
    // runWindow later replaces this handler with one that also calls messageBox().
    engine::setMessageBoxHandler(
        [this](const std::string& text, const std::string& title) { messageBox(text, title); });
    engine::Director::getInstance()->setSceneObserver(this);
}

void Trace::detach() {
    engine::setLogSink(nullptr);
    engine::setAndroidLogSink(nullptr);
    engine::AudioEngine::instance().setObserver(nullptr);
    engine::JavaBridge::setObserver(nullptr);
    engine::UserDefault::instance().setObserver(nullptr);
    engine::NotificationCenter::instance().setPostObserver(nullptr);
    engine::setMessageBoxHandler(nullptr);
    engine::Director::getInstance()->setSceneObserver(nullptr);
}
