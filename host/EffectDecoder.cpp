#include "EffectDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// libsndfile's view of the file's bytes.
struct MemoryFile {
    const std::string& bytes;
    sf_count_t at = 0;
};

sf_count_t memoryLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t memorySeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
    sf_count_t base = whence == SEEK_CUR ? f->at : whence == SEEK_END ? size : 0;
    if (offset < -base || offset > size - base) return -1;
    f->at = base + offset;
    return f->at;
}

sf_count_t memoryRead(void* out, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t n = std::clamp<sf_count_t>(static_cast<sf_count_t>(f->bytes.size()) - f->at, 0, count);
    std::memcpy(out, f->bytes.data() + f->at, static_cast<size_t>(n));
    f->at += n;
    return n;
}

sf_count_t memoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t memoryTell(void* user) { return static_cast<MemoryFile*>(user)->at; }

struct SndfileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
struct StreamFreer {
    void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};

}  // namespace

EffectDecoder::EffectDecoder(int rate, SDL_AudioFormat format, int channels, size_t maxBytes)
    : rate_(rate), format_(format), channels_(channels), maxBytes_(maxBytes) {}

EffectDecoder::Result EffectDecoder::decode(const std::string& file, std::vector<uint8_t>& pcm) const {
    MemoryFile memory{file};
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> sound(sf_open_virtual(&io, SFM_READ, &info, &memory));
    // SDL converts at most 8 channels; its resampler's sizes overflow at rates
    // of a few MHz, far past the highest rate sound is made at.
    if (!sound || info.samplerate <= 0 || info.samplerate > kMaxRate || info.channels <= 0 || info.channels > 8) {
        return Result::Undecodable;
    }
    std::unique_ptr<SDL_AudioStream, StreamFreer> stream(SDL_NewAudioStream(
        AUDIO_S16SYS, static_cast<Uint8>(info.channels), info.samplerate, format_, static_cast<Uint8>(channels_), rate_));
    if (!stream) return Result::Undecodable;

    // The length the stream states, in the mixer's bytes (unknown: SF_COUNT_MAX).
    const double ratio = static_cast<double>(rate_) / info.samplerate;
    const double frameBytes = static_cast<double>(channels_) * SDL_AUDIO_BITSIZE(format_) / 8;
    std::vector<uint8_t> out;
    if (info.frames != SF_COUNT_MAX) {
        const double stated = static_cast<double>(info.frames) * ratio * frameBytes;
        if (stated > static_cast<double>(maxBytes_)) return Result::TooLong;
        out.reserve(static_cast<size_t>(stated));
    }

    // Pieces of at most 4096 frames, read and once converted (at least one
    // frame read, however low the rate).
    const sf_count_t piece = std::clamp<sf_count_t>(static_cast<sf_count_t>(4096 / ratio), 1, 4096);
    std::vector<short> samples(static_cast<size_t>(piece) * static_cast<size_t>(info.channels));
    auto drain = [&](size_t limit) {
        for (int ready; (ready = SDL_AudioStreamAvailable(stream.get())) > 0;) {
            if (out.size() + static_cast<size_t>(ready) > limit) return false;
            const size_t at = out.size();
            out.resize(at + static_cast<size_t>(ready));
            const int got = SDL_AudioStreamGet(stream.get(), out.data() + at, ready);
            out.resize(at + static_cast<size_t>(std::max(got, 0)));
            if (got <= 0) break;
        }
        return true;
    };
    sf_count_t frames = 0;
    for (sf_count_t n; (n = sf_readf_short(sound.get(), samples.data(), piece)) > 0;) {
        frames += n;
        const int bytes = static_cast<int>(n * info.channels * static_cast<sf_count_t>(sizeof(short)));
        if (SDL_AudioStreamPut(stream.get(), samples.data(), bytes) != 0) return Result::Undecodable;
        if (!drain(maxBytes_)) return Result::TooLong;
    }
    // SDL's flush can drop the resampler's last frames (when its staging
    // buffer is empty): a piece of silence follows the sound, and the output is
    // cut to the sound's own length.
    const double length = std::ceil(static_cast<double>(frames) * ratio) * frameBytes;
    if (length > static_cast<double>(maxBytes_)) return Result::TooLong;
    std::fill(samples.begin(), samples.end(), short{0});
    if (SDL_AudioStreamPut(stream.get(), samples.data(), static_cast<int>(samples.size() * sizeof(short))) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0) {
        return Result::Undecodable;
    }
    drain(SIZE_MAX);
    out.resize(std::min(out.size(), static_cast<size_t>(length)));
    if (out.empty()) return Result::Undecodable;
    pcm.swap(out);
    return Result::Ok;
}
