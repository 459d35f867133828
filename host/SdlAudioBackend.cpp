#include "SdlAudioBackend.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
const char* kStandInExtensions[] = {".wav", ".ogg", ".mp3"};
}

SdlAudioBackend::SdlAudioBackend(std::vector<std::string> folders) : folders_(std::move(folders)) {
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        Mix_AllocateChannels(32);
        open_ = true;
    } else {
        engine::log("audio: no output device (%s); sounds are silent", Mix_GetError());
    }
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [name, c] : chunks_) {
        if (c) Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
}

std::string SdlAudioBackend::find(const std::string& file) const {
    std::error_code ec;
    for (const std::string& folder : folders_) {
        fs::path p = fs::path(folder) / file;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    // A stand-in with the same name stem.
    std::string stem = fs::path(file).stem().string();
    for (const std::string& folder : folders_) {
        for (const char* ext : kStandInExtensions) {
            fs::path p = fs::path(folder) / (stem + ext);
            if (fs::is_regular_file(p, ec)) return p.string();
        }
    }
    return {};
}

// The file to load for `file`; none (logged once) when it is over the cap.
std::string SdlAudioBackend::source(const std::string& file) {
    std::string path = find(file);
    if (path.empty()) return path;
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec || size <= kMaxFileBytes) return path;
    if (reported_.insert(file).second)
        engine::log("sound too big: %s (%ju bytes, limit %ju)", file.c_str(), size, kMaxFileBytes);
    return {};
}

void SdlAudioBackend::missing(const std::string& file) {
    if (reported_.insert(file).second) engine::log("sound missing: %s", file.c_str());
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    std::string path = source(file);
    if (!path.empty()) c = Mix_LoadWAV(path.c_str());
    if (!c) missing(file);
    chunks_[file] = c;
    return c;
}

void SdlAudioBackend::playEffect(unsigned id, const std::string& file, bool loop, float volume) {
    if (!open_) return;
    Mix_Chunk* c = chunk(file);
    if (!c) return;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return;
    Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME));
    channels_[id] = channel;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    auto it = channels_.find(id);
    if (it == channels_.end()) return;
    if (open_) Mix_HaltChannel(it->second);
    channels_.erase(it);
}

void SdlAudioBackend::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
    channels_.clear();
}

void SdlAudioBackend::playMusic(const std::string& file, bool loop, float volume) {
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    std::string path = source(file);
    if (!path.empty()) music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        missing(file);
        return;
    }
    Mix_VolumeMusic(static_cast<int>(volume * MIX_MAX_VOLUME));
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudioBackend::stopMusic() {
    if (open_) Mix_HaltMusic();
}
void SdlAudioBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}
void SdlAudioBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}
void SdlAudioBackend::setMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(static_cast<int>(volume * MIX_MAX_VOLUME));
}
void SdlAudioBackend::setEffectsVolume(float volume) {
    if (open_) Mix_Volume(-1, static_cast<int>(volume * MIX_MAX_VOLUME));
}
