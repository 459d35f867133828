/*
 * Finds sound files in the folders, reads them whole and hands them to SDL_mixer. Effects are
 * decoded on first use and kept by name until the destructor, while music is read anew on each
 * playMusic and replaces the music before it. The mixer plays straight from memory held here, so
 * the order in which things are halted, freed and closed matters. If the device didn't open, open_
 * stays false and playback calls do nothing.
 */
#include "SdlAudioBackend.h"

#include <filesystem>

#include "EffectDecoder.h"
#include "engine/core/FileRead.h"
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
    // Playback stops before anything it reads is freed, and the mixer closes last because the
    // chunks and music belong to it. The pcm buffers go later still, with the map.
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& [name, e] : effects_) {
        if (e.chunk) Mix_FreeChunk(e.chunk);
    }
    Mix_CloseAudio();
}

// The first entry named `file` in the folders (reading it judges it), else a
// stand-in with the same name stem.
std::string SdlAudioBackend::find(const std::string& file) const {
    std::error_code ec;
    for (const std::string& folder : folders_) {
        fs::path p = fs::path(folder) / file;
        if (fs::exists(p, ec)) return p.string();
    }
    // The stem drops folder and extension: "sfx/pop.caf" looks for pop.wav, pop.ogg and pop.mp3
    // directly in one folder, then in the next.
    std::string stem = fs::path(file).stem().string();
    for (const std::string& folder : folders_) {
        for (const char* ext : kStandInExtensions) {
            fs::path p = fs::path(folder) / (stem + ext);
            if (fs::exists(p, ec)) return p.string();
        }
    }
    return {};
}

void SdlAudioBackend::report(const std::string& file, const std::string& line) {
    // insert tells whether the name is new. Effects and music share the set, so a name logged for
    // one stays quiet for the other.
    if (reported_.insert(file).second) engine::log("%s", line.c_str());
}

// The bytes of the file for `file`; false (logged once) when there is none or
// it is refused.
bool SdlAudioBackend::read(const std::string& file, std::string& bytes) {
    const std::string path = find(file);
    std::string why;
    unsigned long long size = 0;
    switch (path.empty() ? engine::FileRead::Missing : engine::readWholeFile(path, bytes, kMaxFileBytes, &why, &size)) {
        case engine::FileRead::Ok: return true;
        case engine::FileRead::Missing: report(file, "sound missing: " + file); break;
        case engine::FileRead::Unreadable: report(file, "sound unreadable: " + file + " (" + why + ")"); break;
        case engine::FileRead::TooBig:
            report(file, engine::format("sound too big: %s (%llu bytes, limit %zu)", file.c_str(), size, kMaxFileBytes));
            break;
    }
    return false;
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& file) {
    auto it = effects_.find(file);
    if (it != effects_.end()) return it->second.chunk;
    // The entry is made before reading, so a failed file leaves a null chunk and isn't tried again
    // on later plays.
    Effect& e = effects_[file];
    std::string bytes;
    if (!read(file, bytes)) return nullptr;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Asks for the format the mixer really opened with, which can differ from the one requested;
    // raw chunks are played without conversion.
    Mix_QuerySpec(&rate, &format, &channels);
    switch (EffectDecoder(rate, format, channels, kMaxDecodedBytes).decode(bytes, e.pcm)) {
        case EffectDecoder::Result::Ok:
            // The chunk points into e.pcm without copying, so that vector must not change or go
            // while the chunk lives.
            e.chunk = Mix_QuickLoad_RAW(e.pcm.data(), static_cast<Uint32>(e.pcm.size()));
            if (!e.chunk) std::vector<uint8_t>().swap(e.pcm);
            break;
        case EffectDecoder::Result::Undecodable: report(file, "sound unreadable: " + file + " (not a sound)"); break;
        case EffectDecoder::Result::TooLong:
            report(file, engine::format("sound too long: %s (over %zu bytes decoded)", file.c_str(), kMaxDecodedBytes));
            break;
    }
    return e.chunk;
}

void SdlAudioBackend::playEffect(unsigned id, const std::string& file, bool loop, float volume) {
    if (!open_) return;
    Mix_Chunk* c = chunk(file);
    if (!c) return;
    // -1 picks a free channel; when all 32 are busy the call fails and the effect is dropped. A
    // loop count of 0 plays it once.
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return;
    // The channel is known only after the start, so its volume follows; 0.5 becomes 64 of 128.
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

// The bytes go only after the music that streams from them.
void SdlAudioBackend::freeMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    std::string().swap(musicBytes_);
}

void SdlAudioBackend::playMusic(const std::string& file, bool loop, float volume) {
    if (!open_) return;
    freeMusic();
    if (!read(file, musicBytes_)) return;
    // This reads musicBytes_ in place, so the string must stay untouched until freeMusic. An empty
    // file gives null here and is reported below.
    SDL_RWops* rw = SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
    // The 1 hands `rw` to the mixer, which closes it even when loading fails.
    music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music_) {
        report(file, "sound unreadable: " + file + " (" + Mix_GetError() + ")");
        std::string().swap(musicBytes_);
        return;
    }
    Mix_VolumeMusic(static_cast<int>(volume * MIX_MAX_VOLUME));
    // Unlike the count for effects, 1 here plays the music once.
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudioBackend::stopMusic() {
    // Only halts: the music and its bytes stay loaded until the next playMusic or the destructor.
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
    // Sets every channel at once; an effect started later sets its own channel's volume again.
    if (open_) Mix_Volume(-1, static_cast<int>(volume * MIX_MAX_VOLUME));
}
