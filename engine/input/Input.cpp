/*
 * Collects platform events between frames and turns them into one snapshot that stays fixed until
 * the next BeginFrame. Events are replayed in arrival order onto the list of touches. An event
 * that would hide a phase from the game, such as a lift in the frame of the press, is carried over
 * and replayed first in the next frame.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace pp {

void Input::FingerDown(int fingerId, Vec2 position) {
  queue_.push_back({Kind::Down, fingerId, position});
}

void Input::FingerMove(int fingerId, Vec2 position) {
  queue_.push_back({Kind::Move, fingerId, position});
}

void Input::FingerUp(int fingerId) { queue_.push_back({Kind::Up, fingerId, {}}); }

void Input::PressBack() { backQueued_ = true; }

void Input::TypeText(std::string_view utf8) { typedQueued_.append(utf8); }

void Input::Backspace() { ++backspacesQueued_; }

// The lifts are queued, not applied, so the game still sees these touches end through the usual
// Ended phase.
void Input::CancelAll() {
  for (const Touch& t : touches_) queue_.push_back({Kind::Up, t.fingerId, {}});
}

Touch* Input::FindTouch(int fingerId) {
  for (Touch& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

// A finger that goes down and up between two calls is Began in this frame, Ended in the next and
// gone in the one after.
void Input::BeginFrame() {
  claimed_ = false;
  // Touches that ended last frame are gone; the rest are stationary until an event moves them.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  // Carried events are older than the queued ones, so they go in front to keep a finger's events
  // in order.
  queue_.insert(queue_.begin(), carry_.begin(), carry_.end());
  carry_.clear();
  for (const Event& e : queue_) {
    Touch* t = FindTouch(e.fingerId);
    switch (e.kind) {
      case Kind::Down:
        if (t && t->phase == TouchPhase::Ended) {
          carry_.push_back(e);  // lifted and put down again within one frame
        } else if (t) {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
        } else {
          touches_.push_back({e.fingerId, e.position, {0, 0}, TouchPhase::Began});
        }
        break;
      case Kind::Move:
        if (!t) break;
        if (t->phase == TouchPhase::Ended) {
          // The finger has already ended in this frame, so the move belongs to the new press that
          // was carried, and follows it.
          carry_.push_back(e);
          break;
        }
        // Several moves in a frame add up: from x 10 to 14 to 20 gives a delta of 4 + 6 = 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // A new touch stays Began even if it moves at once, or the game would miss its start.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        break;
      case Kind::Up:
        if (!t) break;
        if (t->phase == TouchPhase::Began) {
          carry_.push_back(e);  // a tap shorter than a frame is still seen for one frame
        } else {
          t->phase = TouchPhase::Ended;
        }
        break;
    }
  }
  queue_.clear();
  back_ = backQueued_;
  backQueued_ = false;
  // After the swap the queue holds last frame's text, which the clear drops.
  typed_.swap(typedQueued_);
  typedQueued_.clear();
  backspaces_ = backspacesQueued_;
  backspacesQueued_ = 0;
}

}  // namespace pp
