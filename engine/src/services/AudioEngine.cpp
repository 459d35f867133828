#include "engine/services/AudioEngine.h"

#include <algorithm>

namespace engine {
namespace {
float clampVolume(float v) {
    // Written as a negated test because every comparison with NaN is false. -0.2 gives 0 and 1.5
    // gives 1.
    if (!(v > 0.0f)) return 0.0f;  // also NaN
    return v > 1.0f ? 1.0f : v;
}
}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine* engine = new AudioEngine;
    return *engine;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    unsigned id = nextId_++;
    // When the counter wraps past the largest unsigned value it skips 0, so 0 is never handed out
    // as an id.
    if (nextId_ == 0) nextId_ = 1;
    // Only loops are remembered; one-shot effects are not tracked after they start.
    if (loop) effects_.emplace_back(id, true);
    if (backend_) backend_->playEffect(id, file, loop, effectsVolume_);
    record({AudioEvent::Kind::PlayEffect, file, id, loop, 0});
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    std::erase_if(effects_, [id](const auto& e) { return e.first == id; });
    // Sent even if nothing was erased, since the id may belong to a one-shot effect.
    if (backend_) backend_->stopEffect(id);
    record({AudioEvent::Kind::StopEffect, "", id, false, 0});
}

void AudioEngine::stopAllEffects() {
    effects_.clear();
    if (backend_) backend_->stopAllEffects();
    record({AudioEvent::Kind::StopAllEffects, "", 0, false, 0});
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    music_ = file;
    musicPlaying_ = true;
    musicPaused_ = false;
    if (backend_) backend_->playMusic(file, loop, musicVolume_);
    record({AudioEvent::Kind::PlayMusic, file, 0, loop, 0});
}

void AudioEngine::stopBackgroundMusic() {
    music_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
    if (backend_) backend_->stopMusic();
    record({AudioEvent::Kind::StopMusic, "", 0, false, 0});
}

void AudioEngine::pauseBackgroundMusic() {
    // Pausing with no music leaves the flag clear, though the backend and the event log still get
    // the request. Paused music still counts as playing.
    if (musicPlaying_) musicPaused_ = true;
    if (backend_) backend_->pauseMusic();
    record({AudioEvent::Kind::PauseMusic, "", 0, false, 0});
}

void AudioEngine::resumeBackgroundMusic() {
    musicPaused_ = false;
    if (backend_) backend_->resumeMusic();
    record({AudioEvent::Kind::ResumeMusic, "", 0, false, 0});
}

void AudioEngine::setBackgroundMusicVolume(float v) {
    musicVolume_ = clampVolume(v);
    if (backend_) backend_->setMusicVolume(musicVolume_);
    // The event carries the clamped volume, not the one requested.
    record({AudioEvent::Kind::MusicVolume, "", 0, false, musicVolume_});
}

void AudioEngine::setEffectsVolume(float v) {
    effectsVolume_ = clampVolume(v);
    if (backend_) backend_->setEffectsVolume(effectsVolume_);
    record({AudioEvent::Kind::EffectsVolume, "", 0, false, effectsVolume_});
}

std::vector<unsigned> AudioEngine::loopingEffects() const {
    std::vector<unsigned> ids;
    for (const auto& [id, looping] : effects_) {
        if (looping) ids.push_back(id);
    }
    return ids;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    if (backend_) {
        // A new backend receives the current volumes, but music and loops already started are not
        // replayed on it.
        backend_->setMusicVolume(musicVolume_);
        backend_->setEffectsVolume(effectsVolume_);
    }
}

void AudioEngine::reset() {
    if (backend_) {
        backend_->stopAllEffects();
        backend_->stopMusic();
        backend_->setMusicVolume(1.0f);
        backend_->setEffectsVolume(1.0f);
    }
    events_.clear();
    effects_.clear();
    // Ids start over, so one kept from before a reset may later name a different effect.
    nextId_ = 1;
    music_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
    musicVolume_ = 1.0f;
    effectsVolume_ = 1.0f;
}

void AudioEngine::record(const AudioEvent& e) {
    // Dropping the older half at once avoids shifting the whole vector for each new event. If the
    // limit were 100, the 101st event would remove 50 and leave 51.
    if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    events_.push_back(e);
    if (observer_) observer_(e);
}

}  // namespace engine
