#pragma once
// Sound effects (by file name, with ids and looping) and background music.
// The volumes belong to the engine: set before or after play, they persist.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioEvent {
    enum class Kind { PlayEffect, StopEffect, StopAllEffects, PlayMusic, StopMusic, PauseMusic, ResumeMusic,
                      MusicVolume, EffectsVolume };
    Kind kind;
    std::string file;  // PlayEffect, PlayMusic
    unsigned id = 0;   // PlayEffect, StopEffect
    bool loop = false; // PlayEffect, PlayMusic
    float volume = 0;  // MusicVolume, EffectsVolume
};

// Where sound actually goes (the desktop's mixer); headless has none.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playEffect(unsigned id, const std::string& file, bool loop, float volume) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    // Replaces the track that is playing, if any.
    virtual void playMusic(const std::string& file, bool loop, float volume) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

class AudioEngine {
public:
    static AudioEngine& instance();

    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    // A new track replaces the old one.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    const std::string& currentMusic() const { return music_; }
    // Volumes are clamped to 0..1.
    void setBackgroundMusicVolume(float v);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float v);
    float getEffectsVolume() const { return effectsVolume_; }
    // Ids of effects that were started looping and not stopped.
    std::vector<unsigned> loopingEffects() const;

    // The backend gets the current volumes at once.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Recorder: every call, in order; past kMaxEvents the older half is dropped,
    // so a long play keeps its memory flat.
    static constexpr size_t kMaxEvents = 2048;
    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    void setObserver(std::function<void(const AudioEvent&)> observer) { observer_ = std::move(observer); }
    // New-process state (ids from 1, volumes 1, no music); keeps backend and observer.
    void reset();

private:
    void record(const AudioEvent& e);
    std::unique_ptr<AudioBackend> backend_;
    std::function<void(const AudioEvent&)> observer_;
    std::vector<AudioEvent> events_;
    std::vector<std::pair<unsigned, bool>> effects_;  // (id, looping) still playing
    unsigned nextId_ = 1;
    std::string music_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
