#pragma once
// Real playback through SDL_mixer. Each sound file is opened once, without
// blocking, and read whole; effects are decoded from those bytes, music is
// streamed from them. A file that can't be found, read or decoded, is over
// kMaxFileBytes, or is an effect that decodes to over kMaxDecodedBytes, logs
// one line per name and stays silent.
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
    static constexpr size_t kMaxFileBytes = 64 << 20;
    // What one effect may hold once decoded: 6 min 20 s of CD-quality stereo,
    // so a CD-quality WAV under kMaxFileBytes fits. Music plays whatever its
    // length.
    static constexpr size_t kMaxDecodedBytes = 64 << 20;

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
    struct Effect {
        Mix_Chunk* chunk = nullptr;  // null: silent
        std::vector<uint8_t> pcm;    // what the chunk plays
    };
    std::string find(const std::string& file) const;
    bool read(const std::string& file, std::string& bytes);
    Mix_Chunk* chunk(const std::string& file);
    void freeMusic();
    void report(const std::string& file, const std::string& line);

    std::vector<std::string> folders_;
    bool open_ = false;
    std::map<std::string, Effect> effects_;
    std::map<unsigned, int> channels_;  // effect id -> channel
    Mix_Music* music_ = nullptr;
    std::string musicBytes_;  // the file music_ streams from
    std::set<std::string> reported_;
};
