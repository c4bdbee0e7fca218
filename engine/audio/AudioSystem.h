// The app's sound output: mixes every playing voice (a clip at a pitch and a volume) into one
// mono 44.1 kHz float stream, scaled by the master volume. With a sound device the device's
// thread pulls the mix; with none (headless, CI, no driver) the system is silent but keeps every
// setting, and Mix() pulls the output by hand. The game thread changes voices under the device
// lock; the mixing callback never allocates.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace pp {

// Names one voice of the mixer; a stale handle (its voice ended and was reused) does nothing.
struct VoiceHandle {
  int slot = -1;
  uint32_t generation = 0;
  bool valid() const { return slot >= 0; }
};

// How a voice starts; every field can be changed while it plays.
struct VoiceParams {
  float pitch = 1.0f;   // playback speed: 2 is an octave up and twice as fast
  float volume = 1.0f;  // 0..1, before the master volume
  bool loop = false;
};

class AudioSystem {
 public:
  static constexpr int kSampleRate = AudioClip::kSampleRate;
  static constexpr int kMaxVoices = 32;
  static constexpr int kRampFrames = 64;  // gain changes glide this long (1.5 ms): no clicks
  static constexpr float kMaxPitch = 4.0f;

  static std::unique_ptr<AudioSystem> Create();  // the default device; silent if there is none
  static std::unique_ptr<AudioSystem> CreateSilent();  // no device: headless runs and tests
  // Opens the default device for a silent system (once; silent still if there is none). The
  // game opens it after its first frame: voices started before then play on from where they are.
  void OpenDevice();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool available() const { return device_ != 0; }  // true only while a real device plays the mix
  float masterVolume() const { return master_; }   // 1 until set; survives every scene load
  void SetMasterVolume(float volume);              // clamped to 0..1; kept in every mode
  bool paused() const { return paused_; }
  void SetPaused(bool paused);  // focus loss: the device stops pulling, voices hold their place

  void Mix(float* out, int frames);  // pulls the next frames of the mix (silent system; tests)
  int activeVoices() const;          // voices playing or fading out

  // Voices, as AudioSource drives them. A full pool or an empty clip gives an invalid handle.
  VoiceHandle StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
  void StopVoice(VoiceHandle voice);  // fades out over kRampFrames (at once with no device)
  void SetVoicePitch(VoiceHandle voice, float pitch);    // takes effect from the next mixed frame
  void SetVoiceVolume(VoiceHandle voice, float volume);  // glides there over kRampFrames
  void SetVoiceLoop(VoiceHandle voice, bool loop);       // a one-shot plays out its current turn
  bool VoicePlaying(VoiceHandle voice) const;     // false once a one-shot ended or after a stop
  double VoicePosition(VoiceHandle voice) const;  // frames into its clip; 0 for a stale handle

  static float ClampPitch(float pitch);    // 0..kMaxPitch; a non-finite pitch reads as 1
  static float ClampVolume(float volume);  // 0..1; a non-finite volume reads as 0

 private:
  enum class VoiceState : uint8_t { Free, Playing, Stopping };
  struct Voice {  // read by the mixing thread, written by the game thread under the lock
    const float* data = nullptr;
    size_t frames = 0;
    double position = 0.0;
    float pitch = 1.0f;
    float volume = 1.0f;
    float gain = 0.0f;      // the gain the last mixed frame used
    float rampFrom = 0.0f;  // gain glides from rampFrom to rampTo (volume * master) ...
    float rampTo = 0.0f;
    int rampLeft = 0;  // ... over this many more frames
    bool loop = false;
    VoiceState state = VoiceState::Free;
    uint32_t generation = 0;
  };

  AudioSystem() = default;
  static void DeviceCallback(void* user, uint8_t* stream, int bytes);
  void MixUnlocked(float* out, int frames);
  void MixVoice(Voice& v, float* out, int frames);
  Voice* Find(VoiceHandle voice);
  const Voice* Find(VoiceHandle voice) const;
  void Lock() const;
  void Unlock() const;

  uint32_t device_ = 0;  // the SDL audio device id; 0 when silent
  bool subsystemUp_ = false;
  float master_ = 1.0f;
  bool paused_ = false;
  std::array<Voice, kMaxVoices> voices_{};
  std::array<std::shared_ptr<const AudioClip>, kMaxVoices>
      clips_{};  // game thread only: keeps data alive
  bool warnedFull_ = false;
};

}  // namespace pp
