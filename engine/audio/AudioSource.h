// Plays a clip from a game object: loop, pitch, volume, play on start, Play/Stop/isPlaying.
// The source keeps its own play position from the game clock (seconds × pitch), so it behaves the
// same with a real device, a silent system, or no audio system at all (services().audio null):
// a one-shot stops playing when its clip has run out. With a real device the mixer's word on a
// finished voice counts too. A disabled source or a destroyed one falls silent.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace pp {

class AudioSource final : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip);  // stops what was playing
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // playback speed, 1 as recorded; clamped to 0..kMaxPitch
  float volume() const { return volume_; }
  void SetVolume(float volume);  // 0..1, before the master volume
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }  // at the first frame; on re-enable

  void Play();  // from the clip's start (restarts a playing one); needs an active, enabled source
  void Stop();  // at once; the mixer fades the last 1.5 ms
  bool isPlaying() const;  // false once a one-shot has run out, by the game clock
  double time() const;     // seconds into the clip; 0 when stopped

  void Start() override;
  void OnDestroy() override;

 protected:
  void OnEnabledChanged() override;
  void OnActiveChanged(bool active) override;  // a deactivated object falls silent

 private:
  double Now() const;  // the game clock, 0 without one
  void Settle();       // fold the time played so far into position_ at the current pitch
  double PositionAt(double now) const;  // frames into the clip
  void ReleaseVoice();

  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  float pitch_ = 1.0f;
  float volume_ = 1.0f;
  bool playOnAwake_ = false;

  bool playing_ = false;
  double position_ = 0.0;         // frames into the clip at settledAt_
  double settledAt_ = 0.0;        // game clock of the last Settle
  AudioSystem* audio_ = nullptr;  // the system holding voice_, kept for the destructor
  VoiceHandle voice_;
};

}  // namespace pp
