#pragma once
// Real playback through SDL_mixer. A file that can't be found or decoded, or
// is over kMaxFileBytes, logs one line per name and stays silent.
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/AudioEngine.h"

class SdlAudioBackend : public engine::AudioBackend {
public:
    // Five minutes of CD-quality WAV (53 MB) fit, and music of that length as
    // mp3 or ogg many times over.
    static constexpr uintmax_t kMaxFileBytes = 64 << 20;

    // `folders` are searched in order for each sound (the game's resources,
    // then stand-ins with the same name stem).
    explicit SdlAudioBackend(std::vector<std::string> folders);
    ~SdlAudioBackend() override;
    bool isOpen() const { return open_; }

    void playEffect(unsigned id, const std::string& file, bool loop, float volume) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void playMusic(const std::string& file, bool loop, float volume) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

private:
    std::string find(const std::string& file) const;
    std::string source(const std::string& file);
    Mix_Chunk* chunk(const std::string& file);
    void missing(const std::string& file);

    std::vector<std::string> folders_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<unsigned, int> channels_;  // effect id -> channel
    Mix_Music* music_ = nullptr;
    std::set<std::string> reported_;
};
