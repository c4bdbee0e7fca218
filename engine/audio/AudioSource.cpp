/*
 * Works out a sound's play position from the game clock on demand and mirrors each change to a
 * mixer voice when there is one. The state is a position in frames plus the clock time at which it
 * held, so nothing needs updating per frame. Whatever alters the speed or the looping has to call
 * Settle first, so that time already played counts under the old settings. The enable, activate
 * and destroy hooks all end in Play or Stop.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"

namespace pp {

namespace {
constexpr double kRate = AudioClip::kSampleRate;
}

AudioSource::~AudioSource() { ReleaseVoice(); }  // a source destroyed without OnDestroy still stops

double AudioSource::Now() const {
  const Time* t = services().time;
  return t ? t->timeAsDouble() : 0.0;
}

// From position 44100 at pitch 2, half a second later gives 88200; a looping clip of 60000 frames
// wraps that to 28200. A one-shot is not capped, so callers compare the result with the clip's
// length.
double AudioSource::PositionAt(double now) const {
  double pos = position_ + (now - settledAt_) * static_cast<double>(pitch_) * kRate;
  if (loop_ && clip_ && clip_->frames() > 0)
    pos = std::fmod(pos, static_cast<double>(clip_->frames()));
  return pos;
}

void AudioSource::Settle() {
  if (!playing_) return;
  const double now = Now();
  position_ = PositionAt(now);
  settledAt_ = now;
  // The clip needs no null check: playing_ becomes true only in Play, after a non-empty clip is
  // confirmed, and SetClip stops before swapping.
  if (!loop_ && position_ >= static_cast<double>(clip_->frames())) {
    playing_ = false;  // the one-shot has run out
    position_ = 0.0;
    ReleaseVoice();
  }
}

void AudioSource::ReleaseVoice() {
  if (audio_ && voice_.valid()) audio_->StopVoice(voice_);
  voice_ = {};
  audio_ = nullptr;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  // Folds finished passes away first; otherwise a loop switched off in its third pass would count
  // as long past its end.
  Settle();
  loop_ = loop;
  if (audio_) audio_->SetVoiceLoop(voice_, loop);
}

void AudioSource::SetPitch(float pitch) {
  pitch = AudioSystem::ClampPitch(pitch);
  if (pitch == pitch_) return;  // the flight sets it every frame
  Settle();
  pitch_ = pitch;
  if (audio_) audio_->SetVoicePitch(voice_, pitch);
}

void AudioSource::SetVolume(float volume) {
  volume_ = AudioSystem::ClampVolume(volume);
  if (audio_) audio_->SetVoiceVolume(voice_, volume_);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    std::fprintf(stderr, "audio: the source on \"%s\" is inactive or disabled and cannot play\n",
                 gameObject().name().c_str());
    return;
  }
  ReleaseVoice();
  playing_ = false;
  position_ = 0.0;
  if (!clip_ || clip_->frames() == 0) return;  // nothing to play
  playing_ = true;
  settledAt_ = Now();
  audio_ = services().audio;
  if (audio_) voice_ = audio_->StartVoice(clip_, VoiceParams{pitch_, volume_, loop_});
}

void AudioSource::Stop() {
  playing_ = false;
  position_ = 0.0;
  ReleaseVoice();
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (!loop_ && PositionAt(Now()) >= static_cast<double>(clip_->frames())) return false;
  if (audio_ && audio_->available() && voice_.valid() && !audio_->VoicePlaying(voice_)) {
    return false;  // the device finished it first
  }
  return true;
}

// Asking isPlaying first makes a one-shot that has run past its end read 0.
double AudioSource::time() const { return isPlaying() ? PositionAt(Now()) / kRate : 0.0; }

void AudioSource::Start() {
  // The playing_ test keeps a sound begun before the first frame from restarting.
  if (playOnAwake_ && !playing_) Play();
}

void AudioSource::OnEnabledChanged() {
  if (!enabled()) {
    Stop();
  } else if (playOnAwake_ && !playing_ && gameObject().activeInHierarchy()) {
    Play();
  }
}

void AudioSource::OnActiveChanged(bool active) {
  if (!active) {
    Stop();
  } else if (playOnAwake_ && !playing_ && enabled()) {
    Play();
  }
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace pp
