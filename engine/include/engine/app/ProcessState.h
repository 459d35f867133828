#pragma once
// The engine's process-wide state, reset in one place: each reset stands for a
// new process.
namespace engine {

// What the program wired in: the log sinks, the observers of audio, settings,
// notifications and Java calls, the audio backend, the settings store, the
// message box handler and the Java bridge.
enum class Wiring { Keep, Drop };

// Drops the director (scenes, view, renderer, scene observer), drains the
// autorelease pool, drops the action manager, the scheduler and the touch and
// key dispatchers, empties the texture, particle and skeleton caches, resets
// the audio engine, the notification centre, the message boxes and the random
// numbers, then runs the program's reset hooks. With Wiring::Drop (tests,
// between cases) the wiring goes too; Director::reset() keeps it.
void resetProcessState(Wiring wiring = Wiring::Drop);

// The program's own process state (the game's application object): reset
// after the engine's, in the order added. A hook added twice runs once.
void addResetHook(void (*hook)());

}  // namespace engine
