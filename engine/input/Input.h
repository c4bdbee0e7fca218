// Touches in screen pixels (origin bottom-left), the back key and typed text, one snapshot per frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/MathTypes.h"

namespace pp {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};
  Vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Platform side: events queue up between frames.
  void FingerDown(int fingerId, Vec2 position);
  void FingerMove(int fingerId, Vec2 position);
  void FingerUp(int fingerId);
  void PressBack();
  void TypeText(std::string_view utf8);
  void Backspace();
  void CancelAll();  // focus lost: every finger lifts

  void BeginFrame();  // turns the queued events into this frame's snapshot

  // Game side.
  int touchCount() const { return claimed_ ? 0 : static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int i) const { return touches_[static_cast<size_t>(i)]; }
  bool backPressed() const { return back_ && !claimed_; }  // this frame
  // An overlay over every scene (a full-screen ad) took this frame's touches and back key: the
  // scenes see none until the next frame. Called after the overlay has read them.
  void Claim() { claimed_ = true; }
  const std::string& typedText() const { return typed_; }  // this frame, UTF-8
  int backspaces() const { return backspaces_; }        // this frame

 private:
  enum class Kind { Down, Move, Up };
  struct Event {
    Kind kind;
    int fingerId;
    Vec2 position;
  };
  Touch* FindTouch(int fingerId);

  std::vector<Event> queue_;
  std::vector<Event> carry_;  // a lift in the frame its finger went down waits one frame
  std::vector<Touch> touches_;
  bool backQueued_ = false;
  bool back_ = false;
  bool claimed_ = false;
  std::string typedQueued_;
  std::string typed_;
  int backspacesQueued_ = 0;
  int backspaces_ = 0;
};

}  // namespace pp
