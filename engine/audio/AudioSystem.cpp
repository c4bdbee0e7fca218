/*
 * Mixes a fixed set of voices into mono float samples, either on SDL's audio thread through
 * DeviceCallback or for a caller of Mix. StartVoice hands out a slot and generation as a handle,
 * and the later calls look the voice up by it, so a handle to a finished or reused slot does
 * nothing. The callback shares the voices with the game thread, so the public calls take the
 * device lock around them. A voice holds a raw sample pointer, which clips_ keeps alive until the
 * slot is reused.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace pp {

namespace {

bool IsSilentDriver(const char* name) {
  return name && (std::strcmp(name, "dummy") == 0 || std::strcmp(name, "disk") == 0);
}

}  // namespace

std::unique_ptr<AudioSystem> AudioSystem::CreateSilent() {
  return std::unique_ptr<AudioSystem>(new AudioSystem());
}

std::unique_ptr<AudioSystem> AudioSystem::Create() {
  std::unique_ptr<AudioSystem> a(new AudioSystem());
  a->OpenDevice();
  return a;
}

// Every early return leaves device_ at 0; voices can still be started then, but only calls to Mix
// move them forward.
void AudioSystem::OpenDevice() {
  if (subsystemUp_) return;  // opened already, or tried
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "audio: no sound device (%s); playing silently\n", SDL_GetError());
    return;
  }
  // Set before the driver check so that the destructor shuts the subsystem down even when no
  // device gets opened.
  subsystemUp_ = true;
  if (IsSilentDriver(SDL_GetCurrentAudioDriver())) {
    std::fprintf(stderr, "audio: the %s driver makes no sound; playing silently\n",
                 SDL_GetCurrentAudioDriver());
    return;  // a device that only discards the mix is no device
  }
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;  // ~12 ms: the engine hum follows the rotors without lag
  want.callback = &AudioSystem::DeviceCallback;
  want.userdata = this;
  SDL_AudioSpec have;
  // The final 0 allows no format changes, so the callback can count on mono floats at kSampleRate
  // whatever the hardware uses.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts
  if (id == 0) {
    std::fprintf(stderr, "audio: cannot open the sound device (%s); playing silently\n",
                 SDL_GetError());
    return;
  }
  device_ = id;  // set before the device runs: from here on voices change under its lock
  // SDL opens a device paused, so the callback first runs after this call.
  SDL_PauseAudioDevice(id, paused_ ? 1 : 0);
}

AudioSystem::~AudioSystem() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // stops the callback before voices go
  if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::Lock() const {
  // Without a device there is no callback thread to keep out.
  if (device_ != 0) SDL_LockAudioDevice(device_);
}

void AudioSystem::Unlock() const {
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

float AudioSystem::ClampPitch(float pitch) {
  // Tested first because clamp lets NaN through, and a NaN pitch would spoil the position used as
  // a sample index. The lower bound of 0 keeps positions from running backwards.
  if (!std::isfinite(pitch)) return 1.0f;
  return std::clamp(pitch, 0.0f, kMaxPitch);
}

float AudioSystem::ClampVolume(float volume) {
  if (!std::isfinite(volume)) return 0.0f;
  return std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::SetMasterVolume(float volume) {
  Lock();
  master_ = ClampVolume(volume);
  Unlock();
}

void AudioSystem::SetPaused(bool paused) {
  if (paused == paused_) return;
  Lock();
  paused_ = paused;  // the callback reads it
  Unlock();
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioSystem::DeviceCallback(void* user, uint8_t* stream, int bytes) {
  auto* self = static_cast<AudioSystem*>(user);
  // Takes no lock, as SDL already holds the device lock during the callback. With one channel,
  // 2048 bytes are 512 frames.
  self->MixUnlocked(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void AudioSystem::Mix(float* out, int frames) {
  if (frames <= 0) return;
  Lock();
  MixUnlocked(out, frames);
  Unlock();
}

void AudioSystem::MixUnlocked(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  // Leaving before the voices are touched keeps their positions and fades, so they resume where
  // they stopped.
  if (paused_) return;
  for (Voice& v : voices_) {
    if (v.state != VoiceState::Free) MixVoice(v, out, frames);
  }
  for (int i = 0; i < frames; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);  // loud sums clip, not wrap
}

void AudioSystem::MixVoice(Voice& v, float* out, int frames) {
  const float target = v.state == VoiceState::Stopping ? 0.0f : v.volume * master_;
  // Comparing with rampTo starts one ramp per change; a change in the middle of a ramp starts
  // again from the current gain, which avoids a click.
  if (target != v.rampTo) {  // a new volume glides from where the gain is now
    v.rampFrom = v.gain;
    v.rampTo = target;
    v.rampLeft = kRampFrames;
  }
  const double length = static_cast<double>(v.frames);
  const double step = v.pitch;
  double pos = v.position;
  float gain = v.gain;
  int i = 0;
  for (; i < frames; ++i) {
    // Checked before each read because the last step, perhaps in the previous block, may have
    // passed the end. The wrap keeps the fraction: 101.5 in a clip of 100 frames becomes 1.5.
    // StartVoice refuses empty clips, so the length is never zero here.
    if (pos >= length) {
      if (!v.loop) break;
      pos = std::fmod(pos, length);
    }
    if (v.rampLeft > 0) {
      --v.rampLeft;
      // Going from 0 to 0.8, the gain is 0.4 with half the ramp left and lands exactly on 0.8 when
      // rampLeft reaches 0.
      gain = v.rampTo + (v.rampFrom - v.rampTo) * static_cast<float>(v.rampLeft) / kRampFrames;
    }
    const size_t k = static_cast<size_t>(pos);
    const float frac = static_cast<float>(pos - static_cast<double>(k));
    const float a = v.data[k];
    // Blends neighbouring samples for positions between frames: at 10.25, with 0.2 and 0.6 around
    // it, the result is 0.3. Past a one-shot's last frame it blends towards silence.
    const float b =
        k + 1 < v.frames ? v.data[k + 1] : (v.loop ? v.data[0] : 0.0f);  // wrap seamlessly
    out[i] += (a + (b - a) * frac) * gain;
    pos += step;
  }
  v.position = pos;
  v.gain = gain;
  const bool faded = v.state == VoiceState::Stopping && v.rampLeft == 0;
  // Stopping short of the block means a one-shot ran out. One that ends exactly on the block's
  // edge is freed by the next mix instead.
  if (i < frames || faded) {
    v.state = VoiceState::Free;  // the clip reference is dropped by the game thread on reuse
  }
}

VoiceHandle AudioSystem::StartVoice(std::shared_ptr<const AudioClip> clip,
                                    const VoiceParams& params) {
  if (!clip || clip->frames() == 0) return {};
  Lock();
  int slot = -1;
  for (int i = 0; i < kMaxVoices; ++i) {
    if (voices_[i].state == VoiceState::Free) {
      slot = i;
      break;
    }
  }
  if (slot < 0) {  // all busy: take one that is only fading out
    for (int i = 0; i < kMaxVoices; ++i) {
      if (voices_[i].state == VoiceState::Stopping) {
        slot = i;
        break;
      }
    }
  }
  if (slot < 0) {
    Unlock();
    // Printed after unlocking so that slow output cannot hold up the callback; once the flag is
    // set, later refusals are silent.
    if (!warnedFull_) {
      std::fprintf(stderr, "audio: all %d voices are playing; \"%s\" stays silent\n", kMaxVoices,
                   clip->name().c_str());
      warnedFull_ = true;
    }
    return {};
  }
  Voice& v = voices_[slot];
  v.data = clip->data();
  v.frames = clip->frames();
  v.position = 0.0;
  v.pitch = ClampPitch(params.pitch);
  v.volume = ClampVolume(params.volume);
  v.gain = 0.0f;  // ramps up over the first frames
  v.rampFrom = 0.0f;
  // Targets lie in 0 to 1, so -1 differs from all of them, even for a voice started at volume 0.
  v.rampTo = -1.0f;  // no target yet: the first mix starts the ramp
  v.rampLeft = 0;
  v.loop = params.loop;
  v.state = VoiceState::Playing;
  // Cuts off handles to the slot's earlier voice: one holding generation 7 no longer matches once
  // this makes it 8.
  v.generation += 1;
  const VoiceHandle handle{slot, v.generation};
  // Dropping the last reference frees the samples, which is kept out of the locked section so the
  // callback does not wait for it.
  std::shared_ptr<const AudioClip> old = std::exchange(clips_[slot], std::move(clip));
  Unlock();
  return handle;  // `old` is released here, outside the lock
}

// Call with the lock held and use the pointer only until Unlock, since the callback can free the
// voice at any mix.
AudioSystem::Voice* AudioSystem::Find(VoiceHandle voice) {
  if (voice.slot < 0 || voice.slot >= kMaxVoices) return nullptr;
  Voice& v = voices_[voice.slot];
  return v.generation == voice.generation && v.state != VoiceState::Free ? &v : nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceHandle voice) const {
  return const_cast<AudioSystem*>(this)->Find(voice);
}

void AudioSystem::StopVoice(VoiceHandle voice) {
  Lock();
  if (Voice* v = Find(voice)) {
    // With no device nothing would ever finish the fade, so the voice ends at once.
    v->state = device_ != 0 ? VoiceState::Stopping : VoiceState::Free;
  }
  Unlock();
}

void AudioSystem::SetVoicePitch(VoiceHandle voice, float pitch) {
  Lock();
  if (Voice* v = Find(voice)) v->pitch = ClampPitch(pitch);
  Unlock();
}

void AudioSystem::SetVoiceVolume(VoiceHandle voice, float volume) {
  Lock();
  if (Voice* v = Find(voice)) v->volume = ClampVolume(volume);
  Unlock();
}

void AudioSystem::SetVoiceLoop(VoiceHandle voice, bool loop) {
  Lock();
  // Switching the loop off lets the current pass play to the clip's end.
  if (Voice* v = Find(voice)) v->loop = loop;
  Unlock();
}

bool AudioSystem::VoicePlaying(VoiceHandle voice) const {
  Lock();
  const Voice* v = Find(voice);
  // A voice that is fading out counts as not playing, though activeVoices still includes it.
  const bool playing = v && v->state == VoiceState::Playing;
  Unlock();
  return playing;
}

double AudioSystem::VoicePosition(VoiceHandle voice) const {
  Lock();
  const Voice* v = Find(voice);
  // In frames, and it advances a whole mixed block at a time; a freed voice gives 0.
  const double pos = v ? v->position : 0.0;
  Unlock();
  return pos;
}

int AudioSystem::activeVoices() const {
  Lock();
  int n = 0;
  for (const Voice& v : voices_) n += v.state != VoiceState::Free ? 1 : 0;
  Unlock();
  return n;
}

}  // namespace pp
