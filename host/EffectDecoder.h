#pragma once
// Decodes a sound effect whole, from its file's bytes, into the mixer's format
// (WAV, AIFF, FLAC, Ogg Vorbis, Opus, MP3 and the other formats of libsndfile).
// It decodes in bounded pieces and gives up as soon as the sound would hold
// more than its cap, so a small file that decodes to hours costs no more than
// the cap; a file that states a longer length is refused before decoding.
#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class EffectDecoder {
public:
    enum class Result { Ok, Undecodable, TooLong };

    // The highest sample rate decoded.
    static constexpr int kMaxRate = 768000;

    // The mixer's format, and the most bytes one decoded effect may hold.
    EffectDecoder(int rate, SDL_AudioFormat format, int channels, size_t maxBytes);

    // Fills `pcm` only on Ok.
    Result decode(const std::string& file, std::vector<uint8_t>& pcm) const;

private:
    int rate_;
    SDL_AudioFormat format_;
    int channels_;
    size_t maxBytes_;
};
