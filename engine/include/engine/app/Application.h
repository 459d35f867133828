#pragma once
// The application object: one per process, made by the game. The engine calls
// its launch step once from run(), and its background and foreground steps
// when the activity pauses and resumes.
namespace engine {

class Application {
public:
    // The living application object, or null.
    static Application* getInstance();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool launch() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // The game's own number for the device language; -1 when it has none.
    virtual int getCurrentLanguage() { return -1; }

    // Runs the launch step; its result.
    bool run() { return launch(); }

protected:
    Application();
};

}  // namespace engine
